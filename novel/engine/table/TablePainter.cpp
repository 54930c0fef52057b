#include "TablePainter.h"

#include <cwchar>

#include "DashLine.h"
#include "LogFont.h"
#include "SuperDC.h"

CTablePainter::CTablePainter(CSuperDC& dc) : m_dc(dc), m_crOldText(::GetTextColor(dc.m_hDC)) {}

CTablePainter::~CTablePainter()
{
    if (m_hOldFont)
        m_dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(m_hOldFont)));
    ::SetTextColor(m_dc.m_hDC, m_crOldText);
}

void CTablePainter::OnCell(const TableCell& cell, const RECT& rect)
{
    DrawCell(cell, rect);
}

void CTablePainter::OnTokenError(const CString& strToken)
{
    if (m_strTokenError.IsEmpty())
        m_strTokenError = strToken.IsEmpty() ? CString(L" ") : strToken;
}

void CTablePainter::DrawCell(const TableCell& cell, const RECT& rect)
{
    // The fill lies one pixel right and down, under the right and bottom
    // borders of the cell and the left and top borders of its neighbours.
    const RECT fill = {rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    if (fill.right > fill.left && fill.bottom > fill.top)
    {
        ::SetBkColor(m_dc.m_hDC, cell.backColor);
        ::ExtTextOutW(m_dc.m_hDC, 0, 0, ETO_OPAQUE, &fill, nullptr, 0, nullptr);
    }
    for (int edge = 0; edge < TBE_EDGES; ++edge)
    {
        BorderStroke stroke;
        if (BorderStrokeOf(BorderCode(cell.border, edge), edge, rect, stroke))
            DrawBorder(stroke);
    }
    if (!cell.text.empty())
        DrawText(cell, rect);
}

void CTablePainter::DrawBorder(const BorderStroke& stroke)
{
    const HDC hdc = m_dc.m_hDC;
    if (!stroke.dashed)
    {
        ScopedGdiObject<HPEN> pen(::CreatePen(PS_SOLID, stroke.width, RGB(0, 0, 0)));
        ScopedSelect select(hdc, pen);
        ::MoveToEx(hdc, stroke.from.x, stroke.from.y, nullptr);
        ::LineTo(hdc, stroke.to.x, stroke.to.y);
        return;
    }
    // The dash stepper emits the dashes into a path, which a geometric pen
    // of the border's width strokes with flat ends.
    ::BeginPath(hdc);
    CDashLine dash(&m_dc, stroke.dashStyle, stroke.width);
    dash.MoveTo(stroke.from.x, stroke.from.y);
    dash.LineTo(stroke.to.x, stroke.to.y);
    ::EndPath(hdc);
    DrawPathOutline(m_dc, static_cast<DWORD>(stroke.width), 0, RGB(0, 0, 0));
}

void CTablePainter::SelectCellFont(const LOGFONTW& lf)
{
    if (m_pFont && memcmp(&m_pFont->m_logFont, &lf, sizeof(lf)) == 0)
        return;
    std::unique_ptr<CLogFont> font(new CLogFont);
    font->SetLogFont(lf);
    const HGDIOBJ hBefore = ::GetCurrentObject(m_dc.m_hDC, OBJ_FONT);
    // Selecting rebuilds the context's glyph buffers: cells of one font
    // share one selection.
    m_dc.SelectObject(font.get());
    if (!m_hOldFont)
        m_hOldFont = hBefore;
    m_pFont = std::move(font);
}

void CTablePainter::DrawText(const TableCell& cell, const RECT& rect)
{
    SelectCellFont(cell.Font());
    ::SetTextColor(m_dc.m_hDC, cell.fontColor);
    ::SetBkMode(m_dc.m_hDC, TRANSPARENT);
    RECT box = {rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    const WCHAR* text = cell.text.c_str();
    const int count = static_cast<int>(cell.text.size());
    if (m_dc.GetTextQuality() == 0)
    {
        ::DrawTextW(m_dc.m_hDC, text, count, &box, AlignDrawTextFlags(cell.align));
        return;
    }
    // Glyph by glyph: a character from U+0100 takes the font's cell width,
    // any other its own width; the extent is the sum of those advances.
    std::vector<int> advances(static_cast<size_t>(count));
    SIZE extent = {0, 0};
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(m_dc.m_hDC, &tm);
    extent.cy = tm.tmHeight;
    for (int i = 0; i < count; ++i)
    {
        int width = m_dc.m_nCellWidth;
        if (text[i] < 0x100)
        {
            INT w = 0;
            width = ::GetCharWidth32W(m_dc.m_hDC, text[i], text[i], &w) ? w : 0;
        }
        advances[static_cast<size_t>(i)] = width;
        extent.cx += width;
    }
    const POINT origin = AlignedTextOrigin(cell.align, box, extent);
    int x = origin.x;
    for (int i = 0; i < count; ++i)
    {
        m_dc.DrawGlyph(x, origin.y, text[i]);
        x += advances[static_cast<size_t>(i)];
    }
}
