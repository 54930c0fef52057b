/*
 * Supplies half-width advance widths either by calculation or from GDI, with the calculated ones
 * standing in whenever GDI cannot deliver.
 */
#include "TextMetrics.h"

#include "AfxScoped.h"

#include <cstdlib>

int FontCellWidth(const LOGFONTW& font)
{
    return font.lfWidth != 0 ? std::abs(2 * font.lfWidth) : std::abs(font.lfHeight);
}

void CFixedMetrics::ReadWidths(const LOGFONTW& font, int widths[kHalfWidthCount])
{
    // A height of -24 with width 0 gives a cell of 24 and widths of 12; a width of 10 gives 10.
    const int half = FontCellWidth(font) / 2;
    for (int i = 0; i < kHalfWidthCount; ++i)
        widths[i] = half;
}

CGdiMetrics::CGdiMetrics() : m_hdc(CreateCompatibleDC(nullptr)) {}

CGdiMetrics::~CGdiMetrics()
{
    if (m_hdc)
        DeleteDC(m_hdc);
}

void CGdiMetrics::ReadWidths(const LOGFONTW& font, int widths[kHalfWidthCount])
{
    ScopedGdiObject<HFONT> hFont(m_hdc ? CreateFontIndirectW(&font) : nullptr);
    bool read = false;
    if (hFont)
    {
        ScopedSelect select(m_hdc, hFont);
        // The last character is inclusive, hence the - 1: 0x20 + 0xE0 - 1 is 0xFF.
        read = GetCharWidth32W(m_hdc, kHalfWidthFirst, kHalfWidthFirst + kHalfWidthCount - 1, widths) != FALSE;
    }
    if (!read)
        CFixedMetrics().ReadWidths(font, widths);
}
