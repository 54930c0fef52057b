#include "MarkupFile.h"

#include "TextCodec.h"
#include "WorkFile.h"

#include <algorithm>

namespace {

int LastSlash(const CString& strPath)
{
    return std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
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
    // The document being edited is on the disk before it replaces the old one.
    CWorkFile file(lpszTarget);
    return file.Write(bytes.data(), static_cast<DWORD>(bytes.size())) && file.Flush() && file.Commit();
}
