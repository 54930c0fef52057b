/*
 * Draws through a CSuperDC into a bitmap in memory and reads the pixels back. Glyph tests predict
 * every pixel from the levels GDI itself reports and the blend formula; the tests of lines and
 * shapes check chosen points, the box around the ink or the number of changed pixels. A font has
 * to be selected through the context before glyphs appear, since that sets up the work area. Glyph
 * and line suites run at 24 and 32 bits per pixel, and each test builds its own page, so their
 * order does not matter.
 */
#include "GlyphBlend.h"
#include "LogFont.h"
#include "SuperDC.h"
#include "TestPage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <set>
#include <tuple>
#include <vector>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// Fetches the glyph of the font now selected in dc in two calls, first for the size and then for
// the bits. The result is empty when GDI fails or the glyph has no bitmap. The caller gets the
// glyph's box and origin through gm.
std::vector<BYTE> ReferenceLevels(HDC dc, WCHAR ch, int quality, GLYPHMETRICS* gm)
{
    // A FIXED holds the fraction first and the whole part second, so {0, 1} is 1.0.
    static const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    UINT format = draw::GlyphFormat(quality);
    DWORD n = GetGlyphOutlineW(dc, ch, format, gm, 0, nullptr, &identity);
    // GDI_ERROR is the largest DWORD and must not be taken for a size.
    std::vector<BYTE> bits(n == GDI_ERROR ? 0 : n);
    if (!bits.empty())
        GetGlyphOutlineW(dc, ch, format, gm, n, bits.data(), &identity);
    return bits;
}

COLORREF Blend(COLORREF page, COLORREF text, int level, int levels)
{
    return RGB(draw::BlendByte(GetRValue(page), GetRValue(text), level, levels),
               draw::BlendByte(GetGValue(page), GetGValue(text), level, levels),
               draw::BlendByte(GetBValue(page), GetBValue(text), level, levels));
}

struct CjkFont : CLogFont
{
    explicit CjkFont(int size)
    {
        SetFaceName(L"SimHei");
        SetSize(size);
    }
};

using GlyphParam = std::tuple<int, int>; // bits per pixel, quality

class GlyphTest : public ::testing::TestWithParam<GlyphParam>
{
};

