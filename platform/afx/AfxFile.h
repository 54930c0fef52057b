// CFile: a file handle with the class library's open flags. Failures are
// reported by return values; nothing is thrown.
#pragma once

#include "AfxString.h"

#include <commdlg.h> // its GetFileTitle macro renames the member alike in every unit

class CFile
{
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000, // accepted and ignored: CFile is always binary
        typeBinary = 0x8000,
    };
    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2
    };

    static HANDLE const hFileNull;

    CFile();
    // Opens at once; check m_hFile against hFileNull.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags);
    void Close();
    // Closes without reporting errors.
    void Abort();

    // Number of bytes read; 0 at the end or on failure. Virtual, like Write
    // and Flush, so an archive also writes into a socket file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // TRUE when all bytes were written.
    virtual BOOL Write(const void* lpBuf, UINT nCount);
    virtual BOOL Flush();

    // New position from the start, or (ULONGLONG)-1 on failure.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    ULONGLONG GetPosition() const;
    ULONGLONG GetLength() const;
    // Leaves the position at the new end.
    BOOL SetLength(ULONGLONG dwNewLen);

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    CString GetFileTitle() const;

    static BOOL Remove(LPCTSTR lpszFileName);
    static BOOL Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

    HANDLE m_hFile;

protected:
    CString m_strFileName; // full path of the open file
};
