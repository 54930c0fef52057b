/*
 * Sizes the work area for a font, maps text qualities to glyph formats and mixes coverage levels
 * into pixel rows in memory. Coverage comes either from GDI's grey glyphs or from
 * DownsampleCoverage, and both kinds end in BlendCoverage, which needs the matching highest level.
 */
#include "GlyphBlend.h"

#include <cstdlib>

namespace draw {

// Height -15 with width 0 gives a cell of 15, a work width of 30 rounded up to 32 and a work
// height of 30. A nonzero lfWidth is doubled to get the full-width cell. Sizes that do not fit an
// int stay 0.
GlyphWork ComputeGlyphWork(LONG lfHeight, LONG lfWidth)
{
    GlyphWork g;
    // 64-bit so hostile descriptions cannot overflow.
    long long height = std::llabs(static_cast<long long>(lfHeight));
    long long cell = lfWidth != 0 ? std::llabs(2LL * lfWidth) : height;
    long long w = 2 * cell;
    if (w % 4 != 0)
        w += 4 - w % 4;
    long long h = 2 * height;
    long long area = w * h;
    g.usable = area > 0 && area <= 1048576;
    if (cell <= 0x7fffffff)
        g.cellWidth = static_cast<int>(cell);
    if (height <= 0x7fffffff)
        g.charHeight = static_cast<int>(height);
    if (w <= 0x7fffffff && h <= 0x7fffffff)
    {
        g.width = static_cast<int>(w);
        g.height = static_cast<int>(h);
    }
    return g;
}

int GlyphLevels(int quality)
{
    switch (quality)
    {
    case 1:
        return 4;
    case 2:
        return 16;
    case 3:
        return 64;
    default:
        return 0;
    }
}

UINT GlyphFormat(int quality)
{
    switch (quality)
    {
    case 1:
        return GGO_GRAY2_BITMAP;
    case 2:
        return GGO_GRAY4_BITMAP;
    default:
        return GGO_GRAY8_BITMAP;
    }
}

// The rotated case turns the glyph a quarter clockwise: its bottom row becomes the left column of
// the box. Levels are capped at the highest one, since a larger value would carry the blend past
// the text colour.
void BlendCoverage(BYTE* dst, int dstStride, int bpp, const BYTE* src, int srcStride, int srcWidth, int srcHeight,
                   bool rotated, int levels, COLORREF text)
{
    const int tb = GetBValue(text), tg = GetGValue(text), tr = GetRValue(text);
    const int boxW = rotated ? srcHeight : srcWidth;
    const int boxH = rotated ? srcWidth : srcHeight;
    for (int r = 0; r < boxH; ++r)
    {
        BYTE* p = dst + static_cast<ptrdiff_t>(r) * dstStride;
        for (int j = 0; j < boxW; ++j, p += bpp)
        {
            int level = rotated ? src[static_cast<ptrdiff_t>(srcHeight - 1 - j) * srcStride + r]
                                : src[static_cast<ptrdiff_t>(r) * srcStride + j];
            if (level == 0)
                continue;
            if (level > levels)
                level = levels;
            p[0] = BlendByte(p[0], tb, level, levels);
            p[1] = BlendByte(p[1], tg, level, levels);
            p[2] = BlendByte(p[2], tr, level, levels);
        }
    }
}

void FillBox(BYTE* dst, int dstStride, int bpp, int w, int h, COLORREF colour)
{
    for (int r = 0; r < h; ++r)
    {
        BYTE* p = dst + static_cast<ptrdiff_t>(r) * dstStride;
        for (int j = 0; j < w; ++j, p += bpp)
        {
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
    }
}

// Partly covered blocks are darkened a little: 5 samples give level 6, 9 give 11, and 13 or more
// count as full.
int SupersampleLevel(int s)
{
    if (s <= 4)
        return s < 0 ? 0 : s;
    if (s <= 8)
        return s + 1;
    if (s <= 12)
        return s + 2;
    return 16;
}

void DownsampleCoverage(const BYTE* large, int largeStride, int bpp, int w, int h, BYTE* levels)
{
    for (int j = 0; j < h; ++j)
    {
        for (int i = 0; i < w; ++i)
        {
            // The sum is a count of covered samples as long as the picture holds just 0 and 1 in
            // that byte, so its text has to be drawn in colour value 1 on black.
            int s = 0;
            for (int dy = 0; dy < 4; ++dy)
            {
                const BYTE* p =
                    large + static_cast<ptrdiff_t>(4 * j + dy) * largeStride + static_cast<ptrdiff_t>(4 * i) * bpp;
                for (int dx = 0; dx < 4; ++dx)
                    s += p[dx * bpp];
            }
            levels[static_cast<ptrdiff_t>(j) * w + i] = static_cast<BYTE>(SupersampleLevel(s));
        }
    }
}

} // namespace draw
