/*
 * Feeds small hand-worked cases to the arithmetic behind glyph and dash drawing, with plain byte
 * arrays in place of page and glyph bitmaps. The cases follow a glyph's way to the page: the work
 * area is sized from the font, samples are reduced to coverage levels, and levels are blended into
 * page bytes, upright or turned. Dash run lengths are checked separately. No device context is
 * needed and the tests share no state.
 */
#include "DashLine.h"
#include "GlyphBlend.h"

#include <gtest/gtest.h>

using namespace draw;

// The first two fields are the font's height and width as given to ComputeGlyphWork; the rest is
// what must come back.
struct WorkCase
{
    LONG height, width;
    int cell, W, H;
    bool usable;
};

TEST(GlyphWork, SizesFromFontDescription)
{
    // Height 21 without a width gives a cell of 21 and a doubled width of 42, rounded up to 44, a
    // multiple of 4; the height stays 42. A given width counts twice, so 9 makes a cell of 18. A
    // work area of 1024 is still usable, 1200 is not.
    const WorkCase cases[] = {
        {20, 0, 20, 40, 40, true},  {21, 0, 21, 44, 42, true},       {20, 9, 18, 36, 40, true},
        {-20, 0, 20, 40, 40, true}, {16, -5, 10, 20, 32, true},      {600, 0, 600, 1200, 1200, false},
        {0, 0, 0, 0, 0, false},     {512, 0, 512, 1024, 1024, true},
    };
    for (const WorkCase& c : cases)
    {
        GlyphWork g = ComputeGlyphWork(c.height, c.width);
        EXPECT_EQ(g.cellWidth, c.cell) << c.height << "/" << c.width;
        EXPECT_EQ(g.charHeight, c.height < 0 ? -c.height : c.height);
        EXPECT_EQ(g.width, c.W) << c.height << "/" << c.width;
        EXPECT_EQ(g.height, c.H) << c.height << "/" << c.width;
        EXPECT_EQ(g.usable, c.usable) << c.height << "/" << c.width;
    }
    // Hostile descriptions do not overflow.
    EXPECT_FALSE(ComputeGlyphWork(LONG(0x80000000), LONG(0x80000000)).usable);
    // 40 / 2 - 40 / 12 = 20 - 3.
    EXPECT_EQ(BaselineOffset(40), 17);
}

TEST(GlyphBlend, BlendByteTruncatesTowardsZero)
{
    EXPECT_EQ(BlendByte(200, 10, 64, 64), 10); // full level: text colour
    EXPECT_EQ(BlendByte(200, 10, 0, 64), 200); // level 0: unchanged
    EXPECT_EQ(BlendByte(200, 0, 32, 64), 100);
    EXPECT_EQ(BlendByte(10, 255, 1, 4), 71);  // 10 - (-245 / 4) = 10 + 61
    EXPECT_EQ(BlendByte(255, 0, 1, 16), 240); // 255 - 255 / 16 = 255 - 15
}

TEST(GlyphBlend, CoverageUprightAndTurned)
{
    // A 3 x 2 glyph (rows padded to 4 bytes), levels of 4.
    const BYTE glyph[8] = {4, 0, 2, 0, 0, 4, 1, 0};
    // Four bytes a pixel in one page and three in the other, so both strides are covered.
    BYTE up[2][3 * 4] = {}, turned[3][2 * 3] = {};
    for (auto& row : up)
        for (BYTE& b : row)
            b = 200;
    for (auto& row : turned)
        for (BYTE& b : row)
            b = 200;
    const COLORREF text = RGB(0, 100, 40);
    BlendCoverage(&up[0][0], 12, 4, glyph, 4, 3, 2, false, 4, text);
    EXPECT_EQ(up[0][0], 40); // blue of level 4 = text
    EXPECT_EQ(up[0][1], 100);
    EXPECT_EQ(up[0][2], 0);
    EXPECT_EQ(up[0][3], 200); // fourth byte kept
    EXPECT_EQ(up[0][4], 200); // level 0
    // Level 2 of 4 in blue: 200 - (200 - 40) x 2 / 4 = 120.
    EXPECT_EQ(up[0][8], 200 - 160 / 2);
    EXPECT_EQ(up[1][4 + 2], 0);
    EXPECT_EQ(up[1][8 + 2], 200 - 200 / 4);

    // Turned: box 2 wide, 3 high; pixel (j, r) = glyph[1 - j][r].
    BlendCoverage(&turned[0][0], 6, 3, glyph, 4, 3, 2, true, 4, RGB(0, 0, 0));
    // The glyph's bottom row becomes the left column, a quarter turn clockwise. Row 2 takes
    // glyph[1][2] = 1 and glyph[0][2] = 2.
    const int expect[3][2] = {{0, 4}, {4, 0}, {1, 2}};
    for (int r = 0; r < 3; ++r)
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(turned[r][j * 3], 200 - 200 * expect[r][j] / 4) << r << "," << j;
}

TEST(GlyphBlend, SupersampleLevels)
{
    // The pairs fit n + (n - 1) / 4 capped at 16: 9 samples give 9 + 2 = 11, and 13 already reach
    // the full level.
    const int map[][2] = {{0, 0}, {3, 3}, {4, 4}, {5, 6}, {8, 9}, {9, 11}, {12, 14}, {13, 16}, {16, 16}};
    for (const auto& m : map)
        EXPECT_EQ(SupersampleLevel(m[0]), m[1]) << m[0];

    // A 8 x 4 large picture (3 bytes a pixel): left block 5 samples, right 16.
    BYTE large[4][8 * 3] = {};
    int lit = 0;
    // Rows are filled from the top, so the left block gets its first row and one pixel of the
    // second. Its 5 samples must come out as level 6.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            if (x >= 4 || lit < 5)
            {
                large[y][x * 3] = 1;
                lit += x < 4;
            }
    BYTE levels[2];
    DownsampleCoverage(&large[0][0], 24, 3, 2, 1, levels);
    EXPECT_EQ(levels[0], 6);
    EXPECT_EQ(levels[1], 16);
}

TEST(DashPattern, PerStyleAndWidth)
{
    // Gaps are twice the width and dots stay 1 long. Widths of 0 and below count as 1, and a style
    // without a pattern returns 0 entries.
    struct Case
    {
        int width, style, n;
        int counts[6];
    } cases[] = {
        {1, 1, 2, {5, 2}},
        {3, 1, 2, {12, 6}},
        {2, 2, 2, {1, 4}},
        {1, 3, 4, {5, 2, 1, 2}},
        {2, 4, 6, {8, 4, 1, 4, 1, 4}},
        {0, 1, 2, {5, 2}},
        {-7, 2, 2, {1, 2}},
        {1, 0, 0, {}},
        {1, 7, 0, {}},
    };
    for (const Case& c : cases)
    {
        int counts[6] = {};
        ASSERT_EQ(MakeDashPattern(c.width, c.style, counts), c.n) << c.style;
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(counts[i], c.counts[i]) << "style " << c.style << " width " << c.width << " #" << i;
    }
}
