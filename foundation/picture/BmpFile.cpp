/*
 * Turns an uncompressed BMP file into packed top-down RGB rows in a malloc block that passes to
 * the caller. Load resets the status and the byte count, opens the file and hands it to ReadFile,
 * which goes through it once without seeking: signature, header, palette, gap, pixel rows. The
 * reads all pass through Read, whose running count tells ReadFile how far the pixel data still is.
 * A failure leaves a status text and returns null; ImageBuffer.cpp compares these texts literally,
 * so both places must change together.
 */
#include "BmpFile.h"

#include "ImageLimits.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// The fields ReadFile takes from nHeaderSize to nColorsImportant add up to these 40 bytes.
constexpr DWORD kInfoHeaderBytes = 40;
constexpr DWORD kMaxInfoHeaderBytes = 1024;
} // namespace

BmpFile::BmpFile() : m_strStatus(_T("OK")), m_nBytesRead(0) {}

void BmpFile::Fail(LPCTSTR lpszText)
{
    // The text "OK" doubles as the mark that no error has been recorded yet.
    if (m_strStatus == _T("OK"))
        m_strStatus = lpszText;
}

bool BmpFile::Read(FILE* pFile, void* pData, size_t nBytes)
{
    const size_t nRead = fread(pData, 1, nBytes, pFile);
    // Bytes of a short read are counted too, although the read fails.
    m_nBytesRead += nRead;
    return nRead == nBytes;
}

template <class T>
bool BmpFile::ReadField(FILE* pFile, T& value)
{
    BYTE bytes[sizeof(T)];
    if (!Read(pFile, bytes, sizeof(T)))
        return false;
    // Puts the value together lowest byte first, whatever the byte order of the machine: 36 00 00
    // 00 in hex gives 54. For a signed T the final cast restores the sign, so four FF bytes become
    // -1.
    unsigned long long n = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        n |= static_cast<unsigned long long>(bytes[i]) << (8 * i);
    value = static_cast<T>(n);
    return true;
}

BYTE* BmpFile::Load(LPCTSTR lpszPath, int& nWidth, int& nHeight)
{
    nWidth = 0;
    nHeight = 0;
    m_strStatus = _T("OK");
    m_nBytesRead = 0;
    FILE* pFile = _wfopen(lpszPath, L"rb");
    if (pFile == nullptr)
    {
        m_strStatus = CString(_T("Can't open file for reading :\n")) + lpszPath;
        return nullptr;
    }
    BYTE* pBlock = ReadFile(pFile, nWidth, nHeight);
    fclose(pFile);
    if (pBlock == nullptr)
    {
        nWidth = 0;
        nHeight = 0;
    }
    return pBlock;
}

