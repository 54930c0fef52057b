// The system's file dialogs as the edit windows and the wizard use them: the
// filter from a resource string with '|' between its parts.
#pragma once

#include "AfxWin.h"

#include <string>
#include <vector>

class CFileChooser
{
public:
    // One file to open; false when the user cancelled.
    static BOOL Open(HWND hOwner, UINT nFilter, LPCWSTR lpszDefaultExt, DWORD dwFlags, LPCWSTR lpszFolder,
                     CString& strPath);
    // One file to write.
    static BOOL Save(HWND hOwner, UINT nFilter, LPCWSTR lpszDefaultExt, DWORD dwFlags, LPCWSTR lpszFolder,
                     CString& strPath);
    // Several files to open, as full paths.
    static BOOL OpenMany(HWND hOwner, UINT nFilter, LPCWSTR lpszFolder, std::vector<std::wstring>& paths);
    // The folder of a path, with its last backslash; empty without one.
    static CString FolderOf(const CString& strPath);

private:
    static BOOL Run(BOOL bSave, HWND hOwner, UINT nFilter, LPCWSTR lpszDefaultExt, DWORD dwFlags, LPCWSTR lpszFolder,
                    std::vector<std::wstring>& paths);
};