// Draws one glyph and compares every page pixel with the blend the glyph's
// levels and the baseline formula predict.
void CheckGlyph(int bpp, int quality, bool rotated, bool opaque)
{
    TestPage page(140, 120, bpp);
    CjkFont font(32);
    CSuperDC dc(page.dc);
    dc.SelectObject(&font);
    // The position formulas below use 64, twice the font size, as a literal, so they hold just for
    // this work area.
    ASSERT_EQ(dc.m_nWorkWidth, 64);
    ASSERT_EQ(dc.m_nWorkHeight, 64);
    dc.SetTextQuality(quality);
    const COLORREF text = RGB(20, 60, 200), back = RGB(0, 255, 0);
    dc.SetTextColor(text);
    dc.SetBkColor(back);
    dc.SetBkMode(opaque ? OPAQUE : TRANSPARENT);
    const WCHAR ch = L'\x4E66'; // 书
    const int x = 30, y = 20;
    if (rotated)
        dc.DrawGlyphRotated(x, y, ch);
    else
        dc.DrawGlyph(x, y, ch);

    // The font selected through dc is still current in page.dc, which is why GDI can be asked for
    // the same glyph here.
    GLYPHMETRICS gm{};
    std::vector<BYTE> lv = ReferenceLevels(page.dc, ch, quality, &gm);
    ASSERT_FALSE(lv.empty());
    // Glyph rows are padded to 4 bytes: a box 29 wide has a pitch of 32.
    const int bw = gm.gmBlackBoxX, bh = gm.gmBlackBoxY, pitch = (bw + 3) & ~3;
    const int levels = draw::GlyphLevels(quality);
    int left, top, boxW, boxH;
    if (rotated)
    {
        // The baseline now runs downwards at x + 64 / 12 = x + 5. The glyph's top lies to the
        // right of it by the origin's y, and the box reaches back from there by its height.
        left = x + 64 / 12 + gm.gmptGlyphOrigin.y - bh;
        top = y + gm.gmptGlyphOrigin.x;
        boxW = bh;
        boxH = bw;
    }
    else
    {
        left = x + gm.gmptGlyphOrigin.x;
        // The baseline lies at y + 32 - 5 = 47 for y = 20; the origin's y is the distance from it
        // up to the top of the box.
        top = y + 64 / 2 - 64 / 12 - gm.gmptGlyphOrigin.y;
        boxW = bw;
        boxH = bh;
    }
    int grey = 0, full = 0, wrong = 0;
    for (int py = 0; py < page.h; ++py)
    {
        for (int px = 0; px < page.w; ++px)
        {
            COLORREF expect = kWhite;
            int j = px - left, r = py - top;
            if (j >= 0 && j < boxW && r >= 0 && r < boxH)
            {
                // Turned, column j from the left is glyph row bh - 1 - j, and page row r is glyph
                // column r.
                int level = rotated ? lv[(bh - 1 - j) * pitch + r] : lv[r * pitch + j];
                grey += level > 0 && level < levels;
                full += level == levels;
                // In opaque mode a level of 0 inside the box yields the background colour, while
                // pixels outside must stay white. That difference shows where the background ends.
                expect = Blend(opaque ? back : kWhite, text, level, levels);
            }
            // The counter rises on mismatches alone, so they are all counted but just the first
            // four are printed.
            if (page.At(px, py) != expect && ++wrong < 5)
                ADD_FAILURE() << "pixel " << px << "," << py << " is " << std::hex << page.At(px, py) << " expected "
                              << expect;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Without these two counts an empty or single-level glyph could pass the comparison.
    EXPECT_GT(full, 20) << "strokes at the full level";
    EXPECT_GT(grey, 10) << "smoothed edges";
}

TEST_P(GlyphTest, UprightGlyphSitsOnTheBaseline)
{
    CheckGlyph(std::get<0>(GetParam()), std::get<1>(GetParam()), false, false);
}

TEST_P(GlyphTest, TurnedGlyphLiesOnItsSide)
{
    CheckGlyph(std::get<0>(GetParam()), std::get<1>(GetParam()), true, false);
}

TEST_P(GlyphTest, OpaqueBackgroundCoversTheBoxOnly)
{
    CheckGlyph(std::get<0>(GetParam()), std::get<1>(GetParam()), false, true);
}

// Two depths by three qualities: each GlyphTest runs six times.
INSTANTIATE_TEST_SUITE_P(DepthsAndQualities, GlyphTest,
                         ::testing::Combine(::testing::Values(24, 32), ::testing::Values(1, 2, 3)));

TEST(SuperDC, NullHandleRaisesTheResourceException)
{
    EXPECT_THROW(CSuperDC dc(nullptr), CResourceException);
}

TEST(SuperDC, NoGlyphWithoutWorkBuffers)
{
    TestPage page(64, 64, 32);
    CSuperDC dc(page.dc);
    dc.DrawGlyph(5, 5, L'\x4E66'); // no font selected through the context
    // The cell is still set for this font, but its work area would be 1200 pixels, beyond the
    // usable size, so the three calls that follow draw nothing.
    CjkFont huge(600);
    dc.SelectObject(&huge);
    EXPECT_EQ(dc.m_nCellWidth, 600);
    dc.DrawGlyph(0, 0, L'\x4E66');
    dc.DrawGlyphRotated(0, 0, L'\x4E66');
    dc.DrawSurrogatePair(0, 0, 0xD842, 0xDFB7);
    CjkFont small(20);
    dc.SelectObject(&small);
    // Quality 0 draws nothing even with a suitable font.
    dc.SetTextQuality(0);
    dc.DrawGlyph(5, 5, L'\x4E66');
    // An unknown quality returns the 7 it was given and leaves the stored quality at 0.
    EXPECT_EQ(dc.SetTextQuality(7), 7);
    EXPECT_EQ(dc.GetTextQuality(), 0);
    // One check covers the drawing attempts so far, as the page has not been cleared between them.
    EXPECT_EQ(page.CountNot(kWhite), 0);
    dc.SetTextQuality(3);
    // The same call draws once the quality is valid, so the empty page above was not the fault of
    // page, font or position.
    dc.DrawGlyph(5, 5, L'\x4E66');
    EXPECT_GT(page.CountNot(kWhite), 20);
}

// Glyphs are remembered per font and quality: repeated, switched and
// foreign-font drawings must look as if each were asked of the system anew.
TEST(SuperDC, RememberedGlyphsFollowFontAndQuality)
{
    auto snapshot = [](const TestPage& p) {
        std::vector<COLORREF> v;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                v.push_back(p.At(x, y));
        return v;
    };
    // A context used for a single glyph has nothing remembered, so its picture is the reference.
    auto drawFresh = [](TestPage& p, int quality, CLogFont& font) {
        CSuperDC fresh(p.dc);
        fresh.SelectObject(&font);
        fresh.SetTextQuality(quality);
        fresh.DrawGlyph(4, 4, L'\x4E66');
    };
    CjkFont big(32), small(24);
    TestPage page(80, 80, 32), ref(80, 80, 32);
    CSuperDC dc(page.dc);
    dc.SelectObject(&big);
    // Qualities 1 and 3 come back after others were used, so a glyph kept under the wrong quality
    // would show as a difference.
    for (int quality : {1, 3, 1, 2, 3})
    {
        page.Fill(kWhite);
        ref.Fill(kWhite);
        dc.SetTextQuality(quality);
        dc.DrawGlyph(4, 4, L'\x4E66');
        drawFresh(ref, quality, big);
        EXPECT_EQ(snapshot(page), snapshot(ref)) << "quality " << quality;
    }
    // A font selected around the context is drawn as itself (in the old work area).
    page.Fill(kWhite);
    ref.Fill(kWhite);
    // This selection goes past the context, which still holds glyphs of the big font at quality 3.
    // If one of those were reused, the page would equal the reference, hence the test for
    // inequality.
    HGDIOBJ old = SelectObject(page.dc, small.m_hObject);
    dc.DrawGlyph(4, 4, L'\x4E66');
    SelectObject(page.dc, old);
    drawFresh(ref, 3, big);
    EXPECT_NE(snapshot(page), snapshot(ref));
    EXPECT_GT(page.CountNot(kWhite), 20);
}

TEST(SuperDC, SurrogatePairUsesSeventeenLevelsInsideTheCell)
{
    for (int bpp : {24, 32})
    {
        TestPage page(100, 100, bpp);
        CjkFont font(20);
        CSuperDC dc(page.dc);
        dc.SelectObject(&font);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.DrawSurrogatePair(10, 12, 0xD842, 0xDFB7);
        RECT ink = page.InkBox(kWhite);
        ASSERT_LT(ink.left, ink.right) << "nothing drawn";
        // The right and bottom of the ink box are exclusive. With a font of 20 the work area is 40
        // x 40, so ink must stay within 10 to 50 across and 12 to 52 down.
        EXPECT_GE(ink.left, 10);
        EXPECT_GE(ink.top, 12);
        EXPECT_LE(ink.right, 10 + dc.m_nWorkWidth);
        EXPECT_LE(ink.bottom, 12 + dc.m_nWorkHeight);
        std::set<int> seen;
        for (int y = 0; y < page.h; ++y)
            for (int x = 0; x < page.w; ++x)
            {
                COLORREF c = page.At(x, y);
                int level = 0;
                // Searches for the level that explains the grey. The loop stops at 16 without
                // comparing it, so the assertion after it decides for that level as well as for
                // greys that fit none.
                while (level < 16 && Blend(kWhite, 0, level, 16) != c)
                    ++level;
                ASSERT_EQ(c, Blend(kWhite, 0, level, 16)) << x << "," << y;
                seen.insert(level);
            }
        // More than three different levels, the blank page included, show that the edges are
        // really smoothed.
        EXPECT_GT(seen.size(), 3u);
    }
}

TEST(SuperDC, TextTurnedForVerticalWriting)
{
    TestPage page(120, 200, 32);
    CLogFont font;
    font.SetSize(24);
    CSuperDC dc(page.dc);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawTextRotated(20, 10, L"ABCDE", 5);
    RECT ink = page.InkBox(kWhite);
    ASSERT_LT(ink.left, ink.right);
    // Five letters in a row would be wider than high; turned, the ink must be more than twice as
    // high as wide.
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)) << "runs downwards";
    EXPECT_GE(ink.top, 8);
    EXPECT_LE(ink.right, 20 + 24 + 1);
    // The previous font is selected again.
    EXPECT_EQ(GetCurrentObject(page.dc, OBJ_FONT), font.m_hObject);
}

