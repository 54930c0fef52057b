#include "UniqueFile.h"

namespace {

// Tries this many names before giving up: a clash needs another process to
// have made the same name in the same folder, so a handful is plenty.
const int kAttempts = 32;

// A name part that differs between processes, threads and calls: the process
// and a counter keep apart what this machine makes at once, the clock what
// an earlier run left behind.
CString NameCandidate(LPCTSTR lpszPrefix)
{
    static volatile LONG s_nCount = 0;
    const ULONGLONG nCount = static_cast<ULONGLONG>(InterlockedIncrement(&s_nCount));
    LARGE_INTEGER now = {};
    QueryPerformanceCounter(&now);
    ULONGLONG x = static_cast<ULONGLONG>(now.QuadPart) ^ (static_cast<ULONGLONG>(GetCurrentProcessId()) << 40) ^
                  (static_cast<ULONGLONG>(GetCurrentThreadId()) << 20) ^ (nCount * 0x9E3779B97F4A7C15ull);
    x = (x ^ (x >> 31)) * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    CString strName;
    strName.Format(L"%s%08X.tmp", lpszPrefix, static_cast<unsigned>(x & 0xFFFFFFFFu));
    return strName;
}

CString Joined(const CString& strFolder, const CString& strName)
{
    if (strFolder.IsEmpty())
        return strName;
    const WCHAR chLast = strFolder[strFolder.GetLength() - 1];
    return (chLast == L'\\' || chLast == L'/') ? strFolder + strName : strFolder + L"\\" + strName;
}

// True when a failure came from the name being taken, so another may do.
BOOL NameTaken(DWORD dwError)
{
    return dwError == ERROR_FILE_EXISTS || dwError == ERROR_ALREADY_EXISTS;
}

} // namespace

HANDLE CreateUniqueFile(const CString& strFolder, LPCTSTR lpszPrefix, DWORD dwAccess, CString& strPath)
{
    strPath.Empty();
    for (int i = 0; i < kAttempts; ++i)
    {
        const CString strCandidate = Joined(strFolder, NameCandidate(lpszPrefix));
        HANDLE hFile = CreateFileW(strCandidate, dwAccess, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile != INVALID_HANDLE_VALUE)
        {
            strPath = strCandidate;
            return hFile;
        }
        if (!NameTaken(GetLastError()))
            break;
    }
    return INVALID_HANDLE_VALUE;
}

BOOL CreateUniqueFolder(const CString& strParent, LPCTSTR lpszPrefix, CString& strPath)
{
    strPath.Empty();
    for (int i = 0; i < kAttempts; ++i)
    {
        const CString strCandidate = Joined(strParent, NameCandidate(lpszPrefix));
        if (CreateDirectoryW(strCandidate, nullptr))
        {
            strPath = strCandidate;
            return TRUE;
        }
        if (!NameTaken(GetLastError()))
            break;
    }
    return FALSE;
}
