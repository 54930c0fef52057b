#include "TextPager.h"

#include <algorithm>

#include "AfxScoped.h"
#include "LayoutChars.h"
#include "PagerChars.h"
#include "SuperDC.h"
#include "TextCursor.h"

namespace {

const WCHAR kCR = 0x000D;
const WCHAR kLF = 0x000A;
const WCHAR kTab = 0x0009;
const WCHAR kEllipsis = 0x2026;
const int kTabSpaces = 8;

// A line ends at a carriage return; a line feed ends one only where no
// carriage return came before it, so files with bare line feeds keep their
// paragraphs. `before` is the unit before the cursor's text (0 at the start
// of the whole text): a page that begins with the line feed of a CR LF pair
// goes on with its first line, as the layout of the whole text did.
bool IsLineEnd(const CTextCursor& cursor, int pos, WCHAR before)
{
    const WCHAR c = cursor.CharAt(pos);
    if (c == kCR)
        return true;
    if (c != kLF)
        return false;
    return (pos == 0 ? before : cursor.Text()[pos - 1]) != kCR;
}

} // namespace

struct CTextPager::Walk
{
    CTextCursor cursor;
    int pos;       // the character being placed
    int lineStart; // first character of the current line
    int advance;   // where pos would start along the line
    int squeeze;   // room the line's spacing can give back
    int line;      // the current line's top (the column's x)
};

CTextPager::CTextPager() = default;

void CTextPager::SetSteps(int nLineStep, int nWordStep, int nParagraphStep, BOOL bVertical)
{
    m_nLineStep = nLineStep;
    m_nWordStep = nWordStep;
    m_nParagraphStep = nParagraphStep;
    m_bVertical = bVertical;
}

void CTextPager::SetFont(CSuperDC* pDC, int nLineStep, int nWordStep, int nParagraphStep, BOOL bVertical)
{
    m_pDC = pDC;
    SetSteps(nLineStep, nWordStep, nParagraphStep, bVertical);
    if (!pDC)
        return;
    LOGFONT lf{};
    HGDIOBJ hCurrent = ::GetCurrentObject(pDC->m_hAttribDC, OBJ_FONT);
    if (hCurrent && ::GetObject(hCurrent, sizeof lf, &lf))
    {
        m_bUnderline = lf.lfUnderline != 0;
        m_bStrikeOut = lf.lfStrikeOut != 0;
        lf.lfUnderline = FALSE;
        lf.lfStrikeOut = FALSE;
        std::unique_ptr<CFont> pPlain(new CFont);
        if (pPlain->CreateFontIndirect(&lf))
        {
            pDC->SelectObject(pPlain.get());
            m_pPlainFont = std::move(pPlain); // the one it replaces is no longer selected
        }
    }
    if (!::GetCharWidth32W(pDC->m_hAttribDC, kHalfWidthFirst, kHalfWidthFirst + kHalfWidthCount - 1, m_metrics.widths))
        std::fill(std::begin(m_metrics.widths), std::end(m_metrics.widths), pDC->m_nCellWidth / 2);
    m_metrics.full = bVertical ? pDC->m_nCharHeight : pDC->m_nCellWidth;
    m_nCharHeight = pDC->m_nCharHeight;
}

int CTextPager::CharWidth(WCHAR c) const
{
    if (c > 0xFF)
        return m_metrics.full;
    return c >= kHalfWidthFirst ? m_metrics.widths[c - kHalfWidthFirst] : 0;
}

int CTextPager::Advance(WCHAR c, int units, int& squeezable) const
{
    const int halfStep = m_nWordStep / 2;
    if (c == kTab && !m_bVertical)
    {
        squeezable += kTabSpaces * halfStep;
        return kTabSpaces * (CharWidth(L' ') + halfStep);
    }
    if (c < 0x20)
        return 0;
    if (c <= 0xFF)
    {
        squeezable += halfStep;
        return CharWidth(c) + halfStep;
    }
    squeezable += m_nWordStep;
    if (units == 1 && IsPagerSqueezable(c))
        squeezable += m_metrics.full / 2;
    return m_metrics.full + m_nWordStep;
}

int CTextPager::BackAdvance(WCHAR c) const
{
    return c > 0xFF ? m_metrics.full + m_nWordStep : CharWidth(c) + m_nWordStep / 2;
}

int CTextPager::LayOutPage(const WCHAR* text, int length, int start)
{
    if (!m_pDC)
    {
        m_nLines = 0;
        m_page.clear();
        return 0;
    }
    const PagerMetrics metrics = m_metrics;
    return LayOutPage(text, length, start, metrics);
}

int CTextPager::Finish(const WCHAR* text, int start, int end, int result)
{
    m_page.assign(text + start, static_cast<size_t>(end - start));
    m_before = start > 0 ? text[start - 1] : 0;
    return result;
}

