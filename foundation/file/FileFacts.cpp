/*
 * Answers questions about a path through a file search, without opening the file, and makes new
 * temporary files.
 */
#include "FileFacts.h"

#include "Folders.h"
#include "UniqueFile.h"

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

// A folder matches as well as a file.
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
    strPath.Empty();
    const CString strFolder = TemporaryFolder();
    if (strFolder.IsEmpty())
        return;
    // The file stays on disk after its handle is closed, which keeps the name taken until the file
    // is deleted.
    HANDLE hFile = CreateUniqueFile(strFolder, L"tmp", GENERIC_WRITE, strPath);
    if (hFile != INVALID_HANDLE_VALUE)
        CloseHandle(hFile);
}
