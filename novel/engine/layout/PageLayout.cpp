// The layout's document, its state and its fonts. The other subjects of the
// layout have files of their own: the walk and its line breaking
// (LayoutWalk.cpp), drawing a run of characters (LayoutRuns.cpp), the tag
// handlers (LayoutTags.cpp, LayoutFigures.cpp), cutting the text into
// spreads and drawing a spread (Pagination.cpp), and the background,
// patterns and cover around a spread's text (LayoutPatterns.cpp).

#include "PageLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "LayoutTagFields.h"

namespace {

const FontSettings kDefaultFont = {L"Arial", 16, 16, 0, RGB(0, 0, 0), 0, RGB(255, 255, 255)};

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
