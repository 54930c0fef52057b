// The layout walk, its tag handlers and the drawing of runs.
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

#include "AfxCore.h"
#include "LayoutChars.h"

namespace {

const FontSettings kDefaultFont = {L"Arial", 16, 16, 0, RGB(0, 0, 0), 0, RGB(255, 255, 255)};

bool Is(const WCHAR* name, const WCHAR* full, const WCHAR* brief = nullptr)
{
    return wcscmp(name, full) == 0 || (brief && wcscmp(name, brief) == 0);
}

template <typename Fn>
void ForAttributes(const TagRecord& record, Fn fn)
{
    ForHandledAttributes(record, fn);
}

void CopyCut(WCHAR* field, int units, const WCHAR* text)
{
    wcsncpy(field, text, units - 1);
    field[units - 1] = 0;
}

} // namespace

// ------------------------------------------------------------ construction

CPageLayout::CPageLayout(CTextMetrics& metrics) : m_pSink(&m_MeasureSink), m_Metrics(metrics), m_pTag(new TagRecord)
{
    memset(m_Backgrounds, 0, sizeof(m_Backgrounds));
    m_Backgrounds[0].color = kDefaultPageColor;
    ResetLayoutState();
}

CPageLayout::~CPageLayout() {}

bool CPageLayout::FontKey::operator<(const FontKey& o) const
{
    if (face != o.face)
        return face < o.face;
    if (height != o.height)
        return height < o.height;
    if (width != o.width)
        return width < o.width;
    if (weight != o.weight)
        return weight < o.weight;
    return italic < o.italic;
}

void CPageLayout::SetText(const std::wstring& text)
{
    SetText(std::wstring(text));
}

void CPageLayout::SetText(std::wstring&& text)
{
    m_Text = std::move(text);
    m_Note = NoteIndex();
    m_Records.clear();
    m_nCurrentSpread = -1;
    m_nCurrentPage = 0;
    m_nLastDrawn = kNoSpread;
}

void CPageLayout::SetHeadOptions(int format, int punctuation, LPCWSTR coverBk)
{
    m_nFormat = format;
    m_nPunctuation = punctuation;
    m_Note = NoteIndex(); // the marks of the text may mean other things now
    m_CoverBk = coverBk ? coverBk : L"";
}

void CPageLayout::SetFacePairs(const std::vector<std::pair<std::wstring, std::wstring>>& pairs)
{
    m_FacePairs = pairs;
}

void CPageLayout::CloseDocument()
{
    m_Text.clear();
    m_Note = NoteIndex();
    m_Records.clear();
    m_nCurrentPage = 0;
    m_nCurrentSpread = -1;
    m_nLastDrawn = kNoSpread;
    m_Titles.clear();
    m_Parts.clear();
    m_Labels.clear();
    memset(m_Backgrounds, 0, sizeof(m_Backgrounds));
    m_Backgrounds[0].color = kDefaultPageColor;
    m_nBackgroundCount = 0;
    m_CoverBk.clear();
}

int CPageLayout::FindLabel(LPCWSTR name) const
{
    for (const LabelEntry& label : m_Labels)
        if (_wcsicmp(label.name, name) == 0)
            return label.spread;
    return -1;
}

void CPageLayout::FlushProblems()
{
    if (m_Problems.empty())
        return;
    std::vector<std::wstring> problems;
    problems.swap(m_Problems);
    Hooks().ReportProblems(problems);
}

// ------------------------------------------------------------ fonts

void CPageLayout::ResetLayoutState()
{
    LayoutState& s = m_State;
    memset(&s, 0, sizeof(s));
    s.font = kDefaultFont;
    s.previousFont = kDefaultFont;
    s.lineStep = 24;
    s.topMargin = 53;
    s.bottomMargin = 40;
    s.leftMargin = 50;
    s.rightMargin = 40;
    ApplyFont();
}

