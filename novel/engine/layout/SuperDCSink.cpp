/*
 * Draws page output through m_dc, which must outlive the sink. SelectFont looks a font up in
 * m_fonts, creating it on first use, and leaves it and the colours set in the context for the
 * DrawChar calls that follow. The context's first font is remembered at the first selection and
 * put back by the destructor. Lines and shapes instead make their pens and brushes for a single
 * call.
 */
#include "SuperDCSink.h"

#include <cstdlib>

#include "DashLine.h"
#include "LogFont.h"
#include "SuperDC.h"

namespace {

std::wstring FontKey(const LOGFONTW& font)
{
    // The fields before lfFaceName are taken as raw units, zeros included, because the length is
    // given. The name is appended only up to its terminator, so leftover units behind it cannot
    // make two keys for one font.
    std::wstring key(reinterpret_cast<const WCHAR*>(&font), offsetof(LOGFONTW, lfFaceName) / sizeof(WCHAR));
    key += font.lfFaceName;
    return key;
}

} // namespace

CSuperDCSink::CSuperDCSink(CSuperDC& dc) : m_dc(dc) {}

CSuperDCSink::~CSuperDCSink()
{
    // This runs before m_fonts is destroyed, so no font is deleted while the context still has it
    // selected. The handle is null when SelectFont was never called.
    if (m_hOriginal)
        m_dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(m_hOriginal)));
}

void CSuperDCSink::SelectFont(const LOGFONTW& font, COLORREF text, COLORREF back)
{
    std::unique_ptr<CLogFont>& slot = m_fonts[FontKey(font)];
    if (!slot)
    {
        slot.reset(new CLogFont);
        slot->SetLogFont(font);
    }
    // Comparing addresses is enough: equal descriptions share one map entry, and entries are not
    // removed while the sink lives. The colours below are set on every call, since they may change
    // while the font stays.
    if (slot.get() != m_pCurrent)
    {
        if (!m_pCurrent)
            m_hOriginal = ::GetCurrentObject(m_dc.m_hDC, OBJ_FONT);
        // Selecting rebuilds the context's glyph buffers: only on a change.
        m_dc.SelectObject(slot.get());
        m_pCurrent = slot.get();
    }
    ::SetBkMode(m_dc.m_hDC, TRANSPARENT);
    ::SetTextColor(m_dc.m_hDC, text);
    ::SetBkColor(m_dc.m_hDC, back);
}

void CSuperDCSink::DrawChar(int x, int y, const WCHAR* units, int count, bool turned)
{
    // Quality 0 hands all the units to the text calls. The glyph calls take a count of 2 as a
    // surrogate pair, and otherwise draw units[0] alone.
    if (m_dc.GetTextQuality() == 0)
    {
        if (turned)
            m_dc.DrawTextRotated(x, y, units, count);
        else
            ::TextOutW(m_dc.m_hDC, x, y, units, count);
    }
    else if (count == 2)
        m_dc.DrawSurrogatePair(x, y, units[0], units[1]);
    else if (turned)
        m_dc.DrawGlyphRotated(x, y, units[0]);
    else
        m_dc.DrawGlyph(x, y, units[0]);
}

void CSuperDCSink::DrawThinLine(int x1, int y1, int x2, int y2, COLORREF color)
{
    // Declared before select, so it is destroyed after it; a pen must not be deleted while
    // selected. The same order holds in DrawGraphics.
    ScopedGdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, color));
    ScopedSelect select(m_dc.m_hDC, pen);
    ::MoveToEx(m_dc.m_hDC, x1, y1, nullptr);
    ::LineTo(m_dc.m_hDC, x2, y2);
}

void CSuperDCSink::DrawRemovedMark(const RECT& rect, int penWidth)
{
    m_dc.FillTranslucentEllipse(&rect, RGB(255, 0, 0), 50, BS_HOLLOW, penWidth);
}

void CSuperDCSink::DrawGraphics(const GraphicsItem& item)
{
    const HDC hdc = m_dc.m_hDC;
    const int x1 = item.from.x, y1 = item.from.y, x2 = item.to.x, y2 = item.to.y;
    // A line needs no brush, so it leaves early; its fill value goes to DrawStyledLine and
    // fillColor is not used.
    if (item.shape == GS_LINE)
    {
        DrawStyledLine(m_dc, x1, y1, x2, y2, item.fill, item.width, item.lineColor);
        return;
    }
    // A bar with fill 0 is made solid. Fills 2 to 7 become GDI hatch styles 0 to 5, so 4 gives
    // HS_FDIAGONAL; other values make no brush and the inside stays unpainted.
    const int fill = item.shape == GS_BAR && item.fill == 0 ? 1 : item.fill;
    ScopedGdiObject<HBRUSH> madeBrush(fill == 1                ? ::CreateSolidBrush(item.fillColor)
                                      : fill >= 2 && fill <= 7 ? ::CreateHatchBrush(fill - 2, item.fillColor)
                                                               : nullptr);
    ScopedGdiObject<HPEN> pen(::CreatePen(PS_SOLID, item.width, item.lineColor));
    ScopedSelect selectBrush(hdc, madeBrush ? static_cast<HGDIOBJ>(madeBrush) : ::GetStockObject(NULL_BRUSH));
    ScopedSelect selectPen(hdc, pen);
    switch (item.shape)
    {
    case GS_RECT:
    {
        // Replaces any fill brush, so this shape is an outline whatever its fill; a filled
        // rectangle is GS_BAR.
        ScopedSelect hollow(hdc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hdc, x1, y1, x2, y2);
        break;
    }
    case GS_BAR:
        ::Rectangle(hdc, x1, y1, x2, y2);
        break;
    // The corner ellipse is an eighth of each side, 10 x 5 for 80 x 40; abs allows corners given
    // in reverse order.
    case GS_ROUNDRECT:
        ::RoundRect(hdc, x1, y1, x2, y2, std::abs(x2 - x1) / 8, std::abs(y2 - y1) / 8);
        break;
    case GS_ELLIPSE:
        ::Ellipse(hdc, x1, y1, x2, y2);
        break;
    default:
        break;
    }
}

void CSuperDCSink::DrawSearchMarker(int x, int y)
{
    if (m_hMarkers)
        ImageList_Draw(m_hMarkers, 0, m_dc.m_hDC, x, y, ILD_TRANSPARENT);
}

void CSuperDCSink::FillRect(const RECT& rect, COLORREF color)
{
    ScopedGdiObject<HBRUSH> brush(::CreateSolidBrush(color));
    ::FillRect(m_dc.m_hDC, &rect, brush);
}

void CSuperDCSink::DrawPicture(const CPagePicture& picture, const RECT& dst)
{
    picture.Draw(m_dc.m_hDC, dst);
}

void CSuperDCSink::DrawPictureBlend(const CPagePicture& picture, int x, int y, int c0, int c1, int c2)
{
    picture.DrawBlend(m_dc.m_hDC, x, y, c0, c1, c2);
}