// The parameter is the page's bits per pixel.
class LineTest : public ::testing::TestWithParam<int>
{
};

TEST_P(LineTest, SmoothLineBlendsTheTwoEdgePixels)
{
    TestPage page(40, 30, GetParam());
    CSuperDC dc(page.dc);
    // The line falls 3 in 10 columns, so at x = 5 it lies at 1.5, halfway between rows 1 and 2.
    // The upper pixel gets 255 x 50 / 100 = 127 and the lower one the rest of page plus pen, 255 +
    // 0 - 127 = 128.
    dc.DrawSmoothLine(0, 0, 10, 3, 1, RGB(0, 0, 0));
    EXPECT_EQ(page.At(0, 0), RGB(0, 0, 0));       // f = 0: the pen colour
    EXPECT_EQ(page.At(0, 1), kWhite);             // page + pen - pen
    EXPECT_EQ(page.At(5, 1), RGB(127, 127, 127)); // p = 1.5: f = 50
    EXPECT_EQ(page.At(5, 2), RGB(128, 128, 128));
    for (int y = 0; y < page.h; ++y)
        EXPECT_EQ(page.At(10, y), kWhite) << "end column is not drawn";
    RECT ink = page.InkBox(kWhite);
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, 10);

    // Straight lines are plain pen lines without their end point.
    page.Fill(kWhite);
    dc.DrawSmoothLine(5, 5, 5, 20, 1, RGB(255, 0, 0));
    for (int y = 5; y < 20; ++y)
        EXPECT_EQ(page.At(5, y), RGB(255, 0, 0)) << y;
    EXPECT_EQ(page.At(5, 20), kWhite);
    // Rows 5 to 19 and nothing beside them: no smoothing on a straight line.
    EXPECT_EQ(page.CountNot(kWhite), 15);
}

