#include "PageLayout.h"

#include <algorithm>
#include <cwchar>
#include <memory>

SIZE PageSizeOf(const BookInfoRecord& record)
{
    SIZE size = {record.PageSize[0], record.PageSize[1]};
    if (size.cx < 1)
        size.cx = 1020;
    if (size.cy < 1)
        size.cy = 764;
    // The view's window and back buffer take this size: a book cannot ask
    // for more than a large screen shows (a 60000 x 60000 page would be a
    // 14 GB buffer).
    size.cx = std::min<LONG>(size.cx, kMaxPageSide);
    size.cy = std::min<LONG>(size.cy, kMaxPageSide);
    return size;
}

void SpreadRects(const LayoutState& s, SIZE page, RECT& left, RECT& right)
{
    left = {s.leftMargin, s.topMargin, page.cx / 2 - s.rightMargin, page.cy - s.bottomMargin};
    right = {page.cx / 2 + s.rightMargin, s.topMargin, page.cx - s.leftMargin, page.cy - s.bottomMargin};
}

void ToChineseDigits(int number, WCHAR* buffer, int size)
{
    static const WCHAR kDigits[] = {0x25CB, 0x4E00, 0x4E8C, 0x4E09, 0x56DB, 0x4E94, 0x516D, 0x4E03, 0x516B, 0x4E5D};
    if (!buffer || size < 1)
        return;
    WCHAR digits[16];
    const int count = swprintf(digits, 16, L"%d", number);
    if (count < 0 || size < count + 1)
    {
        buffer[0] = 0;
        return;
    }
    for (int i = 0; i < count; ++i)
        buffer[i] = digits[i] >= L'0' && digits[i] <= L'9' ? kDigits[digits[i] - L'0'] : digits[i];
    buffer[count] = 0;
}

void TileAxis(int area, int picture, int& origin, int& count)
{
    if (picture <= 0 || picture >= area)
    {
        origin = 0;
        count = 1;
        return;
    }
    const int side = (area - picture) / 2;
    count = side / picture * 2 + 3;
    origin = side % picture - picture;
}

std::wstring DecodePageBytes(const std::vector<BYTE>& bytes, int charSet)
{
    INT32 cs = charSet; // a mark in the bytes must not change the book's
    CString text;
    if (!DecodePageText(bytes.data(), bytes.size(), cs, text))
        return std::wstring();
    return std::wstring(text.GetString(), text.GetLength());
}

// ------------------------------------------------------------ pagination

void CPageLayout::Paginate()
{
    if (m_Text.empty())
        return;
    m_pSink = &m_MeasureSink;
    // Collections are rebuilt by each pagination, so a second one (after a
    // search) does not pile up titles and background records.
    m_Titles.clear();
    m_Parts.clear();
    m_Labels.clear();
    memset(m_Backgrounds, 0, sizeof(m_Backgrounds));
    m_nBackgroundCount = 0;

    ResetLayoutState();
    m_State.vertical = m_nFormat;
    const int length = static_cast<int>(m_Text.size());
    int offset = std::min(kTypeWordChars, length);
    m_State.textOffset = offset;
    m_Backgrounds[0].color = kDefaultPageColor;

    std::vector<PageRecord> records;
    records.reserve(std::min<size_t>(kMaxPageRecords, 64 + m_Text.size() / 512));
    records.push_back(m_State);
    m_nPaginatingSpread = 0;
    const SIZE page = PageSizeOf(m_Book.m_Info);
    RECT rect, unused;
    SpreadRects(m_State, page, rect, unused);

    auto closeRecord = [this](PageRecord& rec) {
        rec.titleIndex = m_State.titleIndex;
        rec.partIndex = m_State.partIndex;
        rec.backgroundIndex = m_State.backgroundIndex;
        rec.pageOffset = m_State.pageOffset;
    };
    const WCHAR* text = m_Text.c_str();
    for (int pages = 1;; ++pages)
    {
        const int n = LayOutText(text, offset, rect, FALSE, FALSE);
        if (pages / 2 >= kMaxSpreads)
        {
            m_Problems.push_back(L"Too many pages...");
            closeRecord(records.back());
            break;
        }
        if (n == 0 && m_State.noteContinuation == 0)
        {
            closeRecord(records.back());
            break;
        }
        offset += n;
        if (pages % 2 == 0)
        {
            m_State.textOffset = offset;
            closeRecord(records.back());
            records.push_back(m_State);
            m_nPaginatingSpread = static_cast<int>(records.size()) - 1;
            SpreadRects(m_State, page, rect, unused);
        }
    }
    records.shrink_to_fit();
    m_Records.swap(records);
    m_Book.m_Info.Page = GetSpreadCount() + (HasCover() ? 1 : 0);
    m_nLastDrawn = kNoSpread;
    FlushProblems();
}

