#pragma once

#include "AfxCore.h"

#include <cstdio>
#include <tchar.h>

// Reader of uncompressed BMP files of 1, 4, 8 and 24 bits per pixel,
// bottom-up or top-down.
class BmpFile
{
public:
    BmpFile();

    // Reads the file into top-down RGB rows (3 bytes a pixel, red first, no
    // row filler), allocated with malloc. Returns null and sets the status
    // text on failure.
    BYTE* Load(LPCTSTR lpszPath, int& nWidth, int& nHeight);

    // "OK", or the text of the first error.
    const CString& GetStatus() const { return m_strStatus; }
    // Bytes consumed from the file by the last load.
    unsigned long long GetBytesRead() const { return m_nBytesRead; }

private:
    BYTE* ReadFile(FILE* pFile, int& nWidth, int& nHeight);
    bool Read(FILE* pFile, void* pData, size_t nBytes);
    template <class T>
    bool ReadField(FILE* pFile, T& value);
    void Fail(LPCTSTR lpszText);

    CString m_strStatus;
    unsigned long long m_nBytesRead;
};
