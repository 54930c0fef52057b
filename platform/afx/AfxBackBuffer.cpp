/*
 * Builds a memory context around one bitmap, device-dependent or a DIB section, and takes both
 * apart again. Create begins with Free, so a failure leaves the buffer empty.
 */
#include "AfxBackBuffer.h"

int CBackBuffer::Create(HDC hCompatible, int nWidth, int nHeight, int nDibBits, CDibSection::Rows rows)
{
    Free();
    if (nWidth <= 0 || nHeight <= 0)
        return BACK_NO_BITMAP;
    // A screen context is borrowed only when the caller gave none, and only that one is released
    // below.
    HDC hScreen = hCompatible ? nullptr : ::GetDC(nullptr);
    const HDC hReference = hCompatible ? hCompatible : hScreen;
    if (nDibBits == 0)
        m_hBitmap = ::CreateCompatibleBitmap(hReference, nWidth, nHeight);
    else
        m_dib.Create(hReference, nWidth, nHeight, nDibBits, rows);
    if (GetBitmap())
        m_hDC = ::CreateCompatibleDC(hReference);
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    if (!GetBitmap())
    {
        Free();
        return BACK_NO_BITMAP;
    }
    if (!m_hDC)
    {
        Free();
        return BACK_NO_CONTEXT;
    }
    m_hOldBitmap = ::SelectObject(m_hDC, GetBitmap());
    // A section's memory comes from the system zeroed, which is black
    // already; the short-lived work sections are spared a second pass.
    if (m_hBitmap)
        ::PatBlt(m_hDC, 0, 0, nWidth, nHeight, BLACKNESS);
    m_size = {nWidth, nHeight};
    return 0;
}

void CBackBuffer::Free()
{
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // in first.
    if (m_hDC)
    {
        if (m_hOldBitmap)
            ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
    }
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    m_dib.Free();
    m_hDC = nullptr;
    m_hBitmap = nullptr;
    m_hOldBitmap = nullptr;
    m_size = {0, 0};
}