int CPageLayout::FindSpreadOfOffset(int offset) const
{
    if (m_Records.empty() || offset >= static_cast<int>(m_Text.size()))
        return 0;
    int i = 0;
    while (i < GetSpreadCount() && m_Records[i].textOffset <= offset)
        ++i;
    return HasCover() ? i : std::max(i - 1, 0);
}

void CPageLayout::GoToPage(int n)
{
    const bool cover = HasCover();
    const int s = cover ? n - 1 : n;
    if (GetSpreadCount() == 0 && !cover)
    {
        DrawBlankPage();
        return;
    }
    if (s < -1 || (s == -1 && !cover) || s >= GetSpreadCount())
        return;
    Hooks().OnShowPage(s);
    if (s == -1)
    {
        Hooks().DeleteExtractedFiles();
        Hooks().DestroySpreadObjects();
        m_nCurrentSpread = -1;
        if (m_pDrawSink)
        {
            m_pSink = m_pDrawSink;
            DrawCover();
            m_pSink = &m_MeasureSink;
        }
        m_nLastDrawn = kNoSpread;
    }
    else
    {
        m_nCurrentSpread = s;
        if (!Hooks().DrawSpread(TRUE))
            DrawPage(TRUE);
    }
    m_nCurrentPage = n;
    Hooks().OnPageChanged(n);
}

// A book with nothing to show (no pages and no cover: an empty text, or a
// picture book whose pages a runaway tag undid) shows its page blank in the
// page colour, not what the back buffer held before.
void CPageLayout::DrawBlankPage()
{
    if (!m_pDrawSink)
        return;
    const SIZE page = PageSizeOf(m_Book.m_Info);
    m_pSink = m_pDrawSink;
    Sink().FillRect(RECT{0, 0, page.cx, page.cy}, kDefaultPageColor);
    m_pSink = &m_MeasureSink;
    m_nLastDrawn = kNoSpread;
    Hooks().OnBlankPage();
}

bool CPageLayout::BeginDraw(BOOL first)
{
    const int s = m_nCurrentSpread;
    if (s < 0 || s >= GetSpreadCount() || m_Text.empty() || !m_pDrawSink)
        return false;
    if (first && s == m_nLastDrawn)
        return false;
    m_nLastDrawn = s;
    Hooks().DeleteExtractedFiles();
    if (first)
        Hooks().DestroySpreadObjects();
    m_pSink = m_pDrawSink;

    DrawBackground();
    ResetLayoutState();
    DrawPattern(true);
    Hooks().DrawRemarks(0);
    return true;
}

void CPageLayout::EndDraw(BOOL first)
{
    ResetLayoutState();
    DrawPattern(false);
    Hooks().DrawRemarks(1);
    m_pSink = &m_MeasureSink;
    if (first)
        Hooks().CreatePageObjects();
    FlushProblems();
}

