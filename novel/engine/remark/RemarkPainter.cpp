/*
 * Draws a remark onto a device context in the way its type asks: notes as text, icons from a
 * strip, shapes and lines through GDI or with the page showing through. Draw picks the routine,
 * and the style of a remark is unpacked there from the bytes of its subtype. Translucent lines are
 * drawn opaque first and then mixed with a copy of the page taken beforehand. The layer, extent
 * and blending cost can be asked without drawing, and their conditions mirror those of the drawing
 * routines, so both sides have to change together.
 */
#include "RemarkPainter.h"

#include "AfxBackBuffer.h"
#include "BufferBits.h"
#include "DashLine.h"
#include "ImageBuffer.h"
#include "SuperDC.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A 24-bit bottom-up copy of part of the page.
class PageArea
{
public:
    // m_bOk is set from the result of m_buffer.Create, so m_buffer has to stay declared before it:
    // members are built in the order of declaration.
    PageArea(HDC hDC, int w, int h) : m_w(w), m_h(h), m_bOk(m_buffer.Create(hDC, w, h, 24, CDibSection::BOTTOM_UP) == 0)
    {
    }
    PageArea(const PageArea&) = delete;
    PageArea& operator=(const PageArea&) = delete;

    bool Ok() const { return m_bOk; }
    void CopyFrom(HDC hDC, int x, int y)
    {
        BitBlt(m_buffer.GetDC(), 0, 0, m_w, m_h, hDC, x, y, SRCCOPY);
        // GDI may batch the copy; it has to be finished before Bits() is read directly.
        GdiFlush();
    }
    void CopyTo(HDC hDC, int x, int y) { BitBlt(hDC, x, y, m_w, m_h, m_buffer.GetDC(), 0, 0, SRCCOPY); }
    BYTE* Bits() const { return static_cast<BYTE*>(m_buffer.GetBits()); }
    size_t Bytes() const { return static_cast<size_t>(m_buffer.GetStride()) * m_h; }

private:
    int m_w, m_h;
    CBackBuffer m_buffer;
    bool m_bOk;
};

// Lets the page show through what was drawn over it: bytes the drawing
// changed keep nKeep percent of what was there before.
// A line changes few of the bytes in its box: equal runs of eight are
// passed over whole.
void BlendChanged(BYTE* pAfter, const BYTE* pBefore, size_t nBytes, int nKeep)
{
    size_t i = 0;
    while (i < nBytes)
    {
        // Fewer than eight bytes at the end skip this test and go straight to the byte loop.
        // memcpy keeps the eight-byte load free of alignment demands.
        if (i + 8 <= nBytes)
        {
            uint64_t nAfter, nBefore;
            std::memcpy(&nAfter, pAfter + i, 8);
            std::memcpy(&nBefore, pBefore + i, 8);
            if (nAfter == nBefore)
            {
                i += 8;
                continue;
            }
        }
        for (const size_t nEnd = i + 8 < nBytes ? i + 8 : nBytes; i < nEnd; ++i)
        {
            // With nKeep 40, a drawn byte of 100 over a page byte of 200 becomes 60 + 80 = 140.
            // nKeep must lie within 0 to 100, which also keeps the sum within a byte.
            if (pAfter[i] != pBefore[i])
                pAfter[i] = static_cast<BYTE>((100 - nKeep) * pAfter[i] / 100 + nKeep * pBefore[i] / 100);
        }
    }
}

} // namespace

CRemarkPainter::CRemarkPainter(CSuperDC& dc) : m_dc(dc) {}

// A rectangle or ellipse with bit 0x02 in byte 0 goes beneath the page text; the same bit on
// another type has no effect here.
int CRemarkPainter::LayerOf(const RemarkRecord& rec)
{
    const bool bShape = rec.nType == REMARK_RECT || rec.nType == REMARK_ELLIPSE;
    return bShape && (rec.SubtypeByte(0) & 0x02) != 0 ? 0 : 1;
}

namespace {

// Clamps instead of wrapping, so that a margin added to a coordinate near the end of the LONG
// range doesn't jump to the other side.
LONG ToLong(long long v)
{
    return static_cast<LONG>(v < LONG_MIN ? LONG_MIN : v > LONG_MAX ? LONG_MAX : v);
}

long long AreaOn(const RECT& rc, const RECT& page)
{
    RECT part;
    if (!IntersectRect(&part, &rc, &page))
        return 0;
    return static_cast<long long>(part.right - part.left) * (part.bottom - part.top);
}

} // namespace

