#include "BufferPicture.h"

#include <algorithm>

#include "BufferBits.h"

bool CBufferPicture::Load(LPCTSTR lpszPath, CWnd* pOwner, PictureFault* pFault)
{
    BYTE* pPixels = pFault ? m_buffer.LoadQuietly(lpszPath, pOwner, *pFault) : m_buffer.Load(lpszPath, pOwner);
    return pPixels != nullptr && m_buffer.GetWidth() > 0;
}

SIZE CBufferPicture::GetSize() const
{
    return SIZE{m_buffer.GetWidth(), m_buffer.GetHeight()};
}

void CBufferPicture::Draw(HDC hdc, const RECT& dst) const
{
    m_buffer.Draw(hdc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top);
}

// Into a back buffer that is a DIB section the picture is added in place:
// through the buffer's own blend each call made a work bitmap and copied the
// area there and back, which for the tiles of a spread's fold took most of a
// page turn. The pixels come out the same.
void CBufferPicture::DrawBlend(HDC hdc, int x, int y, int c0, int c1, int c2) const
{
    const CBufferBits bits(hdc);
    if (!bits.Ok() || m_buffer.IsEmpty())
    {
        m_buffer.DrawBlend(hdc, x, y, c0, c1, c2);
        return;
    }
    const int key[3] = {c0, c1 == -1 ? c0 : c1, c2 == -1 ? c0 : c2};
    const SIZE area = bits.GetSize();
    const int nWidth = m_buffer.GetWidth(), nHeight = m_buffer.GetHeight();
    const int nRowBytes = m_buffer.GetRowBytes();
    const int nPixel = bits.BytesPerPixel();
    const int nLeft = std::max(x, 0), nRight = std::min(x + nWidth, static_cast<int>(area.cx));
    const int nTop = std::max(y, 0), nBottom = std::min(y + nHeight, static_cast<int>(area.cy));
    for (int row = nTop; row < nBottom; ++row)
    {
        // The buffer's rows run from the bottom up.
        const BYTE* pSource = m_buffer.GetPixels() + static_cast<size_t>(nHeight - 1 - (row - y)) * nRowBytes;
        BYTE* pScreen = bits.Pixel(nLeft, row);
        for (int col = nLeft; col < nRight; ++col, pScreen += nPixel)
        {
            const BYTE* p = pSource + 3 * (col - x);
            for (int k = 0; k < 3; ++k)
                pScreen[k] = static_cast<BYTE>(std::clamp(p[k] + pScreen[k] - key[k], 0, 255));
        }
    }
}
