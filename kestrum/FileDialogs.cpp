#include "FileDialogs.h"

#include "AfxFileDialog.h"
#include "FolderChoice.h"
#include "PackRules.h"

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
    return BrowseForFolder(hOwner, LoadText(nIdTitle), rFolder);
}
