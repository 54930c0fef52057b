/*
 * Wraps a Win32 file handle in CFile and compares paths by their full, long form. Open turns the
 * flag word into CreateFileW arguments and stores the full path from which GetFileName and
 * GetFileTitle are cut. hFileNull marks a closed file, and the methods that use the handle test
 * for it first. Failures come back as FALSE, 0 or -1, not as exceptions.
 */
#include "AfxFile.h"

#include "AfxPath.h"

HANDLE const CFile::hFileNull = INVALID_HANDLE_VALUE;

CString AfxFullPath(LPCTSTR lpszFileName)
{
    CString path;
    // With no buffer the call returns the size including the terminator, and on success the second
    // call returns the length without it: for "C:\a.txt" n is 9 and got is 8. Any got of n or more
    // means the path no longer fitted, and the name is returned as given.
    DWORD n = GetFullPathNameW(lpszFileName, 0, nullptr, nullptr);
    if (n == 0)
        return CString(lpszFileName);
    DWORD got = GetFullPathNameW(lpszFileName, n, path.GetBuffer(static_cast<int>(n)), nullptr);
    path.ReleaseBuffer(got < n ? static_cast<int>(got) : 0);
    return path.IsEmpty() ? CString(lpszFileName) : path;
}

namespace {

// A short (8.3) name made long; the path itself when the file is not there.
CString LongPath(const CString& strPath)
{
    const DWORD n = GetLongPathNameW(strPath, nullptr, 0);
    if (n == 0)
        return strPath;
    CString strLong;
    const DWORD got = GetLongPathNameW(strPath, strLong.GetBuffer(static_cast<int>(n)), n);
    strLong.ReleaseBuffer(got < n ? static_cast<int>(got) : 0);
    return strLong.IsEmpty() ? strPath : strLong;
}

} // namespace

BOOL AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    // A null path equals only another null.
    if (!lpszPath1 || !lpszPath2)
        return lpszPath1 == lpszPath2;
    const CString a = LongPath(AfxFullPath(lpszPath1)), b = LongPath(AfxFullPath(lpszPath2));
    // Compares ordinally without regard to case, independent of the user's locale. Only spellings
    // are compared: two hard links to one file count as different.
    return CompareStringOrdinal(a.GetString(), a.GetLength(), b.GetString(), b.GetLength(), TRUE) == CSTR_EQUAL;
}

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull)
{
    // The result is dropped; after a failure m_hFile is still hFileNull.
    Open(lpszFileName, nOpenFlags);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull)
        Close();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    // The file held before is closed even if the new one then fails to open.
    if (m_hFile != hFileNull)
        Close();
    if (!lpszFileName || !*lpszFileName)
        return FALSE;

    DWORD dwAccess = 0;
    // The low two bits hold one access mode, not separate flags; a value that matches none of the
    // three is refused.
    switch (nOpenFlags & 3)
    {
    case modeRead:
        dwAccess = GENERIC_READ;
        break;
    case modeWrite:
        dwAccess = GENERIC_WRITE;
        break;
    case modeReadWrite:
        dwAccess = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        return FALSE;
    }
    DWORD dwShare = 0;
    // The flags say what others are denied, while Windows wants what they are allowed, so denying
    // writing shares reading.
    switch (nOpenFlags & 0x70)
    {
    case shareDenyWrite:
        dwShare = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        dwShare = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default:
        dwShare = 0;
        break; // compatibility and exclusive
    }
    // Child processes can inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};
    DWORD dwCreate = OPEN_EXISTING;
    // CREATE_ALWAYS empties an existing file and OPEN_ALWAYS keeps its contents. Without
    // modeCreate the file must exist, and modeNoTruncate has no effect.
    if (nOpenFlags & modeCreate)
        dwCreate = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    HANDLE h = CreateFileW(lpszFileName, dwAccess, dwShare, &sa, dwCreate, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    m_hFile = h;
    // Stored in full so that a later change of the current directory does not alter its meaning.
    m_strFileName = AfxFullPath(lpszFileName);
    return TRUE;
}

void CFile::Close()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_strFileName.Empty();
}

void CFile::Abort()
{
    Close();
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    DWORD got = 0;
    if (m_hFile == hFileNull || nCount == 0 || !lpBuf)
        return 0;
    // A failed read and the end of the file both give 0; a count below nCount is normal near the
    // end.
    if (!ReadFile(m_hFile, lpBuf, nCount, &got, nullptr))
        return 0;
    return got;
}

BOOL CFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_hFile == hFileNull || (!lpBuf && nCount))
        return FALSE;
    DWORD put = 0;
    // Writing nothing succeeds without a system call. A partial write counts as failure, though
    // some bytes may have reached the file.
    return nCount == 0 || (WriteFile(m_hFile, lpBuf, nCount, &put, nullptr) && put == nCount);
}

BOOL CFile::Flush()
{
    return m_hFile != hFileNull && FlushFileBuffers(m_hFile);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    static const DWORD methods[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    LARGE_INTEGER dist, pos;
    dist.QuadPart = lOff;
    // The range test on nFrom must come before it indexes methods. The -1 returned on failure is
    // the largest ULONGLONG.
    if (m_hFile == hFileNull || nFrom > end || !SetFilePointerEx(m_hFile, dist, &pos, methods[nFrom]))
        return static_cast<ULONGLONG>(-1);
    return static_cast<ULONGLONG>(pos.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero, pos;
    zero.QuadPart = 0;
    // Moving by zero from the current position reports it without changing it.
    if (m_hFile == hFileNull || !SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
        return static_cast<ULONGLONG>(-1);
    return static_cast<ULONGLONG>(pos.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    // A closed file or a failed query gives 0, the same as an empty file.
    if (m_hFile == hFileNull || !GetFileSizeEx(m_hFile, &size))
        return 0;
    return static_cast<ULONGLONG>(size.QuadPart);
}

BOOL CFile::SetLength(ULONGLONG dwNewLen)
{
    LARGE_INTEGER len;
    len.QuadPart = static_cast<LONGLONG>(dwNewLen);
    // SetEndOfFile cuts or extends the file at the file pointer, so the pointer moves first and is
    // left at the new end.
    return m_hFile != hFileNull && SetFilePointerEx(m_hFile, len, nullptr, FILE_BEGIN) && SetEndOfFile(m_hFile);
}

CString CFile::GetFileName() const
{
    int n = m_strFileName.GetLength();
    int i = n;
    // Walks back to just after the last separator: "C:\dir\a.txt" stops at index 7 and gives
    // "a.txt".
    while (i > 0 && m_strFileName[i - 1] != L'\\' && m_strFileName[i - 1] != L'/' && m_strFileName[i - 1] != L':')
        --i;
    return m_strFileName.Mid(i);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    // Only the last extension goes, so "a.tar.gz" gives "a.tar". A leading dot is no extension:
    // ".profile" stays whole.
    return dot > 0 ? name.Left(dot) : name;
}

BOOL CFile::Remove(LPCTSTR lpszFileName)
{
    return DeleteFileW(lpszFileName);
}

BOOL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // Fails when the new name already exists; nothing is overwritten.
    return MoveFileW(lpszOldName, lpszNewName);
}
