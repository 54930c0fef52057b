#include "WorkFile.h"

#include "AfxScoped.h"
#include "UniqueFile.h"

#include <algorithm>

namespace {

// The folder of the target, where the work file must lie for the move into
// place to be a rename.
CString FolderOf(const CString& strTarget)
{
    const int nSlash = std::max(strTarget.ReverseFind(L'\\'), strTarget.ReverseFind(L'/'));
    return nSlash >= 0 ? strTarget.Left(nSlash + 1) : CString(L".");
}

} // namespace

CWorkFile::CWorkFile(LPCTSTR lpszTarget) : m_strTarget(lpszTarget ? lpszTarget : L"")
{
    // The work file's name is made here, not by the system, so a target in a
    // folder of any length the file system takes gets one.
    if (!m_strTarget.IsEmpty())
        m_hFile = CreateUniqueFile(FolderOf(m_strTarget), L"~wf", GENERIC_WRITE, m_strWork);
    if (m_hFile == INVALID_HANDLE_VALUE)
        Discard();
}

CWorkFile::~CWorkFile()
{
    Discard();
}

void CWorkFile::Discard()
{
    m_bFailed = TRUE;
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    if (!m_strWork.IsEmpty())
        DeleteFileW(m_strWork);
    m_strWork.Empty();
}

BOOL CWorkFile::Write(const void* pData, DWORD nBytes)
{
    if (m_bFailed)
        return FALSE;
    DWORD nWritten = 0;
    if (nBytes > 0 && (!WriteFile(m_hFile, pData, nBytes, &nWritten, nullptr) || nWritten != nBytes))
    {
        Discard();
        return FALSE;
    }
    return TRUE;
}

BOOL CWorkFile::WriteFileOf(LPCTSTR lpszSource)
{
    ScopedHandle source(CreateFileW(lpszSource, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!source.IsValid())
    {
        Discard();
        return FALSE;
    }
    char chunk[64 * 1024];
    for (;;)
    {
        DWORD nGot = 0;
        if (!ReadFile(source, chunk, sizeof(chunk), &nGot, nullptr))
        {
            Discard();
            return FALSE;
        }
        if (nGot == 0)
            return !m_bFailed;
        if (!Write(chunk, nGot))
            return FALSE;
    }
}

BOOL CWorkFile::Flush()
{
    if (m_bFailed || !FlushFileBuffers(m_hFile))
    {
        Discard();
        return FALSE;
    }
    return TRUE;
}

BOOL CWorkFile::Commit()
{
    if (m_bFailed)
        return FALSE;
    // A read-only target is kept, though the file system would move another
    // file over it.
    const DWORD nAttributes = GetFileAttributesW(m_strTarget);
    const BOOL bWritable = nAttributes == INVALID_FILE_ATTRIBUTES || !(nAttributes & FILE_ATTRIBUTE_READONLY);
    const BOOL bClosed = CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    const BOOL bPlaced =
        bWritable && bClosed && MoveFileExW(m_strWork, m_strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (bPlaced)
        m_strWork.Empty();
    Discard();
    return bPlaced;
}