// The corners may be stored in either order, so they are sorted first. A line from (10, 50) to
// (30, 20) with byte 1 set to 1 gets a margin of 4 + 5 * 2 = 14 and the extent (-4, 6, 44, 64).
RECT CRemarkPainter::Extent(const RemarkRecord& rec)
{
    long long left = std::min(rec.nLeft, rec.nRight), right = std::max(rec.nLeft, rec.nRight);
    long long top = std::min(rec.nTop, rec.nBottom), bottom = std::max(rec.nTop, rec.nBottom);
    // Selection handles reach 3 pixels beyond the corners.
    long long margin = 4;
    switch (rec.nType)
    {
    case REMARK_LINE:
    case REMARK_ARROW:
        // Pen and arrow heads, as the translucent line's area counts them.
        margin += 5LL * (rec.SubtypeByte(1) + 1);
        break;
    case REMARK_RECT:
    case REMARK_ELLIPSE:
        margin += rec.SubtypeByte(2);
        break;
    case REMARK_ICON:
        // DrawIcon paints from the top left corner at a fixed size, so the stored right and bottom
        // edges may fall short of the picture.
        right = std::max(right, static_cast<long long>(rec.nLeft) + kIconSize);
        bottom = std::max(bottom, static_cast<long long>(rec.nTop) + kIconSize);
        break;
    case REMARK_TEXT:
        // A note fitted to its text reaches as far down as its text.
        if (rec.SubtypeByte(1) & 0x20)
            bottom = LONG_MAX;
        break;
    default:
        break;
    }
    return RECT{ToLong(left - margin), ToLong(top - margin), ToLong(right + margin), ToLong(bottom + margin)};
}

// Counts the pixels on the page that drawing this remark has to blend, 0 when it is drawn opaque.
// The tests repeat those in DrawNote, DrawShape and Draw.
long long CRemarkPainter::BlendedPixels(const RemarkRecord& rec, const RECT& page)
{
    const RECT rc = {rec.nLeft, rec.nTop, rec.nRight, rec.nBottom};
    switch (rec.nType)
    {
    case REMARK_TEXT:
        return (rec.SubtypeByte(1) & 0x10) ? AreaOn(rc, page) : 0;
    case REMARK_RECT:
    case REMARK_ELLIPSE:
    {
        const bool bHollow = (rec.SubtypeByte(0) & 0x01) != 0;
        return rec.SubtypeByte(1) > 0 && !bHollow && LayerOf(rec) == 1 ? AreaOn(rc, page) : 0;
    }
    case REMARK_LINE:
    case REMARK_ARROW:
        return rec.SubtypeByte(2) > 0 ? AreaOn(Extent(rec), page) : 0;
    default:
        return 0;
    }
}