void CPageLayout::ApplyFont()
{
    const FontSettings& f = m_State.font;
    LOGFONTW lf = {};
    lf.lfHeight = f.height != 0 ? f.height : 16; // as the font object does
    lf.lfWidth = f.size == f.height ? 0 : f.size / 2;
    lf.lfWeight = (f.style & FSB_BOLD) ? 700 : 400;
    lf.lfItalic = (f.style & FSB_ITALIC) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    CopyCut(lf.lfFaceName, LF_FACESIZE, f.face);
    for (const auto& pair : m_FacePairs)
        if (_wcsicmp(pair.first.c_str(), lf.lfFaceName) == 0)
        {
            CopyCut(lf.lfFaceName, LF_FACESIZE, pair.second.c_str());
            break;
        }

    m_pSink->SelectFont(lf, f.color, f.bkColor);

    FontKey key{lf.lfFaceName, lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfItalic};
    auto found = m_WidthCache.find(key);
    if (found == m_WidthCache.end())
    {
        std::array<int, kHalfWidthCount> widths{};
        m_Metrics.ReadWidths(lf, widths.data());
        found = m_WidthCache.emplace(key, widths).first;
    }
    std::copy(found->second.begin(), found->second.end(), m_Widths);
    m_nCellWidth = FontCellWidth(lf);
    m_nCharHeight = std::abs(lf.lfHeight);
    m_Widths[0] = m_nCellWidth / 2;
}

int CPageLayout::Advance(WCHAR c, bool full) const
{
    if (full)
        return m_State.vertical ? m_nCharHeight : m_nCellWidth;
    return c >= kHalfWidthFirst && c <= 0xFF ? HalfWidth(c) : 0;
}

SIZE CPageLayout::MeasureText(const WCHAR* text, CTextCursor::Mode mode)
{
    const bool vertical = m_State.vertical != 0;
    const int ws = m_State.wordStep;
    const CTextCursor cur(text, -1, mode);
    int sum = 0;
    bool firstChar = true;
    for (int i = 0; !cur.AtEnd(i);)
    {
        const TextChar c = cur.At(i);
        if (c.kind == BODY_TAG)
        {
            i = cur.SkipTag(i);
            continue;
        }
        i = cur.Next(i);
        if (c.kind == BODY_TAB)
            sum += (firstChar ? 7 : 8) * (ws / 2) + 8 * m_Widths[0];
        else if (c.kind == BODY_HALF_WIDTH || c.kind == BODY_LITERAL_LT)
            sum += HalfWidth(c.ch) + (firstChar ? 0 : ws / 2);
        else if (c.kind == BODY_FULL_WIDTH)
            sum += (vertical ? m_nCharHeight : m_nCellWidth) + (firstChar ? 0 : ws);
        firstChar = false;
    }
    SIZE size;
    if (!vertical)
    {
        size.cx = sum;
        size.cy = m_nCharHeight;
    }
    else
    {
        size.cx = std::max(m_nCellWidth, m_nCharHeight);
        size.cy = sum;
    }
    return size;
}

// ------------------------------------------------------------ drawing a run

void CPageLayout::DrawRun(int x, int y, const WCHAR* text, int first, int last, int extra)
{
    if (last < first)
        return;
    const bool vertical = m_State.vertical != 0;
    const FontSettings& font = m_State.font;
    const int ws = m_State.wordStep;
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
                const int give = std::min(m_nCellWidth / 2, -remaining);
                advance -= give;
                remaining += give;
            }
            remaining = std::min(0, remaining + step); // the step is withheld
        }
        else
            advance += step;

        int& pen = vertical ? y : x;
        const int from = pen;
        pen += advance;
        DrawDecoration(x, y, from, pen);
    }
}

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

