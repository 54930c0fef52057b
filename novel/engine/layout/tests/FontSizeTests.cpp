/*
 * Lays out a single FONT tag per row without drawing, then compares the font state and the
 * resulting cell size with the table and with the page bounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "LayoutTestSupport.h"

// Sizes a page names are kept within the page (default 1020 x 764), so no
// glyph is larger than what a page can show; negative sizes are the default.
TEST(FontSize, HostileSizesAreKeptWithinThePage)
{
    struct Row
    {
        const wchar_t* tag;
        SIZE page; // 0: the default page
        int size, height;
        int cell, charHeight;
    };
    // S without H sets both values, so S=500 on a 300 x 200 page gives 200 for each; with H=100
    // the size may reach the width, 300. S=0 stays 0 in the font state and becomes 16 only in the
    // cell, while a negative value is already 16 in the state.
    const Row rows[] = {
        {L"<FONT S=30>", {}, 30, 30, 30, 30},
        {L"<FONT S=20 H=30>", {}, 20, 30, 20, 30},
        {L"<FONT S=0>", {}, 0, 0, 16, 16},
        {L"<FONT SIZE=60000 H=60000>", {}, 764, 764, 764, 764},
        {L"<FONT S=60000>", {}, 764, 764, 764, 764},
        {L"<FONT H=60000>", {}, 16, 764, 16, 764},
        {L"<FONT S=60000 H=16>", {}, 1020, 16, 1020, 16},
        {L"<FONT S=2147483647 H=2147483647>", {}, 764, 764, 764, 764},
        {L"<FONT S=-32768>", {}, 16, 16, 16, 16},
        {L"<FONT H=-5>", {}, 16, 16, 16, 16},
        {L"<FONT S=-1 H=40>", {}, 16, 40, 16, 40},
        {L"<FONT S=-2147483648 H=-2147483648>", {}, 16, 16, 16, 16},
        {L"<FONT S=500>", {300, 200}, 200, 200, 200, 200},
        {L"<FONT S=500 H=100>", {300, 200}, 300, 100, 300, 100},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.tag << " on " << row.page.cx << "x" << row.page.cy);
        CFixedMetrics metrics;
        CTestLayout layout(metrics);
        layout.m_Book.m_Info.PageSize[0] = row.page.cx;
        layout.m_Book.m_Info.PageSize[1] = row.page.cy;
        // The tag has no text after it, so the values come from the tag alone. The 400 x 400
        // rectangle is not the limit: rows reach 764 and 1020.
        layout.LayOutText(row.tag, 0, RECT{0, 0, 400, 400}, FALSE, FALSE);
        EXPECT_EQ(row.size, layout.m_State.font.size);
        EXPECT_EQ(row.height, layout.m_State.font.height);
        EXPECT_EQ(row.cell, layout.m_nCellWidth);
        EXPECT_EQ(row.charHeight, layout.m_nCharHeight);
        // PageSizeOf turns the zero sizes into the default page, so this bound is checked for
        // those rows too.
        const SIZE page = PageSizeOf(layout.m_Book.m_Info);
        EXPECT_LE(layout.m_nCellWidth, page.cx);
        EXPECT_LE(layout.m_nCharHeight, page.cy);
    }
}
