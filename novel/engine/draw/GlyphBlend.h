// Pixel kernels of the drawing context: glyph work-area sizes, blending of
// grey-level coverage into 24- or 32-bit pixel rows, supersampled coverage.
#pragma once

#include <windows.h>

namespace draw {

// Work-area geometry for a font description.
struct GlyphWork
{
    int cellWidth = 0;   // advance of a full-width character
    int charHeight = 0;  // |height|
    int width = 0;       // W: 2 x cell width, a multiple of 4
    int height = 0;      // H: 2 x |height|
    bool usable = false; // W x H within 1 MiB and not empty
};

GlyphWork ComputeGlyphWork(LONG lfHeight, LONG lfWidth);

// Highest grey level of the glyph format of a text quality (1 to 3), else 0.
int GlyphLevels(int quality);
// GetGlyphOutline format of a text quality (1 to 3).
UINT GlyphFormat(int quality);

// Distance between the top of a character cell and the baseline.
inline int BaselineOffset(int workHeight)
{
    return workHeight / 2 - workHeight / 12;
}

// Blends one pixel's colour bytes towards the text colour:
// new = old - (old - text) * level / levels, truncated towards zero.
inline BYTE BlendByte(int old, int text, int level, int levels)
{
    return static_cast<BYTE>(old - (old - text) * level / levels);
}

// Blends a bw x bh box of levels into pixels. dst points at the top row of
// the box; dstStride may be negative (bottom-up bitmaps); bytesPerPixel is 3
// or 4 (the fourth byte is kept). src rows are srcStride bytes apart. When
// rotated, box pixel (column j, row r) takes level src[bh_src - 1 - j][r] of a
// glyph of srcWidth x srcHeight, so the box is srcHeight wide, srcWidth high.
void BlendCoverage(BYTE* dst, int dstStride, int bytesPerPixel, const BYTE* src, int srcStride, int srcWidth,
                   int srcHeight, bool rotated, int levels, COLORREF text);

// Fills a w x h box (top row at dst) with one colour.
void FillBox(BYTE* dst, int dstStride, int bytesPerPixel, int w, int h, COLORREF colour);

// Level 0..16 for a count of covered samples of a 4 x 4 block.
int SupersampleLevel(int covered);

// Sums the first colour byte of each 4 x 4 block of a large picture (rows
// top-down, largeStride apart) into w x h levels (SupersampleLevel applied).
void DownsampleCoverage(const BYTE* large, int largeStride, int bytesPerPixel, int w, int h, BYTE* levels);

// Bytes of one DIB row.
inline int DibStride(int width, int bitsPerPixel)
{
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

} // namespace draw