// ------------------------------------------------------------ the walk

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
            return t - start;
        if (c.kind == BODY_TAG)
        {
            int result;
            if (ScanTag(w, t, result))
                return result;
            continue;
        }
        if (!m_bLayoutEnabled)
        {
            t += c.units;
            StartRun(w, t);
            continue;
        }
        if (c.kind == BODY_NOTE_OPEN)
        {
            if (ScanNote(w, t))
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

// A page takes at least one character, so a walk that has not consumed
// anything never ends the page.
bool CPageLayout::IsPageFull(const Walk& w, int t) const
{
    if (!m_bPageFullTest || t <= w.start)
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
        if (!w.cur.AtEnd(tag.close))
            m_Problems.push_back(L"Error Control sign: \n" + std::wstring(w.text + t + 1, tag.chars) + L" ...");
        else
            FlushRun(w, t - 1, 0); // an unclosed tag ends the text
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
bool CPageLayout::ScanNote(Walk& w, int& t)
{
    const NoteIndex& note = IndexNote(w, t);
    const int close = note.close;
    const int pen = m_State.vertical ? w.y : w.x;
    const int limit = LineLimit(w);
    FlushRun(w, t - 1, pen > limit ? limit - pen : 0);
    if (PlaceNote(w.text, note.chars, w.x, w.y, w.rect, t == w.start))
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

// ------------------------------------------------------------ tags

int CPageLayout::LookupTag(const WCHAR* tagText, TagRecord& record, int& id)
{
    id = 0;
    // Read even while switched off: a view's own tags (a test paper's
    // conditions) are still met there, and the view takes this reading.
    ParseTag(tagText, record);
    const int cls = m_bLayoutEnabled ? LookupMarkupTag(record.name, id) : TAGCLASS_UNKNOWN;
    return Hooks().ClassifyTag(record, cls, id);
}

int CPageLayout::DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y, const RECT& rect,
                       BOOL draw, BOOL /*first*/)
{
    if (!m_bLayoutEnabled)
        return 0;
    switch (id)
    {
    case TAG_FONT:
        DoFontTag(record);
        return 0;
    case TAG_FONT_END:
        m_State.font = m_State.previousFont;
        ApplyFont();
        return 0;
    case TAG_BACKGROUND:
        if (!draw)
            DoBackgroundTag(record);
        return 0;
    case TAG_POSITION:
        DoPositionTag(record, x, y, rect);
        return 0;
    case TAG_TITLE:
        if (!draw)
            DoTitleTag(record);
        return 0;
    case TAG_PAGE:
        DoPageTag(record);
        return 0;
    case TAG_ALIGN:
        DoAlignTag(record, text, index, x, y, rect);
        return 0;
    case TAG_GRAPHICS:
        if (draw)
            DoGraphicsTag(record, x, y, rect);
        return 0;
    case TAG_DRAWTEXT:
        if (draw)
            DoDrawTextTag(record);
        return 0;
    case TAG_FRACTION:
        DoFractionTag(record, x, y, draw);
        return 0;
    case TAG_LABEL:
        if (!draw)
            DoLabelTag(record);
        return 0;
    case TAG_SEARCH_HIT:
        if (draw)
        {
            if (m_State.vertical)
                Sink().DrawSearchMarker(x + m_nCellWidth / 2 + 4, y);
            else
                Sink().DrawSearchMarker(x, y - 12);
        }
        return 0;
    default:
        return -1; // ENDPAGE, and the object tags handled by the page view
    }
}

void CPageLayout::DoFontTag(const TagRecord& record)
{
    m_State.previousFont = m_State.font;
    FontSettings& f = m_State.font;
    auto setStyle = [&f](int bit, int value) {
        if (value)
            f.style |= bit;
        else
            f.style &= ~bit;
    };
    ForAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"SIZE", L"S"))
            f.size = f.height = a.integer;
        else if (Is(a.name, L"HEIGHT", L"H"))
            f.height = a.integer;
        else if (Is(a.name, L"NAME", L"N"))
            CopyCut(f.face, 32, a.value);
        else if (Is(a.name, L"BKMODE", L"BM"))
            f.bkMode = a.integer;
        else if (Is(a.name, L"BKCOLOR", L"BC"))
            ReadTagColor(a.value, f.bkColor);
        else if (Is(a.name, L"BOLD", L"B"))
            setStyle(FSB_BOLD, a.integer);
        else if (Is(a.name, L"ITALIC", L"I"))
            setStyle(FSB_ITALIC, a.integer);
        else if (Is(a.name, L"UNDERLINE", L"U"))
            setStyle(FSB_UNDERLINE, a.integer);
        else if (Is(a.name, L"STRIKEOUT", L"SO"))
            setStyle(FSB_STRIKEOUT, a.integer);
        else if (Is(a.name, L"COLOR", L"C"))
            ReadTagColor(a.value, f.color);
    });
    ClampFontToPage(f);
    ApplyFont();
}

