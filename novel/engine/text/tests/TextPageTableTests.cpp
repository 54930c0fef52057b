/*
 * Checks how CTextPageTable cuts a text into pages and pairs them into spreads, and how
 * LayOutTiles covers an area with copies of a picture. The table is built through a callback that
 * takes a page's start and returns its length, 0 marking the last page. Pages of a fixed length
 * make the expected numbers plain arithmetic; one test puts a real CTextPager behind the callback,
 * with given metrics so that it needs no font or drawing context.
 */
#include <gtest/gtest.h>

#include <string>

#include "BackgroundTiles.h"
#include "TextPageTable.h"
#include "TextPager.h"

namespace {

// Pages of `units` units each, the last one shorter.
CTextPageTable::LayOut FixedPages(int length, int units)
{
    // A remainder of exactly `units` also returns 0: with 40 units in pages of 10, start 30 leaves
    // 10 and ends the text.
    return [length, units](int start) { return length - start > units ? units : 0; };
}

TEST(TextPageTable, FivePagesMakeThreeSpreads)
{
    CTextPageTable table;
    ASSERT_TRUE(table.Build(FixedPages(45, 10), 45));
    EXPECT_EQ(table.GetPageCount(), 5);
    EXPECT_EQ(table.GetSpreadCount(), 3);
    EXPECT_EQ(table.GetStart(4), 40);
    // One past the last page gives the text's length, so the last page's end is found like the
    // others'.
    EXPECT_EQ(table.GetStart(5), 45);
}

TEST(TextPageTable, PageOfAnIndexAndSpreadsBroughtIntoTheTable)
{
    CTextPageTable table;
    table.Build(FixedPages(45, 10), 45);
    const struct
    {
        int index, page;
    } pages[] = {{0, 0}, {9, 0}, {10, 1}, {39, 3}, {44, 4}, {1000, 4}, {-3, 0}};
    for (const auto& c : pages)
        EXPECT_EQ(table.PageOfIndex(c.index), c.page) << c.index;
    const struct
    {
        // Doubling 1 << 30 into a page number would overflow an int, so the limit has to come
        // first.
        int asked, shown;
    } spreads[] = {{-5, 0}, {0, 0}, {2, 2}, {3, 2}, {1 << 30, 2}};
    for (const auto& c : spreads)
        EXPECT_EQ(table.ClampSpread(c.asked), c.shown) << c.asked;
    CTextPageTable empty;
    EXPECT_EQ(empty.ClampSpread(4), 0);
    EXPECT_EQ(empty.PageOfIndex(4), 0);
}

TEST(TextPageTable, ANewLayoutKeepsTheRightPageOrALoneLeftPage)
{
    CTextPageTable table;
    table.Build(FixedPages(45, 10), 45); // pages 0-4, page 4 alone on the last spread
    const struct
    {
        // Page 2 shares its spread with page 3, whose start 30 is kept; page 0 keeps 0, not the 10
        // of page 1.
        int page, kept;
    } cases[] = {{0, 0}, {2, 30}, {4, 40}};
    for (const auto& c : cases)
        EXPECT_EQ(table.KeptIndex(c.page), c.kept) << c.page;
    CTextPageTable one;
    one.Build(FixedPages(5, 10), 5);
    EXPECT_EQ(one.KeptIndex(0), 0);
    EXPECT_EQ(CTextPageTable().KeptIndex(2), 0);
}

TEST(TextPageTable, StopsAtThePageCap)
{
    CTextPageTable table;
    // Two units a page and ten pages too many, so Build must give up with the table full.
    const int length = (CTextPageTable::kMaxPages + 10) * 2;
    EXPECT_FALSE(table.Build(FixedPages(length, 2), length));
    EXPECT_EQ(table.GetPageCount(), CTextPageTable::kMaxPages);
}

TEST(TextPageTable, PagesOfThePagerCoverTheText)
{
    PagerMetrics metrics{};
    for (int& w : metrics.widths)
        w = 8;
    metrics.full = 16;
    CTextPager pager;
    pager.SetSteps(20, 2, 4, FALSE);
    // Lines begin at 0, 20, 44 and 64, the paragraph step coming after the second; one at 88 would
    // end at 104, past the bottom. Fifty rows thus fill 25 pages.
    pager.SetRect(0, 0, 100, 100);
    std::wstring text;
    for (int i = 0; i < 50; ++i)
        text += L"白日依山尽，黄河入海流。\r\n";
    const int length = static_cast<int>(text.size());
    CTextPageTable table;
    ASSERT_TRUE(table.Build([&](int start) { return pager.LayOutPage(text.c_str(), length, start, metrics); }, length));
    // Each row takes two lines, its punctuation squeezed in; a page holds
    // two rows; the paragraph end of the last row leaves an empty page.
    EXPECT_EQ(table.GetPageCount(), 26);
    EXPECT_EQ(table.GetStart(table.GetPageCount()), length);
}

TEST(BackgroundTiles, SmallPictureIsTiledAroundACentredCopy)
{
    const struct
    {
        int area, size;
        // Offset of the first copy, number of copies, size of each. For 350 and 100 the middle
        // copy begins at (350 - 100) / 2 = 125; two steps back give -75, and five copies from
        // there reach 425, past the far edge.
        TileRun run;
    } cases[] = {
        {500, 100, {-100, 7, 100}},                      // the middle copy at 200
        {300, 100, {-100, 5, 100}},                      // the middle copy at 100
        {350, 100, {-75, 5, 100}},                       // the middle copy at 125
        {300, 300, {0, 1, 300}},                         // as large: stretched once
        {300, 800, {0, 1, 300}},    {300, 0, {0, 0, 0}}, // a picture of no size draws nothing
        {0, 100, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const TileRun run = LayOutTiles(c.area, c.size);
        EXPECT_EQ(run.first, c.run.first) << c.area << " " << c.size;
        EXPECT_EQ(run.count, c.run.count) << c.area << " " << c.size;
        EXPECT_EQ(run.size, c.run.size) << c.area << " " << c.size;
    }
}

} // namespace
