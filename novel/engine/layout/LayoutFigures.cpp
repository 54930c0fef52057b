// The tag handlers that place something of their own on the page: text
// drawn into a rectangle, shapes, fractions, and notes set as two half-size
// lines.

#include "PageLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "LayoutTagFields.h"

// Draws one horizontal line of text into a rectangle. The names below are replaced by values of
// the book or page, text that is too wide is cut and given dots, and MODE sets the alignment.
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

    // A negative spread counts as 0 for the page number, and outside the known spreads the current
    // state supplies the title, part and page offset.
    const int spread = std::max(m_nCurrentSpread, 0);
    const PageRecord& rec =
        m_nCurrentSpread >= 0 && m_nCurrentSpread < GetSpreadCount() ? m_Records[m_nCurrentSpread] : m_State;
    // An index outside the list gives an empty string, and an entry is cut to 256 characters.
    auto listItem = [](const std::vector<std::wstring>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index].substr(0, 256) : std::wstring();
    };
    // The length is limited to 64 characters, so a name that fills them needs no terminator. For
    // the page names, spread 3 with offset 0 gives PAGE 4, LPAGE 7 and RPAGE 8.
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
    // A name that stands for nothing becomes two spaces, unlike a missing TEXT, which ended the
    // method above.
    if (textValue.empty())
        textValue = L"  ";

    const int boxWidth = box.right - box.left;
    const int dot = HalfWidth(L'.');
    // Full cell from 0x100 up, the half-width table from 0x20, and no width for control
    // characters.
    auto charWidth = [this](WCHAR c) { return c >= 0x100 ? m_nCellWidth : c >= 0x20 ? HalfWidth(c) : 0; };
    int total = 0;
    for (WCHAR c : textValue)
        total += charWidth(c);
    int width = total;
    if (total > boxWidth)
    {
        // Looks for the first character that no longer leaves room for three dots. With a cell of
        // 16, a dot of 8 and a box of 100 the limit is 76: the fifth full character ends at 80, so
        // k = 4, three characters are kept and the text is 48 + 24 = 72 wide.
        int end = 0, k = 0;
        for (; k < static_cast<int>(textValue.size()); ++k)
        {
            end += charWidth(textValue[k]);
            if (end > boxWidth - 3 * dot)
                break;
        }
        // Not even the first character fits beside the dots, so nothing is drawn.
        if (k == 0)
            return;
        textValue = textValue.substr(0, k - 1) + L"...";
        width = 0;
        for (WCHAR c : textValue)
            width += charWidth(c);
    }
    // Mode 1 aligns right and 2 centres; other values align left.
    const int x = mode == 1 ? box.right - width : mode == 2 ? box.left + (box.right - width - box.left) / 2 : box.left;
    const INT32 vertical = m_State.vertical;
    // DrawRun follows the state's direction, so it is switched to horizontal for this one run and
    // put back for the page text.
    m_State.vertical = 0;
    DrawRun(x, box.top, textValue.c_str(), 0, static_cast<int>(textValue.size()) - 1, 0);
    m_State.vertical = vertical;
}

// Collects the attributes into one item and passes it to the sink. X and Y values and RECT count
// from the page rectangle, the CX and CY values from the current text position, where a shape also
// starts when no start is given.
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
            // Upper case here makes the comparison with the shape names below independent of case.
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
    // Without a readable fill colour the shape is filled in its line colour.
    if (!hasFill)
        item.fillColor = item.lineColor;
    // Negative ends become 0 first, because 0 then stands for "not given" and takes the start's
    // value. A LINE from (120, 80) with an end x of 200 and no end y is therefore horizontal.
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
    // An unknown name draws nothing.
    if (item.shape != GS_NONE)
        Sink().DrawGraphics(item);
}

