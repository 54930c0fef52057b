// The style word (subtype) of a remark split into what its dialog edits, and
// packed back. Each kind keeps other fields in its bytes:
//   line, arrow:          bits 0-7 style, 8-15 width - 1, 16-23 transparency
//   rectangle, ellipse:   bit 0 hollow, bit 1 beneath the text,
//                         bits 8-15 transparency, 16-23 pen width
//   text note:            bits 0-7 size - 8, bits 8-15 flags
#pragma once

struct LineStyle
{
    int nStyle = 0;        // line style 0-6, or arrow type 0-4
    int nWidth = 1;        // 1 .. kMaxWidth
    int nTransparency = 0; // percent, 0-100
};

struct ShapeStyle
{
    int bHollow = 0;
    int bBeneath = 0;
    int nTransparency = 0; // percent, 0-100
    int nWidth = 1;        // pen width, 1 .. kMaxWidth
};

// Flags of a text note.
enum TextNoteFlag
{
    TNF_BOLD = 0x01,
    TNF_ITALIC = 0x02,
    TNF_UNDERLINE = 0x04,
    TNF_FRAME = 0x08,
    TNF_SHADED = 0x10,
    TNF_FIT_HEIGHT = 0x20,
};

struct TextStyle
{
    int nSize = 8; // character height, kMinTextSize .. kMaxTextSize
    int nFlags = 0;
};

namespace RemarkStyle {

// Pen widths of lines and shapes; a line keeps width - 1 in its byte.
constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 128;
constexpr int kMaxTransparency = 100;
constexpr int kMinTextSize = 8;
constexpr int kMaxTextSize = 255;

LineStyle UnpackLine(int nSubtype);
int PackLine(const LineStyle& style);
ShapeStyle UnpackShape(int nSubtype);
int PackShape(const ShapeStyle& style);
TextStyle UnpackText(int nSubtype);
int PackText(const TextStyle& style);

} // namespace RemarkStyle
