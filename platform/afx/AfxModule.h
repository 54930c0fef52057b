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

// Makes a module the resource module for the length of a scope (a dialog, a
// string or a picture of a language module) and puts the previous one back
// on every way out. A null module leaves the resource module as it is.
class ScopedResourceHandle
{
public:
    explicit ScopedResourceHandle(HINSTANCE hResource) : m_hPrevious(AfxGetResourceHandle()), m_bSet(hResource != nullptr)
    {
        if (m_bSet)
            AfxSetResourceHandle(hResource);
    }
    ~ScopedResourceHandle()
    {
        if (m_bSet)
            AfxSetResourceHandle(m_hPrevious);
    }
    ScopedResourceHandle(const ScopedResourceHandle&) = delete;
    ScopedResourceHandle& operator=(const ScopedResourceHandle&) = delete;

private:
    HINSTANCE m_hPrevious;
    BOOL m_bSet;
};

// The module this copy of the library is linked into (the DLL inside a DLL).
HINSTANCE AfxGetInstanceHandle();

// Name shown as the caption of message boxes: the name set by the
// application object, else the program's file title.
CString AfxGetAppName();
void AfxSetAppName(LPCWSTR pszName);

// Full path of the running program's file, however long; empty when the
// system gives none.
CString AfxGetProgramPath();
// Folder of the running program with a trailing backslash, from which its
// libraries, settings and language modules are loaded.
CString AfxGetProgramDir();
// Moves the program folder for every module of the process (a test host
// places fixtures beside it); an empty path removes the override. Nothing
// outside the process can move it.
void AfxSetProgramDir(LPCWSTR pszPath);