BYTE* BmpFile::ReadFile(FILE* pFile, int& nWidth, int& nHeight)
{
    BYTE signature[2];
    if (!Read(pFile, signature, 2) || signature[0] != 'B' || signature[1] != 'M')
    {
        Fail(_T("Not a valid BMP File"));
        return nullptr;
    }
    DWORD nFileSize = 0, nDataOffset = 0, nHeaderSize = 0, nCompression = 0, nImageSize = 0, nColorsUsed = 0,
          nColorsImportant = 0;
    WORD nReserved1 = 0, nReserved2 = 0, nPlanes = 0, nBitCount = 0;
    LONG nFileWidth = 0, nFileHeight = 0, nXPels = 0, nYPels = 0;
    // The order of the operands is the layout of the file, and || evaluates them left to right.
    // With the signature, 54 bytes have been read after this.
    if (!ReadField(pFile, nFileSize) || !ReadField(pFile, nReserved1) || !ReadField(pFile, nReserved2) ||
        !ReadField(pFile, nDataOffset) || !ReadField(pFile, nHeaderSize) || !ReadField(pFile, nFileWidth) ||
        !ReadField(pFile, nFileHeight) || !ReadField(pFile, nPlanes) || !ReadField(pFile, nBitCount) ||
        !ReadField(pFile, nCompression) || !ReadField(pFile, nImageSize) || !ReadField(pFile, nXPels) ||
        !ReadField(pFile, nYPels) || !ReadField(pFile, nColorsUsed) || !ReadField(pFile, nColorsImportant))
    {
        Fail(_T("Read Error!"));
        return nullptr;
    }
    if (nCompression != 0)
    {
        Fail(_T("This is a compressed file."));
        return nullptr;
    }
    if (nBitCount != 1 && nBitCount != 4 && nBitCount != 8 && nBitCount != 24)
    {
        Fail(_T("Unsupported bit count"));
        return nullptr;
    }
    // Older core headers are shorter; longer ones are skipped up to the palette.
    if (nHeaderSize < kInfoHeaderBytes || nHeaderSize > kMaxInfoHeaderBytes)
    {
        Fail(_T("Not a valid BMP File"));
        return nullptr;
    }
    // A negative height marks rows stored top-down. It is widened before the sign is turned,
    // because the lowest LONG has no positive counterpart.
    const bool bTopDown = nFileHeight < 0;
    const long long nRows = bTopDown ? -static_cast<long long>(nFileHeight) : nFileHeight;
    if (nFileWidth <= 0 || nRows == 0)
    {
        Fail(_T("Not a valid BMP File"));
        return nullptr;
    }
    if (!ImageSizeAllowed(nFileWidth, nRows))
    {
        Fail(_T("Memory alloc Failed"));
        return nullptr;
    }

    // Palette: colours-used entries of blue, green, red, reserved; indices
    // beyond them read black.
    std::vector<BYTE> palette;
    if (nBitCount <= 8)
    {
        // 2, 16 or 256 colours; a count of 0 in the header means the full number.
        const unsigned long long nMaxColors = 1ull << nBitCount;
        const unsigned long long nColors = nColorsUsed == 0 ? nMaxColors : nColorsUsed;
        if (nColors > nMaxColors)
        {
            Fail(_T("Corrupt palette"));
            return nullptr;
        }
        // At most 1024 - 40 = 984 bytes are skipped, so the buffer suffices. For 24-bit files the
        // extra header bytes are passed over by the gap loop further down.
        BYTE skip[kMaxInfoHeaderBytes];
        if (!Read(pFile, skip, nHeaderSize - kInfoHeaderBytes))
        {
            Fail(_T("Read Error!"));
            return nullptr;
        }
        // Sized for the full colour count even if the file holds fewer, so an index from the pixel
        // data cannot reach past the end.
        palette.assign(3 * nMaxColors, 0);
        for (unsigned long long i = 0; i < nColors; ++i)
        {
            BYTE quad[4];
            if (!Read(pFile, quad, 4))
            {
                Fail(_T("Read Error!"));
                return nullptr;
            }
            memcpy(&palette[3 * i], quad, 3);
        }
    }

    // Nothing here seeks backwards, so pixel data cannot start inside what was already read. With
    // a 40-byte header and 256 colours the earliest offset is 54 + 1024 = 1078.
    if (m_nBytesRead > nDataOffset)
    {
        Fail(_T("Corrupt palette"));
        return nullptr;
    }
    while (m_nBytesRead < nDataOffset)
    {
        BYTE skip[4096];
        const unsigned long long nLeft = nDataOffset - m_nBytesRead;
        if (!Read(pFile, skip, nLeft < sizeof(skip) ? static_cast<size_t>(nLeft) : sizeof(skip)))
        {
            Fail(_T("Read Error"));
            return nullptr;
        }
    }

    // A size of 0 is treated as a refusal, like a failed malloc.
    const size_t nBytes = ImageBlockBytes(static_cast<long long>(nFileWidth) * 3, nRows);
    BYTE* pBlock = nBytes ? static_cast<BYTE*>(malloc(nBytes)) : nullptr;
    if (pBlock == nullptr)
    {
        Fail(_T("Memory alloc Failed"));
        return nullptr;
    }
    // File rows are filled up to 4 bytes. Five pixels of 24 bits are 120 bits, and (120 + 31) / 32
    // * 4 gives 16 bytes, one of them filler.
    const size_t nFileRowBytes = (static_cast<size_t>(nFileWidth) * nBitCount + 31) / 32 * 4;
    std::vector<BYTE> row(nFileRowBytes);
    const size_t nOutRowBytes = static_cast<size_t>(nFileWidth) * 3;
    // 1, 15 or 255 for indexed pixels; 24-bit rows don't use it.
    const unsigned nMask = (1u << (nBitCount == 24 ? 0 : nBitCount)) - 1;
    for (long long r = 0; r < nRows; ++r)
    {
        if (!Read(pFile, row.data(), nFileRowBytes))
        {
            // The block is not yet the caller's, so it is released here.
            free(pBlock);
            Fail(_T("Read Error"));
            return nullptr;
        }
        // In a bottom-up file the first row read is the lowest of the picture and goes to nRows -
        // 1.
        const long long nOutRow = bTopDown ? r : nRows - 1 - r;
        BYTE* pOut = pBlock + nOutRow * nOutRowBytes;
        for (LONG x = 0; x < nFileWidth; ++x)
        {
            const BYTE* pColor;
            if (nBitCount == 24)
            {
                pColor = &row[3 * static_cast<size_t>(x)];
            }
            else
            {
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12:
                // byte 1 with shift 8 - 4 - 4 = 0, its low half.
                const size_t nBit = static_cast<size_t>(x) * nBitCount;
                const unsigned nShift = 8 - nBitCount - nBit % 8;
                const unsigned nIndex = (row[nBit / 8] >> nShift) & nMask;
                pColor = &palette[3 * nIndex];
            }
            // File and palette both hold blue first; the output wants red first.
            pOut[3 * x] = pColor[2];
            pOut[3 * x + 1] = pColor[1];
            pOut[3 * x + 2] = pColor[0];
        }
    }
    nWidth = nFileWidth;
    nHeight = static_cast<int>(nRows);
    return pBlock;
}
