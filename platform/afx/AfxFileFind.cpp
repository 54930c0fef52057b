/*
 * Walks the matches of a pattern one entry ahead: FindFile fetches the first match into m_next,
 * and FindNextFile moves m_next into m_current and fetches its successor. So it can answer FALSE
 * while it still delivers the last match. The getters read m_current and answer empty, 0 or FALSE
 * until FindNextFile has been called.
 */
#include "AfxFileFind.h"

#include "AfxPath.h"

CFileFind::CFileFind() : m_hContext(INVALID_HANDLE_VALUE), m_bHasNext(false), m_bHasCurrent(false)
{
    ZeroMemory(&m_next, sizeof m_next);
    ZeroMemory(&m_current, sizeof m_current);
}

CFileFind::~CFileFind()
{
    Close();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    if (!pstrName || !*pstrName)
        pstrName = L"*.*";
    m_hContext = FindFirstFileW(pstrName, &m_next);
    if (m_hContext == INVALID_HANDLE_VALUE)
        return FALSE;
    m_bHasNext = true;

    // The root is the pattern's folder as a full path.
    const CString pattern = AfxFullPath(pstrName);
    int i = pattern.GetLength();
    while (i > 0 && pattern[i - 1] != L'\\' && pattern[i - 1] != L'/' && pattern[i - 1] != L':')
        --i;
    m_strRoot = pattern.Left(i);
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_bHasNext)
        return FALSE;
    m_current = m_next;
    m_bHasCurrent = true;
    m_bHasNext = ::FindNextFileW(m_hContext, &m_next) != FALSE;
    return m_bHasNext;
}

void CFileFind::Close()
{
    if (m_hContext != INVALID_HANDLE_VALUE)
        FindClose(m_hContext);
    m_hContext = INVALID_HANDLE_VALUE;
    m_bHasNext = m_bHasCurrent = false;
    m_strRoot.Empty();
}

CString CFileFind::GetFileName() const
{
    return m_bHasCurrent ? CString(m_current.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    return m_bHasCurrent ? m_strRoot + m_current.cFileName : CString();
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    // A dot at index 0 starts no extension, so .profile stays whole.
    return dot > 0 ? name.Left(dot) : name;
}

ULONGLONG CFileFind::GetLength() const
{
    return m_bHasCurrent ? (static_cast<ULONGLONG>(m_current.nFileSizeHigh) << 32) | m_current.nFileSizeLow : 0;
}

BOOL CFileFind::IsDirectory() const
{
    return m_bHasCurrent && (m_current.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL CFileFind::IsDots() const
{
    if (!IsDirectory())
        return FALSE;
    const wchar_t* n = m_current.cFileName;
    return n[0] == L'.' && (n[1] == 0 || (n[1] == L'.' && n[2] == 0));
}
