// The one message for an XML file or entry that a reader found damaged. The
// readers only return what is wrong; the code that read tells the user, once
// a process for each damage, whichever module of the process meets it: a
// damaged setup.xml is read by the program and by every plug-in.
#pragma once

#include "XmlFault.h"

// TRUE the first time this process meets this damage: the source's name, its
// size and what is wrong where. Always TRUE for bytes in memory read without
// a name, which cannot be told apart.
BOOL FirstReportOfXmlFault(const XmlFault& fault);

// Shows the box for a read that stopped on damage, once, and returns TRUE
// when it did: the first line, then the source, the line and what is wrong
// there. A tag that cannot be parsed has always been told with the reader's
// own first line, "XML error! (NextElement)(n)", which is also the first
// line when none is given.
BOOL ReportXmlFault(const XmlFault& fault, LPCTSTR lpszFirstLine = nullptr);

// What every reader of an XML file tells: a tag that cannot be parsed, in
// the box above. The other stops (the end of the file, an end tag out of
// place) are left to the caller, which knows whether they are damage.
BOOL ReportXmlTagFault(const XmlFault& fault);
