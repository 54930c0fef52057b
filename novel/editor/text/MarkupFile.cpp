#include "MarkupFile.h"

#include "TextCodec.h"

#include <algorithm>

namespace {

int LastSlash(const CString& strPath)
{
    return std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
}

// The work file is written whole and flushed before it may replace anything.
bool WriteWhole(LPCTSTR lpszPath, const std::string& bytes)
{
    HANDLE file = CreateFileW(lpszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    const bool written = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                         done == bytes.size() && FlushFileBuffers(file);
    return CloseHandle(file) && written;
}

} // namespace

CString CMarkupFile::FileNameOf(const CString& strPath)
{
    const int slash = LastSlash(strPath);
    return slash < 0 ? strPath : strPath.Mid(slash + 1);
}

CString CMarkupFile::FolderOf(const CString& strPath)
{
    const int slash = LastSlash(strPath);
    return slash < 0 ? CString() : strPath.Left(slash + 1);
}

CString CMarkupFile::BackupPathOf(const CString& strProgramDir, LPCTSTR lpszPath)
{
    // Two documents of one name in different folders must not share a
    // backup, or one would be offered the other's text: the full path,
    // upper-cased, picks the backup too.
    CString upper = lpszPath;
    upper.MakeUpper();
    DWORD hash = 2166136261u;
    for (int i = 0; i < upper.GetLength(); ++i)
        hash = (hash ^ upper[i]) * 16777619u;
    CString name;
    name.Format(L"work\\~$%08X_%s", hash, static_cast<LPCTSTR>(FileNameOf(lpszPath)));
    return strProgramDir + name;
}

int CMarkupFile::MarkedEncodingOf(LPCTSTR lpszPath)
{
    HANDLE file = CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    std::string head(3, '\0');
    DWORD read = 0;
    if (!ReadFile(file, &head[0], 3, &read, nullptr))
        read = 0;
    CloseHandle(file);
    head.resize(read);
    return CTextCodec::MarkedEncoding(head);
}

bool CMarkupFile::Replace(LPCTSTR lpszTarget, const std::string& bytes)
{
    const CString target = lpszTarget;
    CString folder = FolderOf(target);
    if (folder.IsEmpty())
        folder = L".\\";
    // A read-only file is not replaced, though the file system would move
    // another file over it.
    const DWORD attributes = GetFileAttributesW(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    WCHAR work[MAX_PATH + 1] = {};
    if (GetTempFileNameW(folder, L"~$w", 0, work) == 0)
        return false;
    const bool written =
        WriteWhole(work, bytes) && MoveFileExW(work, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!written)
        DeleteFileW(work);
    return written;
}
