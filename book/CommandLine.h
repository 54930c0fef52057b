// The reader's command line: one path.
#pragma once

#include "AfxCore.h"

// The whole command line is the path: when it starts with a double quote, a
// double quote at its end and then the first character are removed.
CString ReaderPathFromCommandLine(LPCTSTR lpszCmdLine);
