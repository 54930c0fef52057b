// Writes small Flash movies for the tests: rectangles, curves, lines and
// bitmaps placed, moved and removed frame by frame, with actions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace swftest {

enum Action : uint8_t
{
    kPlay = 0x06,
    kStop = 0x07,
};

class SwfWriter
{
public:
    SwfWriter(int widthPx, int heightPx, double frameRate);

    void Background(COLORREF rgb);
    // A filled rectangle in pixels (its own coordinates), optionally outlined.
    void Rectangle(uint16_t id, int x, int y, int w, int h, COLORREF fill, uint8_t alpha = 255);
    // The area under a quadratic curve from (x, y + h) over (x + w/2, y - h) to (x + w, y + h), closed by a straight base.
    void Arch(uint16_t id, int x, int y, int w, int h, COLORREF fill);
    // A line from (x0, y0) to (x1, y1) of the given width in pixels, no fill.
    void Line(uint16_t id, int x0, int y0, int x1, int y1, int widthPx, COLORREF colour);
    // A rectangle filled with the bitmap one pixel to a pixel, its top left at (x, y).
    void BitmapRectangle(uint16_t id, uint16_t bitmapId, int x, int y, int w, int h);
    // 0xAARRGGBB pixels, top row first, as a zlib-compressed 32-bit bitmap.
    void Lossless(uint16_t id, int w, int h, const std::vector<uint32_t>& argb);
    // With alpha (one byte a pixel), a JPEG with its own transparency.
    void Jpeg(uint16_t id, const std::string& jpeg, const std::string& alpha = std::string());

    void Place(uint16_t depth, uint16_t id, int dx = 0, int dy = 0);
    void Move(uint16_t depth, int dx, int dy);
    void Remove(uint16_t depth);
    void Actions(const std::vector<uint8_t>& codes);
    void GotoFrame(uint16_t frame);
    void ShowFrame();
    // Any tag, as it stands (for damaged movies).
    void Tag(int code, const std::string& body);

    // The whole movie: "FWS", or "CWS" with the body compressed.
    std::string Bytes(bool compressed = false) const;

private:
    std::string m_tags;
    std::string m_header; // stage, rate and frame count
    int m_frames = 0;
};

// A baseline JPEG of one colour.
std::string MakeJpeg(int w, int h, COLORREF colour);

} // namespace swftest
