#include "AfxBackBuffer.h"

int CBackBuffer::Create(HDC hCompatible, int nWidth, int nHeight, int nDibBits)
{
    Free();
    if (nWidth <= 0 || nHeight <= 0)
        return BACK_NO_BITMAP;
    HDC hScreen = hCompatible ? nullptr : ::GetDC(nullptr);
    const HDC hReference = hCompatible ? hCompatible : hScreen;
    if (nDibBits == 0)
    {
        m_hBitmap = ::CreateCompatibleBitmap(hReference, nWidth, nHeight);
    }
    else
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = nWidth;
        info.bmiHeader.biHeight = -nHeight; // top-down: row 0 is the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(nDibBits);
        info.bmiHeader.biCompression = BI_RGB;
        m_hBitmap = ::CreateDIBSection(hReference, &info, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
    }
    if (m_hBitmap)
        m_hDC = ::CreateCompatibleDC(hReference);
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    if (!m_hBitmap)
    {
        Free();
        return BACK_NO_BITMAP;
    }
    if (!m_hDC)
    {
        Free();
        return BACK_NO_CONTEXT;
    }
    m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
    ::PatBlt(m_hDC, 0, 0, nWidth, nHeight, BLACKNESS);
    m_size = {nWidth, nHeight};
    return 0;
}

void CBackBuffer::Free()
{
    if (m_hDC)
    {
        if (m_hOldBitmap)
            ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
    }
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    m_hDC = nullptr;
    m_hBitmap = nullptr;
    m_hOldBitmap = nullptr;
    m_pBits = nullptr;
    m_size = {0, 0};
}
