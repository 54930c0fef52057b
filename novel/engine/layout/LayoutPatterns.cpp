// What a spread shows around its text: the background colour or picture,
// the page patterns before and after the text (with the page's numbers and
// titles put into them), and the cover.
#include "PageLayout.h"

#include <algorithm>
#include <cwchar>
#include <memory>

namespace {

// Covers the area from the origin and tile count that TileAxis gives for each axis. The two axes
// are worked out independently.
void DrawTiled(CLayoutSink& sink, const CPagePicture& picture, SIZE area)
{
    const SIZE size = picture.GetSize();
    int ox, nx, oy, ny;
    TileAxis(area.cx, size.cx, ox, nx);
    TileAxis(area.cy, size.cy, oy, ny);
    // A picture at least as large as the area is squeezed to it on that axis, because DrawPicture
    // stretches into dst. On an 800 wide page a 300 wide picture gives tiles of 300, a 1000 wide
    // one a tile of 800.
    const int tw = size.cx >= area.cx ? area.cx : size.cx;
    const int th = size.cy >= area.cy ? area.cy : size.cy;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
        {
            RECT dst = {ox + i * tw, oy + j * th, ox + i * tw + tw, oy + j * th + th};
            sink.DrawPicture(picture, dst);
        }
}

} // namespace

void CPageLayout::DrawBackground()
{
    const SIZE page = PageSizeOf(m_Book.m_Info);
    const RECT client = {0, 0, page.cx, page.cy};
    // Without a current spread (a box during pagination) the first one's.
    const int spread = m_nCurrentSpread >= 0 && m_nCurrentSpread < GetSpreadCount() ? m_nCurrentSpread : 0;
    // With no spreads at all record 0 is used. The clamp below keeps the index inside the table
    // whatever the page record holds.
    const int wanted = spread < GetSpreadCount() ? m_Records[spread].backgroundIndex : 0;
    const int index = std::min(std::max(wanted, 0), kBackgroundRecords - 1);
    BackgroundRecord& rec = m_Backgrounds[index];
    if (rec.image[0])
    {
        std::shared_ptr<const CPagePicture> picture = m_pResources ? m_pResources->LoadPicture(rec.image) : nullptr;
        // A missing resource object counts as a failed load too. Clearing the name sends later
        // calls straight to the plain colour at the end.
        if (!picture)
        {
            rec.image[0] = 0; // not tried again for this document
            Sink().FillRect(client, rec.color);
        }
        else if (rec.mode)
            Sink().DrawPicture(*picture, client);
        else
            DrawTiled(Sink(), *picture, page);
        return;
    }
    Sink().FillRect(client, rec.color);
}

// Replaces the %NAME% marks in one pass from left to right. Inserted text is not scanned again, so
// a title that contains %PAGE% appears as written, and a percent sign that starts no known mark is
// copied through.
std::wstring CPageLayout::ExpandPattern(const std::wstring& pattern, int spread) const
{
    // A spread out of range gives empty titles and an offset of 0, but the numbers are still
    // computed from the spread passed in.
    const PageRecord* rec = spread >= 0 && spread < GetSpreadCount() ? &m_Records[spread] : nullptr;
    const int o = rec ? rec->pageOffset : 0;
    const int p = spread;
    auto item = [](const std::vector<std::wstring>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::wstring();
    };
    auto chinese = [](int number) {
        WCHAR buffer[16];
        ToChineseDigits(number, buffer, 16);
        return std::wstring(buffer);
    };
    // The offset is added once even where the spread is doubled for two pages. Spread 3 with
    // offset 2 gives PAGE 6, UPAGE 7, LPAGE 9 and RPAGE 10. The length limit on BookName stops the
    // read at 64 units when the field has no terminator.
    const std::pair<const WCHAR*, std::wstring> table[] = {
        {L"%BOOKNAME%", std::wstring(m_Book.m_Info.BookName, wcsnlen(m_Book.m_Info.BookName, 64))},
        {L"%TITLE%", rec ? item(m_Titles, rec->titleIndex) : std::wstring()},
        {L"%PART%", rec ? item(m_Parts, rec->partIndex) : std::wstring()},
        {L"%PAGE%", std::to_wstring(p + o + 1)},
        {L"%UPAGE%", std::to_wstring(p + o + 2)},
        {L"%LPAGE%", std::to_wstring(2 * p + o + 1)},
        {L"%RPAGE%", std::to_wstring(2 * p + o + 2)},
        {L"%CN_PAGE%", chinese(p + o + 1)},
        {L"%CN_UPAGE%", chinese(p + o + 2)},
        {L"%CN_LPAGE%", chinese(2 * p + o + 1)},
        {L"%CN_RPAGE%", chinese(2 * p + o + 2)},
    };
    std::wstring out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size();)
    {
        bool replaced = false;
        if (pattern[i] == L'%')
            for (const auto& entry : table)
            {
                const size_t len = wcslen(entry.first);
                // Near the end of the pattern compare sees fewer than len units and so cannot
                // match. Each mark ends in a percent sign, so none is the start of another and the
                // table's order does not matter.
                if (pattern.compare(i, len, entry.first) == 0)
                {
                    out += entry.second;
                    i += len;
                    replaced = true;
                    break;
                }
            }
        if (!replaced)
            out += pattern[i++];
    }
    return out;
}

