#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <map>
#include <string>
#include <vector>

#include "PageLayout.h"
#include "SuperDC.h"
#include "SuperDCSink.h"

#include "Canvas.h"
#include "TempFiles.h"

namespace {

// 32-bit top-down back buffer of the default page size, black at first.
class CBackBuffer : public testkit::Canvas
{
public:
    CBackBuffer(int width, int height) : testkit::Canvas(width, height, 32, RGB(0, 0, 0)) {}
    std::vector<DWORD> Pixels() const
    {
        const DWORD* p = reinterpret_cast<const DWORD*>(Bits());
        return std::vector<DWORD>(p, p + Width() * Height());
    }
};

std::wstring ReadSample()
{
    const std::string bytes = testkit::ReadBytes(testkit::Wide("Z:" OVK_SAMPLE_PAGE));
    std::wstring text = DecodePatternBytes(std::vector<BYTE>(bytes.begin(), bytes.end()), CP_UTF8);
    std::wstring withCr;
    for (WCHAR c : text)
        withCr += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
    return withCr;
}

class CQuietLayout : public CPageLayout, private CLayoutHooks
{
public:
    explicit CQuietLayout(CTextMetrics& metrics) : CPageLayout(metrics) { SetHooks(this); }
    using CPageLayout::m_pSink;
    int reports = 0;

private:
    void ReportProblems(const std::vector<std::wstring>&) override { ++reports; }
};

TEST(GdiLayout, SpreadOfASampleHasTextInsideAndBlankMargins)
{
    const std::wstring sample = ReadSample();
    ASSERT_GT(sample.size(), 500u);

    for (int quality = 0; quality <= 3; quality += 3)
    {
        CGdiMetrics metrics;
        CQuietLayout layout(metrics);
        layout.SetText(L"NOVBOOK<FONT N=SimSun>" + sample + sample);
        layout.Paginate();
        ASSERT_GE(layout.GetSpreadCount(), 1);

        const SIZE page = PageSizeOf(layout.m_Book.m_Info);
        CBackBuffer buffer(page.cx, page.cy);
        {
            CSuperDC dc(buffer.Dc());
            dc.SetTextQuality(quality);
            CSuperDCSink sink(dc);
            layout.SetDrawSink(&sink);
            layout.GoToPage(0);
            layout.SetDrawSink(nullptr);
        }
        const COLORREF back = kDefaultPageColor;
        // Margins: left 50, top 53, bottom 40 of the page; inner margins 40.
        const RECT margins[] = {
            {0, 0, 50, page.cy},
            {0, 0, page.cx, 53 - 2},
            {0, page.cy - 40 + 4, page.cx, page.cy},
            {page.cx / 2 - 40 + 4, 0, page.cx / 2 + 40, page.cy},
            {page.cx - 50 + 4, 0, page.cx, page.cy},
        };
        for (const RECT& r : margins)
            EXPECT_EQ(0, buffer.CountOther(r, back)) << quality << ": " << r.left << "," << r.top;
        // The first lines of each page carry ink (a page may begin with an
        // empty line between paragraphs).
        EXPECT_GT(buffer.CountOther(RECT{50, 53, page.cx / 2 - 40, 53 + 16}, back), 200) << quality;
        EXPECT_GT(buffer.CountOther(RECT{page.cx / 2 + 40, 53, page.cx - 50, 53 + 3 * 24}, back), 200) << quality;
        EXPECT_EQ(0, layout.reports);
    }
}

// Page graphics drawn onto the drawing context: a solid bar in the line
// colour without FILL, and a double line 2 x width apart.
TEST(GdiLayout, GraphicsReachTheBackBuffer)
{
    CGdiMetrics metrics;
    CQuietLayout layout(metrics);
    CBackBuffer buffer(200, 100);
    {
        CSuperDC dc(buffer.Dc());
        CSuperDCSink sink(dc);
        sink.FillRect(RECT{0, 0, 200, 100}, RGB(255, 255, 255));
        CMeasureSink idle;
        layout.m_pSink = &sink;
        const std::wstring text = L"<GRAPHICS NAME=BAR RECT=\"10,10,30,30\" COLOR=\"255,0,0\">"
                                  L"<GRAPHICS NAME=LINE X1=50 Y1=20 X2=150 Y2=20 WIDTH=2 STYLE=5>";
        layout.LayOutText(text.c_str(), 0, RECT{0, 0, 200, 100}, TRUE, TRUE);
        layout.m_pSink = &idle;
    }
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(RGB(255, 0, 0), buffer.At(20, 20));
    EXPECT_EQ(RGB(255, 0, 0), buffer.At(11, 11));
    EXPECT_EQ(white, buffer.At(35, 20));
    EXPECT_NE(white, buffer.At(100, 20));
    EXPECT_NE(white, buffer.At(100, 24));
    EXPECT_EQ(white, buffer.At(100, 22));
    EXPECT_EQ(white, buffer.At(100, 17));
}

// A page asking for glyphs of 60000 pixels draws them at most page-sized:
// the glyph outlines of every text quality stay small in memory.
TEST(GdiLayout, AGiantFontDrawsWithinThePageAndLittleMemory)
{
    CGdiMetrics metrics;
    CQuietLayout layout(metrics);
    layout.SetText(L"NOVBOOK<FONT SIZE=60000 H=60000>W<FONT S=-32768>W");
    layout.Paginate();
    ASSERT_GE(layout.GetSpreadCount(), 1);
    const SIZE page = PageSizeOf(layout.m_Book.m_Info);
    CBackBuffer buffer(page.cx, page.cy);
    for (int quality = 3; quality >= 0; --quality) // plain text output last, for the ink
    {
        CSuperDC dc(buffer.Dc());
        dc.SetTextQuality(quality);
        CSuperDCSink sink(dc);
        layout.SetDrawSink(&sink);
        layout.ForgetLastDrawn();
        layout.GoToPage(0);
        layout.SetDrawSink(nullptr);
    }
    EXPECT_GT(buffer.CountOther(RECT{0, 0, page.cx, page.cy}, kDefaultPageColor), 1000);
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)));
    EXPECT_LT(counters.PeakWorkingSetSize, 400u * 1024 * 1024);
}

