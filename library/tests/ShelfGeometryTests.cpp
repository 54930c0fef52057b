// Placement and hit rules of the cover and details views, and how clicks
// change their selection: computed without a window.
#include <windows.h>

#include <gtest/gtest.h>

#include "ShelfGeometry.h"
#include "ShelfSelection.h"

#include <string>

namespace {

struct CoverLayoutCase
{
    int width, height, count, perPage, page;
    int columns, visibleRows, onPage, rows, bufferHeight, scrollRange;
};

TEST(ShelfGeometry, CoverLayoutFollowsTheClientAreaAndThePage)
{
    const CoverLayoutCase cases[] = {
        // 260 px wide: 2 columns of 120 after the 20 px margin.
        {260, 400, 10, 24, 0, 2, 2, 10, 5, 5 * 178 + 20, 5 * 178 + 20 - 400},
        // 150 px high: no whole row, so no back buffer.
        {600, 150, 10, 24, 0, 4, 0, 0, 0, 0, 0},
        // 30 items at 24 a page: page 1 shows 6, 2 rows of 5.
        {620, 400, 30, 24, 1, 5, 2, 6, 2, 400, 0},
        {620, 400, 30, 24, 0, 5, 2, 24, 5, 5 * 178 + 20, 5 * 178 + 20 - 400},
        // Narrower than one column.
        {139, 800, 5, 24, 0, 0, 4, 0, 0, 0, 0},
        {140, 800, 5, 24, 0, 1, 4, 5, 5, 5 * 178 + 20, 5 * 178 + 20 - 800},
        // No items: nothing.
        {620, 400, 0, 24, 0, 0, 0, 0, 0, 0, 0},
        // Rows that fit show no scroll bar; the buffer fills the client.
        {620, 800, 8, 24, 0, 5, 4, 8, 2, 800, 0},
        // A page past the end shows nothing.
        {620, 400, 30, 24, 2, 5, 2, 0, 0, 400, 0},
    };
    for (const CoverLayoutCase& c : cases)
    {
        const ShelfPageLayout l = CShelfGeometry::CoverLayout(c.width, c.height, c.count, c.perPage, c.page);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " items " + std::to_string(c.count) +
                     " page " + std::to_string(c.page));
        EXPECT_EQ(c.columns, l.nColumns);
        EXPECT_EQ(c.visibleRows, l.nVisibleRows);
        EXPECT_EQ(c.onPage, l.nOnPage);
        EXPECT_EQ(c.rows, l.nRows);
        EXPECT_EQ(c.bufferHeight, l.nBufferHeight);
        EXPECT_EQ(c.scrollRange, l.nScrollRange);
    }
}

TEST(ShelfGeometry, DetailsLayoutTakesOneRowPerItem)
{
    // 10 a page, 23 items: page 2 has 3 rows = 452 px, fits in 500.
    ShelfPageLayout l = CShelfGeometry::DetailsLayout(500, 500, 23, 10, 2);
    EXPECT_EQ(3, l.nOnPage);
    EXPECT_EQ(500, l.nBufferHeight);
    EXPECT_EQ(0, l.nScrollRange);
    l = CShelfGeometry::DetailsLayout(500, 500, 23, 10, 0);
    EXPECT_EQ(10 * 144 + 20, l.nBufferHeight);
    EXPECT_EQ(10 * 144 + 20 - 500, l.nScrollRange);
    EXPECT_FALSE(CShelfGeometry::DetailsLayout(500, 500, 0, 10, 0).HasBuffer());
}

struct HitCase
{
    int x, y, scroll, columns, perPage, page, hit;
};

