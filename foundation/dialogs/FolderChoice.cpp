#include "FolderChoice.h"

#include <shlobj.h>

BOOL BrowseForFolder(HWND hOwner, LPCTSTR lpszTitle, CString& rFolder)
{
    BROWSEINFOW info = {};
    info.hwndOwner = hOwner;
    info.lpszTitle = lpszTitle;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST pList = ::SHBrowseForFolderW(&info);
    if (!pList)
        return FALSE;
    // The shell hands the path over whole, where a path read into a buffer
    // stops at MAX_PATH units.
    LPWSTR pszPath = nullptr;
    const BOOL bOk = SUCCEEDED(::SHGetNameFromIDList(pList, SIGDN_FILESYSPATH, &pszPath)) && pszPath && pszPath[0];
    if (bOk)
        rFolder = pszPath;
    ::CoTaskMemFree(pszPath);
    ::CoTaskMemFree(pList);
    return bOk;
}
