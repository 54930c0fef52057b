/*
 * Collects written bytes in a fixed buffer and hands them to the file in blocks. Write on a full
 * buffer, Close and the destructor all go through Flush, while Abort drops what is still waiting.
 */
#include "AfxArchive.h"

#include <cstring>

CArchive::CArchive(CFile* pFile, UINT /*nMode*/, int nBufSize)
    : m_pFile(pFile), m_pBuf(nullptr), m_nBufSize(nBufSize > 0 ? static_cast<UINT>(nBufSize) : 4096), m_nUsed(0),
      m_bFailed(FALSE)
{
    m_pBuf = new BYTE[m_nBufSize];
}

CArchive::~CArchive()
{
    if (m_pFile)
        Flush();
    delete[] m_pBuf;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    const BYTE* p = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0 && m_pFile && !m_bFailed)
    {
        if (m_nUsed == m_nBufSize && !Flush())
            return;
        UINT n = m_nBufSize - m_nUsed;
        if (n > nMax)
            n = nMax;
        memcpy(m_pBuf + m_nUsed, p, n);
        m_nUsed += n;
        p += n;
        nMax -= n;
    }
}

BOOL CArchive::Flush()
{
    if (!m_pFile || m_bFailed)
        return FALSE;
    if (m_nUsed > 0 && !m_pFile->Write(m_pBuf, m_nUsed))
        m_bFailed = TRUE;
    // The buffer is emptied even when the file refused it; m_bFailed then stops Write and Flush
    // from doing more.
    m_nUsed = 0;
    return !m_bFailed && m_pFile->Flush();
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_nUsed = 0;
    m_pFile = nullptr;
}
