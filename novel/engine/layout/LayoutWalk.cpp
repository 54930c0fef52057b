// The layout walk: how a page text becomes lines and pages.
//
// A page text is walked once to paginate it (measure mode) and again, one
// spread at a time, to draw it; both walks take the same decisions, so a
// drawn page shows exactly the characters pagination gave it.
//
// How a line is made. The walk scans the text with the text cursor: a tag
// goes to its handler (a flow tag first ends the run of text not yet drawn),
// a note brace sets a two-line note, a CR ends the line. Any other character
// is placed: the pen moves by its width and the word step, and the slack
// grows by what the line could give back if squeezed (the word steps and
// half a cell of compressible punctuation). Placed characters collect in a
// run that is drawn only when the line is decided, because only then is it
// known how far the run must be stretched or squeezed to end at the edge.
//
// When a character passes the line's end by less than the slack and less
// than a cell, the line will be squeezed and goes on. Otherwise it breaks.
// A character that may not start a line, one after a character that may not
// end a line, or a letter inside a Latin word cannot take the break: what
// must stay with it (itself, or the rest of the word) is pulled onto this
// line when squeezing makes room, or else characters before it move to the
// next line and this line is stretched. Any other character simply starts
// the next line. A line keeps at least one character, so a walk always goes
// on, even through a word or a run of punctuation wider than the line.
//
// The rest of a word is measured only as far as it could still fit: a word
// longer than the line costs one line of look-ahead at each break, and the
// walk stays linear in the length of the text.

#include "PageLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "LayoutChars.h"

// What one walk over a page keeps between its steps.
struct CPageLayout::Walk
{
    Walk(const WCHAR* t, int s, const RECT& r, BOOL d, BOOL f, CTextCursor::Mode mode)
        : cur(t, -1, mode), text(t), start(s), rect(r), draw(d), first(f)
    {
    }

    CTextCursor cur;
    const WCHAR* text;
    int start;
    RECT rect;
    BOOL draw, first;
    int x = 0, y = 0;                     // the pen
    int runStart = 0, runX = 0, runY = 0; // first character not yet drawn, and where it goes
    int slack = 0;                        // how far the current line may still be squeezed
    int lineStart = 0;                    // first character of the current line
    int tagEnd = 0;                       // index after the last tag of the walk
    bool onlyTags = true;                 // nothing but tags walked yet
};

int CPageLayout::LayOutText(const WCHAR* text, int start, const RECT& rect, BOOL draw, BOOL first)
{
    if (draw && !m_pSink->Draws())
        return 0;
    Walk w(text, start, rect, draw, first, NoteMode() ? CTextCursor::NOTES : CTextCursor::MARKUP);
    if (!m_State.vertical)
    {
        w.x = rect.left + m_State.leftIndent;
        w.y = rect.top;
    }
    else
    {
        w.y = rect.top + m_State.leftIndent;
        w.x = rect.right - m_nCellWidth;
    }
    StartRun(w, start);
    w.lineStart = w.tagEnd = start;

    for (int t = start;;)
    {
        // Scan: what stands at t.
        const TextChar c = w.cur.At(t);
        if (c.kind == BODY_END)
        {
            FlushRun(w, t - 1, 0);
            return 0;
        }
        if (IsPageFull(w, t))
        {
            // A first line that begins beyond the page's edge (a page too
            // small for one) still shows what it placed.
            FlushRun(w, t - 1, 0);
            return t - start;
        }
        if (c.kind == BODY_TAG)
        {
            int result;
            if (ScanTag(w, t, result))
                return result;
            continue;
        }
        const bool opensPage = w.onlyTags;
        w.onlyTags = false;
        if (!m_bLayoutEnabled)
        {
            t += c.units;
            StartRun(w, t);
            continue;
        }
        if (c.kind == BODY_NOTE_OPEN)
        {
            if (ScanNote(w, t, opensPage))
                return t - start;
            continue;
        }
        if (c.kind == BODY_LINE_END)
        {
            FlushRun(w, t, 0);
            NewLine(w, t + 1, m_State.lineStep + m_State.sectStep);
            ++t;
            continue;
        }

        // Place: the pen moves past the character.
        const int penBefore = m_State.vertical ? w.y : w.x;
        PlaceChar(w, c);
        if (!Overflows(w))
        {
            t += c.units;
            continue;
        }

        // Break: the line ends before, at or after t.
        t = BreakLine(w, t, penBefore);
    }
}

void CPageLayout::FlushRun(Walk& w, int last, int extra)
{
    if (w.draw && w.runStart <= last)
        DrawRun(w.runX, w.runY, w.text, w.runStart, last, extra);
}

void CPageLayout::StartRun(Walk& w, int at)
{
    w.runStart = at;
    w.runX = w.x;
    w.runY = w.y;
}

