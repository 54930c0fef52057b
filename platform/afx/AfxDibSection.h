// A device-independent bitmap whose pixels the program reads and writes in
// place, deleted when its owner goes unless handed on.
#pragma once

#include <windows.h>

class CDibSection
{
public:
    // How the rows lie in memory: the top row first, or the bottom row first
    // as in a bitmap file.
    enum Rows
    {
        TOP_DOWN,
        BOTTOM_UP,
    };

    CDibSection() = default;
    ~CDibSection() { Free(); }
    CDibSection(const CDibSection&) = delete;
    CDibSection& operator=(const CDibSection&) = delete;

    // Frees the section held, then makes one of nWidth x nHeight at nBits a
    // pixel (BI_RGB, no colour table) for hReference (the screen for null).
    // False, holding nothing, when it cannot be made.
    BOOL Create(HDC hReference, int nWidth, int nHeight, int nBits, Rows rows = TOP_DOWN);
    void Free();
    // The bitmap, now the caller's to delete; the section holds nothing after.
    HBITMAP Detach();

    HBITMAP GetHandle() const { return m_hBitmap; }
    void* GetBits() const { return m_pBits; }
    // Bytes from one row to the next, rounded up to four.
    int GetStride() const { return m_nStride; }

private:
    HBITMAP m_hBitmap = nullptr;
    void* m_pBits = nullptr;
    int m_nStride = 0;
};
