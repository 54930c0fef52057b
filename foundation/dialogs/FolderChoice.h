// The system's folder chooser, shared by the programs that ask for a folder.
#pragma once

#include "AfxCore.h"

// Shows the chooser of folders on disk under the title given; TRUE and the
// folder's whole path (of whatever length it has) in rFolder when one was
// chosen, rFolder untouched otherwise.
BOOL BrowseForFolder(HWND hOwner, LPCTSTR lpszTitle, CString& rFolder);