// The rasterizer's time and memory grow with the square of a glyph's size,
// and a glyph larger than the page shows nothing anyway: sizes are kept
// within the page, and negative ones fall back to the default. A font that
// names one size for both keeps its shape.
void CPageLayout::ClampFontToPage(FontSettings& f) const
{
    if (f.size < 0)
        f.size = kDefaultFont.size;
    if (f.height < 0)
        f.height = kDefaultFont.height;
    const SIZE page = PageSizeOf(m_Book.m_Info);
    if (f.size == f.height)
        f.size = f.height = std::min<INT32>(f.size, std::min(page.cx, page.cy));
    else
    {
        f.size = std::min<INT32>(f.size, page.cx);
        f.height = std::min<INT32>(f.height, page.cy);
    }
}

void CPageLayout::DoPositionTag(const TagRecord& record, int& x, int& y, const RECT& rect)
{
    int mode = 0;
    bool hasX = false, hasY = false;
    int dx = 0, dy = 0;
    ForAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"MODE"))
            mode = a.integer;
        else if (Is(a.name, L"X"))
            hasX = true, dx = a.integer;
        else if (Is(a.name, L"Y"))
            hasY = true, dy = a.integer;
    });
    if (mode == 0)
    {
        if (hasX)
            x = rect.left + dx;
        if (hasY)
            y = rect.top + dy;
    }
    else if (mode == 1)
    {
        if (hasX)
            x += dx;
        if (hasY)
            y += dy;
    }
}

void CPageLayout::DoPageTag(const TagRecord& record)
{
    LayoutState& s = m_State;
    ForAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"LEFTINDENT", L"LI"))
            s.leftIndent = a.integer;
        else if (Is(a.name, L"RIGHTINDENT", L"RI"))
            s.rightIndent = a.integer;
        else if (Is(a.name, L"WORDSTEP", L"WS"))
            s.wordStep = a.integer;
        else if (Is(a.name, L"LINESTEP", L"LS"))
            s.lineStep = a.integer;
        else if (Is(a.name, L"SECTSTEP", L"SS"))
            s.sectStep = a.integer;
        else if (Is(a.name, L"UPMARGIN", L"UM"))
            s.topMargin = a.integer;
        else if (Is(a.name, L"DOWNMARGIN", L"DM"))
            s.bottomMargin = a.integer;
        else if (Is(a.name, L"LEFTMARGIN", L"LM"))
            s.leftMargin = a.integer;
        else if (Is(a.name, L"RIGHTMARGIN", L"RM"))
            s.rightMargin = a.integer;
        else if (Is(a.name, L"FORMAT", L"FM"))
            s.vertical = a.integer;
    });
}

void CPageLayout::DoAlignTag(const TagRecord& record, const WCHAR* text, int index, int& x, int& y, const RECT& rect)
{
    WCHAR mode[64] = L"";
    ForAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"MODE"))
        {
            CopyCut(mode, 64, a.value);
            CharUpperW(mode);
        }
    });
    const bool centred = Is(mode, L"CENTERED", L"C");
    const bool right = Is(mode, L"RIGHT", L"R");
    if (!centred && !right)
        return;
    // The rest of the line up to the next tag, as it is shown.
    std::wstring line;
    const CTextCursor cur(text, -1, NoteMode() ? CTextCursor::NOTES : CTextCursor::MARKUP);
    for (int i = index; line.size() < 1022;)
    {
        const TextChar c = cur.At(i);
        if (c.kind == BODY_END || c.kind == BODY_LINE_END || c.kind == BODY_TAG || c.ch == L'\n')
            break;
        if (c.kind == BODY_LITERAL_LT)
            line += L'<';
        else
            line.append(text + i, c.units);
        i += c.units;
    }
    const SIZE size = MeasureText(line.c_str());
    const LayoutState& s = m_State;
    if (!s.vertical)
    {
        const int room = rect.right - s.rightIndent - rect.left - s.leftIndent;
        x = centred ? rect.left + s.leftIndent + (room - size.cx) / 2 : rect.right - s.rightIndent - size.cx;
    }
    else
    {
        const int room = rect.bottom - s.rightIndent - rect.top - s.leftIndent;
        y = centred ? rect.top + s.leftIndent + (room - size.cy) / 2 : rect.top + s.leftIndent + room - size.cy;
    }
}

