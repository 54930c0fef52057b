// An off-screen picture a window draws into and then copies to the screen in
// one step: a memory context with a bitmap selected into it. The bitmap is
// put back, and both are deleted, when the buffer is freed or destroyed.
#pragma once

#include "AfxDibSection.h"

#include <windows.h>

class CBackBuffer
{
public:
    CBackBuffer() = default;
    ~CBackBuffer() { Free(); }
    CBackBuffer(const CBackBuffer&) = delete;
    CBackBuffer& operator=(const CBackBuffer&) = delete;

    // Create results besides 0; on failure the buffer holds nothing.
    enum CreateResult
    {
        BACK_NO_BITMAP = 1,  // the bitmap could not be made (size, memory)
        BACK_NO_CONTEXT = 2, // the memory context could not be made
    };
    // Frees the buffer held, then makes one of the size compatible with
    // hCompatible (the screen for null): a device-dependent bitmap when nDibBits
    // is 0, else a DIB section of that many bits a pixel, its rows as asked,
    // whose pixels GetBits gives. The new buffer is filled black.
    int Create(HDC hCompatible, int nWidth, int nHeight, int nDibBits = 0,
               CDibSection::Rows rows = CDibSection::TOP_DOWN);
    void Free();

    BOOL IsValid() const { return m_hDC != nullptr; }
    HDC GetDC() const { return m_hDC; }
    HBITMAP GetBitmap() const { return m_hBitmap ? m_hBitmap : m_dib.GetHandle(); }
    SIZE GetSize() const { return m_size; }
    // The DIB section's pixels and the bytes from one row to the next; null
    // and 0 for a device-dependent bitmap.
    void* GetBits() const { return m_dib.GetBits(); }
    int GetStride() const { return m_dib.GetStride(); }

private:
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr; // the device-dependent one
    CDibSection m_dib;
    HGDIOBJ m_hOldBitmap = nullptr;
    SIZE m_size = {0, 0};
};
