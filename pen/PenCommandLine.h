// The editor's command line: what to open or create, and the command line
// that hands a document to a further editor process.
#pragma once

#include "AfxCore.h"

struct PenRequest
{
    enum Kind
    {
        NOTHING, // an empty line
        OPEN,    // open strText with encoding nNumber
        CREATE,  // new document of library strText with type nNumber
    };
    Kind kind = NOTHING;
    CString strText;
    int nNumber = 0;
};

// A line not starting with a double quote is one path, opened with encoding
// 0. Otherwise the path runs to the next double quote and the number stands
// between the next two double quotes after it (0 without them): a negative
// n creates a document of that library with type -n - 1, else the path
// opens with encoding n.
PenRequest ParsePenCommandLine(LPCTSTR lpszLine);

// The arguments for a further editor process: the text and the number in
// double quotes, separated by one blank; the number is -type - 1 for a new
// document. Empty when the text is empty or cannot be quoted (it holds a
// double quote or a control character, which no file or library name holds).
CString PenCommandLineFor(LPCTSTR lpszText, int nNumber, BOOL bNew);