void CPageLayout::DoTitleTag(const TagRecord& record)
{
    ForAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"NAME"))
        {
            m_Titles.push_back(a.value);
            m_State.titleIndex = static_cast<int>(m_Titles.size()) - 1;
        }
        else if (Is(a.name, L"PART"))
        {
            m_Parts.push_back(a.value);
            m_State.partIndex = static_cast<int>(m_Parts.size()) - 1;
        }
    });
}

void CPageLayout::DoLabelTag(const TagRecord& record)
{
    ForAttributes(record, [&](const TagAttribute& a) {
        if (!Is(a.name, L"NAME") || !a.value[0] || m_Labels.size() >= kMaxLabels)
            return;
        LabelEntry label;
        CopyCut(label.name, kLabelNameChars + 1, a.value);
        label.spread = m_nPaginatingSpread;
        if (FindLabel(label.name) < 0)
            m_Labels.push_back(label);
    });
}

void CPageLayout::DoBackgroundTag(const TagRecord& record)
{
    const BackgroundRecord previous = m_Backgrounds[m_nBackgroundCount];
    m_nBackgroundCount = std::min(m_nBackgroundCount + 1, kBackgroundRecords - 1);
    BackgroundRecord& rec = m_Backgrounds[m_nBackgroundCount];
    rec = previous;
    ForAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"MODE"))
            rec.mode = a.integer;
        else if (Is(a.name, L"COLOR"))
            ReadTagColor(a.value, rec.color);
        else if (Is(a.name, L"IMAGE"))
            CopyCut(rec.image, kBackgroundNameUnits, a.value);
        else if (Is(a.name, L"BEFOREPATTERN", L"BP"))
            CopyCut(rec.beforePattern, kBackgroundNameUnits, a.value);
        else if (Is(a.name, L"AFTERPATTERN", L"AP"))
            CopyCut(rec.afterPattern, kBackgroundNameUnits, a.value);
        else if (Is(a.name, L"PAGEOFFSET", L"PO"))
            m_State.pageOffset = a.integer;
        else if (Is(a.name, L"MUSIC") && a.value[0])
            Hooks().OnBackgroundMusic(a.value);
    });
    m_State.backgroundIndex = m_nBackgroundCount;
}

