// Archives over a file (a socket file among others).
#pragma once

#include "AfxFile.h"

// A storing archive: values and bytes collected in a buffer and written to
// its file when the buffer is full or flushed. Failures are kept, not
// thrown: once the file refused bytes, nothing more is written.
class CArchive
{
public:
    enum Mode
    {
        store = 0
    };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // Flushes unless aborted or closed.
    ~CArchive();

    BOOL IsStoring() const { return TRUE; }
    CFile* GetFile() const { return m_pFile; }

    void Write(const void* lpBuf, UINT nMax);
    CArchive& operator<<(int n) { return Put(&n, sizeof n); }
    CArchive& operator<<(LONG n) { return Put(&n, sizeof n); }
    CArchive& operator<<(DWORD n) { return Put(&n, sizeof n); }
    CArchive& operator<<(WORD n) { return Put(&n, sizeof n); }
    CArchive& operator<<(BYTE n) { return Put(&n, sizeof n); }

    // Writes the buffered bytes to the file; FALSE when it refused them now
    // or before.
    BOOL Flush();
    BOOL IsFailed() const { return m_bFailed; }
    // Flushes and lets go of the file.
    void Close();
    // Drops the buffered bytes and lets go of the file.
    void Abort();

private:
    CArchive& Put(const void* p, UINT n)
    {
        Write(p, n);
        return *this;
    }

    CFile* m_pFile;
    BYTE* m_pBuf;
    UINT m_nBufSize;
    UINT m_nUsed;
    BOOL m_bFailed;
};