void CPageLayout::NewLine(Walk& w, int next, int advance)
{
    if (!m_State.vertical)
    {
        w.x = w.rect.left + m_State.leftIndent;
        w.y += advance;
    }
    else
    {
        w.y = w.rect.top + m_State.leftIndent;
        w.x -= advance;
    }
    StartRun(w, next);
    w.lineStart = next;
    w.slack = 0;
}

// A page takes at least one character, so a walk that has met nothing but
// tags never ends the page. (A page too small for one column ended after
// the book's HEAD tag: the first page of a spread showed nothing and the
// second took its text.)
bool CPageLayout::IsPageFull(const Walk& w, int t) const
{
    if (!m_bPageFullTest || t <= w.start || w.onlyTags)
        return false;
    return !m_State.vertical ? w.rect.bottom < w.y + m_nCharHeight : w.x < w.rect.left;
}

// The tag at t is read, looked up and handed to its handler; t moves past
// it. True when the walk ends here, with its result.
bool CPageLayout::ScanTag(Walk& w, int& t, int& result)
{
    const TagExtent tag = w.cur.ReadTag(t, kTagTextLimit);
    if (!tag.closed)
    {
        // A tag that never closes, or one too long to be a tag, ends the
        // text: what stands before it on the line is still drawn.
        if (!w.cur.AtEnd(tag.close))
            m_Problems.push_back(ControlSignProblem(w.text + t + 1, tag.chars));
        FlushRun(w, t - 1, 0);
        result = 0;
        return true;
    }
    m_TagText.assign(w.text + t + 1, tag.chars);
    int id = 0;
    const int cls = LookupTag(m_TagText.c_str(), *m_pTag, id);
    const int after = tag.close + 1;
    w.tagEnd = after;
    if (w.lineStart == t)
        w.lineStart = after;
    if (cls > 0)
    {
        FlushRun(w, t - 1, 0);
        w.runStart = after;
        w.slack = 0;
    }
    if (cls == TAGCLASS_PAGE_END)
    {
        result = after - w.start;
        return true;
    }
    if (cls >= 0 && DoTag(*m_pTag, id, w.text, after, w.x, w.y, w.rect, w.draw, w.first) < 0)
        Hooks().DoTag(*m_pTag, id, w.text, after, w.x, w.y, w.rect, w.draw, w.first);
    if (cls == TAGCLASS_FLOW)
    {
        w.runX = w.x;
        w.runY = w.y;
    }
    t = after;
    return false;
}

// The note from the brace at t to its closing brace is set as two
// half-size lines; t moves past it. True when the page filled up inside it.
bool CPageLayout::ScanNote(Walk& w, int& t, bool opensPage)
{
    const NoteIndex& note = IndexNote(w, t);
    const int close = note.close;
    const int pen = m_State.vertical ? w.y : w.x;
    const int limit = LineLimit(w);
    FlushRun(w, t - 1, pen > limit ? limit - pen : 0);
    if (PlaceNote(w.text, note.chars, w.x, w.y, w.rect, opensPage))
        return true;
    t = w.cur.AtEnd(close) ? close : close + 1;
    StartRun(w, t);
    w.slack = 0;
    return false;
}

// A note longer than a page is met again by every page it fills, each
// going on where the page before stopped. Its end and characters are read
// once per page text and kept, so each page costs what it places, not the
// length of the note.
const CPageLayout::NoteIndex& CPageLayout::IndexNote(const Walk& w, int open)
{
    const bool pageText = w.text == m_Text.c_str();
    if (pageText && m_Note.text == w.text && m_Note.open == open)
        return m_Note;
    NoteIndex& note = pageText ? m_Note : m_OtherNote;
    note.text = w.text;
    note.open = open;
    note.chars.clear();
    int close = w.cur.Next(open);
    for (; !w.cur.AtEnd(close) && w.cur.At(close).kind != BODY_NOTE_CLOSE; close = w.cur.Next(close))
        if (w.cur.At(close).kind != BODY_REMOVED_MARK)
            note.chars.push_back(close);
    note.close = close;
    note.chars.push_back(close);
    return note;
}

void CPageLayout::PlaceChar(Walk& w, const TextChar& c)
{
    const bool vertical = m_State.vertical != 0;
    const int ws = m_State.wordStep;
    int& pen = vertical ? w.y : w.x;
    switch (c.kind)
    {
    case BODY_REMOVED_MARK: // takes no room
    case BODY_IGNORED:
        break;
    case BODY_TAB:
        pen += TabAdvance();
        w.slack += 8 * (ws / 2);
        break;
    case BODY_FULL_WIDTH:
        pen += ws + (vertical ? m_nCharHeight : m_nCellWidth);
        w.slack += ws + (IsCompressible(c.ch) ? m_nCellWidth / 2 : 0);
        break;
    default: // half-width, the backquoted '<', a closing brace without a note
        pen += HalfWidth(c.ch) + ws / 2;
        w.slack += ws / 2;
        break;
    }
}

int CPageLayout::LineLimit(const Walk& w) const
{
    return (m_State.vertical ? w.rect.bottom : w.rect.right) - m_State.rightIndent;
}