TEST_P(LineTest, WideSmoothLineFillsBetweenTheEdges)
{
    TestPage page(40, 40, GetParam());
    CSuperDC dc(page.dc);
    // On a steep line the width is counted along x. With no fraction at row 10 the far edge pixel,
    // 8, keeps the page colour.
    dc.DrawSmoothLine(2, 30, 5, 0, 4, RGB(0, 0, 255)); // steep: main axis y
    // y = 10: x = 5 - 3 x 10 / 30 = 4 exactly, so f = 0: pixels 4 to 7.
    EXPECT_EQ(page.At(3, 10), kWhite);
    EXPECT_EQ(page.At(4, 10), RGB(0, 0, 255));
    EXPECT_EQ(page.At(7, 10), RGB(0, 0, 255));
    EXPECT_EQ(page.At(8, 10), kWhite);
}

TEST_P(LineTest, ZigZagTeethPointUpAndLeft)
{
    TestPage page(60, 60, GetParam());
    CSuperDC dc(page.dc);
    // Sorted, the line starts at x = 10 and rises 5 pixels in 5 columns to the tip at (15, 45),
    // then returns by x = 20. The next tip is at 25.
    dc.DrawWaveLine(30, 50, 10, 50, 5, 1, RGB(0, 0, 0)); // ends in any order
    EXPECT_EQ(page.At(15, 45), RGB(0, 0, 0));
    EXPECT_EQ(page.At(12, 48), RGB(0, 0, 0));
    EXPECT_EQ(page.At(25, 45), RGB(0, 0, 0));
    RECT ink = page.InkBox(kWhite);
    EXPECT_EQ(ink.top, 45);
    EXPECT_EQ(ink.bottom, 51);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.right, 30);

    page.Fill(kWhite);
    // On a vertical line the teeth go left, from column 40 to 36; the first tip is 4 rows below
    // the start.
    dc.DrawWaveLine(40, 10, 40, 30, 4, 1, RGB(0, 0, 0));
    ink = page.InkBox(kWhite);
    EXPECT_EQ(ink.left, 36);
    EXPECT_EQ(ink.right, 41);
    EXPECT_EQ(page.At(36, 14), RGB(0, 0, 0));

    page.Fill(kWhite);
    // On a slanted line the teeth are turned with it, so just the reach and the amount of ink are
    // checked.
    dc.DrawWaveLine(5, 5, 45, 45, 4, 1, RGB(0, 0, 0));
    ink = page.InkBox(kWhite);
    EXPECT_LE(ink.left, 6);
    EXPECT_GE(ink.right, 44);
    EXPECT_GT(page.CountNot(kWhite), 40);
}

