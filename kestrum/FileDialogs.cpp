#include "FileDialogs.h"

#include "AfxFileDialog.h"
#include "PackRules.h"

#include <shlobj.h>

namespace {

CString LoadText(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    return strText;
}

} // namespace

static BOOL RunFileDialog(HWND hOwner, UINT nIdFilter, LPCTSTR lpszDefExt, DWORD dwFlags, bool bSave, CString& rPath)
{
    // The dialog opens in the folder of the path already named, with its file
    // name filled in: a whole path in the name box would be looked up in the
    // dialog's own folder.
    CFileDialog dlg(bSave ? FALSE : TRUE, lpszDefExt, FileNamePart(rPath), dwFlags | OFN_EXPLORER | OFN_NOCHANGEDIR,
                    LoadText(nIdFilter), CWnd::FromHandle(hOwner));
    dlg.SetInitialFolder(MainPageFolder(rPath));
    if (dlg.DoModal() != IDOK)
        return FALSE;
    rPath = dlg.GetPathName();
    return TRUE;
}

BOOL ChooseSaveFile(HWND hOwner, UINT nIdFilter, LPCTSTR lpszDefExt, CString& rPath)
{
    return RunFileDialog(hOwner, nIdFilter, lpszDefExt, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, true, rPath);
}

BOOL ChooseOpenFile(HWND hOwner, UINT nIdFilter, LPCTSTR lpszDefExt, CString& rPath)
{
    return RunFileDialog(hOwner, nIdFilter, lpszDefExt, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, false, rPath);
}

BOOL ChooseOpenFiles(HWND hOwner, UINT nIdFilter, UINT nIdTitle, CStringArray& paths)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadText(nIdFilter), CWnd::FromHandle(hOwner));
    dlg.SetTitle(LoadText(nIdTitle));
    if (dlg.DoModal() != IDOK)
        return FALSE;
    paths.RemoveAll();
    for (const CString& strPath : dlg.GetPathNames())
        paths.Add(strPath);
    return TRUE;
}

BOOL ChooseFolder(HWND hOwner, UINT nIdTitle, CString& rFolder)
{
    const CString strTitle = LoadText(nIdTitle);
    // The shell fills the display name into MAX_PATH units at most.
    WCHAR display[MAX_PATH] = L"";
    BROWSEINFOW bi = {};
    bi.hwndOwner = hOwner;
    bi.pszDisplayName = display;
    bi.lpszTitle = strTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST pidl = ::SHBrowseForFolderW(&bi);
    if (!pidl)
        return FALSE;
    // The path itself is handed over whole, of whatever length the folder has.
    LPWSTR pszPath = nullptr;
    const BOOL bOk = SUCCEEDED(::SHGetNameFromIDList(pidl, SIGDN_FILESYSPATH, &pszPath)) && pszPath && pszPath[0];
    if (bOk)
        rFolder = pszPath;
    ::CoTaskMemFree(pszPath);
    ::CoTaskMemFree(pidl);
    return bOk;
}
