/*
 * Paints palette-indexed frames onto a pixel buffer it does not own, and undoes them again. Both
 * steps go through the same clipping, so a frame's area is the same when drawn and when disposed
 * of. Pixels saved while showing a frame wait for its disposal, so the two calls go in pairs,
 * frame by frame.
 */
#include "GifComposer.h"

#include <algorithm>

bool GifComposer::Clip(const GifFrame& frame, int& x0, int& y0, int& x1, int& y1) const
{
    // Only the upper edges are clamped, since the decoder reads positions as unsigned 16-bit
    // values. A frame at 90, 20 wide, on a screen 100 wide keeps columns 90 to 99.
    x0 = std::min(frame.nLeft, m_nWidth);
    y0 = std::min(frame.nTop, m_nHeight);
    x1 = std::min(frame.nLeft + frame.nWidth, m_nWidth);
    y1 = std::min(frame.nTop + frame.nHeight, m_nHeight);
    return x0 < x1 && y0 < y1;
}

void GifComposer::Show(const GifFrame& frame)
{
    int x0, y0, x1, y1;
    m_saved.clear();
    if (!Clip(frame, x0, y0, x1, y1))
        return;
    if (frame.nDisposal == 3)
        for (int y = y0; y < y1; ++y)
            m_saved.insert(m_saved.end(), m_pPixels + static_cast<size_t>(y) * m_nWidth + x0,
                           m_pPixels + static_cast<size_t>(y) * m_nWidth + x1);
    for (int y = y0; y < y1; ++y)
    {
        // Source rows are frame.nWidth apart even when clipping shortens the row.
        const uint8_t* pSource = frame.indices.data() + static_cast<size_t>(y - frame.nTop) * frame.nWidth;
        uint32_t* pRow = m_pPixels + static_cast<size_t>(y) * m_nWidth;
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t index = pSource[x - frame.nLeft];
            if (index != frame.nTransparent)
                pRow[x] = frame.palette[index];
        }
    }
}

void GifComposer::Dispose(const GifFrame& frame)
{
    int x0, y0, x1, y1;
    if (!Clip(frame, x0, y0, x1, y1))
        return;
    // Without pixels saved by a matching Show, disposal 3 changes nothing.
    if (frame.nDisposal == 2)
        for (int y = y0; y < y1; ++y)
            std::fill(m_pPixels + static_cast<size_t>(y) * m_nWidth + x0,
                      m_pPixels + static_cast<size_t>(y) * m_nWidth + x1, m_background);
    else if (frame.nDisposal == 3 && m_saved.size() == static_cast<size_t>(x1 - x0) * (y1 - y0))
        for (int y = y0; y < y1; ++y)
            std::copy_n(&m_saved[static_cast<size_t>(y - y0) * (x1 - x0)], x1 - x0,
                        m_pPixels + static_cast<size_t>(y) * m_nWidth + x0);
    m_saved.clear();
}

void GifComposer::FillAll(uint32_t colour)
{
    std::fill(m_pPixels, m_pPixels + static_cast<size_t>(m_nWidth) * m_nHeight, colour);
}