void CPageLayout::DrawPage(BOOL first)
{
    if (!BeginDraw(first))
        return;
    const PageRecord& rec = m_Records[m_nCurrentSpread];
    m_State = rec;
    ApplyFont();
    const SIZE page = PageSizeOf(m_Book.m_Info);
    RECT left, right;
    SpreadRects(m_State, page, left, right);
    const RECT& firstRect = m_State.vertical ? right : left;
    const RECT& secondRect = m_State.vertical ? left : right;
    const WCHAR* text = m_Text.c_str();
    const int n = LayOutText(text, rec.textOffset, firstRect, TRUE, first);
    if (n > 0 || m_State.noteContinuation)
        LayOutText(text, rec.textOffset + n, secondRect, TRUE, first);

    if (m_pFold)
    {
        for (int i = 0; i <= page.cy / 32; ++i)
            Sink().DrawPictureBlend(*m_pFold, page.cx / 2 - 18, 32 * i, 176, -1, -1);
    }
    EndDraw(first);
}

// ------------------------------------------------------------ picture-book pages

void CPageLayout::DrawFullPage(BOOL first)
{
    if (!BeginDraw(first))
        return;
    // Every page starts from the default state: nothing a page set carries
    // over, and the text runs to the page's ENDPAGE even past the bottom.
    ResetLayoutState();
    const SIZE page = PageSizeOf(m_Book.m_Info);
    const RECT whole = {0, 0, page.cx, page.cy};
    const bool pageFull = m_bPageFullTest;
    m_bPageFullTest = false;
    LayOutText(m_Text.c_str(), m_Records[m_nCurrentSpread].textOffset, whole, TRUE, first);
    m_bPageFullTest = pageFull;
    EndDraw(first);
}

void CPageLayout::DrawFullPageOf(const std::function<std::wstring()>& spreadText, BOOL first)
{
    if (!BeginDraw(first))
        return;
    ResetLayoutState();
    const SIZE page = PageSizeOf(m_Book.m_Info);
    const RECT whole = {0, 0, page.cx, page.cy};
    const std::wstring text = spreadText();
    const bool pageFull = m_bPageFullTest;
    m_bPageFullTest = false;
    LayOutText(text.c_str(), 0, whole, TRUE, first);
    m_bPageFullTest = pageFull;
    EndDraw(first);
}

std::wstring CPageLayout::SpreadText(int spread) const
{
    if (spread < 0 || spread >= GetSpreadCount())
        return std::wstring();
    const size_t start = std::min(static_cast<size_t>(m_Records[spread].textOffset), m_Text.size());
    const size_t end = spread + 1 < GetSpreadCount()
                           ? std::min(static_cast<size_t>(m_Records[spread + 1].textOffset), m_Text.size())
                           : m_Text.size();
    return end > start ? m_Text.substr(start, end - start) : std::wstring();
}