TEST_P(LineTest, ArrowHeadAtTheEndWithTheLargerX)
{
    TestPage page(120, 100, GetParam());
    CSuperDC dc(page.dc);
    // The arrow is given from right to left, yet for type 0 the head sits at x = 100, and the
    // pixels around x = 22 stay blank.
    dc.DrawArrow(100, 50, 20, 50, 0, 1, RGB(0, 0, 0));
    // s = 7: strokes from (100, 50) to (93, 43) and (93, 57).
    EXPECT_EQ(page.At(95, 45), RGB(0, 0, 0));
    EXPECT_EQ(page.At(95, 55), RGB(0, 0, 0));
    EXPECT_EQ(page.At(22, 48), kWhite);
    EXPECT_EQ(page.At(22, 52), kWhite);

    // The flags tell which extra strokes a type has: at the start along the line, at the start
    // away from it, and the edge closing the triangle at the end. Type 9 has no head at either
    // end.
    struct Case
    {
        int type;
        bool startOut, startBack, closedEnd;
    } cases[] = {{1, true, false, false},
                 {2, false, true, false},
                 {3, false, false, true},
                 {4, true, false, true},
                 {9, false, false, false}};
    for (const Case& c : cases)
    {
        page.Fill(kWhite);
        dc.DrawArrow(20, 50, 100, 50, c.type, 1, RGB(0, 0, 0));
        // Black is COLORREF 0. The pixel lies on the stroke from (20, 50), three steps along its
        // diagonal.
        EXPECT_EQ(page.At(23, 47) == 0, c.startOut) << c.type;  // towards (27, 43)
        EXPECT_EQ(page.At(17, 47) == 0, c.startBack) << c.type; // towards (13, 43)
        EXPECT_EQ(page.At(93, 50) == 0, true) << c.type;        // the line
        EXPECT_EQ(page.At(93, 47) == 0, c.closedEnd) << c.type; // back edge of the triangle
        EXPECT_EQ(page.At(95, 45) == 0, c.type != 9) << c.type;
    }

    page.Fill(kWhite);
    // The strokes are 7 x 1.414 = 9.9 long, cut to 9. On a 45 degree line they point straight up
    // and straight left.
    dc.DrawArrow(20, 20, 80, 80, 0, 1, RGB(0, 0, 0)); // k = 1: l = 0, m = 9
    EXPECT_NE(page.At(80, 75), kWhite);               // stroke to (80, 71)
    EXPECT_NE(page.At(75, 80), kWhite);               // stroke to (71, 80)
}

