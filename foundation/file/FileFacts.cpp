#include "FileFacts.h"

#include "Folders.h"

namespace {

// The first file a search finds at the path.
BOOL FindFirst(LPCTSTR lpszPath, WIN32_FIND_DATAW& data)
{
    if (lpszPath == nullptr || lpszPath[0] == L'\0')
        return FALSE;
    HANDLE hFind = FindFirstFileW(lpszPath, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    FindClose(hFind);
    return TRUE;
}

} // namespace

BOOL FileExists(LPCTSTR lpszPath)
{
    WIN32_FIND_DATAW data;
    return FindFirst(lpszPath, data);
}

DWORD FileLength(LPCTSTR lpszPath)
{
    WIN32_FIND_DATAW data;
    return FindFirst(lpszPath, data) ? data.nFileSizeLow : 0;
}

void MakeTempFileName(CString& strPath)
{
    WCHAR szPath[MAX_PATH + 1] = {};
    strPath = GetTempFileNameW(TemporaryFolder(), L"tmp", 0, szPath) != 0 ? szPath : L"";
}
