// GIF files decoded into frames of palette indices: the logical screen, the
// colour tables, interlaced rows, transparency, disposal and delays. Pure
// computation, so it runs without a screen; the animated picture control
// composes the frames with GifComposer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The most frames kept of one file. Decoded bytes are capped by the picture
// limits; both are checked before anything is allocated.
constexpr size_t kMaxGifFrames = 4096;

struct GifFrame
{
    int nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
    int nDelay = 0;                // hundredths of a second; 0 without a control extension
    int nDisposal = 0;             // 0 without a control extension
    int nTransparent = -1;         // palette index shown as the pixel below, or -1
    std::vector<uint32_t> palette; // 256 entries 0x00RRGGBB (a 32-bit DIB pixel)
    std::vector<uint8_t> indices;  // nWidth x nHeight, rows top to bottom
};

struct GifImage
{
    int nWidth = 0, nHeight = 0; // the logical screen
    bool bGlobalTable = false;
    uint32_t background = 0; // 0x00RRGGBB of the background index, 0 without a global table
    std::vector<GifFrame> frames;
};

// What a page needs to know of a GIF before it is shown: its logical
// screen and whether it has more than one frame.
struct GifSurvey
{
    int nWidth = 0, nHeight = 0;
    size_t nFrames = 0; // counted up to 2
};

class GifDecoder
{
public:
    // True when the bytes start with a GIF signature of either version.
    static bool IsGif(const uint8_t* pData, size_t nSize);

    // True when at least one frame was decoded. A damaged block ends the walk:
    // the frames before it remain. A logical screen beyond the picture limits,
    // or a header or global colour table cut short, gives false.
    static bool Decode(const uint8_t* pData, size_t nSize, GifImage& image);

    // The logical screen and the frames counted up to two, walking the
    // blocks without decoding pixels; true when there is a frame. A damaged
    // block ends the count as it ends Decode's walk.
    static bool Survey(const uint8_t* pData, size_t nSize, GifSurvey& survey);
};