TEST_P(LineTest, RubberBandsVanishWhenDrawnTwice)
{
    TestPage page(60, 60, GetParam());
    // A different colour in each pixel, up to 59 x 4 = 236, so that restoring the page to one
    // uniform colour would not pass.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            page.Set(x, y, RGB(x * 4, y * 4, 77));
    // Stored row by row, so entry i belongs to pixel (i % 60, i / 60) in the loops below.
    std::vector<COLORREF> before;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            before.push_back(page.At(x, y));
    CSuperDC dc(page.dc);
    const RECT r = {5, 8, 50, 40};
    int rop = dc.GetROP2();
    for (int shape = 0; shape < 3; ++shape)
    {
        auto draw = [&] {
            if (shape == 0)
                dc.DrawXorRect(&r);
            if (shape == 1)
                dc.DrawXorEllipse(&r);
            if (shape == 2)
                dc.DrawXorLine(3, 3, 55, 30);
        };
        // The first drawing must change the page and the second undo it, which also leaves the
        // page ready for the next shape.
        draw();
        int changed = 0;
        for (int i = 0; i < 3600; ++i)
            changed += page.At(i % 60, i / 60) != before[i];
        EXPECT_GT(changed, 20) << shape;
        draw();
        for (int i = 0; i < 3600; ++i)
            ASSERT_EQ(page.At(i % 60, i / 60), before[i]) << shape << " at " << i;
    }
    // The context's drawing mode has to come back as it was, or later pen output would still be
    // inverted.
    EXPECT_EQ(dc.GetROP2(), rop);
}

INSTANTIATE_TEST_SUITE_P(Depths, LineTest, ::testing::Values(24, 32));

TEST(SuperDC, TranslucentRectKeepsThePercentage)
{
    // The percentage is the share of the page that stays; values outside 0 to 100 are drawn as the
    // nearer limit.
    struct Case
    {
        int keep, expectKeep;
    } cases[] = {{0, 0}, {30, 30}, {100, 100}, {150, 100}, {-5, 0}};
    for (int bpp : {24, 32})
    {
        for (const Case& c : cases)
        {
            TestPage page(30, 20, bpp, RGB(100, 150, 200));
            CSuperDC dc(page.dc);
            const RECT r = {5, 4, 12, 10};
            dc.FillTranslucentRect(&r, RGB(255, 0, 50), c.keep);
            const int p = c.expectKeep;
            // The two shares are cut to whole numbers before they are added: keeping 30, red is 30
            // + 70 x 255 / 100 = 30 + 178 = 208.
            const COLORREF expect =
                RGB(p * 100 / 100 + (100 - p) * 255 / 100, p * 150 / 100, p * 200 / 100 + (100 - p) * 50 / 100);
            EXPECT_EQ(page.At(5, 4), expect) << c.keep;
            EXPECT_EQ(page.At(11, 9), expect) << c.keep;
            // The rectangle leaves out its right and bottom edges: 7 x 6 = 42 pixels change.
            EXPECT_EQ(page.CountNot(RGB(100, 150, 200)), c.expectKeep == 100 ? 0 : 42) << c.keep;
        }
    }
}

TEST(SuperDC, TranslucentEllipseDiscAndRing)
{
    for (int style : {BS_SOLID, BS_HOLLOW})
    {
        TestPage page(60, 60, 32, RGB(200, 200, 200));
        CSuperDC dc(page.dc);
        const RECT r = {10, 10, 50, 50};
        dc.FillTranslucentEllipse(&r, RGB(0, 0, 0), 50, style, 4);
        // The centre tells the styles apart: the disc covers it at half strength, the ring leaves
        // it alone.
        EXPECT_EQ(page.At(30, 30), style == BS_SOLID ? RGB(100, 100, 100) : RGB(200, 200, 200));
        // This point is 2 pixels inside the top edge, within the ring of 4. The disc must also
        // give 100 here: blending fill and ring one after the other would give 50.
        EXPECT_EQ(page.At(30, 12), RGB(100, 100, 100)) << "ring at the top";
        EXPECT_EQ(page.At(11, 11), RGB(200, 200, 200)) << "corner outside";
        EXPECT_EQ(page.At(30, 8), RGB(200, 200, 200));
    }
}

