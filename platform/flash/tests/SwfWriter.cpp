/*
 * Builds Flash movies in memory without checking that they make sense. The calls from Background
 * to Tag each append one tag to m_tags, so the order of calls is the order in the movie: define a
 * shape or bitmap, place it at a depth, then close the frame with ShowFrame. BitWriter packs the
 * fields, ShapeRecords uses it for outlines, and TagBytes puts code and length in front. Bytes
 * joins header, frame count and tags, and can be called repeatedly.
 */
#include "SwfWriter.h"

#include <zlib.h>

#include <cstdio>

// The Windows headers already define a type named boolean and jpeglib.h defines its own; the
// rename keeps the two from clashing.
#define boolean jpeg_boolean
#include <jpeglib.h>
#undef boolean

namespace swftest {
namespace {

const int kTwips = 20;

// Bit fields fill a byte from its top bit down, while whole numbers start on a byte boundary, low
// byte first. Bits still pending are not in out, so Align has to come before out is read.
class BitWriter
{
public:
    void Bits(uint32_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i)
        {
            m_byte = static_cast<uint8_t>((m_byte << 1) | ((v >> i) & 1));
            if (++m_n == 8)
                Flush();
        }
    }
    // Keeps the low n bits in two's complement. A value out of range loses its high bits silently:
    // 20 bits hold -524288 to 524287.
    void Signed(int32_t v, int n) { Bits(static_cast<uint32_t>(v), n); }
    // Pads a started byte with zeros on the right: the bits 101 become 0xA0. On a byte boundary it
    // adds nothing.
    void Align()
    {
        if (m_n)
        {
            m_byte = static_cast<uint8_t>(m_byte << (8 - m_n));
            Flush();
        }
    }
    void U8(uint8_t v)
    {
        Align();
        out += static_cast<char>(v);
    }
    void U16(uint16_t v)
    {
        U8(v & 0xFF);
        U8(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(static_cast<uint16_t>(v >> 16));
    }
    void Rgba(COLORREF c, uint8_t a)
    {
        U8(GetRValue(c));
        U8(GetGValue(c));
        U8(GetBValue(c));
        U8(a);
    }
    void Rect(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax)
    {
        Align();
        Bits(20, 5);
        Signed(xMin, 20);
        Signed(xMax, 20);
        Signed(yMin, 20);
        Signed(yMax, 20);
        Align();
    }
    // Scale (16.16) and translation in twips.
    void Matrix(double scale, int32_t tx, int32_t ty)
    {
        Align();
        Bits(scale != 1.0, 1);
        if (scale != 1.0)
        {
            Bits(31, 5);
            Signed(static_cast<int32_t>(scale * 65536), 31);
            Signed(static_cast<int32_t>(scale * 65536), 31);
        }
        Bits(0, 1);
        Bits(24, 5);
        Signed(tx, 24);
        Signed(ty, 24);
        Align();
    }
    std::string out;

private:
    void Flush()
    {
        out += static_cast<char>(m_byte);
        m_byte = 0;
        m_n = 0;
    }
    uint8_t m_byte = 0;
    int m_n = 0;
};

// Shape records: moves of 20-bit fields, straight and curved edges of 17-bit ones.
struct ShapeRecords
{
    BitWriter w;
    // x and y are twips from the shape's origin, not from the pen. A style of -1 clears its flag
    // and writes no index, so the current style stays: fill 1 without a line gives the flags 0x05.
    // The one-bit indexes must match the widths written in ShapeTag.
    void MoveTo(int x, int y, int fill1, int line)
    {
        w.Bits(0, 1);
        w.Bits(0x01 | (fill1 >= 0 ? 0x04 : 0) | (line >= 0 ? 0x08 : 0), 5);
        w.Bits(20, 5);
        w.Signed(x, 20);
        w.Signed(y, 20);
        if (fill1 >= 0)
            w.Bits(fill1, 1); // one fill bit
        if (line >= 0)
            w.Bits(line, 1); // one line bit
    }
    // Relative to the pen, from -65536 to 65535 twips; a side of 3277 pixels would already
    // overflow.
    void LineBy(int dx, int dy)
    {
        w.Bits(1, 1);
        w.Bits(1, 1);
        w.Bits(15, 4); // 17-bit fields, the widest an edge has
        w.Bits(1, 1);  // general line
        w.Signed(dx, 17);
        w.Signed(dy, 17);
    }
    // The control point counts from the pen, the end point from the control point.
    void CurveBy(int cdx, int cdy, int adx, int ady)
    {
        w.Bits(1, 1);
        w.Bits(0, 1);
        w.Bits(15, 4);
        w.Signed(cdx, 17);
        w.Signed(cdy, 17);
        w.Signed(adx, 17);
        w.Signed(ady, 17);
    }
    // Six zero bits are a style change that changes nothing, which ends the shape.
    void End()
    {
        w.Bits(0, 6);
        w.Align();
    }
};

std::string TagBytes(int code, const std::string& body)
{
    BitWriter w;
    // Uses the long form even for short bodies: 0x3F in the low six bits says that a 32-bit length
    // follows. Code 1 with no body becomes 7F 00 00 00 00 00.
    w.U16(static_cast<uint16_t>((code << 6) | 0x3F));
    w.U32(static_cast<uint32_t>(body.size()));
    return w.out + body;
}

std::string Compress(const std::string& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
             static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

// DefineShape3 with one fill style and one line style (either may be unused).
std::string ShapeTag(uint16_t id, int x, int y, int w, int h, const std::string& fillStyle, int lineWidth,
                     COLORREF lineColour, const ShapeRecords& records)
{
    BitWriter t;
    t.U16(id);
    t.Rect(x * kTwips, (x + w) * kTwips, y * kTwips, (y + h) * kTwips);
    t.U8(fillStyle.empty() ? 0 : 1);
    t.out += fillStyle;
    t.U8(lineWidth > 0 ? 1 : 0);
    if (lineWidth > 0)
    {
        t.U16(static_cast<uint16_t>(lineWidth * kTwips));
        t.Rgba(lineColour, 255);
    }
    t.Align();
    // The two widths make one whole byte, so the records, packed by a BitWriter of their own, can
    // simply be appended.
    t.Bits(1, 4); // fill index bits
    t.Bits(1, 4); // line index bits
    return TagBytes(32, t.out + records.w.out);
}

std::string SolidFill(COLORREF c, uint8_t a)
{
    BitWriter f;
    f.U8(0x00);
    f.Rgba(c, a);
    return f.out;
}

// Runs clockwise on screen, so the inside lies to the right of the edges, the side that fill 1
// paints. The four sides add up to zero and close the outline.
ShapeRecords Box(int x, int y, int w, int h, int fill1, int line)
{
    ShapeRecords r;
    r.MoveTo(x * kTwips, y * kTwips, fill1, line);
    r.LineBy(w * kTwips, 0);
    r.LineBy(0, h * kTwips);
    r.LineBy(-w * kTwips, 0);
    r.LineBy(0, -h * kTwips);
    r.End();
    return r;
}

} // namespace

SwfWriter::SwfWriter(int widthPx, int heightPx, double frameRate)
{
    BitWriter w;
    w.Rect(0, widthPx * kTwips, 0, heightPx * kTwips);
    // 8.8 fixed point: 24 frames a second is 0x1800. The frame count belongs next, but is not
    // known before Bytes.
    w.U16(static_cast<uint16_t>(frameRate * 256));
    m_header = w.out;
}

void SwfWriter::Background(COLORREF rgb)
{
    std::string body;
    body += static_cast<char>(GetRValue(rgb));
    body += static_cast<char>(GetGValue(rgb));
    body += static_cast<char>(GetBValue(rgb));
    m_tags += TagBytes(9, body);
}

void SwfWriter::Rectangle(uint16_t id, int x, int y, int w, int h, COLORREF fill, uint8_t alpha)
{
    m_tags += ShapeTag(id, x, y, w, h, SolidFill(fill, alpha), 0, 0, Box(x, y, w, h, 1, -1));
}

void SwfWriter::Arch(uint16_t id, int x, int y, int w, int h, COLORREF fill)
{
    ShapeRecords r;
    r.MoveTo(x * kTwips, (y + h) * kTwips, 1, -1);
    // The control point lies at y - h, twice the height above the base, so the curve peaks half
    // way there, at y. w has to be even: w / 2 drops a half pixel, and the base would then run
    // past the start.
    r.CurveBy(w / 2 * kTwips, -2 * h * kTwips, w / 2 * kTwips, 2 * h * kTwips);
    r.LineBy(-w * kTwips, 0);
    r.End();
    m_tags += ShapeTag(id, x, y, w, h, SolidFill(fill, 255), 0, 0, r);
}

void SwfWriter::Line(uint16_t id, int x0, int y0, int x1, int y1, int widthPx, COLORREF colour)
{
    ShapeRecords r;
    r.MoveTo(x0 * kTwips, y0 * kTwips, -1, 1);
    r.LineBy((x1 - x0) * kTwips, (y1 - y0) * kTwips);
    r.End();
    m_tags += ShapeTag(id, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0), std::string(),
                       widthPx, colour, r);
}

void SwfWriter::BitmapRectangle(uint16_t id, uint16_t bitmapId, int x, int y, int w, int h)
{
    BitWriter f;
    f.U8(0x41); // clipped bitmap
    f.U16(bitmapId);
    f.Matrix(kTwips, x * kTwips, y * kTwips); // one bitmap pixel is 20 twips
    m_tags += ShapeTag(id, x, y, w, h, f.out, 0, 0, Box(x, y, w, h, 1, -1));
}

void SwfWriter::Lossless(uint16_t id, int w, int h, const std::vector<uint32_t>& argb)
{
    std::string pixels;
    for (uint32_t p : argb)
    {
        // High byte first, unlike the numbers BitWriter writes: 0xFFFF0000 becomes FF FF 00 00.
        // argb must hold w x h pixels, as nothing here compares them.
        pixels += static_cast<char>(p >> 24);
        pixels += static_cast<char>(p >> 16);
        pixels += static_cast<char>(p >> 8);
        pixels += static_cast<char>(p);
    }
    BitWriter t;
    t.U16(id);
    t.U8(5);
    t.U16(static_cast<uint16_t>(w));
    t.U16(static_cast<uint16_t>(h));
    m_tags += TagBytes(20, t.out + Compress(pixels));
}

void SwfWriter::Jpeg(uint16_t id, const std::string& jpeg, const std::string& alpha)
{
    BitWriter t;
    t.U16(id);
    if (alpha.empty())
    {
        m_tags += TagBytes(21, t.out + jpeg);
        return;
    }
    // The alpha bytes follow the JPEG, so its length has to be given; without them it runs to the
    // end of the tag.
    t.U32(static_cast<uint32_t>(jpeg.size()));
    m_tags += TagBytes(35, t.out + jpeg + Compress(alpha));
}

void SwfWriter::Place(uint16_t depth, uint16_t id, int dx, int dy)
{
    BitWriter t;
    t.U8(0x06); // character and matrix
    t.U16(depth);
    t.U16(id);
    t.Matrix(1.0, dx * kTwips, dy * kTwips);
    m_tags += TagBytes(26, t.out);
}

// The same tag as in Place, but without an id: it applies to what sits at the depth. The matrix is
// a new one, so dx and dy do not add to the last place.
void SwfWriter::Move(uint16_t depth, int dx, int dy)
{
    BitWriter t;
    t.U8(0x05); // move with a matrix
    t.U16(depth);
    t.Matrix(1.0, dx * kTwips, dy * kTwips);
    m_tags += TagBytes(26, t.out);
}

void SwfWriter::Remove(uint16_t depth)
{
    BitWriter t;
    t.U16(depth);
    m_tags += TagBytes(28, t.out);
}

void SwfWriter::Actions(const std::vector<uint8_t>& codes)
{
    std::string body(codes.begin(), codes.end());
    body += '\0';
    m_tags += TagBytes(12, body);
}

void SwfWriter::GotoFrame(uint16_t frame)
{
    // Action 0x81 with a two-byte operand. The high byte of that length is appended separately,
    // since a literal assigned to a string ends at its first zero. The last zero ends the action
    // list.
    std::string body = "\x81\x02";
    body += '\0';
    body += static_cast<char>(frame & 0xFF);
    body += static_cast<char>(frame >> 8);
    body += '\0';
    m_tags += TagBytes(12, body);
}

void SwfWriter::ShowFrame()
{
    m_tags += TagBytes(1, std::string());
    ++m_frames;
}

void SwfWriter::Tag(int code, const std::string& body)
{
    m_tags += TagBytes(code, body);
}

std::string SwfWriter::Bytes(bool compressed) const
{
    BitWriter count;
    count.U16(static_cast<uint16_t>(m_frames));
    std::string body = m_header + count.out + m_tags + std::string(2, '\0');
    BitWriter head;
    head.out = compressed ? "CWS" : "FWS";
    head.U8(8);
    // The length counts the uncompressed movie and these 8 bytes in both forms; compression starts
    // after them.
    head.U32(static_cast<uint32_t>(body.size() + 8));
    return head.out + (compressed ? Compress(body) : body);
}

std::string MakeJpeg(int w, int h, COLORREF colour)
{
    jpeg_compress_struct cinfo = {};
    jpeg_error_mgr err;
    // The standard handler ends the process on a fatal error, so there are no results to check
    // below.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates buffer and leaves it to the caller even after jpeg_destroy_compress,
    // so it is copied and then freed at the end.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x)
    {
        row[x * 3] = GetRValue(colour);
        row[x * 3 + 1] = GetGValue(colour);
        row[x * 3 + 2] = GetBValue(colour);
    }
    while (cinfo.next_scanline < cinfo.image_height)
    {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<char*>(buffer), size);
    free(buffer);
    return out;
}

} // namespace swftest
