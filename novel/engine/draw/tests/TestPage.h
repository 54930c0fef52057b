// A memory context holding a top-down DIB section of 24 or 32 bits per pixel
// (the kit's canvas), with the names the drawing tests use.
#pragma once

#include <windows.h>

#include "Canvas.h"

class TestPage : public testkit::Canvas
{
public:
    TestPage(int w, int h, int bpp, COLORREF fill = RGB(255, 255, 255))
        : testkit::Canvas(w, h, bpp, fill), w(w), h(h), bpp(bpp), stride(Stride()), bmp(Bitmap()), bits(Bits()),
          dc(Dc())
    {
    }
    // Pixels that differ from c.
    int CountNot(COLORREF c) const { return CountOther(c); }

    int w, h, bpp, stride;
    HBITMAP bmp;
    BYTE* bits;
    HDC dc;
};