TEST(SuperDC, HostileSizesReturnPromptly)
{
    TestPage page(200, 150, 32);
    CSuperDC dc(page.dc);
    auto start = std::chrono::steady_clock::now();
    // The sides are 2000000000 long, which still fits an int, but their products do not. The page
    // is tiny in comparison, so the time must depend on the visible part.
    const RECT huge = {-1000000000, -1000000000, 1000000000, 1000000000};
    dc.FillTranslucentRect(&huge, RGB(0, 0, 0), 50);
    EXPECT_EQ(page.At(100, 75), RGB(127, 127, 127));
    dc.FillTranslucentEllipse(&huge, RGB(0, 0, 0), 0, BS_SOLID, 2000000000);
    dc.DrawWaveLine(-2000000000, 50, 2000000000, 50, 0, 1, RGB(0, 0, 0));
    dc.DrawWaveLine(100, -2000000000, 100, 2000000000, -3, 1, RGB(0, 0, 0));
    dc.DrawWaveLine(-2000000000, -1999999000, 2000000000, 2000000000, 0, 1, RGB(0, 0, 0));
    dc.DrawSmoothLine(-2000000000, 10, 2000000000, 20, 2000000000, RGB(0, 0, 0));
    dc.DrawArrow(-2000000000, 10, 2000000000, 20, 4, 2000000000, RGB(0, 0, 0));
    for (int type = 0; type <= 4; ++type)
    {
        // Here even the difference of two coordinates exceeds an int.
        dc.DrawArrow(INT_MIN, INT_MIN, INT_MAX, INT_MAX, type, INT_MAX, RGB(0, 0, 0));
        dc.DrawArrow(INT_MAX, 5, INT_MIN, 5, type, 0, RGB(0, 0, 0));
    }
    dc.DrawWaveLine(INT_MAX - 10, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, RGB(0, 0, 0));
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A generous limit: it catches loops over the full lengths, not small changes in speed.
    EXPECT_LT(seconds, 5.0);
}

TEST(SuperDC, SelectionFrameAndHandles)
{
    TestPage page(80, 80, 24);
    CSuperDC dc(page.dc);
    // The corners are given in reverse; the frame must come out as (10, 20) to (60, 50), with side
    // middles at x = 35 and y = 35.
    dc.DrawSelectionFrame(60, 50, 10, 20, TRUE);
    // Handles: 6 x 6 squares centred on the corners and the side middles.
    const POINT centres[] = {{10, 20}, {35, 20}, {60, 20}, {60, 35}, {60, 50}, {35, 50}, {10, 50}, {10, 35}};
    for (POINT c : centres)
    {
        // Six pixels around a centre run from -3 to +2, so these two points are opposite corners
        // of a handle.
        EXPECT_EQ(page.At(c.x - 3, c.y - 3), RGB(0, 0, 0)) << c.x << "," << c.y;
        EXPECT_EQ(page.At(c.x + 2, c.y + 2), RGB(0, 0, 0)) << c.x << "," << c.y;
    }
    EXPECT_EQ(page.At(20, 20), RGB(0, 0, 0)) << "outline";
    EXPECT_EQ(page.At(30, 30), kWhite);

    page.Fill(kWhite);
    dc.DrawEndHandles(10, 10, 40, 30);
    // Two separate squares of 6 x 6 pixels and no line between them.
    EXPECT_EQ(page.CountNot(kWhite), 72);
    EXPECT_EQ(page.At(37, 27), RGB(0, 0, 0));
    EXPECT_EQ(page.At(43, 33), kWhite);
}

} // namespace
