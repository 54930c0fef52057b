#include "BufferBits.h"

CBufferBits::CBufferBits(HDC hDC)
{
    POINT ptView{}, ptWindow{};
    if (GetMapMode(hDC) != MM_TEXT || GetGraphicsMode(hDC) != GM_COMPATIBLE || !GetViewportOrgEx(hDC, &ptView) ||
        !GetWindowOrgEx(hDC, &ptWindow) || ptView.x != 0 || ptView.y != 0 || ptWindow.x != 0 || ptWindow.y != 0)
        return;
    DIBSECTION ds{};
    HGDIOBJ hBitmap = GetCurrentObject(hDC, OBJ_BITMAP);
    if (hBitmap == nullptr || GetObjectW(hBitmap, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr ||
        (ds.dsBm.bmBitsPixel != 24 && ds.dsBm.bmBitsPixel != 32))
        return;
    // The section's header does not tell which way its rows run: a
    // change to the first byte in memory shows whether that is the top
    // left pixel. The byte is put back at once.
    BYTE* pFirst = static_cast<BYTE*>(ds.dsBm.bmBits);
    GdiFlush();
    const BYTE nSaved = pFirst[0];
    const COLORREF crBefore = GetPixel(hDC, 0, 0);
    pFirst[0] = static_cast<BYTE>(nSaved ^ 0xFF);
    const COLORREF crChanged = GetPixel(hDC, 0, 0);
    pFirst[0] = nSaved;
    if (crBefore == CLR_INVALID || crChanged == CLR_INVALID)
        return;
    m_pBits = pFirst;
    m_nStride = ds.dsBm.bmWidthBytes;
    m_nWidth = ds.dsBm.bmWidth;
    m_nHeight = ds.dsBm.bmHeight;
    m_nBytesPerPixel = ds.dsBm.bmBitsPixel / 8;
    m_bBottomUp = crBefore == crChanged && m_nHeight > 1;
}
