// The tag handlers that set the layout's state: fonts, the pen's position,
// the page's geometry and alignment, titles, labels and backgrounds; and the
// lookup that gives each tag its handler.

#include "PageLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "LayoutTagFields.h"

int CPageLayout::LookupTag(const WCHAR* tagText, TagRecord& record, int& id)
{
    // Cleared first so that ClassifyTag gets 0 while the layout is off. The view has the last word
    // on both class and id.
    id = 0;
    // Read even while switched off: a view's own tags (a test paper's
    // conditions) are still met there, and the view takes this reading.
    ParseTag(tagText, record);
    const int cls = m_bLayoutEnabled ? LookupMarkupTag(record.name, id) : TAGCLASS_UNKNOWN;
    return Hooks().ClassifyTag(record, cls, id);
}

// Tags that change the font, the pen or the page geometry run whether drawing or not, so that both
// passes place text alike. Those that append to the title, label and background tables run only
// when not drawing, or each redraw would add entries again. Those that only put something on the
// page run only when drawing.
int CPageLayout::DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y, const RECT& rect,
                       BOOL draw, BOOL /*first*/)
{
    // While switched off, each tag counts as handled and has no effect.
    if (!m_bLayoutEnabled)
        return 0;
    switch (id)
    {
    case TAG_FONT:
        DoFontTag(record);
        return 0;
    case TAG_FONT_END:
        // Only one earlier font is kept, so font tags do not nest. After font A and then font B,
        // the first end tag returns to A, and a second one stays at A.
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
    // Saved before any attribute is applied, for the end tag to return to. Attributes the tag
    // leaves out carry over from the current font.
    m_State.previousFont = m_State.font;
    FontSettings& f = m_State.font;
    auto setStyle = [&f](int bit, int value) {
        if (value)
            f.style |= bit;
        else
            f.style &= ~bit;
    };
    ForAttributes(record, [&](const TagAttribute& a) {
        // SIZE sets the height as well, so a different HEIGHT must be applied after it. SIZE 20
        // then HEIGHT 30 gives a height of 30; in the other order it is 20.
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
    // Must come before ApplyFont, so that the font selected is the clamped one.
    ClampFontToPage(f);
    ApplyFont();
}

void CPageLayout::DoPositionTag(const TagRecord& record, int& x, int& y, const RECT& rect)
{
    int mode = 0;
    bool hasX = false, hasY = false;
    int dx = 0, dy = 0;
    // Values are collected first and applied after the loop, because MODE may come after X or Y in
    // the tag.
    ForAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"MODE"))
            mode = a.integer;
        else if (Is(a.name, L"X"))
            hasX = true, dx = a.integer;
        else if (Is(a.name, L"Y"))
            hasY = true, dy = a.integer;
    });
    // Mode 0 counts from the corner of rect, mode 1 from the pen. With rect.left at 50 and the pen
    // at 200, an X of 10 leads to 60 or to 210. An axis not given stays where it is, and any other
    // mode moves nothing.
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

// Changes only the state and not the pen, so a new margin or indent works from the next place that
// reads it. Any FORMAT other than 0 means vertical writing.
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

// Moves the pen so that the text after the tag ends up centred or at the far end of the line. Only
// x changes, or only y in vertical writing; other modes leave the pen alone.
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
    // Measuring stops at the next tag, so text behind a further tag does not count towards the
    // width. The size limit bounds the work on very long lines.
    for (int i = index; line.size() < 1022;)
    {
        const TextChar c = cur.At(i);
        if (c.kind == BODY_END || c.kind == BODY_LINE_END || c.kind == BODY_TAG || c.ch == L'\n')
            break;
        // An escaped bracket is measured as the single character shown, while i still steps over
        // all its units in the source.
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
        // With rect from 0 to 800, both indents 20 and text 200 wide, the room is 760: centred
        // text starts at 300, right-aligned text at 580.
        const int room = rect.right - s.rightIndent - rect.left - s.leftIndent;
        x = centred ? rect.left + s.leftIndent + (room - size.cx) / 2 : rect.right - s.rightIndent - size.cx;
    }
    else
    {
        // In vertical writing the left indent applies at the top and the right indent at the
        // bottom.
        const int room = rect.bottom - s.rightIndent - rect.top - s.leftIndent;
        y = centred ? rect.top + s.leftIndent + (room - size.cy) / 2 : rect.top + s.leftIndent + room - size.cy;
    }
}

// Titles and parts are appended even when repeated, and the state holds the index of the latest.
// ExpandPattern looks them up through the indexes in a page record, so entries must not be removed
// or reordered while records refer to them.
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
        // Empty names are ignored, and so is any label once the table is full.
        if (!Is(a.name, L"NAME") || !a.value[0] || m_Labels.size() >= kMaxLabels)
            return;
        LabelEntry label;
        // The name is cut before the lookup, so two long names that differ only past the limit
        // count as one label. The first spread to use a name keeps it.
        CopyCut(label.name, kLabelNameChars + 1, a.value);
        label.spread = m_nPaginatingSpread;
        if (FindLabel(label.name) < 0)
            m_Labels.push_back(label);
    });
}

void CPageLayout::DoBackgroundTag(const TagRecord& record)
{
    // m_nBackgroundCount is the index of the latest record, not a count. The record is copied by
    // value as the base of the new one, so attributes the tag omits are inherited.
    const BackgroundRecord previous = m_Backgrounds[m_nBackgroundCount];
    // Once the last slot is reached the index stays there and the record is changed in place, so
    // spreads already pointing to it take on the newest background too.
    m_nBackgroundCount = std::min(m_nBackgroundCount + 1, kBackgroundRecords - 1);
    BackgroundRecord& rec = m_Backgrounds[m_nBackgroundCount];
    rec = previous;
    // An empty IMAGE clears the inherited picture, and DrawBackground then fills with the colour.
    // PAGEOFFSET goes into the running state, not into the background record.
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