void CPageLayout::DoDrawTextTag(const TagRecord& record)
{
    std::wstring textValue;
    RECT box = {0, 0, 0, 0};
    int mode = 0;
    ForAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"TEXT"))
            textValue = a.value;
        else if (Is(a.name, L"RECT"))
            ReadTagRect(a.value, box);
        else if (Is(a.name, L"MODE"))
            mode = a.integer;
    });
    if (textValue.empty())
        return;

    const int spread = std::max(m_nCurrentSpread, 0);
    const PageRecord& rec =
        m_nCurrentSpread >= 0 && m_nCurrentSpread < GetSpreadCount() ? m_Records[m_nCurrentSpread] : m_State;
    auto listItem = [](const std::vector<std::wstring>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index].substr(0, 256) : std::wstring();
    };
    if (textValue == L"BOOKNAME")
        textValue.assign(m_Book.m_Info.BookName, wcsnlen(m_Book.m_Info.BookName, 64));
    else if (textValue == L"TITLE")
        textValue = listItem(m_Titles, rec.titleIndex);
    else if (textValue == L"PART")
        textValue = listItem(m_Parts, rec.partIndex);
    else if (textValue == L"PAGE")
        textValue = std::to_wstring(spread + rec.pageOffset + 1);
    else if (textValue == L"LPAGE")
        textValue = std::to_wstring(2 * spread + rec.pageOffset + 1);
    else if (textValue == L"RPAGE")
        textValue = std::to_wstring(2 * spread + rec.pageOffset + 2);
    if (textValue.empty())
        textValue = L"  ";

    const int boxWidth = box.right - box.left;
    const int dot = HalfWidth(L'.');
    auto charWidth = [this](WCHAR c) { return c >= 0x100 ? m_nCellWidth : c >= 0x20 ? HalfWidth(c) : 0; };
    int total = 0;
    for (WCHAR c : textValue)
        total += charWidth(c);
    int width = total;
    if (total > boxWidth)
    {
        int end = 0, k = 0;
        for (; k < static_cast<int>(textValue.size()); ++k)
        {
            end += charWidth(textValue[k]);
            if (end > boxWidth - 3 * dot)
                break;
        }
        if (k == 0)
            return;
        textValue = textValue.substr(0, k - 1) + L"...";
        width = 0;
        for (WCHAR c : textValue)
            width += charWidth(c);
    }
    const int x = mode == 1 ? box.right - width : mode == 2 ? box.left + (box.right - width - box.left) / 2 : box.left;
    const INT32 vertical = m_State.vertical;
    m_State.vertical = 0;
    DrawRun(x, box.top, textValue.c_str(), 0, static_cast<int>(textValue.size()) - 1, 0);
    m_State.vertical = vertical;
}

void CPageLayout::DoGraphicsTag(const TagRecord& record, int x, int y, const RECT& rect)
{
    GraphicsItem item = {};
    item.from = {x, y};
    item.to = {0, 0};
    item.lineColor = RGB(0, 0, 0);
    item.width = 1;
    bool hasFill = false;
    std::wstring name;
    ForAttributes(record, [&](const TagAttribute& a) {
        RECT r;
        if (Is(a.name, L"NAME"))
        {
            name = a.value;
            for (WCHAR& c : name)
                c = static_cast<WCHAR>(towupper(c));
        }
        else if (Is(a.name, L"RECT") && ReadTagRect(a.value, r))
        {
            item.from = {rect.left + r.left, rect.top + r.top};
            item.to = {rect.left + r.right, rect.top + r.bottom};
        }
        else if (Is(a.name, L"X1"))
            item.from.x = rect.left + a.integer;
        else if (Is(a.name, L"Y1"))
            item.from.y = rect.top + a.integer;
        else if (Is(a.name, L"X2"))
            item.to.x = rect.left + a.integer;
        else if (Is(a.name, L"Y2"))
            item.to.y = rect.top + a.integer;
        else if (Is(a.name, L"CX1"))
            item.from.x = x + a.integer;
        else if (Is(a.name, L"CY1"))
            item.from.y = y + a.integer;
        else if (Is(a.name, L"CX2"))
            item.to.x = x + a.integer;
        else if (Is(a.name, L"CY2"))
            item.to.y = y + a.integer;
        else if (Is(a.name, L"COLOR"))
            ReadTagColor(a.value, item.lineColor);
        else if (Is(a.name, L"BKCOLOR"))
            hasFill = ReadTagColor(a.value, item.fillColor) || hasFill;
        else if (Is(a.name, L"WIDTH"))
            item.width = a.integer;
        else if (Is(a.name, L"FILL") || Is(a.name, L"STYLE"))
            item.fill = a.integer;
    });
    if (!hasFill)
        item.fillColor = item.lineColor;
    for (LONG* c : {&item.to.x, &item.to.y})
        if (*c < 0)
            *c = 0;
    if (item.to.x == 0)
        item.to.x = item.from.x;
    if (item.to.y == 0)
        item.to.y = item.from.y;
    item.shape = name == L"LINE"        ? GS_LINE
                 : name == L"RECT"      ? GS_RECT
                 : name == L"BAR"       ? GS_BAR
                 : name == L"ROUNDRECT" ? GS_ROUNDRECT
                 : name == L"ELLIPSE"   ? GS_ELLIPSE
                                        : GS_NONE;
    if (item.shape != GS_NONE)
        Sink().DrawGraphics(item);
}

