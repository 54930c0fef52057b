// Paths as the file system sees them: what a name resolves to from the
// current folder, and whether two names lead to the same file.
#pragma once

#include "AfxString.h"

// The full path of a name as the file system resolves it from the current
// folder; the name itself when it cannot be resolved.
CString AfxFullPath(LPCTSTR lpszFileName);
// Whether two names lead to the same file as the file system sees names:
// both resolved to full paths, short names made long, letters compared
// without regard to case.
BOOL AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2);
