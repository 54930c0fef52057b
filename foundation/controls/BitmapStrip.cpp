/*
 * Holds a bitmap of equal frames in a memory device context and copies whole frames or chosen
 * parts of it to another context. The constructor settles direction and frame count, which
 * GetFrameRect turns into a source rectangle for DrawFrame, and Blit does the copying.
 */
#include "BitmapStrip.h"

CBitmapStrip::CBitmapStrip(UINT nResourceId, UINT nFrameWidth, UINT nFrameHeight)
{
    if (m_bitmap.LoadBitmap(nResourceId) && m_bitmap.GetBitmap(&m_bitmapInfo) != 0)
    {
        if (m_memoryDC.CreateCompatibleDC(nullptr))
            m_pOldBitmap = m_memoryDC.SelectObject(&m_bitmap);
    }
    else
    {
        // Zeroed sizes make the frame count 0, so every frame index is refused after a failed
        // load.
        m_bitmapInfo = {};
    }
    const UINT width = static_cast<UINT>(m_bitmapInfo.bmWidth);
    const UINT height = static_cast<UINT>(m_bitmapInfo.bmHeight);
    // A square bitmap counts as horizontal.
    m_bVertical = width < height;
    // A frame size of 0 means the bitmap's full extent. A 96 x 16 strip with frame width 16 has 6
    // frames; pixels left over at the end form none.
    m_nFrameWidth = nFrameWidth != 0 ? nFrameWidth : width;
    m_nFrameHeight = nFrameHeight != 0 ? nFrameHeight : height;
    if (m_bVertical)
        m_nFrameCount = m_nFrameHeight != 0 ? height / m_nFrameHeight : 0;
    else
        m_nFrameCount = m_nFrameWidth != 0 ? width / m_nFrameWidth : 0;
}

CBitmapStrip::~CBitmapStrip()
{
    if (m_memoryDC.GetSafeHdc() != nullptr)
    {
        // GDI does not delete a bitmap still selected into a context, so the old one goes back
        // first.
        if (m_pOldBitmap != nullptr)
            m_memoryDC.SelectObject(m_pOldBitmap);
        m_memoryDC.DeleteDC();
    }
    m_bitmap.DeleteObject();
}

BOOL CBitmapStrip::Blit(CDC* pDC, int x, int y, int nWidth, int nHeight, int nSrcX, int nSrcY)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || m_memoryDC.GetSafeHdc() == nullptr)
        return FALSE;
    if (nWidth == 0)
        nWidth = m_bitmapInfo.bmWidth;
    if (nHeight == 0)
        nHeight = m_bitmapInfo.bmHeight;
    return pDC->BitBlt(x, y, nWidth, nHeight, &m_memoryDC, nSrcX, nSrcY, SRCCOPY);
}

BOOL CBitmapStrip::GetFrameRect(UINT nIndex, CRect& rect) const
{
    if (nIndex >= m_nFrameCount)
        return FALSE;
    const int w = static_cast<int>(m_nFrameWidth), h = static_cast<int>(m_nFrameHeight);
    if (m_bVertical)
        rect.SetRect(0, static_cast<int>(nIndex) * h, w, static_cast<int>(nIndex + 1) * h);
    else
        rect.SetRect(static_cast<int>(nIndex) * w, 0, static_cast<int>(nIndex + 1) * w, h);
    return TRUE;
}

BOOL CBitmapStrip::DrawFrame(CDC* pDC, UINT nIndex)
{
    CRect frame;
    if (pDC == nullptr || !GetFrameRect(nIndex, frame))
        return FALSE;
    return Blit(pDC, 0, 0, frame.Width(), frame.Height(), frame.left, frame.top);
}
