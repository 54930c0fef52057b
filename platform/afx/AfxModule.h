// Per-module state of the class library: resource module, instance handle
// and the program folder.
//
// The library is linked statically into each program and plug-in library,
// so every module has its own copy of this state: a plug-in that sets its
// resource handle does not change its host's.
#pragma once

#include "AfxString.h"

// Module that LoadString, dialogs and menus load their resources from;
// the module itself until set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hResource);

// The module this copy of the library is linked into (the DLL inside a DLL).
HINSTANCE AfxGetInstanceHandle();

// Name shown as the caption of message boxes: the name set by the
// application object, else the program's file title.
CString AfxGetAppName();
void AfxSetAppName(LPCWSTR pszName);

// Folder of the running program with a trailing backslash, from which its
// libraries, settings and language modules are loaded.
CString AfxGetProgramDir();
// Moves the program folder for every module of the process (a test host
// places fixtures beside it); an empty path removes the override. Nothing
// outside the process can move it.
void AfxSetProgramDir(LPCWSTR pszPath);
