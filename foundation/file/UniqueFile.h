// New files and folders under names no other file has, in a folder of any
// length. The system's own temporary names are written into a buffer of
// MAX_PATH units, which a folder longer than that overruns; these names are
// made here and claimed by creating them, so the folder may be as long as the
// file system takes.
#pragma once

#include "AfxCore.h"

// Creates "<folder>\<prefix><hex>.tmp" new (never an existing file) and
// returns it open with the access asked for, its path in strPath; an
// invalid handle, strPath empty, when the folder is missing or no file can
// be made there.
HANDLE CreateUniqueFile(const CString& strFolder, LPCTSTR lpszPrefix, DWORD dwAccess, CString& strPath);
// Creates an empty folder "<parent>\<prefix><hex>.tmp" that did not exist;
// false, strPath empty, when none can be made.
BOOL CreateUniqueFolder(const CString& strParent, LPCTSTR lpszPrefix, CString& strPath);
