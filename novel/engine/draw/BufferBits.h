// The pixels of the bitmap selected into a context, when it is a DIB section
// of 24 or 32 bits per pixel addressed in pixel units: blending there
// directly spares the work bitmaps and the copies through BitBlt, which cost
// more than the blend.
#pragma once

#include <windows.h>

class CBufferBits
{
public:
    // Not Ok() for other depths, scaled or moved coordinates, or no section.
    explicit CBufferBits(HDC hDC);

    bool Ok() const { return m_pBits != nullptr; }
    // 3 or 4; the colour bytes of a pixel are its first three (blue, green, red).
    int BytesPerPixel() const { return m_nBytesPerPixel; }
    SIZE GetSize() const { return SIZE{m_nWidth, m_nHeight}; }
    bool Holds(const RECT& rc) const
    {
        return rc.left >= 0 && rc.top >= 0 && rc.right <= m_nWidth && rc.bottom <= m_nHeight;
    }
    // The first byte of pixel (x, y); the caller keeps to the bitmap.
    BYTE* Pixel(int x, int y) const
    {
        const int nRow = m_bBottomUp ? m_nHeight - 1 - y : y;
        return m_pBits + static_cast<ptrdiff_t>(nRow) * m_nStride + static_cast<ptrdiff_t>(x) * m_nBytesPerPixel;
    }

private:
    BYTE* m_pBits = nullptr;
    int m_nStride = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBytesPerPixel = 3;
    bool m_bBottomUp = false;
};