// Past the limit, but by less than the slack and less than a cell, the line
// is squeezed rather than broken.
bool CPageLayout::Overflows(const Walk& w) const
{
    const bool vertical = m_State.vertical != 0;
    const int over = (vertical ? w.y : w.x) - LineLimit(w);
    const int cell = vertical ? m_nCharHeight : m_nCellWidth;
    return over > 0 && !(over < w.slack && over < cell);
}

// Ends the line because the character at t overflowed it; returns where the
// next line starts.
int CPageLayout::BreakLine(Walk& w, int t, int penBefore)
{
    int next;
    if (t == w.lineStart)
    {
        // Wider than the line: it stands alone.
        FlushRun(w, t, 0);
        next = w.cur.Next(t);
    }
    else
        next = FindBreak(w, t, penBefore);

    int advance = m_State.lineStep;
    if (w.cur.At(next).kind == BODY_LINE_END)
    {
        ++next; // the break already ends the line: one new line, not two
        advance += m_State.sectStep;
    }
    const WCHAR before = next > 0 ? w.cur.CharAt(w.cur.Prev(next)) : 0;
    if (w.cur.CharAt(next) == L' ' && before > 0x20 && before <= 0xFF && IsWordChar(w.cur.CharAt(next + 1)))
        ++next; // the blank between two words does not start a line
    NewLine(w, next, advance);
    return next;
}

// Chooses the break for the character at t (not the line's first) and draws
// the line up to it, justified to the limit. The next line must start after
// the line start (every line takes a character) and never inside a run
// already drawn or a tag already acted on.
int CPageLayout::FindBreak(Walk& w, int t, int penBefore)
{
    const CTextCursor& cur = w.cur;
    const bool vertical = m_State.vertical != 0;
    const int ws = m_State.wordStep;
    const int limit = LineLimit(w);
    const int cell = vertical ? m_nCharHeight : m_nCellWidth;
    const int floor = std::max({w.lineStart + 1, w.runStart, w.tagEnd});
    const int p = cur.Prev(t);
    const WCHAR tc = cur.CharAt(t), pc = cur.CharAt(p);
    const bool words = IsWordChar(tc) && IsWordChar(pc);
    if (IsNoLineStart(tc) || IsNoLineEnd(pc) || words)
    {
        // Pull: what must stay with t fits when the line is squeezed.
        const int room = limit - penBefore + w.slack;
        int groupEnd = -1, groupWidth = 0;
        if (words)
            groupEnd = EndOfWordIfItFits(cur, t, room, groupWidth);
        else
        {
            const int after = cur.Next(t);
            const bool wordGoesOn = IsWordChar(tc) && IsWordChar(cur.CharAt(after));
            if (!wordGoesOn && !IsNoLineStart(cur.CharAt(after)) && !IsNoLineEnd(tc))
            {
                groupEnd = after;
                groupWidth = Advance(tc, tc >= 0x100);
            }
        }
        if (groupEnd >= 0 && room >= groupWidth)
        {
            FlushRun(w, cur.Prev(groupEnd), limit - penBefore - groupWidth);
            return groupEnd;
        }

        // Back off: characters move to the next line, which stretches this one.
        auto fullAdvance = [&](int i) {
            const WCHAR ch = cur.CharAt(i);
            return ch >= 0x100 ? cell + ws : Advance(ch, false) + ws / 2;
        };
        int moved = 0, candidate;
        if (words)
        {
            int b = t;
            while (cur.Prev(b) >= w.lineStart && IsWordChar(cur.CharAt(cur.Prev(b))))
            {
                b = cur.Prev(b);
                moved += Advance(cur.CharAt(b), false) + ws / 2;
            }
            candidate = b > w.lineStart ? cur.Prev(b) : w.lineStart;
        }
        else
        {
            candidate = p;
            moved = fullAdvance(p);
            while (candidate > floor &&
                   (IsNoLineStart(cur.CharAt(candidate)) || IsNoLineEnd(cur.CharAt(cur.Prev(candidate)))))
            {
                candidate = cur.Prev(candidate);
                moved += fullAdvance(candidate);
            }
        }
        if (candidate >= floor)
        {
            FlushRun(w, candidate - 1, moved + limit - penBefore);
            return candidate;
        }
    }
    // Plain break before t.
    FlushRun(w, p, limit - penBefore);
    return t;
}

// The end of the word that goes on from t, when the word's rest is at most
// room wide (width is then its width); -1 otherwise. Measuring stops as soon as the rest is known not
// to fit, so a word longer than the line costs one line's look-ahead at each
// of its breaks, not the measure of all that follows.
int CPageLayout::EndOfWordIfItFits(const CTextCursor& cur, int t, int room, int& width) const
{
    const int ws = m_State.wordStep;
    int i = t;
    width = 0;
    for (; IsWordChar(cur.CharAt(i)); i = cur.Next(i))
    {
        width += Advance(cur.CharAt(i), false) + ws / 2;
        if (width > room)
            return -1;
    }
    return i;
}