void CPageLayout::DoFractionTag(const TagRecord& record, int& x, int& y, BOOL draw)
{
    std::wstring upper, lower;
    ForAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"TEXT"))
        {
            const std::wstring value = a.value;
            const size_t slash = value.find(L'/');
            if (slash == std::wstring::npos)
            {
                upper.clear();
                lower = value;
            }
            else
            {
                upper = value.substr(0, slash);
                lower = value.substr(slash + 1);
            }
        }
        else if (Is(a.name, L"UPTEXT"))
            upper = a.value;
        else if (Is(a.name, L"DOWNTEXT"))
            lower = a.value;
    });
    const SIZE up = MeasureText(upper.c_str());
    const SIZE down = MeasureText(lower.c_str());
    const bool vertical = m_State.vertical != 0;
    const int w = (vertical ? std::max(up.cy, down.cy) : std::max(up.cx, down.cx)) + m_nCellWidth / 2;
    if (draw)
    {
        const int h = m_nCharHeight;
        const COLORREF color = m_State.font.color;
        const int nu = static_cast<int>(upper.size()) - 1, nl = static_cast<int>(lower.size()) - 1;
        if (!vertical)
        {
            DrawRun(x + (w - up.cx) / 2, y - h / 2 - 1, upper.c_str(), 0, nu, 0);
            DrawRun(x + (w - down.cx) / 2, y + h / 2 + 1, lower.c_str(), 0, nl, 0);
            Sink().DrawThinLine(x, y + h / 2, x + w, y + h / 2, color);
        }
        else
        {
            DrawRun(x + h / 2 + 1, y + (w - up.cy) / 2, upper.c_str(), 0, nu, 0);
            DrawRun(x - h / 2 - 1, y + (w - down.cy) / 2, lower.c_str(), 0, nl, 0);
            Sink().DrawThinLine(x + h / 2, y, x + h / 2, y + w, color);
        }
    }
    (vertical ? y : x) += w;
}

bool CPageLayout::PlaceNote(const WCHAR* text, const std::vector<int>& pos, int& x, int& y, const RECT& rect,
                            bool forceColumn)
{
    LayoutState& s = m_State;
    const int size = s.font.size, height = s.font.height, ws = s.wordStep;
    // A cell holds two half-size characters of each line; never below 1.
    const int cell = std::max(1, ws + height);
    const int n = static_cast<int>(pos.size()) - 1; // removed marks not counted

    s.font.size = size / 2;
    s.font.height = height / 2;
    s.wordStep = ws / 2;
    ApplyFont();

    const bool draw = Sink().Draws();
    int g = std::min(s.noteContinuation, n);
    bool full = false;
    for (;;)
    {
        int l = (rect.bottom - s.rightIndent - y) / cell;
        if (l < 1 && (forceColumn || y <= rect.top + s.leftIndent))
            l = 1; // a fresh column always takes a cell
        l = std::max(l, 0);
        forceColumn = false;
        const int needed = (n - g + 3) / 4;
        int split, end;
        if (l < needed)
        {
            split = g + 2 * l;
            end = g + 4 * l;
        }
        else
        {
            split = std::min(g + 2 * needed, n);
            end = n;
        }
        if (draw && l > 0)
        {
            const int x1 = x + size / 2;
            DrawRun(x1, y, text, pos[g], pos[split] - 1, 0);
            DrawRun(x, y, text, pos[split], pos[end] - 1, 0);
        }
        if (l >= needed)
        {
            y += needed * cell;
            s.noteContinuation = 0;
            break;
        }
        x -= s.lineStep;
        if (x < rect.left)
        {
            s.noteContinuation = end;
            full = true;
            break;
        }
        y = rect.top + s.leftIndent;
        g = end;
    }

    s.font.size = size;
    s.font.height = height;
    s.wordStep = ws;
    ApplyFont();
    return full;
}
