/*
 * Checks dashed, outlined and styled line drawing on small test pages. The dash tests record what
 * CDashLine emits between BeginPath and EndPath, then compare that GDI path, turned into text,
 * with the expected moves and lines, so no ink is involved. The outline and style tests draw for
 * real and probe single pixels inside and outside the expected shape. Two tests also time lines
 * with coordinates near the int limits, since walking these step by step would take billions of
 * steps.
 */
#include "DashLine.h"
#include "SuperDC.h"
#include "TestPage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// The context's path as "M x,y L x,y ..." (moves and lines only).
std::string PathText(HDC dc)
{
    // With a size of 0, GetPath only returns the number of points. It gives -1 when the context
    // holds no finished path, so EndPath must come first; that case and an empty path both yield
    // an empty string.
    int n = GetPath(dc, nullptr, nullptr, 0);
    if (n <= 0)
        return "";
    std::vector<POINT> pts(n);
    std::vector<BYTE> types(n);
    GetPath(dc, pts.data(), types.data(), n);
    std::string s;
    for (int i = 0; i < n; ++i)
    {
        if (!s.empty())
            s += ' ';
        // PT_CLOSEFIGURE can be combined with the point type, so it is masked off before
        // comparing. Whatever is not a move prints as L, which suits paths without curves.
        s += (types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO ? "M" : "L";
        s += std::to_string(pts[i].x) + "," + std::to_string(pts[i].y);
    }
    return s;
}

struct PathCase
{
    int style, width;
    std::vector<POINT> points; // MoveTo the first, LineTo the others
    const char* path;
};

TEST(DashLine, SegmentsReadBackFromThePath)
{
    // Steps are counted along the longer axis. Style 1 at width 1 is 5 on, 2 off: towards (10,5)
    // the dash ends at x = 5, y = 2, and the next starts at (7,3). A line ending inside a gap adds
    // no trailing move, as with 20,6, where the last dash stops at 20,8.
    const PathCase cases[] = {
        {1, 1, {{0, 0}, {20, 0}}, "M0,0 L5,0 M7,0 L12,0 M14,0 L19,0"},
        {1, 1, {{0, 0}, {5, 0}}, "M0,0 L5,0"}, // boundary on the last step
        {1, 3, {{0, 0}, {40, 0}}, "M0,0 L12,0 M18,0 L30,0 M36,0 L40,0"},
        {2, 2, {{0, 0}, {12, 0}}, "M0,0 L1,0 M5,0 L6,0 M10,0 L11,0"},
        {3, 1, {{0, 0}, {19, 0}}, "M0,0 L5,0 M7,0 L8,0 M10,0 L15,0 M17,0 L18,0"},
        {4, 1, {{0, 0}, {16, 0}}, "M0,0 L5,0 M7,0 L8,0 M10,0 L11,0 M13,0 L16,0"},
        {1, 1, {{0, 0}, {10, 5}}, "M0,0 L5,2 M7,3 L10,5"},
        {1, 1, {{20, 20}, {20, 6}}, "M20,20 L20,15 M20,13 L20,8"},
        {1, 1, {{0, 0}, {3, 0}, {3, 10}}, "M0,0 L3,0 L3,2 M3,4 L3,9"}, // pattern goes on round corners
        {0, 1, {{0, 0}, {20, 0}, {20, 5}}, "M0,0 L20,0 L20,5"},
        {7, 1, {{0, 0}, {20, 0}}, "M0,0 L20,0"},
    };
    for (const PathCase& c : cases)
    {
        TestPage page(64, 64, 32);
        CDC dc;
        dc.Attach(page.dc);
        dc.BeginPath();
        CDashLine dash(&dc, c.style, c.width);
        dash.MoveTo(c.points[0].x, c.points[0].y);
        // The dash phase carries over between these calls. In the corner case 3 steps go right and
        // the remaining 2 of the dash go down, to 3,2.
        for (size_t i = 1; i < c.points.size(); ++i)
            dash.LineTo(c.points[i].x, c.points[i].y);
        dc.EndPath();
        EXPECT_EQ(PathText(page.dc), c.path) << "style " << c.style << " width " << c.width;
        // Takes the page's handle back out before dc, declared after the page, is destroyed.
        dc.Detach();
    }
}

TEST(DashLine, PatternRestartsAtEachMove)
{
    TestPage page(64, 64, 32);
    CDC dc;
    dc.Attach(page.dc);
    dc.BeginPath();
    CDashLine dash(&dc, 1, 1);
    dash.MoveTo(0, 0);
    dash.LineTo(6, 0); // ends inside the gap
    // One gap step is still left at this point. Without the restart the second row would begin
    // with M1,10 instead of M0,10.
    dash.MoveTo(0, 10);
    dash.LineTo(6, 10);
    dc.EndPath();
    EXPECT_EQ(PathText(page.dc), "M0,0 L5,0 M0,10 L5,10");
    const int hostile[2] = {0, -4}; // counts become 1
    // BeginPath drops the previous path, so the text below holds the new segments alone.
    dc.BeginPath();
    dash.SetPattern(hostile, 2);
    dash.MoveTo(0, 0);
    dash.LineTo(5, 0);
    dc.EndPath();
    EXPECT_EQ(PathText(page.dc), "M0,0 L1,0 M2,0 L3,0 M4,0 L5,0");
    dc.Detach();
}

TEST(DashLine, HugeLineWalksOnlyTheVisiblePart)
{
    TestPage page(100, 20, 32);
    CDC dc;
    dc.Attach(page.dc);
    auto start = std::chrono::steady_clock::now();
    dc.BeginPath();
    CDashLine dash(&dc, 2, 1); // dots every 3 pixels from x = -2100000000
    // The line is 4200000000 long, more than a 32-bit int holds. The start is a multiple of 3 away
    // from 0, so a dot must begin exactly at x = 0.
    dash.MoveTo(-2100000000, 5);
    dash.LineTo(2100000000, 5);
    dc.EndPath();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    int n = GetPath(page.dc, nullptr, nullptr, 0);
    // Dots at 0, 3, ... 99 make 34 on a page 100 wide, with two points each: 68. The upper bound
    // leaves room for some dots outside the page but not for the whole line.
    EXPECT_GT(n, 60);
    EXPECT_LT(n, 40000);
    std::string path = PathText(page.dc);
    EXPECT_NE(path.find("M0,5 L1,5 M3,5 L4,5"), std::string::npos) << "phase kept";
    dc.Detach();
}

// Ink of a horizontal path from (20, 20) to (60, 20) stroked 10 wide.
TEST(PathOutline, FlatAndRoundEnds)
{
    for (int round : {0, 1})
    {
        TestPage page(80, 40, 24);
        CDC dc;
        dc.Attach(page.dc);
        dc.BeginPath();
        dc.MoveTo(20, 20);
        dc.LineTo(60, 20);
        dc.EndPath();
        const COLORREF colour = RGB(10, 20, 30);
        HGDIOBJ pen = GetCurrentObject(page.dc, OBJ_PEN);
        DrawPathOutline(dc, 10, round, colour);
        EXPECT_EQ(GetCurrentObject(page.dc, OBJ_PEN), pen) << "previous pen back";
        EXPECT_EQ(page.At(40, 16), colour);
        EXPECT_EQ(page.At(22, 20), colour);
        // Half the width is 5, so round ends reach to about x = 15 and 65, while flat ends stop at
        // 20 and 60. Pixels 17 and 63 therefore tell the two apart.
        EXPECT_EQ(page.At(17, 20) == colour, round == 1) << round;
        EXPECT_EQ(page.At(63, 20) == colour, round == 1) << round;
        EXPECT_EQ(page.At(14, 20), kWhite);
        EXPECT_EQ(page.At(40, 26), kWhite);
        // Without a path nothing is stroked.
        page.Fill(kWhite);
        // No new path is begun in between, so this also checks that the first call used up the old
        // one.
        DrawPathOutline(dc, 10, round, colour);
        EXPECT_EQ(page.CountNot(kWhite), 0);
        dc.Detach();
    }
}

TEST(LineStyles, EachStyleDrawsItsShape)
{
    // Lines run from x = 4 to 44 at y = 20, with the end pixel left out. For style 1 at width 3
    // the dashes cover 4 to 16 and 22 to 34, hence ink at 10 and 28 and blanks at 19 and 37.
    struct Case
    {
        int style, width;
        std::vector<POINT> inked, blank;
    } cases[] = {
        {0, 1, {{4, 20}, {43, 20}}, {{44, 20}, {20, 21}}},
        {1, 3, {{10, 20}, {28, 20}}, {{19, 20}, {37, 20}}},         // dashes 12, gaps 6
        {2, 3, {{4, 20}, {11, 20}, {18, 20}}, {{8, 20}, {15, 20}}}, // dots every 7
        {3, 1, {{6, 20}, {11, 20}, {16, 20}}, {{10, 20}, {13, 20}}},
        {4, 1, {{11, 20}, {14, 20}, {18, 20}}, {{10, 20}, {13, 20}, {16, 20}}},
        {5, 3, {{20, 20}, {20, 26}}, {{20, 23}, {20, 29}}},       // second line 2w lower
        {6, 1, {{9, 15}, {6, 18}, {14, 20}}, {{9, 20}, {4, 16}}}, // teeth of w + 4 up
        {7, 1, {}, {{4, 20}, {24, 20}, {43, 20}}},                // unknown styles: nothing
        {-1, 3, {}, {{4, 20}, {24, 20}, {43, 20}}},
    };
    for (const Case& c : cases)
    {
        TestPage page(60, 40, 32);
        // CSuperDC does not own the handle, so no Detach is needed here.
        CSuperDC dc(page.dc);
        DrawStyledLine(dc, 4, 20, 44, 20, c.style, c.width, RGB(0, 0, 0));
        for (POINT p : c.inked)
            EXPECT_EQ(page.At(p.x, p.y), RGB(0, 0, 0)) << "style " << c.style << " at " << p.x << "," << p.y;
        for (POINT p : c.blank)
            EXPECT_EQ(page.At(p.x, p.y), kWhite) << "style " << c.style << " at " << p.x << "," << p.y;
        // Three blank probes could miss stray ink, so the whole page is counted. CDashLine itself
        // draws style 7 solid; it is DrawStyledLine that draws nothing for it.
        if (c.inked.empty())
        {
            EXPECT_EQ(page.CountNot(kWhite), 0) << "style " << c.style;
        }
    }
    // Hostile widths and coordinates: every style returns promptly.
    {
        TestPage hostile(100, 100, 32);
        CSuperDC dc(hostile.dc);
        auto start = std::chrono::steady_clock::now();
        for (int style = 0; style <= 7; ++style)
        {
            for (int width : {0, -5, 2000000000})
            {
                DrawStyledLine(dc, -2000000000, -2000000000, 2000000000, 1999999999, style, width, 0);
                // The span from INT_MIN to INT_MAX overflows an int difference. Only the total
                // time is checked, not the pixels.
                DrawStyledLine(dc, INT_MIN, 50, INT_MAX, 50, style, width, 0);
                DrawStyledLine(dc, 50, INT_MAX, 50, INT_MIN, style, width, 0);
            }
        }
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    }
    // Steep double lines are shifted to the right.
    TestPage page(60, 60, 32);
    CSuperDC dc(page.dc);
    DrawStyledLine(dc, 10, 5, 10, 50, 5, 2, RGB(0, 0, 0));
    // At width 2 the second line lies 4 pixels to the right, at x = 14, and the gap at 12 stays
    // bare.
    EXPECT_EQ(page.At(14, 30), RGB(0, 0, 0));
    EXPECT_EQ(page.At(12, 30), kWhite);
}

} // namespace
