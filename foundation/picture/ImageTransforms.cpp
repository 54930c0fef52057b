/*
 * Turns, mirrors and greys the picture in memory, and mixes it into a device context by a key
 * colour or a percentage. The turning methods supply just a rule from new to old coordinates, by
 * which Remap builds a new block. The drawing methods read the target area into a CScreenArea,
 * change its pixels and write it back. Coordinates count from the top while stored rows run from
 * the bottom, hence the subtractions from the height.
 */
#include "ImageBuffer.h"

#include "ImageLimits.h"
#include "ImageScreen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

template <class Map>
void CImageBuffer::Remap(int nNewWidth, int nNewHeight, Map map)
{
    if (IsEmpty())
        return;
    const int nOldRowBytes = GetRowBytes();
    const long long nNewRowBytes = ImageRowBytes(nNewWidth);
    const size_t nBytes = ImageBlockBytes(nNewRowBytes, nNewHeight, 8);
    BYTE* pNew = nBytes ? static_cast<BYTE*>(calloc(1, nBytes)) : nullptr;
    // Beyond the size cap or without memory the picture keeps its old pixels and size, and the
    // caller is not told.
    if (pNew == nullptr)
        return;
    for (int Y = 0; Y < nNewHeight; ++Y)
    {
        BYTE* pRow = pNew + static_cast<size_t>(nNewHeight - 1 - Y) * nNewRowBytes;
        for (int X = 0; X < nNewWidth; ++X)
        {
            const POINT old = map(X, Y);
            memcpy(pRow + 3 * X, m_pPixels + static_cast<size_t>(m_nHeight - 1 - old.y) * nOldRowBytes + 3 * old.x, 3);
        }
    }
    // Block and size change together and after the last read, since the loop above still finds the
    // old rows by m_nHeight.
    free(m_pPixels);
    m_pPixels = pNew;
    m_nWidth = nNewWidth;
    m_nHeight = nNewHeight;
}

void CImageBuffer::RotateLeft()
{
    const int w = m_nWidth;
    // In a picture 4 wide and 3 high, new (0, 0) comes from old (3, 0), the top right corner: a
    // counter-clockwise turn.
    Remap(m_nHeight, m_nWidth, [w](int X, int Y) { return POINT{w - 1 - Y, X}; });
}

void CImageBuffer::RotateRight()
{
    const int h = m_nHeight;
    // In the same 4 by 3 picture, new (0, 0) comes from old (0, 2), the bottom left corner: a
    // clockwise turn.
    Remap(m_nHeight, m_nWidth, [h](int X, int Y) { return POINT{Y, h - 1 - X}; });
}

void CImageBuffer::Rotate180()
{
    const int w = m_nWidth, h = m_nHeight;
    Remap(w, h, [w, h](int X, int Y) { return POINT{w - 1 - X, h - 1 - Y}; });
}

void CImageBuffer::Mirror()
{
    const int w = m_nWidth;
    Remap(w, m_nHeight, [w](int X, int Y) { return POINT{w - 1 - X, Y}; });
}

void CImageBuffer::Flip()
{
    const int h = m_nHeight;
    Remap(m_nWidth, h, [h](int X, int Y) { return POINT{X, h - 1 - Y}; });
}

void CImageBuffer::ConvertToGray()
{
    if (IsEmpty())
        return;
    // Moves the pixels unchanged into a fresh block with zeroed padding; should that fail, the
    // greying goes on in the old block.
    Remap(m_nWidth, m_nHeight, [](int X, int Y) { return POINT{X, Y}; });
    const int nRowBytes = GetRowBytes();
    for (int row = 0; row < m_nHeight; ++row)
    {
        BYTE* p = m_pPixels + static_cast<size_t>(row) * nRowBytes;
        for (int x = 0; x < m_nWidth; ++x, p += 3)
        {
            // The weights add up to 1000, so white stays 255; pure red gives 255 * 299 / 1000 =
            // 76.
            const BYTE grey = static_cast<BYTE>((p[2] * 299 + p[1] * 587 + p[0] * 114) / 1000);
            p[0] = p[1] = p[2] = grey;
        }
    }
}