// Runs the pattern through LayOutText as ordinary markup. The current spread must be a valid index
// into m_Records; there is no fallback to the first one as in DrawBackground.
void CPageLayout::DrawPattern(bool before)
{
    const int s = m_nCurrentSpread;
    const int index = std::min(std::max(m_Records[s].backgroundIndex, 0), kBackgroundRecords - 1);
    const BackgroundRecord& bg = m_Backgrounds[index];
    const WCHAR* name = before ? bg.beforePattern : bg.afterPattern;
    const std::shared_ptr<const std::wstring> pattern =
        name[0] && m_pResources ? m_pResources->ReadPattern(name, m_Book.m_Info.CharSet) : nullptr;
    if (!pattern)
        return;
    const std::wstring& body = *pattern;
    // The pattern is placed against the whole page, not the text area. The margins are not put
    // back here, unlike the page-full flag below.
    m_State.topMargin = m_State.bottomMargin = m_State.leftMargin = m_State.rightMargin = 0;
    const SIZE page = PageSizeOf(m_Book.m_Info);
    WCHAR head[64];
    // Starts the pen at the middle of the page, at 400, 300 on an 800 by 600 page. A POSITION tag
    // in the pattern itself comes later and overrides it.
    swprintf(head, 64, L"<POSITION x=%d y=%d>", page.cx / 2, page.cy / 2);
    const std::wstring text = head + ExpandPattern(body, s);
    const RECT client = {0, 0, page.cx, page.cy};
    const bool pageFull = m_bPageFullTest;
    m_bPageFullTest = false;
    LayOutText(text.c_str(), 0, client, TRUE, TRUE);
    m_bPageFullTest = pageFull;
}

void CPageLayout::DrawCover()
{
    const SIZE page = PageSizeOf(m_Book.m_Info);
    const RECT client = {0, 0, page.cx, page.cy};
    COLORREF color = RGB(255, 255, 255);
    // A comma marks the value as a colour; anything else is taken as a picture name. An unreadable
    // colour, an empty value or a picture that fails to load ends in white.
    if (m_CoverBk.find(L',') != std::wstring::npos)
    {
        if (!ReadTagColor(m_CoverBk.c_str(), color))
            color = RGB(255, 255, 255);
        Sink().FillRect(client, color);
    }
    else
    {
        std::shared_ptr<const CPagePicture> back;
        if (!m_CoverBk.empty() && m_pResources)
            back = m_pResources->LoadPicture(m_CoverBk.substr(0, 31).c_str());
        if (back)
            DrawTiled(Sink(), *back, page);
        else
            Sink().FillRect(client, color);
    }

    // One unit more than is copied, and zeroed, so a cover name that fills all 32 units is still
    // terminated.
    WCHAR name[33] = {};
    wcsncpy(name, m_Book.m_Info.Cover, 32);
    std::shared_ptr<const CPagePicture> cover = m_pResources ? m_pResources->LoadPicture(name) : nullptr;
    if (!cover)
        return;
    const SIZE size = cover->GetSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    int w = size.cx, h = size.cy;
    // Only a picture larger than the page is scaled; a smaller one keeps its size. For 1600 by 600
    // on an 800 by 600 page, 960000 exceeds 480000, so the width decides and the result is 800 by
    // 300, drawn 150 from the top. The products are 64-bit so that they cannot overflow.
    if (w > page.cx || h > page.cy)
    {
        // Scaled to fit, aspect kept.
        if (static_cast<long long>(w) * page.cy > static_cast<long long>(h) * page.cx)
        {
            h = static_cast<int>(static_cast<long long>(h) * page.cx / w);
            w = page.cx;
        }
        else
        {
            w = static_cast<int>(static_cast<long long>(w) * page.cy / h);
            h = page.cy;
        }
    }
    const RECT dst = {(page.cx - w) / 2, (page.cy - h) / 2, (page.cx - w) / 2 + w, (page.cy - h) / 2 + h};
    Sink().DrawPicture(*cover, dst);
}
