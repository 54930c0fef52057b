// CSwfRenderer: draws a movie's display list into 32-bit pixels: the stage
// scaled to fit the picture whole and centred, shapes filled with even-odd
// spans at pixel centres (no smoothing), lines of their width, bitmaps
// sampled at the nearest pixel.
#pragma once

#include "SwfPlayer.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class CSwfRenderer
{
public:
    // pPixels: width x height, top row first, 0x00RRGGBB; all of it is painted.
    void Render(const CSwfMovie& movie, const SwfDisplayList& list, SwfRgba background, uint32_t* pPixels, int width,
                int height);
    // Only the part (inside width x height) of the same picture: pPixels
    // holds the part's pixels, top row first. A window draws what shows of
    // it, whatever its size.
    void Render(const CSwfMovie& movie, const SwfDisplayList& list, SwfRgba background, uint32_t* pPixels, int width,
                int height, const RECT& part);

private:
    struct Segment
    {
        double x0, y0, x1, y1;
    };

    void DrawShape(const CSwfMovie& movie, const SwfShape& shape, const SwfMatrix& toPixels,
                   const SwfColorTransform& cx);
    void FillStyle(const CSwfMovie& movie, const SwfShape& shape, int style, const SwfMatrix& toPixels,
                   const SwfColorTransform& cx);
    void StrokeStyle(const SwfShape& shape, int style, const SwfMatrix& toPixels, const SwfColorTransform& cx);
    // Calls span(y, xBegin, xEnd) for the pixels whose centres lie inside
    // the segments by the even-odd rule.
    template <class F>
    void ScanSpans(const std::vector<Segment>& segments, F span) const;
    void Blend(int x, int y, SwfRgba c);

    static void Flatten(const SwfEdge& e, const SwfMatrix& m, std::vector<Segment>& out);

    uint32_t* m_pPixels = nullptr;
    int m_width = 0, m_height = 0;
    std::vector<uint8_t> m_mask; // lines: pixels covered by one style
};
