#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "LogFont.h"
#include "SuperDC.h"
#include "LayoutChars.h"
#include "TextPager.h"

#include "Canvas.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// A white 32-bit page with a drawing context, the reader's font selected.
struct Page
{
    explicit Page(BYTE underline = FALSE) : canvas(400, 200, 32, kWhite), dc(canvas.Dc())
    {
        font.SetFaceName(L"SimSun");
        font.SetSize(16);
        font.SetUnderline(underline);
        font.Recreate();
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
    }
    ~Page() { dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)))); }

    testkit::Canvas canvas;
    CSuperDC dc;
    CLogFont font;
};

void LayOutAndDraw(Page& page, CTextPager& pager, const std::wstring& text, BOOL vertical, const RECT& r)
{
    pager.SetFont(&page.dc, 20, 2, 4, vertical);
    pager.SetRect(r.left, r.top, r.right, r.bottom);
    pager.LayOutPage(text.c_str(), static_cast<int>(text.size()), 0);
    pager.Draw();
}

TEST(TextPagerDrawing, JustifiedLinesStayInsideTheirRectangle)
{
    std::wstring text;
    for (int i = 0; i < 6; ++i)
        text += L"床前明月光，疑是地上霜。举头望明月，低头思故乡。Moonlight before my bed. ";
    for (int quality : {0, 3})
    {
        Page page;
        page.dc.SetTextQuality(quality);
        CTextPager pager;
        const RECT r = {20, 10, 251, 190};
        LayOutAndDraw(page, pager, text, FALSE, r);
        ASSERT_GT(pager.GetLineCount(), 3);
        const RECT ink = page.canvas.InkBox(kWhite);
        EXPECT_GE(ink.left, r.left) << quality;
        EXPECT_LE(ink.right, r.right + 1) << quality;
        // Broken lines are spread to the edge: the first line's ink reaches it.
        EXPECT_GT(page.canvas.CountOther(RECT{r.right - 14, r.top, r.right + 1, r.top + 18}, kWhite), 0) << quality;
    }
}

TEST(TextPagerDrawing, ColumnsStartAtTheRightEdge)
{
    Page page;
    page.dc.SetTextQuality(3);
    CTextPager pager;
    LayOutAndDraw(page, pager, L"“春眠不觉晓”，处处", TRUE, RECT{20, 10, 380, 190});
    ASSERT_EQ(pager.GetLineCount(), 1);
    const RECT ink = page.canvas.InkBox(kWhite);
    EXPECT_GE(ink.left, 380 - 16 - 1);
    EXPECT_LE(ink.right, 381);
    EXPECT_GT(ink.bottom - ink.top, 100);
}

TEST(TextPagerDrawing, UnderlineIsDrawnByThePager)
{
    Page page(TRUE);
    page.dc.SetTextQuality(3);
    CTextPager pager;
    LayOutAndDraw(page, pager, L"一二三", FALSE, RECT{20, 10, 380, 190});
    // The font in the context has no underline of its own now.
    LOGFONT lf{};
    ::GetObject(::GetCurrentObject(page.dc.m_hDC, OBJ_FONT), sizeof lf, &lf);
    EXPECT_FALSE(lf.lfUnderline);
    const int y = 10 + 16 + 1;
    for (int x = 21; x < 20 + 3 * 16; x += 5)
        EXPECT_EQ(page.canvas.At(x, y), RGB(0, 0, 0)) << x;
}

// What a page drew, in order, read back from the text output a metafile
// recorded (at text quality 0 every character goes through it).
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    if (record->iType == EMR_EXTTEXTOUTW)
    {
        const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars =
            reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(record) + out->emrtext.offString);
        reinterpret_cast<std::wstring*>(data)->append(chars, out->emrtext.nChars);
    }
    return 1;
}

