#include "FileDialogs.h"

#include "PackRules.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

namespace {

// The resource filter with its "|" separators turned into the zeros the
// dialog wants (the text ends in "||", so it ends in two zeros).
std::vector<WCHAR> LoadFilter(UINT nIdFilter)
{
    CString strFilter;
    strFilter.LoadString(nIdFilter);
    std::vector<WCHAR> filter(strFilter.GetString(), strFilter.GetString() + strFilter.GetLength());
    filter.push_back(0);
    filter.push_back(0);
    for (WCHAR& c : filter)
        if (c == L'|')
            c = 0;
    return filter;
}

const DWORD kNameUnits = 10240;

} // namespace

static BOOL RunFileDialog(HWND hOwner, UINT nIdFilter, LPCTSTR lpszDefExt, DWORD dwFlags, bool bSave, CString& rPath)
{
    std::vector<WCHAR> filter = LoadFilter(nIdFilter);
    // The dialog opens in the folder of the path already named, with its file
    // name filled in: a whole path in the name box would be looked up in the
    // dialog's own folder.
    const CString strFolder = MainPageFolder(rPath);
    std::vector<WCHAR> name(kNameUnits, 0);
    lstrcpynW(name.data(), FileNamePart(rPath), static_cast<int>(kNameUnits));
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = kNameUnits;
    ofn.lpstrInitialDir = strFolder.IsEmpty() ? nullptr : strFolder.GetString();
    ofn.lpstrDefExt = lpszDefExt;
    ofn.Flags = dwFlags | OFN_EXPLORER | OFN_NOCHANGEDIR;
    const BOOL bOk = bSave ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn);
    if (bOk)
        rPath = name.data();
    return bOk;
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
    std::vector<WCHAR> filter = LoadFilter(nIdFilter);
    std::vector<WCHAR> names(kNameUnits, 0);
    CString strTitle;
    strTitle.LoadString(nIdTitle);
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = names.data();
    ofn.nMaxFile = kNameUnits;
    ofn.lpstrTitle = strTitle;
    ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&ofn))
        return FALSE;
    // One file: its full path. Several: the folder, then each name, each
    // ended by a zero, the list by two.
    paths.RemoveAll();
    const WCHAR* p = names.data();
    CString strFirst(p);
    p += strFirst.GetLength() + 1;
    if (*p == 0)
    {
        paths.Add(strFirst);
        return TRUE;
    }
    if (strFirst.IsEmpty() || strFirst[strFirst.GetLength() - 1] != L'\\')
        strFirst += L'\\';
    for (; *p; p += lstrlenW(p) + 1)
        paths.Add(strFirst + p);
    return TRUE;
}

BOOL ChooseFolder(HWND hOwner, UINT nIdTitle, CString& rFolder)
{
    CString strTitle;
    strTitle.LoadString(nIdTitle);
    WCHAR display[MAX_PATH] = L"";
    BROWSEINFOW bi = {};
    bi.hwndOwner = hOwner;
    bi.pszDisplayName = display;
    bi.lpszTitle = strTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST pidl = ::SHBrowseForFolderW(&bi);
    if (!pidl)
        return FALSE;
    WCHAR path[MAX_PATH] = L"";
    const BOOL bOk = ::SHGetPathFromIDListW(pidl, path);
    ::CoTaskMemFree(pidl);
    if (bOk)
        rFolder = path;
    return bOk;
}
