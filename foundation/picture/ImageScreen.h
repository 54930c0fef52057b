#pragma once

#include "AfxBackBuffer.h"

#include <windows.h>

// A 32-bit top-down copy of an area of a device context, read through a DIB
// section so that every display depth gives blue, green, red bytes.
class CScreenArea
{
public:
    CScreenArea() = default;
    CScreenArea(const CScreenArea&) = delete;
    CScreenArea& operator=(const CScreenArea&) = delete;

    // Copies the area at (x, y) of the target; false when no memory context
    // or bitmap can be made.
    bool Read(HDC hTarget, int x, int y, int nWidth, int nHeight);
    BYTE* Pixel(int nColumn, int nRow) const { return m_pBits + (static_cast<size_t>(nRow) * m_nWidth + nColumn) * 4; }
    // Copies the area back to where it was read, unstretched.
    void Write() const;

private:
    HDC m_hTarget = nullptr;
    CBackBuffer m_area;
    BYTE* m_pBits = nullptr;
    int m_x = 0;
    int m_y = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