// The size comes from the bitmap selected into the context. Without one it is 0 by 0, and
// DrawLineTranslucent then draws nothing.
SIZE CRemarkPainter::BufferSize() const
{
    BITMAP bm{};
    HGDIOBJ hBitmap = GetCurrentObject(m_dc.GetSafeHdc(), OBJ_BITMAP);
    if (hBitmap == nullptr || GetObjectW(hBitmap, sizeof(bm), &bm) == 0)
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// The record isn't const because DrawNote may store a new bottom edge in it. Types not listed are
// passed over.
void CRemarkPainter::Draw(RemarkRecord& rec, BOOL bSelected, CImageBuffer* pIcons)
{
    switch (rec.nType)
    {
    case REMARK_TEXT:
        DrawNote(rec, bSelected);
        break;
    case REMARK_ICON:
        DrawIcon(rec, bSelected, pIcons);
        break;
    case REMARK_RECT:
    case REMARK_ELLIPSE:
        DrawShape(rec, bSelected);
        break;
    case REMARK_LINE:
    case REMARK_ARROW:
    {
        const int nTransparency = rec.SubtypeByte(2);
        if (nTransparency == 0)
            DrawLine(rec);
        else
            DrawLineTranslucent(rec, nTransparency);
        // The handles come after the blending, so they stay opaque on a translucent line.
        if (bSelected)
            m_dc.DrawEndHandles(rec.nLeft, rec.nTop, rec.nRight, rec.nBottom);
        break;
    }
    default:
        break;
    }
}

void CRemarkPainter::DrawNote(RemarkRecord& rec, BOOL bSelected)
{
    // Byte 0 holds the font height less 8, so 6 gives 14 pixels. The height is passed to
    // CreateFont as a negative number, which asks for character height rather than cell height.
    const int nHeight = rec.SubtypeByte(0) + 8;
    const int nFlags = rec.SubtypeByte(1);
    // A rectangle lower than one character shows nothing, not even the selection frame. This also
    // ensures a positive height for the line division below.
    if (static_cast<long long>(rec.nBottom) - rec.nTop < nHeight)
        return;
    CFont font;
    if (!font.CreateFont(-nHeight, 0, 0, 0, (nFlags & 0x01) ? FW_BOLD : FW_NORMAL, (nFlags & 0x02) ? TRUE : FALSE,
                         (nFlags & 0x04) ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_SWISS | VARIABLE_PITCH, rec.strFontFace))
        return;
    RECT rc{};
    {
        CSuperDC::ScopedFont selectFont(m_dc, &font);
        const COLORREF crOldText = m_dc.SetTextColor(rec.crColour);
        const int nOldMode = m_dc.SetBkMode(TRANSPARENT);
        const CString strText = rec.VisibleText();

        if (nFlags & 0x20)
        {
            // DT_CALCRECT draws nothing and extends the bottom to fit the wrapped text. It may
            // also widen the rectangle for a long word, so just the height is taken; it stays in
            // the record after drawing.
            RECT rcMeasure = {rec.nLeft, rec.nTop, rec.nRight, rec.nTop};
            m_dc.DrawText(strText, &rcMeasure, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
            rec.nBottom = rec.nTop + (rcMeasure.bottom - rcMeasure.top);
        }
        rc = {rec.nLeft, rec.nTop, rec.nRight, rec.nBottom};
        if (!(nFlags & 0x20))
        {
            // Only whole lines show; a face that reports no line height shows
            // the rectangle as it is.
            const int nLine = m_dc.GetTextExtent(L"  ", 2).cy;
            // From top 100 to bottom 150 with lines of 16, 50 / 16 * 16 = 48 gives a bottom of
            // 148. The record keeps its 150; rc alone is cut.
            if (nLine > 0)
                rc.bottom =
                    static_cast<LONG>(rec.nTop + (static_cast<long long>(rec.nBottom) - rec.nTop) / nLine * nLine);
        }
        // The background is the inverse of the text colour: red text gets cyan. The mask drops the
        // high byte, and no channel can borrow from the next since each is at most 255.
        if (nFlags & 0x10)
            m_dc.FillTranslucentRect(&rc, RGB(255, 255, 255) - (rec.crColour & 0xFFFFFF), 40);
        if (nFlags & 0x08)
        {
            RECT rcFrame = {rc.left - 1, rc.top - 1, rc.right, rc.bottom};
            m_dc.DrawXorRect(&rcFrame);
        }
        RECT rcText = {rc.left + 1, rc.top + 1, rc.right, rc.bottom};
        m_dc.DrawText(strText, &rcText, DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
        m_dc.SetBkMode(nOldMode);
        m_dc.SetTextColor(crOldText);
    }
    if (bSelected)
        m_dc.DrawSelectionFrame(rc.left, rc.top, rc.right, rc.bottom, TRUE);
}

void CRemarkPainter::DrawIcon(const RemarkRecord& rec, BOOL bSelected, CImageBuffer* pIcons)
{
    // The subtype as a whole is the icon's index here, and its offset in the strip is computed
    // from it, so an index outside the strip has to stop first.
    if (rec.nSubtype < 0 || rec.nSubtype >= kIconCount)
        return;
    // Without a strip the picture is left out, but a selected icon still gets its frame.
    if (pIcons != nullptr)
        pIcons->DrawTransparent(m_dc.GetSafeHdc(), rec.nLeft, rec.nTop, rec.nSubtype * kIconSize, 0, kIconSize,
                                kIconSize, 0, 0, 0, 0);
    if (bSelected)
        m_dc.DrawSelectionFrame(rec.nLeft, rec.nTop, rec.nRight, rec.nBottom, FALSE);
}

void CRemarkPainter::DrawShape(const RemarkRecord& rec, BOOL bSelected)
{
    const bool bHollow = (rec.SubtypeByte(0) & 0x01) != 0;
    const int nTransparency = rec.SubtypeByte(1);
    const int nPenWidth = rec.SubtypeByte(2);
    RECT rc = {rec.nLeft, rec.nTop, rec.nRight, rec.nBottom};
    // Hollow shapes and those beneath the text take the opaque branch whatever their transparency.
    // The pen width counts in that branch alone.
    if (nTransparency > 0 && !bHollow && LayerOf(rec) == 1)
    {
        if (rec.nType == REMARK_RECT)
            m_dc.FillTranslucentRect(&rc, rec.crColour, nTransparency);
        else
            m_dc.FillTranslucentEllipse(&rc, rec.crColour, nTransparency, BS_SOLID, 1);
    }
    else
    {
        HDC hDC = m_dc.GetSafeHdc();
        // A pen width of 0 still gives a line one pixel wide in GDI.
        ScopedGdiObject<HPEN> pen(CreatePen(PS_SOLID, nPenWidth, rec.crColour));
        ScopedGdiObject<HBRUSH> solid(bHollow ? nullptr : CreateSolidBrush(rec.crColour));
        // The selections are declared after the pen and brush so that they end first; GDI can't
        // delete an object still selected. The hollow brush is a stock object and isn't handed to
        // an owner.
        ScopedSelect selectPen(hDC, pen);
        ScopedSelect selectBrush(hDC, bHollow ? GetStockObject(HOLLOW_BRUSH) : static_cast<HGDIOBJ>(solid));
        if (rec.nType == REMARK_RECT)
            ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
        else
            ::Ellipse(hDC, rc.left, rc.top, rc.right, rc.bottom);
    }
    if (bSelected)
        m_dc.DrawSelectionFrame(rc.left, rc.top, rc.right, rc.bottom, TRUE);
}

void CRemarkPainter::DrawLine(const RemarkRecord& rec)
{
    const int nStyle = rec.SubtypeByte(0);
    // Byte 1 holds the width less one, so 0 is a line of one pixel.
    const int nWidth = rec.SubtypeByte(1) + 1;
    if (rec.nType == REMARK_ARROW)
        m_dc.DrawArrow(rec.nLeft, rec.nTop, rec.nRight, rec.nBottom, nStyle, nWidth, rec.crColour);
    else
        DrawStyledLine(m_dc, rec.nLeft, rec.nTop, rec.nRight, rec.nBottom, nStyle, nWidth, rec.crColour);
}

// Saves the line's box, draws the line opaque and blends the changed bytes back, keeping nKeep
// percent of the page. It works in the buffer's own bits when they can be reached, else through
// two 24-bit copies.
void CRemarkPainter::DrawLineTranslucent(const RemarkRecord& rec, int nKeep)
{
    const long long w = rec.SubtypeByte(1) + 1;
    const long long m = 4 * w;
    // The line's box with room for its pen and arrow heads, cut to the back
    // buffer: coordinates from a file may lie anywhere.
    const SIZE size = BufferSize();
    long long left = (rec.nLeft < rec.nRight ? rec.nLeft : rec.nRight) - m;
    long long top = (rec.nTop < rec.nBottom ? rec.nTop : rec.nBottom) - m;
    long long right = (rec.nLeft < rec.nRight ? rec.nRight : rec.nLeft) + m + w;
    long long bottom = (rec.nTop < rec.nBottom ? rec.nBottom : rec.nTop) + m + w;
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    right = right > size.cx ? size.cx : right;
    bottom = bottom > size.cy ? size.cy : bottom;
    // Rounds up to a multiple of four, 10 to 12 for example; 24-bit rows of such a width need no
    // padding. The result may pass the buffer's right edge, which is why nRow is cut again below.
    const int nWidth = static_cast<int>((right - left + 3) / 4 * 4);
    const int nHeight = static_cast<int>(bottom - top);
    if (right <= left || nHeight <= 0)
        return;

    HDC hDC = m_dc.GetSafeHdc();
    const int x = static_cast<int>(left), y = static_cast<int>(top);
    // At 100 the changed bytes return to the page's values and the line disappears; more would
    // make the line's share negative.
    const int v = nKeep > 100 ? 100 : nKeep;
    const CBufferBits buffer(hDC);
    if (buffer.Ok())
    {
        const size_t nRow = static_cast<size_t>(nWidth < size.cx - x ? nWidth : size.cx - x) * buffer.BytesPerPixel();
        // The store grows but doesn't shrink, so later lines reuse it. Rows are packed by this
        // line's nRow, whatever its full size.
        if (m_before.size() < nRow * nHeight)
            m_before.resize(nRow * nHeight);
        GdiFlush();
        for (int r = 0; r < nHeight; ++r)
            std::memcpy(&m_before[r * nRow], buffer.Pixel(x, y + r), nRow);
        DrawLine(rec);
        // The line must have reached the bits before they are compared with the saved rows.
        GdiFlush();
        for (int r = 0; r < nHeight; ++r)
            BlendChanged(buffer.Pixel(x, y + r), &m_before[r * nRow], nRow, v);
        return;
    }
    // Both areas are made before anything is drawn: if either fails, the line is left out rather
    // than shown opaque.
    PageArea before(hDC, nWidth, nHeight), after(hDC, nWidth, nHeight);
    if (!before.Ok() || !after.Ok())
        return;
    before.CopyFrom(hDC, x, y);
    DrawLine(rec);
    after.CopyFrom(hDC, x, y);
    BlendChanged(after.Bits(), before.Bits(), after.Bytes(), v);
    after.CopyTo(hDC, x, y);
}
