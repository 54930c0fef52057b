/*
 * Wraps one DIB section, a GDI bitmap whose pixels are also plain memory. Create fills the handle,
 * pixel pointer and stride together, and Free clears them together.
 */
#include "AfxDibSection.h"

BOOL CDibSection::Create(HDC hReference, int nWidth, int nHeight, int nBits, Rows rows)
{
    Free();
    if (nWidth <= 0 || nHeight <= 0 || nBits <= 0)
        return FALSE;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = rows == TOP_DOWN ? -nHeight : nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(nBits);
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    m_hBitmap = ::CreateDIBSection(hReference, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!m_hBitmap || !pBits)
    {
        Free();
        return FALSE;
    }
    m_pBits = pBits;
    // Rows are padded to 32 bits: 5 pixels at 24 bits give (120 + 31) / 32 * 4 = 16 bytes.
    m_nStride = static_cast<int>((static_cast<long long>(nWidth) * nBits + 31) / 32 * 4);
    return TRUE;
}

void CDibSection::Free()
{
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_nStride = 0;
}

HBITMAP CDibSection::Detach()
{
    const HBITMAP hBitmap = m_hBitmap;
    // Cleared first so that Free resets the rest without deleting the bitmap.
    m_hBitmap = nullptr;
    Free();
    return hBitmap;
}
