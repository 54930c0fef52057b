// The system's file and folder dialogs as the packing tool's pages use them.
// Filters are resource strings with "|" between the parts.
#pragma once

#include "AfxCore.h"

// Save dialog with the overwrite prompt; rPath is the start and the answer.
BOOL ChooseSaveFile(HWND hOwner, UINT nIdFilter, LPCTSTR lpszDefExt, CString& rPath);
// Open dialog for one existing file.
BOOL ChooseOpenFile(HWND hOwner, UINT nIdFilter, LPCTSTR lpszDefExt, CString& rPath);
// Open dialog for several files (explorer style): the full paths chosen.
BOOL ChooseOpenFiles(HWND hOwner, UINT nIdFilter, UINT nIdTitle, CStringArray& paths);
// Folder browser, file-system folders only.
BOOL ChooseFolder(HWND hOwner, UINT nIdTitle, CString& rFolder);
