#include "EntryFolder.h"

#include "BareName.h"
#include "DozazBinder.h"

CEntryFolder::CEntryFolder() = default;

CEntryFolder::~CEntryFolder()
{
    if (!m_strFolder.IsEmpty())
        ::RemoveDirectoryW(m_strFolder);
}

BOOL CEntryFolder::MakeFolder()
{
    if (!m_strFolder.IsEmpty())
        return TRUE;
    WCHAR temp[MAX_PATH + 1] = L"";
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH - 20)
        return FALSE;
    // A unique name from the system, turned from a file into a folder.
    WCHAR unique[MAX_PATH + 1] = L"";
    if (!::GetTempFileNameW(temp, L"shf", 0, unique))
        return FALSE;
    ::DeleteFileW(unique);
    if (!::CreateDirectoryW(unique, nullptr))
        return FALSE;
    m_strFolder = unique;
    return TRUE;
}

BOOL CEntryFolder::Extract(const CString& strBook, const CString& strEntry, CString& strFile)
{
    strFile.Empty();
    if (strEntry.IsEmpty() || !IsBareFileName(strEntry.GetString()) || !MakeFolder())
        return FALSE;
    const CString strPath = m_strFolder + L"\\" + strEntry;
    CDozazBinder binder;
    if (binder.Extract(strBook, m_strFolder, strEntry) != 0)
    {
        ::DeleteFileW(strPath);
        return FALSE;
    }
    strFile = strPath;
    return TRUE;
}
