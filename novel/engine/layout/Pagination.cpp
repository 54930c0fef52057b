// Cutting a page text into spreads (pages of the text's own length, or
// picture-book pages cut at ENDPAGE tags), moving between them and drawing
// one.
#include "PageLayout.h"

#include <algorithm>
#include <cwchar>
#include <memory>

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
        // A cover picture that gave none is told as a spread's is.
        FlushProblems();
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

void CPageLayout::DrawPageBackground()
{
    if (!m_pDrawSink)
        return;
    CLayoutSink* const previous = m_pSink;
    m_pSink = m_pDrawSink;
    DrawBackground();
    m_pSink = previous;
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
            m_Problems.push_back(ControlSignProblem(text + i + 1, kPageEndTagLimit));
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
