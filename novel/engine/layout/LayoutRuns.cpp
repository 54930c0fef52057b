// Drawing a run of placed characters: stretched or squeezed to end where its
// line ends, turned in vertical writing, with the font's decorations.

#include "PageLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "LayoutChars.h"

// Draws the units from first to last, both included. A positive extra is spread between the
// characters, a negative one is taken out of them. The pen is a copy, so the caller's position
// does not move.
void CPageLayout::DrawRun(int x, int y, const WCHAR* text, int first, int last, int extra)
{
    if (last < first)
        return;
    const bool vertical = m_State.vertical != 0;
    const FontSettings& font = m_State.font;
    const int ws = m_State.wordStep;
    // Rounded up so that the extra is used up before the run ends: 10 over 8 units gives a share
    // of 2, the first five characters take it and the rest advance normally.
    const int share = extra / (last - first + 1) + 1;
    int remaining = extra;
    const CTextCursor cur(text, -1, NoteMode() ? CTextCursor::NOTES : CTextCursor::MARKUP);
    for (int i = first; i <= last;)
    {
        const TextChar c = cur.At(i);
        if (c.kind == BODY_END || c.kind == BODY_LINE_END)
            break;
        if (c.kind == BODY_TAG)
        {
            i = cur.SkipTag(i);
            continue;
        }
        i += c.units;
        if (c.kind == BODY_TAB)
        {
            (vertical ? y : x) += TabAdvance();
            continue;
        }
        if (c.kind == BODY_IGNORED)
            continue;
        if (c.kind == BODY_REMOVED_MARK)
        {
            // The ring does not move the pen. With a font size of 24 it spans x + 15 to x + 27 and
            // y - 8 to y + 4.
            const int h = font.size / 2, q = h / 4;
            RECT ring = {x + h + q, y - h + h / 3, x + 2 * h + q, y + h / 3};
            Sink().DrawRemovedMark(ring, h / 5);
            continue;
        }
        const bool full = c.IsFullWidth();
        const bool pair = c.kind == BODY_FULL_WIDTH && c.units == 2;
        WCHAR drawn[2] = {c.ch, pair ? text[i - 1] : L'\0'};
        if (vertical && !pair)
            drawn[0] = VerticalForm(c.ch);
        // In vertical writing half-width characters and the ellipsis U+2026 lie on their side;
        // other full-width ones stay upright, in the form VerticalForm gives.
        const bool turned = vertical && (!full || c.ch == 0x2026);
        Sink().DrawChar(x, y, drawn, pair ? 2 : 1, turned);

        int advance = Advance(c.ch, full);
        const int step = full ? ws : ws / 2;
        if (remaining > 0)
        {
            advance += step + share;
            remaining = std::max(0, remaining - share);
        }
        else if (remaining < 0)
        {
            if (full && IsCompressible(c.ch))
            {
                // A compressible character gives up at most half a cell. With a cell of 24 and 20
                // to save, the first gives 12 and leaves 8; withholding a step of 2 then leaves 6.
                const int give = std::min(m_nCellWidth / 2, -remaining);
                advance -= give;
                remaining += give;
            }
            remaining = std::min(0, remaining + step); // the step is withheld
        }
        else
            advance += step;

        // Moving the pen changes x or y itself before DrawDecoration gets them. That does no harm,
        // since it takes the extent from from and to and reads only the coordinate across the
        // line.
        int& pen = vertical ? y : x;
        const int from = pen;
        pen += advance;
        DrawDecoration(x, y, from, pen);
    }
}

// Called once per character with the full advance, so the pieces join across the spaces between
// characters. Vertical text has its underline on the left of the column, and a strikeout is two
// lines, 2 either side of the middle.
void CPageLayout::DrawDecoration(int x, int y, int from, int to)
{
    const bool vertical = m_State.vertical != 0;
    const FontSettings& font = m_State.font;
    if (font.style & FSB_UNDERLINE)
    {
        if (!vertical)
            Sink().DrawThinLine(from, y + m_nCharHeight + 1, to, y + m_nCharHeight + 1, font.color);
        else
            Sink().DrawThinLine(x - 1, from, x - 1, to, font.color);
    }
    if (font.style & FSB_STRIKEOUT)
    {
        if (!vertical)
        {
            const int mid = y + m_nCharHeight / 2;
            Sink().DrawThinLine(from, mid - 2, to, mid - 2, font.color);
            Sink().DrawThinLine(from, mid + 2, to, mid + 2, font.color);
        }
        else
        {
            const int mid = x + m_nCellWidth / 2;
            Sink().DrawThinLine(mid - 2, from, mid - 2, to, font.color);
            Sink().DrawThinLine(mid + 2, from, mid + 2, to, font.color);
        }
    }
}