TEST(ShelfGeometry, CoverClicksHitCoversButNotTheGaps)
{
    const HitCase cases[] = {
        {10, 10, 0, 2, 24, 0, 0},                                          // the margins belong to the first cell
        {30, 30, 0, 2, 24, 0, 0},         {116, 30, 0, 2, 24, 0, 0},       // the cover's right edge (96 into the cell)
        {117, 30, 0, 2, 24, 0, -1},                                        // right of it
        {130, 30, 0, 2, 24, 0, -1},                                        // the gap between the columns
        {150, 30, 0, 2, 24, 0, 1},        {260, 30, 0, 2, 24, 0, -1},      // a third column the view does not have
        {30, 20 + 164, 0, 2, 24, 0, 0},   {30, 20 + 165, 0, 2, 24, 0, -1}, // below the name box
        {30, 20 + 178, 0, 2, 24, 0, 2},                                    // second row
        {30, 30, 178, 2, 24, 0, 2},                                        // scrolled down by a row
        {150, 20 + 178, 0, 2, 24, 1, 27},                                  // page 1 counts from item 24
    };
    for (const HitCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " scroll " + std::to_string(c.scroll));
        EXPECT_EQ(c.hit, CShelfGeometry::CoverHit(c.x, c.y, c.scroll, c.columns, c.perPage, c.page));
    }
}

TEST(ShelfGeometry, DetailsClicksHitTheWholeRow)
{
    const HitCase cases[] = {
        {50, 30, 0, 1, 10, 0, 0},       {126, 30, 0, 1, 10, 0, 0},       {400, 30, 0, 1, 10, 0, 0}, // the text area
        {50, 20 + 130, 0, 1, 10, 0, 0}, {50, 20 + 131, 0, 1, 10, 0, -1}, {50, 20 + 144, 0, 1, 10, 0, 1},
        {50, 30, 0, 1, 10, 3, 30},
    };
    for (const HitCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(c.hit, CShelfGeometry::DetailsHit(c.x, c.y, c.scroll, c.perPage, c.page));
    }
}

std::vector<ShelfItem> Items(const std::string& flags)
{
    std::vector<ShelfItem> items(flags.size());
    for (size_t i = 0; i < flags.size(); ++i)
        items[i].bSelected = flags[i] == '1';
    return items;
}

std::string Flags(const std::vector<ShelfItem>& items)
{
    std::string s;
    for (const ShelfItem& item : items)
        s += item.bSelected ? '1' : '0';
    return s;
}

TEST(ShelfSelection, ClicksSelectAloneAddWithCtrlAndRangeWithShift)
{
    struct Case
    {
        const char* before;
        int anchor, hit;
        bool ctrl, shift;
        const char* after;
        int anchorAfter;
    } cases[] = {
        {"01100000", 1, 5, false, false, "00000100", 5}, {"01100000", 1, 5, true, false, "01100100", 5},
        {"01100000", 1, 2, true, false, "01100000", 2},  // Ctrl on a selected item keeps it
        {"00000000", 7, 3, false, true, "00011111", 3},  // Shift from 7 back to 3
        {"10000001", 3, 5, false, true, "00011100", 5},  // exactly the range
        {"00000000", 40, 2, false, true, "00111111", 2}, // an anchor from a longer list
        {"00100000", 9, 8, false, false, "00100000", 9}, // no such item: nothing
    };
    for (const Case& c : cases)
    {
        std::vector<ShelfItem> items = Items(c.before);
        int anchor = c.anchor;
        CShelfSelection::Click(items, c.hit, c.ctrl, c.shift, anchor);
        SCOPED_TRACE(std::string(c.before) + " hit " + std::to_string(c.hit));
        EXPECT_EQ(c.after, Flags(items));
        EXPECT_EQ(c.anchorAfter, anchor);
    }
}

TEST(ShelfSelection, AClickBesideTheItemsClearsAndSaysWhetherAnyWasSet)
{
    std::vector<ShelfItem> items = Items("0110");
    EXPECT_TRUE(CShelfSelection::ClearAll(items));
    EXPECT_EQ("0000", Flags(items));
    EXPECT_FALSE(CShelfSelection::ClearAll(items));
}

} // namespace
