// Composes GIF frames onto a 32-bit picture of the logical screen, the way
// an animation shows them: the area under a frame kept when it is to be put
// back, the frame drawn without its transparent pixels, then disposed of.
#pragma once

#include "GifDecoder.h"

class GifComposer
{
public:
    // pPixels: nWidth x nHeight pixels 0x00RRGGBB, rows top to bottom.
    GifComposer(uint32_t* pPixels, int nWidth, int nHeight) : m_pPixels(pPixels), m_nWidth(nWidth), m_nHeight(nHeight)
    {
    }

    void SetBackground(uint32_t colour) { m_background = colour; }
    uint32_t GetBackground() const { return m_background; }

    // Keeps the area under the frame when its disposal puts it back, then draws it.
    void Show(const GifFrame& frame);
    // Disposal 2 clears the frame's area to the background, 3 puts back what
    // was under it; others leave the frame in place.
    void Dispose(const GifFrame& frame);
    void FillAll(uint32_t colour);

    // How long a frame stays, in milliseconds: its delay, but 100 ms for none
    // or one too short to see (below 5 hundredths).
    static int DelayMs(const GifFrame& frame) { return frame.nDelay < 5 ? 100 : frame.nDelay * 10; }

private:
    // The frame's rectangle clipped to the screen; false when nothing is left.
    bool Clip(const GifFrame& frame, int& x0, int& y0, int& x1, int& y1) const;

    uint32_t* m_pPixels;
    int m_nWidth, m_nHeight;
    uint32_t m_background = 0xFFFFFF;
    std::vector<uint32_t> m_saved;
};
