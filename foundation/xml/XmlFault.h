#pragma once

#include "AfxCore.h"

// What a read that stopped found wrong, and where: the reader returns it and
// the code that read decides what to tell the user.
struct XmlFault
{
    CString strSource;   // the name given for the file or bytes, else the path
    long long nSize = 0; // bytes in the source
    int nCode = 0;       // the read's result (CXmlReader::ReadResult), 0 when none stopped
    int nLine = 0;       // the line the token the read stopped on began on
    CString strToken;    // the start of that token, as the file has it

    // A tag that cannot be parsed (codes 11 to 22), which every reader of a
    // file tells; the other stops may be a file's ordinary end.
    BOOL IsTagFault() const;
    // The source's name, then the line and what is wrong there ("line 3: an
    // attribute value is not in double quotes: <ui id=1>").
    CString Describe() const;
};
