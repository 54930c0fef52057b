// CSwfMovie: a Flash movie read into memory: its stage, rate, background,
// shapes, bitmaps and frames. Reading checks every length and count against
// the data; a damaged movie is refused whole and leaves the object empty.
#pragma once

#include "SwfTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

enum class SwfLoadResult
{
    kOk,
    kNotAMovie,  // neither an uncompressed nor a zlib-compressed movie
    kTooLarge,   // beyond the size limits
    kTruncated,  // ends early
    kDamaged,    // a record does not fit or names what does not exist
    kUnreadable, // the file cannot be read
};

class CSwfMovie
{
public:
    // The largest movie (uncompressed) and bitmap accepted.
    static const size_t kMaxMovieBytes = 64u << 20;
    static const size_t kMaxBitmapPixels = 4096u * 4096u;

    SwfLoadResult Load(const uint8_t* pData, size_t size);
    SwfLoadResult LoadFile(const wchar_t* pszPath);
    void Clear();

    bool IsEmpty() const { return m_frames.empty(); }
    int Version() const { return m_version; }
    // The stage in twips.
    int32_t StageWidth() const { return m_xMax - m_xMin; }
    int32_t StageHeight() const { return m_yMax - m_yMin; }
    int32_t StageLeft() const { return m_xMin; }
    int32_t StageTop() const { return m_yMin; }
    double FrameRate() const { return m_frameRate; }
    bool HasBackground() const { return m_hasBackground; }
    SwfRgba Background() const { return m_background; }
    const std::vector<SwfFrame>& Frames() const { return m_frames; }
    const SwfShape* Shape(uint16_t id) const;
    const SwfBitmap* Bitmap(uint16_t id) const;

private:
    SwfLoadResult ReadBody(const uint8_t* pData, size_t size);
    bool ReadTag(int code, const uint8_t* pBody, size_t length, SwfFrame& frame);
    bool ReadShape(int version, const uint8_t* pBody, size_t length);
    bool ReadPlace(int version, const uint8_t* pBody, size_t length, SwfFrame& frame);
    bool ReadActions(const uint8_t* pBody, size_t length, SwfFrame& frame);
    bool ReadJpeg(int version, const uint8_t* pBody, size_t length);
    bool ReadLossless(int version, const uint8_t* pBody, size_t length);

    int m_version = 0;
    int32_t m_xMin = 0, m_xMax = 0, m_yMin = 0, m_yMax = 0;
    double m_frameRate = 12.0;
    bool m_hasBackground = false;
    SwfRgba m_background;
    std::vector<uint8_t> m_jpegTables;
    std::map<uint16_t, SwfShape> m_shapes;
    std::map<uint16_t, SwfBitmap> m_bitmaps;
    std::vector<SwfFrame> m_frames;
};