// The first spread of a book of one character, laid out and drawn as the
// page view draws it: in the layout's default face, or in the face that the
// FONT tag names; vertical writing through the PAGE tag.
std::vector<DWORD> DrawnSpread(const std::wstring& tags, WCHAR c, int quality)
{
    CGdiMetrics metrics;
    CQuietLayout layout(metrics);
    layout.SetText(L"NOVBOOK" + tags + std::wstring(1, c));
    layout.Paginate();
    const SIZE page = PageSizeOf(layout.m_Book.m_Info);
    CBackBuffer buffer(page.cx, page.cy);
    {
        CSuperDC dc(buffer.Dc());
        dc.SetTextQuality(quality);
        CSuperDCSink sink(dc);
        layout.SetDrawSink(&sink);
        layout.GoToPage(0);
        layout.SetDrawSink(nullptr);
    }
    return buffer.Pixels();
}

// A book that names no face draws in the default face, whose stand-in has
// no Chinese of its own; vertical books draw the vertical forms of
// punctuation, which the Chinese stand-ins lack. Neither may come out as the
// box drawn for a character that no face has (or as nothing).
TEST(GdiLayout, ChineseAndVerticalPunctuationDrawRealGlyphs)
{
    const wchar_t kNoSuchCharacter = 0x0378;
    const std::wstring kDown = L"<PAGE FM=1>";
    const struct
    {
        std::wstring tags;
        WCHAR c;
    } cases[] = {
        {L"", 0x5510},
        {kDown, 0x8BD7},
        {kDown, 0xFF0C},
        {kDown, 0x3002},
        {kDown, 0xFF1F},
        {kDown + L"<FONT N=SimSun>", 0xFF0C},
        {kDown + L"<FONT N=\x5B8B\x4F53>", 0x3001},
        {kDown + L"<FONT N=\x9ED1\x4F53>", 0xFF01},
        {kDown + L"<FONT N=\x6977\x4F53>", 0xFF1A},
        {kDown + L"<FONT N=\"Times New Roman\">", 0xFF1B},
    };
    std::map<std::wstring, std::vector<DWORD>> boxes;
    for (int quality : {0, 3})
        for (const auto& c : cases)
        {
            const std::vector<DWORD> blank = DrawnSpread(L"", L' ', quality);
            std::vector<DWORD>& box = boxes[std::to_wstring(quality) + c.tags];
            if (box.empty())
                box = DrawnSpread(c.tags, kNoSuchCharacter, quality);
            const std::vector<DWORD> drawn = DrawnSpread(c.tags, c.c, quality);
            EXPECT_NE(drawn, blank) << quality << " " << std::hex << c.c;
            EXPECT_NE(drawn, box) << quality << " " << std::hex << c.c;
        }
}

TEST(GdiLayout, WidthsComeFromTheFont)
{
    CGdiMetrics metrics;
    LOGFONTW font = {};
    font.lfHeight = 32;
    wcscpy(font.lfFaceName, L"Arial");
    int widths[kHalfWidthCount] = {};
    metrics.ReadWidths(font, widths);
    EXPECT_GT(widths[L'W' - kHalfWidthFirst], widths[L'i' - kHalfWidthFirst]);
    EXPECT_GT(widths[L'i' - kHalfWidthFirst], 0);
}

} // namespace