int CTextPager::LayOutPage(const WCHAR* text, int length, int start, const PagerMetrics& metrics)
{
    m_metrics = metrics;
    m_nLines = 0;
    m_page.clear();
    if (!text || length <= 0)
        return 0;
    start = std::max(0, std::min(start, length));
    const bool vertical = m_bVertical != FALSE;
    const int begin = vertical ? m_nTop : m_nLeft;
    const int limit = vertical ? m_nBottom : m_nRight;
    const int full = m_metrics.full;
    const int direction = vertical ? -1 : 1; // columns go from right to left
    Walk walk{
        CTextCursor(text, length, CTextCursor::PLAIN), start, start, begin, 0, vertical ? m_nRight - full : m_nTop};
    m_lines[0] = PagerLine{0, walk.line, 0};
    for (;;)
    {
        const bool pageFull = vertical ? walk.line - m_nLineStep < m_nLeft : walk.line + m_nLineStep > m_nBottom;
        if (pageFull)
            return Finish(text, start, walk.pos, walk.pos - start);
        if (walk.cursor.AtEnd(walk.pos))
        {
            m_lines[m_nLines].end = walk.pos - start + 1;
            ++m_nLines;
            return Finish(text, start, walk.pos, 0);
        }
        int next;
        int step = m_nLineStep;
        if (IsLineEnd(walk.cursor, walk.pos, 0))
        {
            m_lines[m_nLines].extra = 0;
            next = walk.pos + 1;
            step += m_nParagraphStep;
        }
        else
        {
            const TextChar c = walk.cursor.At(walk.pos);
            int squeeze = walk.squeeze;
            const int reach = walk.advance + Advance(c.ch, c.units, squeeze);
            const int over = reach - limit;
            const bool fits = vertical ? reach < limit : reach <= limit;
            if (fits || (over < squeeze && over < full))
            {
                walk.advance = reach;
                walk.squeeze = squeeze;
                walk.pos += c.units;
                continue;
            }
            walk.squeeze = squeeze;
            next = BreakLine(walk);
            // A paragraph end right after the break closes this line.
            if (!walk.cursor.AtEnd(next) && IsLineEnd(walk.cursor, next, 0))
            {
                ++next;
                step += m_nParagraphStep;
            }
            // A blank between Latin words stays behind on the ended line.
            if (next + 1 < length && text[next] == L' ' && IsWordChar(text[next + 1]) && text[next - 1] >= 0x20 &&
                text[next - 1] <= 0xFF)
                ++next;
        }
        m_lines[m_nLines].end = next - start;
        if (++m_nLines >= kMaxLines)
            return Finish(text, start, next, 0);
        walk.line += direction * step;
        m_lines[m_nLines] = PagerLine{0, walk.line, 0};
        walk.pos = walk.lineStart = next;
        walk.advance = begin;
        walk.squeeze = 0;
    }
}

int CTextPager::BreakLine(Walk& walk)
{
    const CTextCursor& cursor = walk.cursor;
    const int limit = m_bVertical ? m_nBottom : m_nRight;
    const int halfStep = m_nWordStep / 2;
    PagerLine& line = m_lines[m_nLines];
    const int i = walk.pos;
    const TextChar c = cursor.At(i);
    // Nothing placed yet: the character takes the line alone.
    if (i <= walk.lineStart)
    {
        line.extra = 0;
        return i + c.units;
    }
    // The cursor never stops inside a surrogate pair, so a pair is never split.
    const int pi = cursor.Prev(i);
    const WCHAR p = cursor.CharAt(pi);
    const bool inWord = IsWordChar(c.ch) && IsWordChar(p);
    if (!IsNoLineStart(c.ch) && !IsNoLineEnd(p) && !inWord)
    {
        line.extra = limit - walk.advance;
        return i;
    }
    const int room = limit + walk.squeeze - walk.advance;
    if (inWord)
    {
        // The rest of the word squeezed onto the line. It is measured only
        // as far as it could still fit: a word longer than the line costs
        // one line of look-ahead at each of its breaks, not the measure of
        // all that follows.
        int rest = 0, e = i;
        while (rest <= room && !cursor.AtEnd(e) && IsWordChar(cursor.CharAt(e)))
        {
            rest += CharWidth(cursor.CharAt(e)) + halfStep;
            e = cursor.Next(e);
        }
        if (room >= rest)
        {
            line.extra = limit - rest - walk.advance;
            return e;
        }
    }
    // The character alone pulled onto the line.
    const int after = i + c.units;
    const WCHAR n = cursor.AtEnd(after) ? 0 : cursor.CharAt(after);
    if (!(IsWordChar(c.ch) && IsWordChar(n)) && !IsNoLineStart(n) && !IsNoLineEnd(c.ch) && room >= CharWidth(c.ch))
    {
        line.extra = limit - CharWidth(c.ch) - walk.advance;
        return after;
    }
    // Move the break back; never before the line's first character.
    int moved = 0;
    if (inWord)
    {
        int b = i;
        while (b > walk.lineStart && IsWordChar(cursor.CharAt(cursor.Prev(b))))
        {
            b = cursor.Prev(b);
            moved += CharWidth(cursor.CharAt(b)) + halfStep;
        }
        if (b > walk.lineStart)
        {
            line.extra = moved + limit - walk.advance;
            return b;
        }
    }
    else
    {
        for (int b = pi; b > walk.lineStart; b = cursor.Prev(b))
        {
            const WCHAR q = cursor.CharAt(b);
            moved += BackAdvance(q);
            if (!IsNoLineStart(q) && !IsNoLineEnd(cursor.CharAt(cursor.Prev(b))))
            {
                line.extra = moved + limit - walk.advance;
                return b;
            }
        }
    }
    // The line is one word, or marks that may not be parted: it breaks
    // before the character that did not fit.
    line.extra = limit - walk.advance;
    return i;
}

