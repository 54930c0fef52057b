// A memory context holding a top-down DIB section of 24 or 32 bits per pixel.
#pragma once

#include <windows.h>

class TestPage
{
public:
    TestPage(int w, int h, int bpp, COLORREF fill = RGB(255, 255, 255)) : w(w), h(h), bpp(bpp)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = static_cast<WORD>(bpp);
        bi.bmiHeader.biCompression = BI_RGB;
        void* p = nullptr;
        bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<BYTE*>(p);
        stride = ((w * bpp + 31) / 32) * 4;
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bmp);
        Fill(fill);
    }
    ~TestPage()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
    TestPage(const TestPage&) = delete;
    TestPage& operator=(const TestPage&) = delete;

    void Fill(COLORREF c)
    {
        GdiFlush();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Set(x, y, c);
    }
    void Set(int x, int y, COLORREF c)
    {
        BYTE* p = bits + y * stride + x * (bpp / 8);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    }
    COLORREF At(int x, int y) const
    {
        GdiFlush();
        const BYTE* p = bits + y * stride + x * (bpp / 8);
        return RGB(p[2], p[1], p[0]);
    }
    // Pixels that differ from c.
    int CountNot(COLORREF c) const
    {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += At(x, y) != c;
        return n;
    }
    // Bounding box of the pixels that differ from c (empty when none).
    RECT InkBox(COLORREF c) const
    {
        RECT r = {w, h, 0, 0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (At(x, y) != c)
                {
                    if (x < r.left)
                        r.left = x;
                    if (y < r.top)
                        r.top = y;
                    if (x + 1 > r.right)
                        r.right = x + 1;
                    if (y + 1 > r.bottom)
                        r.bottom = y + 1;
                }
        return r;
    }

    int w, h, bpp, stride;
    HBITMAP bmp;
    BYTE* bits;
    HDC dc;
    HGDIOBJ old;
};
