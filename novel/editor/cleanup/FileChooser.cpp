/*
 * Shows the system's open and save dialogs and hands back the chosen paths. The public calls
 * differ in mode and flags and all go through Run; those for one file take the first path and
 * leave the caller's string alone on cancel.
 */
#include "FileChooser.h"

#include "AfxFileDialog.h"

CString CFileChooser::FolderOf(const CString& strPath)
{
    // "C:\a\b.txt" gives "C:\a\". A forward slash does not count.
    const int nSlash = strPath.ReverseFind(L'\\');
    return nSlash >= 0 ? strPath.Left(nSlash + 1) : CString();
}

BOOL CFileChooser::Run(BOOL bSave, HWND hOwner, UINT nFilter, LPCWSTR lpszDefaultExt, DWORD dwFlags, LPCWSTR lpszFolder,
                       std::vector<std::wstring>& paths)
{
    // Emptied first, so a cancelled dialog leaves no paths from an earlier call.
    paths.clear();
    CString strFilter;
    strFilter.LoadString(nFilter);
    // CFileDialog takes TRUE for opening, hence the negation.
    CFileDialog dlg(!bSave, lpszDefaultExt, nullptr, dwFlags | OFN_EXPLORER, strFilter, CWnd::FromHandle(hOwner));
    dlg.SetInitialFolder(lpszFolder);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    for (const CString& strPath : dlg.GetPathNames())
        paths.emplace_back(strPath.GetString());
    // TRUE promises at least one path, which Open and Save rely on when they take paths[0].
    return !paths.empty();
}

BOOL CFileChooser::Open(HWND hOwner, UINT nFilter, LPCWSTR lpszDefaultExt, DWORD dwFlags, LPCWSTR lpszFolder,
                        CString& strPath)
{
    std::vector<std::wstring> paths;
    if (!Run(FALSE, hOwner, nFilter, lpszDefaultExt, dwFlags, lpszFolder, paths))
        return FALSE;
    strPath = paths[0].c_str();
    return TRUE;
}

BOOL CFileChooser::Save(HWND hOwner, UINT nFilter, LPCWSTR lpszDefaultExt, DWORD dwFlags, LPCWSTR lpszFolder,
                        CString& strPath)
{
    std::vector<std::wstring> paths;
    if (!Run(TRUE, hOwner, nFilter, lpszDefaultExt, dwFlags, lpszFolder, paths))
        return FALSE;
    strPath = paths[0].c_str();
    return TRUE;
}

BOOL CFileChooser::OpenMany(HWND hOwner, UINT nFilter, LPCWSTR lpszFolder, std::vector<std::wstring>& paths)
{
    return Run(FALSE, hOwner, nFilter, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY, lpszFolder, paths);
}
