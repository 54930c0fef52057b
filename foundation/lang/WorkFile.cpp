/*
 * Writes a file's new content to a work file beside it and swaps that in on Commit, so the target
 * keeps its old content until then. Callers construct, write in order and commit once; a failure
 * at any step, or destruction without a commit, deletes the work file.
 */
#include "WorkFile.h"

#include "Utility.h"

CWorkFile::CWorkFile(LPCTSTR lpszTarget) : m_strTarget(lpszTarget)
{
    if (!CUtility().MakeWorkFileBeside(m_strTarget, L"~wf", m_strWork))
    {
        m_bFailed = TRUE;
        return;
    }
    // The work file already exists, empty, so it is opened rather than created.
    m_hFile = CreateFileW(m_strWork, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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
    // Clearing the handle and the name makes repeated calls harmless, such as the destructor's
    // after a failed Write.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!m_strWork.IsEmpty())
        DeleteFileW(m_strWork);
    m_strWork.Empty();
}

BOOL CWorkFile::Write(const void* pData, DWORD nBytes)
{
    DWORD nWritten = 0;
    if (m_bFailed || !WriteFile(m_hFile, pData, nBytes, &nWritten, nullptr) || nWritten != nBytes)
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
    // The handle shares nothing, so it must be closed before the move.
    const BOOL bClosed = CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    const BOOL bPlaced = CUtility().PutWorkFileInPlace(m_strWork, m_strTarget, bClosed);
    // Put in place or deleted: nothing is left to discard.
    m_strWork.Empty();
    // Later calls to Write or Commit now fail instead of using the closed handle.
    m_bFailed = TRUE;
    return bPlaced;
}
