#pragma once

#include "AfxWin.h"

// A bitmap of the current resource module cut into equal frames along its
// longer side, kept selected in a memory device context for fast copies.
class CBitmapStrip
{
public:
    // Frame sizes of 0 take the whole bitmap width or height.
    CBitmapStrip(UINT nResourceId, UINT nFrameWidth, UINT nFrameHeight);
    ~CBitmapStrip();
    CBitmapStrip(const CBitmapStrip&) = delete;
    CBitmapStrip& operator=(const CBitmapStrip&) = delete;

    // Copies nWidth x nHeight pixels from (nSrcX, nSrcY) to (x, y); sizes of 0
    // take the bitmap's. The copy's result; 0 for a null target.
    BOOL Blit(CDC* pDC, int x, int y, int nWidth, int nHeight, int nSrcX, int nSrcY);
    // FALSE when the index is not below the frame count.
    BOOL GetFrameRect(UINT nIndex, CRect& rect) const;
    // Copies the frame to (0, 0) of the target.
    BOOL DrawFrame(CDC* pDC, UINT nIndex);

    UINT GetFrameCount() const { return m_nFrameCount; }
    UINT GetFrameWidth() const { return m_nFrameWidth; }
    UINT GetFrameHeight() const { return m_nFrameHeight; }
    BOOL IsVertical() const { return m_bVertical; }
    int GetWidth() const { return m_bitmapInfo.bmWidth; }
    int GetHeight() const { return m_bitmapInfo.bmHeight; }

protected:
    UINT m_nFrameCount = 0;
    UINT m_nFrameWidth = 0;
    UINT m_nFrameHeight = 0;
    BOOL m_bVertical = FALSE;
    BITMAP m_bitmapInfo = {};
    CBitmap m_bitmap;
    CDC m_memoryDC;
    CBitmap* m_pOldBitmap = nullptr;
};