void CImageBuffer::DrawTransparent(HDC hDC, int x, int y, int nSrcX, int nSrcY, int nWidth, int nHeight, int nKeyBlue,
                                   int nKeyGreen, int nKeyRed, int nTolerance) const
{
    if (IsEmpty() || nSrcX < 0 || nSrcY < 0)
        return;
    int nAreaWidth = m_nWidth - nSrcX;
    // A requested size can shrink the area but not widen it past the picture; a negative one ends
    // at the check below.
    if (nWidth != 0 && nWidth < nAreaWidth)
        nAreaWidth = nWidth;
    int nAreaHeight = m_nHeight - nSrcY;
    if (nHeight != 0 && nHeight < nAreaHeight)
        nAreaHeight = nHeight;
    if (nAreaWidth <= 0 || nAreaHeight <= 0)
        return;
    const int key[3] = {nKeyBlue, nKeyGreen == -1 ? nKeyBlue : nKeyGreen, nKeyRed == -1 ? nKeyBlue : nKeyRed};
    CScreenArea screen;
    if (!screen.Read(hDC, x, y, nAreaWidth, nAreaHeight))
        return;
    const int nRowBytes = GetRowBytes();
    for (int row = 0; row < nAreaHeight; ++row)
    {
        const BYTE* pSource = m_pPixels + static_cast<size_t>(m_nHeight - 1 - nSrcY - row) * nRowBytes + nSrcX * 3;
        for (int col = 0; col < nAreaWidth; ++col, pSource += 3)
        {
            bool bTransparent = true;
            // A pixel is left out when all three components are near the key: with a key of 250
            // and a tolerance of 10, values from 240 to 255 match.
            for (int k = 0; k < 3 && bTransparent; ++k)
                bTransparent = std::abs(pSource[k] - key[k]) <= nTolerance;
            if (!bTransparent)
                memcpy(screen.Pixel(col, row), pSource, 3);
        }
    }
    screen.Write();
}

void CImageBuffer::DrawTransparent(HDC hDC, int x, int y, int nKeyBlue, int nKeyGreen, int nKeyRed,
                                   int nTolerance) const
{
    DrawTransparent(hDC, x, y, 0, 0, 0, 0, nKeyBlue, nKeyGreen, nKeyRed, nTolerance);
}

void CImageBuffer::DrawTransparent(HDC hDC, int x, int y, COLORREF crKey, int nTolerance) const
{
    DrawTransparent(hDC, x, y, (crKey >> 16) & 0xFF, (crKey >> 8) & 0xFF, crKey & 0xFF, nTolerance);
}

void CImageBuffer::DrawTranslucent(HDC hDC, int x, int y, int nScreenPercent) const
{
    if (IsEmpty())
        return;
    const int p = std::clamp(nScreenPercent, 0, 100);
    CScreenArea screen;
    if (!screen.Read(hDC, x, y, m_nWidth, m_nHeight))
        return;
    const int nRowBytes = GetRowBytes();
    for (int row = 0; row < m_nHeight; ++row)
    {
        const BYTE* pSource = m_pPixels + static_cast<size_t>(m_nHeight - 1 - row) * nRowBytes;
        for (int col = 0; col < m_nWidth; ++col)
        {
            BYTE* pScreen = screen.Pixel(col, row);
            // At 25 percent, a source of 200 over a screen of 100 gives 150 + 25 = 175. The two
            // shares add up to 100, so the sum cannot pass 255; each division rounds down on its
            // own.
            for (int k = 0; k < 3; ++k)
                pScreen[k] = static_cast<BYTE>(pSource[3 * col + k] * (100 - p) / 100 + p * pScreen[k] / 100);
        }
    }
    screen.Write();
}