// ---------------------------------------------------------------- drawing

void CTextPager::Draw()
{
    if (!m_pDC || m_page.empty())
        return;
    ScopedGdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, m_pDC->GetTextColor()));
    ScopedSelect select(m_pDC->m_hDC, pen);
    const int length = static_cast<int>(m_page.size());
    int from = 0;
    for (int k = 0; k < m_nLines && from < length; ++k)
    {
        const int to = std::min(m_lines[k].end, length);
        DrawLine(m_lines[k], from, to);
        from = to;
    }
}

void CTextPager::DrawLine(const PagerLine& line, int nFrom, int nTo)
{
    const CTextCursor cursor(m_page.c_str(), static_cast<int>(m_page.size()), CTextCursor::PLAIN);
    int stop = nFrom, count = 0;
    while (stop < nTo && !IsLineEnd(cursor, stop, m_before))
    {
        stop = cursor.Next(stop);
        ++count;
    }
    const bool vertical = m_bVertical != FALSE;
    const int full = m_metrics.full;
    int extra = line.extra;
    // A line with no characters has nothing to spread over.
    const int spread = count > 0 ? extra / count + 1 : 0;
    int a = vertical ? m_nTop : m_nLeft;
    for (int pos = nFrom; pos < stop; pos = cursor.Next(pos))
    {
        const TextChar c = cursor.At(pos);
        if (c.ch == kTab && !vertical)
        {
            a += kTabSpaces * (m_nWordStep / 2) + kTabSpaces * CharWidth(L' ');
            continue;
        }
        if (c.ch < 0x20)
            continue;
        const WCHAR* unit = m_page.c_str() + pos;
        const bool turned = vertical && (c.ch <= 0xFF || c.ch == kEllipsis);
        if (vertical)
            DrawChar(line.position, a, unit, c.units, turned);
        else
            DrawChar(a, line.position, unit, c.units, false);
        const int from = a;
        int spacing;
        if (c.ch > 0xFF)
        {
            a += full;
            spacing = m_nWordStep;
        }
        else
        {
            a += CharWidth(c.ch);
            spacing = m_nWordStep / 2;
        }
        if (extra < 0)
        {
            if (c.units == 1 && IsPagerSqueezable(c.ch))
            {
                if (extra + full / 2 <= 0)
                {
                    extra += full / 2;
                    a -= full / 2;
                }
                else
                {
                    a += extra;
                    extra = 0;
                }
            }
            extra = extra + spacing <= 0 ? extra + spacing : 0;
        }
        else if (extra > 0)
        {
            // The last characters get what is left, so the line ends at the edge.
            const int grow = std::min(spread, extra);
            extra -= grow;
            a += spacing + grow;
        }
        else
        {
            a += spacing;
        }
        DrawDecoration(line.position, from, a);
    }
}

void CTextPager::DrawChar(int x, int y, const WCHAR* unit, int units, bool turned)
{
    WCHAR c = unit[0];
    if (m_bVertical)
        c = VerticalForm(c);
    if (m_pDC->GetTextQuality() == 0)
    {
        if (turned)
            m_pDC->DrawTextRotated(x, y, &c, 1);
        else
            m_pDC->TextOut(x, y, units == 2 ? unit : &c, units);
        return;
    }
    if (turned)
        m_pDC->DrawGlyphRotated(x, y, c);
    else if (units == 2)
        m_pDC->DrawSurrogatePair(x, y, unit[0], unit[1]);
    else
        m_pDC->DrawGlyph(x, y, c);
}

void CTextPager::DrawDecoration(int line, int from, int to)
{
    const HDC hdc = m_pDC->m_hDC;
    const int height = m_nCharHeight > 0 ? m_nCharHeight : m_metrics.full;
    auto stroke = [hdc](int x1, int y1, int x2, int y2) {
        ::MoveToEx(hdc, x1, y1, nullptr);
        ::LineTo(hdc, x2, y2);
    };
    if (m_bVertical)
    {
        const int half = m_metrics.full / 2;
        if (m_bUnderline)
            stroke(line - 1, from, line - 1, to);
        if (m_bStrikeOut)
        {
            stroke(line + half - 2, from, line + half - 2, to);
            stroke(line + half + 2, from, line + half + 2, to);
        }
        return;
    }
    if (m_bUnderline)
        stroke(from, line + height + 1, to, line + height + 1);
    if (m_bStrikeOut)
    {
        const int middle = line + (height + 1) / 2;
        stroke(from, middle - 2, to, middle - 2);
        stroke(from, middle + 2, to, middle + 2);
    }
}