// Sets two texts on either side of a line and moves the position past them. The move does not
// depend on draw, so measuring and drawing arrive at the same place.
void CPageLayout::DoFractionTag(const TagRecord& record, int& x, int& y, BOOL draw)
{
    std::wstring upper, lower;
    ForAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"TEXT"))
        {
            const std::wstring value = a.value;
            // The first slash divides: "1/2/3" gives "1" and "2/3". Text without a slash goes
            // below the line.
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
    // Room along the line of text: the longer part plus half a cell. Parts of 16 and 24 with a
    // cell of 16 give 32, so they start 8 and 4 in.
    const int w = (vertical ? std::max(up.cy, down.cy) : std::max(up.cx, down.cx)) + m_nCellWidth / 2;
    if (draw)
    {
        const int h = m_nCharHeight;
        const COLORREF color = m_State.font.color;
        // DrawRun takes the last index inclusively; an empty part gives -1 and so an empty run.
        const int nu = static_cast<int>(upper.size()) - 1, nl = static_cast<int>(lower.size()) - 1;
        if (!vertical)
        {
            // With a height of 16 the upper part starts at y - 9, the lower at y + 9 and the line
            // lies at y + 8.
            DrawRun(x + (w - up.cx) / 2, y - h / 2 - 1, upper.c_str(), 0, nu, 0);
            DrawRun(x + (w - down.cx) / 2, y + h / 2 + 1, lower.c_str(), 0, nl, 0);
            Sink().DrawThinLine(x, y + h / 2, x + w, y + h / 2, color);
        }
        else
        {
            // In vertical writing the upper part goes to the right of the line and the lower to
            // the left.
            DrawRun(x + h / 2 + 1, y + (w - up.cy) / 2, upper.c_str(), 0, nu, 0);
            DrawRun(x - h / 2 - 1, y + (w - down.cy) / 2, lower.c_str(), 0, nl, 0);
            Sink().DrawThinLine(x + h / 2, y, x + h / 2, y + w, color);
        }
    }
    (vertical ? y : x) += w;
}

// Sets a note as two half-size lines side by side, column after column towards the left. pos holds
// the start of each counted character and one closing entry. Returns true when the columns run
// out; noteContinuation then tells the next call where to go on.
bool CPageLayout::PlaceNote(const WCHAR* text, const std::vector<int>& pos, int& x, int& y, const RECT& rect,
                            bool forceColumn)
{
    LayoutState& s = m_State;
    const int size = s.font.size, height = s.font.height, ws = s.wordStep;
    // A cell holds two half-size characters of each line; never below 1.
    const int cell = std::max(1, ws + height);
    const int n = static_cast<int>(pos.size()) - 1; // removed marks not counted

    // Size, height and step are halved together and the font applied. The loop is left by break,
    // never by return, so the restoring lines at the end are reached on both ways out.
    s.font.size = size / 2;
    s.font.height = height / 2;
    s.wordStep = ws / 2;
    ApplyFont();

    // When the sink does not draw, positions and continuation are still worked out in the same
    // way.
    const bool draw = Sink().Draws();
    int g = std::min(s.noteContinuation, n);
    bool full = false;
    for (;;)
    {
        // Cells left in this column. At 0 nothing is placed and the loop moves on to the next one.
        int l = (rect.bottom - s.rightIndent - y) / cell;
        if (l < 1 && (forceColumn || y <= rect.top + s.leftIndent))
            l = 1; // a fresh column always takes a cell
        l = std::max(l, 0);
        forceColumn = false;
        // Four characters a cell, rounded up: 10 characters need 13 / 4 = 3 cells.
        const int needed = (n - g + 3) / 4;
        int split, end;
        if (l < needed)
        {
            // The column is filled completely. With 10 characters and 2 cells, 0 to 3 go right and
            // 4 to 7 left, and 2 remain for the next column.
            split = g + 2 * l;
            end = g + 4 * l;
        }
        else
        {
            // The rest fits: 10 characters in 3 cells divide into 6 and 4, the right line being
            // filled first.
            split = std::min(g + 2 * needed, n);
            end = n;
        }
        if (draw && l > 0)
        {
            // The first half stands on the right, half a character size from x. Both runs are
            // ranges of the original text, so marks left out of pos lie inside them.
            const int x1 = x + size / 2;
            DrawRun(x1, y, text, pos[g], pos[split] - 1, 0);
            DrawRun(x, y, text, pos[split], pos[end] - 1, 0);
        }
        if (l >= needed)
        {
            // The text that follows continues below the note, and the next note starts from its
            // first character.
            y += needed * cell;
            s.noteContinuation = 0;
            break;
        }
        x -= s.lineStep;
        if (x < rect.left)
        {
            // No column is left in the rectangle, so the first character not yet placed is stored
            // for the next call.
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