// Lays out the page at `start` and draws it into a metafile; the page's
// count as LayOutPage gives it, and what was drawn.
int DrawPageToMetafile(CTextPager& pager, const std::wstring& text, int start, BOOL vertical, std::wstring& drawn)
{
    HDC hMeta = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    int count = 0;
    {
        CSuperDC dc(hMeta);
        CLogFont font;
        font.SetFaceName(L"SimSun");
        font.SetSize(16);
        font.Recreate();
        CFont* previous = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextQuality(0);
        pager.SetFont(&dc, 20, 2, 4, vertical);
        pager.SetRect(10, 10, 250, 130);
        count = pager.LayOutPage(text.c_str(), static_cast<int>(text.size()), start);
        pager.Draw();
        dc.SelectObject(previous);
    }
    HENHMETAFILE hRecord = ::CloseEnhMetaFile(hMeta);
    ::EnumEnhMetaFile(nullptr, hRecord, CollectText, &drawn, nullptr);
    ::DeleteEnhMetaFile(hRecord);
    return count;
}

// Where two texts first part, with a few units of each from there; empty
// when they are the same.
std::string FirstDifference(const std::wstring& drawn, const std::wstring& text)
{
    size_t i = 0;
    while (i < drawn.size() && i < text.size() && drawn[i] == text[i])
        ++i;
    if (i == drawn.size() && i == text.size())
        return std::string();
    auto hex = [i](const std::wstring& s) {
        std::string out;
        for (size_t k = i; k < s.size() && k < i + 8; ++k)
            out += " " + std::to_string(static_cast<unsigned>(s[k]));
        return out;
    };
    return "at unit " + std::to_string(i) + " of " + std::to_string(text.size()) + ": drawn" + hex(drawn) + ", text" +
           hex(text);
}

// Every character the pages of a text lay out is drawn, once and in order,
// whatever its paragraph ends: a page that begins right after one (with the
// line feed of a CR LF) must not lose its first line.
TEST(TextPagerDrawing, EveryCharacterLaidOutIsDrawn)
{
    const std::wstring sentence = L"山不在高，有仙则名。水不在深，有龙则灵。Room 1.";
    const struct
    {
        const char* what;
        const wchar_t* ends[3];
        bool pageAfterCR; // the fixture must begin a page between a CR and its LF
    } cases[] = {
        {"CR LF", {L"\r\n", L"\r\n\r\n", L"\r\n"}, true},
        {"LF", {L"\n", L"\n\n", L"\n"}, false},
        {"mixed", {L"\r\n", L"\n", L"\r\n\n"}, false},
    };
    for (const auto& c : cases)
    {
        std::wstring text, printable;
        for (int i = 0; i < 60; ++i)
        {
            // Paragraphs of one to three sentences, so pages end at every
            // place in a paragraph and after its end.
            for (int k = 0; k <= i % 3; ++k)
                text += sentence;
            text += c.ends[i % 3];
        }
        for (WCHAR ch : text)
            if (ch >= 0x20)
                printable += ch;
        for (BOOL vertical : {FALSE, TRUE})
        {
            CTextPager pager;
            std::wstring drawn;
            int start = 0, afterParagraphEnd = 0;
            for (int pages = 0; pages < 1000; ++pages)
            {
                if (start > 0 && text[start - 1] == L'\r' && text[start] == L'\n')
                    ++afterParagraphEnd;
                const int count = DrawPageToMetafile(pager, text, start, vertical, drawn);
                if (count == 0)
                    break;
                start += count;
            }
            // Columns draw punctuation in its column forms.
            std::wstring shown = printable;
            if (vertical)
                for (WCHAR& ch : shown)
                    ch = VerticalForm(ch);
            EXPECT_EQ(FirstDifference(drawn, shown), "") << c.what << (vertical ? " columns" : " lines");
            if (c.pageAfterCR)
                EXPECT_GT(afterParagraphEnd, 0) << "no page began inside a CR LF: the case shows nothing";
        }
    }
}

TEST(TextPagerDrawing, PageOfEmptyLinesDrawsNothing)
{
    Page page(TRUE);
    CTextPager pager;
    LayOutAndDraw(page, pager, L"\r\n\r\n\r\n", FALSE, RECT{20, 10, 380, 190});
    EXPECT_EQ(pager.GetLineCount(), 4);
    EXPECT_EQ(page.canvas.CountOther(kWhite), 0);
}

} // namespace
