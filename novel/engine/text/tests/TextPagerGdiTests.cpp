#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "LogFont.h"
#include "SuperDC.h"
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

TEST(TextPagerDrawing, PageOfEmptyLinesDrawsNothing)
{
    Page page(TRUE);
    CTextPager pager;
    LayOutAndDraw(page, pager, L"\r\n\r\n\r\n", FALSE, RECT{20, 10, 380, 190});
    EXPECT_EQ(pager.GetLineCount(), 4);
    EXPECT_EQ(page.canvas.CountOther(kWhite), 0);
}

} // namespace
