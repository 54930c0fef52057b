/*
 * Converts between style words and structs by cutting out bytes and adding them up again.
 * Unpacking limits some values read from a word; packing limits none, so callers must pass values
 * in range.
 */
#include "RemarkStyle.h"

#include <algorithm>

namespace {

int Byte(int nSubtype, int nByte)
{
    return static_cast<int>((static_cast<unsigned>(nSubtype) >> (8 * nByte)) & 0xFF);
}

} // namespace

namespace RemarkStyle {

LineStyle UnpackLine(int nSubtype)
{
    LineStyle style;
    style.nStyle = Byte(nSubtype, 0);
    style.nWidth = Byte(nSubtype, 1) + 1;
    // A byte of 101 to 255 counts as 100.
    style.nTransparency = std::min(Byte(nSubtype, 2), kMaxTransparency);
    return style;
}

int PackLine(const LineStyle& style)
{
    // Style 2, width 3, transparency 50: 2 + 2 * 256 + 50 * 65536 = 3277314.
    return style.nStyle + (style.nWidth - 1) * 256 + style.nTransparency * 65536;
}

ShapeStyle UnpackShape(int nSubtype)
{
    ShapeStyle style;
    style.bHollow = nSubtype & 1;
    style.bBeneath = (nSubtype >> 1) & 1;
    style.nTransparency = std::min(Byte(nSubtype, 1), kMaxTransparency);
    style.nWidth = std::max(Byte(nSubtype, 2), kMinWidth);
    return style;
}

int PackShape(const ShapeStyle& style)
{
    return (style.bHollow ? 1 : 0) + (style.bBeneath ? 2 : 0) + style.nTransparency * 256 + style.nWidth * 65536;
}

TextStyle UnpackText(int nSubtype)
{
    TextStyle style;
    style.nSize = Byte(nSubtype, 0) + kMinTextSize;
    style.nFlags = Byte(nSubtype, 1);
    return style;
}

int PackText(const TextStyle& style)
{
    // Size 12 in bold: 1 * 256 + 12 - 8 = 260.
    return style.nFlags * 256 + style.nSize - kMinTextSize;
}

} // namespace RemarkStyle
