/*
 * Gathers helpers for files, number lists, the registry, resources and text. GetTempDir supplies
 * the folder for both MakeTempFileName and ResourceToTempFile, and ReplaceAll builds its result in
 * a file that MakeTempFileName creates. MakeWorkFileBeside and PutWorkFileInPlace form a pair: the
 * caller creates the work file, fills and closes it, then has it moved over the target or deleted.
 * Apart from the running number for exported resources, nothing is kept between calls. Script
 * conversion is handed on to CChineseScript.
 */
#include "Utility.h"

#include "ChineseScript.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

CUtility::~CUtility() = default;

void CUtility::GetExeDir(CString& strDir) const
{
    strDir = AfxGetProgramDir();
}

void CUtility::GetTempDir(CString& strDir) const
{
    WCHAR szPath[MAX_PATH + 1] = {};
    // When the buffer is too small, the call returns the size it needs instead of failing with 0,
    // so both ends of the range are checked; either case gives an empty folder.
    const DWORD nLength = GetTempPathW(MAX_PATH + 1, szPath);
    strDir = (nLength > 0 && nLength <= MAX_PATH) ? szPath : L"";
}

BOOL CUtility::ReadWholeFile(LPCTSTR lpszPath, ULONGLONG nMaxBytes, std::string& bytes) const
{
    if (lpszPath == nullptr || lpszPath[0] == L'\0')
        return FALSE;
    ScopedHandle file(CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return FALSE;
    LARGE_INTEGER size = {};
    // One ReadFile takes at most 4 GiB; callers' limits are far below that.
    if (!GetFileSizeEx(file, &size) || static_cast<ULONGLONG>(size.QuadPart) > nMaxBytes || size.QuadPart > MAXDWORD)
        return FALSE;
    // The size check above guarantees that this length fits the DWORD that ReadFile takes.
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    // An empty file succeeds without a read, which also avoids taking the address of a first byte
    // that does not exist. A read that returns fewer bytes than the measured size counts as a
    // failure.
    return bytes.empty() ||
           (ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
}

BOOL CUtility::FileExists(LPCTSTR lpszPath) const
{
    if (lpszPath == nullptr || lpszPath[0] == L'\0')
        return FALSE;
    WIN32_FIND_DATAW data;
    // The search looks at directory entries and does not open the file, so one that another
    // program holds locked is still found. A folder matches too.
    HANDLE hFind = FindFirstFileW(lpszPath, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    FindClose(hFind);
    return TRUE;
}

DWORD CUtility::GetFileLength(LPCTSTR lpszPath) const
{
    if (lpszPath == nullptr || lpszPath[0] == L'\0')
        return 0;
    WIN32_FIND_DATAW data;
    // With wildcards in the path, the size is that of the first match.
    HANDLE hFind = FindFirstFileW(lpszPath, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    FindClose(hFind);
    return data.nFileSizeLow;
}

namespace {
// Leading sign and digits, as atoi reads them, saturated to the int range.
int ItemValue(const WCHAR* pItem, int nLength)
{
    // The item is not terminated, so the length bounds every access. Reading stops at the first
    // non-digit: "-7x" gives -7, and an item without digits gives 0.
    int i = 0;
    bool bNegative = false;
    if (i < nLength && (pItem[i] == L'+' || pItem[i] == L'-'))
        bNegative = pItem[i++] == L'-';
    long long nValue = 0;
    for (; i < nLength && pItem[i] >= L'0' && pItem[i] <= L'9'; ++i)
    {
        nValue = nValue * 10 + (pItem[i] - L'0');
        // The cap is one past INT_MAX: it keeps nValue far from overflowing and still allows
        // INT_MIN, whose magnitude is one larger than INT_MAX. The positive case is brought down
        // to INT_MAX after the sign is applied.
        if (nValue > static_cast<long long>(INT_MAX) + 1)
            nValue = static_cast<long long>(INT_MAX) + 1;
    }
    if (bNegative)
        nValue = -nValue;
    if (nValue > INT_MAX)
        nValue = INT_MAX;
    return static_cast<int>(nValue);
}
} // namespace

int CUtility::ParseIntList(LPCTSTR lpszText, int* pValues, int nCount) const
{
    if (pValues == nullptr || nCount <= 0)
        return 0;
    const int nItemMax = 16;
    WCHAR szItem[nItemMax];
    int nItemLength = 0;
    int nStored = 0;
    for (const WCHAR* p = lpszText ? lpszText : L""; *p != L'\0'; ++p)
    {
        // Spaces are skipped even inside an item, so "1 2,3" gives 12 and 3.
        if (*p == L' ')
            continue;
        if (*p == L',')
        {
            // Two commas in a row pass a length of 0 and store a 0: "1,,3" gives 1, 0, 3.
            pValues[nStored++] = ItemValue(szItem, nItemLength);
            if (nStored == nCount)
                return nCount;
            nItemLength = 0;
            continue;
        }
        szItem[nItemLength++] = *p;
        // The buffer holds 16 characters; an item that fills it ends the reading, and the count
        // covers the items before it.
        if (nItemLength == nItemMax)
            return nStored;
    }
    // The last item has no comma after it and is stored here. nStored is below nCount at this
    // point because the loop returns once they are equal, so the write stays within pValues.
    pValues[nStored++] = ItemValue(szItem, nItemLength);
    return nStored;
}

int CUtility::WriteRegistry(HKEY hRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName, DWORD dwType, LPCVOID pData) const
{
    // The type is checked first so that a refused call leaves no key behind.
    if (dwType != REG_SZ && dwType != REG_DWORD)
        return REGISTRY_WRONG_TYPE;
    HKEY hKey = nullptr;
    // Opening is tried first, and creation follows when that fails; parent keys that do not exist
    // are created along with it.
    if (RegOpenKeyExW(hRoot, lpszSubKey, 0, KEY_WRITE, &hKey) != ERROR_SUCCESS &&
        RegCreateKeyExW(hRoot, lpszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &hKey, nullptr) !=
            ERROR_SUCCESS)
        return REGISTRY_NO_KEY;
    DWORD nBytes = sizeof(DWORD);
    // The registry counts bytes and expects the terminator to be included: "abc" is written as 8
    // bytes. A REG_DWORD keeps the four bytes set above.
    if (dwType == REG_SZ && pData != nullptr)
        nBytes = static_cast<DWORD>((wcslen(static_cast<LPCWSTR>(pData)) + 1) * sizeof(WCHAR));
    int nResult = 0;
    if (pData == nullptr ||
        RegSetValueExW(hKey, lpszValueName, 0, dwType, static_cast<const BYTE*>(pData), nBytes) != ERROR_SUCCESS)
        nResult = REGISTRY_NOT_SET;
    RegCloseKey(hKey);
    return nResult;
}

int CUtility::ResourceToTempFile(UINT nID, LPCTSTR lpszType, CString& strName) const
{
    HMODULE hModule = AfxGetResourceHandle();
    HRSRC hResource = FindResourceW(hModule, MAKEINTRESOURCEW(nID), lpszType);
    if (hResource == nullptr)
        return EXPORT_NOT_FOUND;
    HGLOBAL hData = LoadResource(hModule, hResource);
    // The locked pointer refers to the module's own mapped data, so there is nothing to unlock or
    // free afterwards.
    const void* pBytes = hData ? LockResource(hData) : nullptr;
    if (pBytes == nullptr)
        return EXPORT_NOT_LOCKED;
    const DWORD nSize = SizeofResource(hModule, hResource);

    // Several programs, and several windows of one, export the same resource
    // under the same name and delete their copy once read: each copy gets a
    // name of its own (the process and a running number), and a file that is
    // already there is never replaced.
    static volatile LONG s_nExported = 0;
    CString strDir;
    GetTempDir(strDir);
    CString strPath;
    HANDLE hFile = INVALID_HANDLE_VALUE;
    for (int nAttempt = 0; nAttempt < 100 && hFile == INVALID_HANDLE_VALUE; ++nAttempt)
    {
        // Process 1234 exporting "a.gif" for the first time gets "1234-1-a.gif". The interlocked
        // increment gives concurrent threads different numbers, and each attempt draws a new one.
        strPath.Format(L"%s%lu-%ld-%s", static_cast<LPCTSTR>(strDir), GetCurrentProcessId(),
                       InterlockedIncrement(&s_nExported), static_cast<LPCTSTR>(strName));
        hFile = CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // A name already taken is worth another attempt, for example a leftover from an earlier
        // process with the same id. Other errors, such as a missing folder, would repeat for every
        // name, so they end the loop.
        if (hFile == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    if (hFile == INVALID_HANDLE_VALUE)
    {
        strName.Empty();
        return EXPORT_NOT_WRITTEN;
    }
    DWORD nWritten = 0;
    const BOOL bWritten = WriteFile(hFile, pBytes, nSize, &nWritten, nullptr);
    const BOOL bClosed = CloseHandle(hFile);
    // The result of closing counts as well as that of writing, and a partial file is deleted so
    // that the caller never receives its path.
    if (!bWritten || nWritten != nSize || !bClosed)
    {
        DeleteFileW(strPath);
        strName.Empty();
        return EXPORT_NOT_WRITTEN;
    }
    // Until here strName is the ending used by every attempt, so it must not be overwritten
    // earlier.
    strName = strPath;
    return 0;
}

void CUtility::MakeTempFileName(CString& strPath) const
{
    CString strDir;
    GetTempDir(strDir);
    WCHAR szPath[MAX_PATH + 1] = {};
    // Passing 0 as the number makes the system pick an unused name and create the file, which
    // reserves it. The caller has to delete that file; an empty strPath means none was made.
    strPath = GetTempFileNameW(strDir, L"tmp", 0, szPath) != 0 ? szPath : L"";
}

int CUtility::ReplaceAll(CString& strText, LPCTSTR lpszFind, LPCTSTR lpszReplace) const
{
    CString strTemp;
    MakeTempFileName(strTemp);
    // Returning 0 covers both a failure and a text without matches; in either case the text stays
    // as it was.
    if (strTemp.IsEmpty())
        return 0;
    FILE* pFile = _wfopen(strTemp, L"wb");
    if (pFile == nullptr)
    {
        DeleteFileW(strTemp);
        return 0;
    }

    const size_t nFind = lpszFind ? wcslen(lpszFind) : 0;
    const size_t nReplace = lpszReplace ? wcslen(lpszReplace) : 0;
    // This points into strText's own buffer, so the string must not be modified until the loop has
    // finished.
    const WCHAR* p = strText;
    const size_t nLength = static_cast<size_t>(strText.GetLength());
    int nReplaced = 0;
    bool bWriteFailed = false;
    for (size_t i = 0; i < nLength;)
    {
        // The length test comes before the comparison so that no match can run past the end. An
        // empty search text never matches, and the text is copied through unchanged.
        if (nFind > 0 && i + nFind <= nLength && wcsncmp(p + i, lpszFind, nFind) == 0)
        {
            if (nReplace > 0 && fwrite(lpszReplace, sizeof(WCHAR), nReplace, pFile) != nReplace)
                bWriteFailed = true;
            // Skipping the whole match means that occurrences do not overlap and that inserted
            // text is not searched again, so replacing "a" with "aa" terminates.
            i += nFind;
            ++nReplaced;
        }
        else
        {
            if (fwrite(p + i, sizeof(WCHAR), 1, pFile) != 1)
                bWriteFailed = true;
            ++i;
        }
    }
    if (fclose(pFile) != 0)
        bWriteFailed = true;

    // Read back as UTF-16 units.
    bool bRead = false;
    CString strResult;
    if (!bWriteFailed && (pFile = _wfopen(strTemp, L"rb")) != nullptr)
    {
        std::vector<WCHAR> units;
        WCHAR szChunk[4096];
        size_t nGot;
        while ((nGot = fread(szChunk, sizeof(WCHAR), 4096, pFile)) > 0)
            units.insert(units.end(), szChunk, szChunk + nGot);
        bRead = !ferror(pFile);
        fclose(pFile);
        units.push_back(L'\0');
        strResult = units.data();
    }
    DeleteFileW(strTemp);
    // A write error skips the reading and leaves bRead false, so both kinds of failure end here,
    // with the temporary file already deleted.
    if (!bRead)
        return 0;
    strText = strResult;
    return nReplaced;
}

void CUtility::ToTraditional(CString& strText) const
{
    CChineseScript::Convert(strText, CChineseScript::TO_TRADITIONAL);
}

void CUtility::ToSimplified(CString& strText) const
{
    CChineseScript::Convert(strText, CChineseScript::TO_SIMPLIFIED);
}

BOOL CUtility::MakeWorkFileBeside(LPCTSTR lpszTarget, LPCTSTR lpszPrefix, CString& strWork) const
{
    CString strFolder = lpszTarget;
    // The later of the two separators wins, so "C:\a/b.txt" gives the folder "C:\a/". A bare file
    // name has neither, both searches give -1, and the current folder is used.
    const int nSlash = strFolder.ReverseFind(L'\\') > strFolder.ReverseFind(L'/') ? strFolder.ReverseFind(L'\\')
                                                                                  : strFolder.ReverseFind(L'/');
    strFolder = nSlash >= 0 ? strFolder.Left(nSlash + 1) : CString(L".");
    WCHAR szWork[MAX_PATH + 1] = {};
    if (GetTempFileNameW(strFolder, lpszPrefix, 0, szWork) == 0)
        return FALSE;
    strWork = szWork;
    return TRUE;
}

BOOL CUtility::PutWorkFileInPlace(LPCTSTR lpszWork, LPCTSTR lpszTarget, BOOL bComplete) const
{
    // An incomplete work file is never moved, because the test of bComplete comes first. The work
    // file must be closed by now if it was opened without delete sharing, or the move fails.
    if (bComplete && MoveFileExW(lpszWork, lpszTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    DeleteFileW(lpszWork);
    return FALSE;
}