// Pages end only at ENDPAGE tags, so nothing is laid out: the scan looks at
// tags alone. Tags that only matter when a page is drawn (fonts, geometry,
// objects) are passed over; titles, backgrounds and labels are collected
// for the page they are met on.
void CPageLayout::PaginateAtPageEnds()
{
    if (m_Text.empty())
        return;
    m_Titles.clear();
    m_Parts.clear();
    m_Labels.clear();
    memset(m_Backgrounds, 0, sizeof(m_Backgrounds));
    m_nBackgroundCount = 0;
    m_Backgrounds[0].color = kDefaultPageColor;

    ResetLayoutState();
    m_State.vertical = m_nFormat;
    const int length = static_cast<int>(m_Text.size());
    m_State.textOffset = std::min(kTypeWordChars, length);

    std::vector<PageRecord> records;
    records.reserve(64);
    records.push_back(m_State);
    m_nPaginatingSpread = 0;
    std::unique_ptr<TagRecord> tag(new TagRecord);
    std::wstring tagText;
    const WCHAR* text = m_Text.c_str();
    for (int i = m_State.textOffset; i < length; ++i)
    {
        if (text[i] != L'<')
            continue;
        // The tag runs to the next '>' outside double quotes.
        int end = i + 1;
        bool quoted = false;
        for (; end < length && (quoted || text[end] != L'>') && end - i - 1 < kPageEndTagLimit; ++end)
            if (text[end] == L'"')
                quoted = !quoted;
        if (end - i - 1 >= kPageEndTagLimit && !(end < length && !quoted && text[end] == L'>'))
        {
            // A runaway tag: the book shows no pages rather than pages cut
            // at places the author did not mean.
            m_Problems.push_back(L"Error Control sign: \n" + std::wstring(text + i + 1, kPageEndTagLimit) + L" ...");
            m_Records.clear();
            m_Book.m_Info.Page = HasCover() ? 1 : 0;
            m_nLastDrawn = kNoSpread;
            FlushProblems();
            return;
        }
        if (end >= length)
            break; // a tag the text does not close ends the text
        tagText.assign(text + i + 1, static_cast<size_t>(end - i - 1));
        ParseTag(tagText.c_str(), *tag);
        int id = TAG_NONE;
        LookupMarkupTag(tag->name, id);
        i = end;
        if (id == TAG_ENDPAGE)
        {
            if (static_cast<int>(records.size()) - 1 >= kMaxPageEnds)
            {
                m_Problems.push_back(L"Too many pages...");
                break;
            }
            PageRecord& done = records.back();
            done.titleIndex = m_State.titleIndex;
            done.backgroundIndex = m_State.backgroundIndex;
            m_State.textOffset = end + 1;
            records.push_back(m_State);
            m_nPaginatingSpread = static_cast<int>(records.size()) - 1;
        }
        else if (id == TAG_BACKGROUND)
            DoBackgroundTag(*tag);
        else if (id == TAG_TITLE)
            DoTitleTag(*tag);
        else if (id == TAG_LABEL)
            DoLabelTag(*tag);
        else
            Hooks().PreScanTag(*tag);
    }
    PageRecord& last = records.back();
    last.titleIndex = m_State.titleIndex;
    last.backgroundIndex = m_State.backgroundIndex;
    records.shrink_to_fit();
    m_Records.swap(records);
    m_Book.m_Info.Page = GetSpreadCount() + (HasCover() ? 1 : 0);
    m_nLastDrawn = kNoSpread;
    FlushProblems();
}

// ------------------------------------------------------------ background, patterns, cover

namespace {

void DrawTiled(CLayoutSink& sink, const CPagePicture& picture, SIZE area)
{
    const SIZE size = picture.GetSize();
    int ox, nx, oy, ny;
    TileAxis(area.cx, size.cx, ox, nx);
    TileAxis(area.cy, size.cy, oy, ny);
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
    const int index = std::min(std::max(m_Records[m_nCurrentSpread].backgroundIndex, 0), kBackgroundRecords - 1);
    BackgroundRecord& rec = m_Backgrounds[index];
    if (rec.image[0])
    {
        std::shared_ptr<const CPagePicture> picture = m_pResources ? m_pResources->LoadPicture(rec.image) : nullptr;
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

std::wstring CPageLayout::ExpandPattern(const std::wstring& pattern, int spread) const
{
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

std::shared_ptr<const std::wstring> CPageResources::ReadPattern(LPCWSTR name, int charSet)
{
    std::vector<BYTE> bytes;
    if (!ReadFile(name, bytes))
        return nullptr;
    return std::make_shared<const std::wstring>(DecodePageBytes(bytes, charSet));
}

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
    m_State.topMargin = m_State.bottomMargin = m_State.leftMargin = m_State.rightMargin = 0;
    const SIZE page = PageSizeOf(m_Book.m_Info);
    WCHAR head[64];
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

    WCHAR name[33] = {};
    wcsncpy(name, m_Book.m_Info.Cover, 32);
    std::shared_ptr<const CPagePicture> cover = m_pResources ? m_pResources->LoadPicture(name) : nullptr;
    if (!cover)
        return;
    const SIZE size = cover->GetSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    int w = size.cx, h = size.cy;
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
