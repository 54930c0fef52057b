/*
 * Reads a file into a string with a single ReadFile, and writes or copies one through a CWorkFile,
 * whose Commit moves the finished bytes over the target.
 */
#include "WholeFile.h"

#include "AfxScoped.h"
#include "WorkFile.h"

BOOL ReadWholeFile(LPCTSTR lpszPath, ULONGLONG nMaxBytes, std::string& bytes)
{
    if (lpszPath == nullptr || lpszPath[0] == L'\0')
        return FALSE;
    // Sharing reads only makes the open fail while another handle may write, so the size taken
    // below still holds at the read.
    ScopedHandle file(CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return FALSE;
    LARGE_INTEGER size = {};
    // One ReadFile takes at most 4 GiB; callers' limits are far below that.
    if (!GetFileSizeEx(file, &size) || static_cast<ULONGLONG>(size.QuadPart) > nMaxBytes || size.QuadPart > MAXDWORD)
        return FALSE;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    // An empty file succeeds without a read; getting 900 bytes where the size said 1000 is a
    // failure.
    return bytes.empty() ||
           (ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
}

BOOL WriteWholeFile(LPCTSTR lpszPath, const void* pData, size_t nBytes)
{
    // One WriteFile takes at most 4 GiB; nothing written for the user comes near.
    if (nBytes > MAXDWORD)
        return FALSE;
    // A null or empty path leaves the work file failed from the start, so Write below returns
    // FALSE.
    CWorkFile file(lpszPath);
    return file.Write(pData, static_cast<DWORD>(nBytes)) && file.Commit();
}

BOOL WriteWholeFile(LPCTSTR lpszPath, const std::string& bytes)
{
    return WriteWholeFile(lpszPath, bytes.data(), bytes.size());
}

BOOL CopyFileIntoPlace(LPCTSTR lpszSource, LPCTSTR lpszTarget)
{
    CWorkFile file(lpszTarget);
    return file.WriteFileOf(lpszSource) && file.Commit();
}
