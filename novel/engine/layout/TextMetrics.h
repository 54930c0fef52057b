// Font metrics for the layout walk: advance widths of U+0020 to U+00FF of a
// font description. A GDI provider for real use, a fixed-width one for tests.
#pragma once

#include <windows.h>

const int kHalfWidthFirst = 0x20;
const int kHalfWidthCount = 0xE0; // U+0020 to U+00FF

class CTextMetrics
{
public:
    virtual ~CTextMetrics() {}
    virtual void ReadWidths(const LOGFONTW& font, int widths[kHalfWidthCount]) = 0;
};

// Cell width of a font description as the drawing context takes it:
// |2 x width|, or |height| when the width is 0.
int FontCellWidth(const LOGFONTW& font);

// Every half-width character is half a cell wide.
class CFixedMetrics : public CTextMetrics
{
public:
    void ReadWidths(const LOGFONTW& font, int widths[kHalfWidthCount]) override;
};

// Reads the widths from the system on a memory device context.
class CGdiMetrics : public CTextMetrics
{
public:
    CGdiMetrics();
    ~CGdiMetrics() override;
    CGdiMetrics(const CGdiMetrics&) = delete;
    CGdiMetrics& operator=(const CGdiMetrics&) = delete;

    void ReadWidths(const LOGFONTW& font, int widths[kHalfWidthCount]) override;

private:
    HDC m_hdc;
};
