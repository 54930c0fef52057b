// What the file system says about a path, and new files of the temporary
// folder.
#pragma once

#include "AfxCore.h"

// True when a file search finds the path (wildcards allowed).
BOOL FileExists(LPCTSTR lpszPath);
// Size in bytes (its low 32 bits) of the file a search finds at the path; 0
// when none is found.
DWORD FileLength(LPCTSTR lpszPath);
// A new, unique, empty file in the temporary folder ("tmp" prefix); empty
// when none can be made.
void MakeTempFileName(CString& strPath);
