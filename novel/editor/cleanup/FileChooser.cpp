#include "FileChooser.h"

#include <commdlg.h>

namespace {
// Room for the names of a multiple choice.
const size_t kNameUnits = 10240;
} // namespace

CString CFileChooser::FolderOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind(L'\\');
    return nSlash >= 0 ? strPath.Left(nSlash + 1) : CString();
}

BOOL CFileChooser::Run(BOOL bSave, HWND hOwner, UINT nFilter, LPCWSTR lpszDefaultExt, DWORD dwFlags, LPCWSTR lpszFolder,
                       std::vector<wchar_t>& names)
{
    CString strFilter;
    strFilter.LoadString(nFilter);
    std::wstring filter = strFilter.GetString();
    for (wchar_t& ch : filter)
        if (ch == L'|')
            ch = L'\0';
    filter += L'\0';
    names.assign(kNameUnits, L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = names.data();
    ofn.nMaxFile = static_cast<DWORD>(names.size());
    ofn.lpstrDefExt = lpszDefaultExt;
    ofn.Flags = dwFlags | OFN_EXPLORER;
    ofn.lpstrInitialDir = lpszFolder != nullptr && lpszFolder[0] != 0 ? lpszFolder : nullptr;
    const BOOL bChosen = bSave ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    return bChosen && names[0] != 0;
}

BOOL CFileChooser::Open(HWND hOwner, UINT nFilter, LPCWSTR lpszDefaultExt, DWORD dwFlags, LPCWSTR lpszFolder,
                        CString& strPath)
{
    std::vector<wchar_t> names;
    if (!Run(FALSE, hOwner, nFilter, lpszDefaultExt, dwFlags, lpszFolder, names))
        return FALSE;
    strPath = names.data();
    return TRUE;
}

BOOL CFileChooser::Save(HWND hOwner, UINT nFilter, LPCWSTR lpszDefaultExt, DWORD dwFlags, LPCWSTR lpszFolder,
                        CString& strPath)
{
    std::vector<wchar_t> names;
    if (!Run(TRUE, hOwner, nFilter, lpszDefaultExt, dwFlags, lpszFolder, names))
        return FALSE;
    strPath = names.data();
    return TRUE;
}

BOOL CFileChooser::OpenMany(HWND hOwner, UINT nFilter, LPCWSTR lpszFolder, std::vector<std::wstring>& paths)
{
    paths.clear();
    std::vector<wchar_t> names;
    if (!Run(FALSE, hOwner, nFilter, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY, lpszFolder, names))
        return FALSE;
    // One name: a full path. Several: the folder, then the names, each ended
    // by a NUL, the list by a second one.
    const std::wstring first = names.data();
    size_t at = first.size() + 1;
    if (at >= names.size() || names[at] == 0)
    {
        paths.push_back(first);
        return TRUE;
    }
    const std::wstring folder = first.back() == L'\\' ? first : first + L"\\";
    while (at < names.size() && names[at] != 0)
    {
        const std::wstring name = names.data() + at;
        paths.push_back(folder + name);
        at += name.size() + 1;
    }
    return TRUE;
}
