/*
 * Draws drag outlines with CRemarkBand on a white page in memory and reads the pixels back. The
 * band remembers which outline is on the page, so Show, Erase and Forget have to agree about that
 * state. The tests take it through being shown and erased, replaced by another shape, wiped by a
 * redraw, and asked for without a context.
 */
#include "RemarkBand.h"
#include "SuperDC.h"
#include "TestPage.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

struct BandCase
{
    const char* name;
    int nShape;
    RECT rc;
};

const BandCase kShapes[] = {
    {"Line", CRemarkBand::SHAPE_LINE, {10, 10, 80, 60}},
    {"Rect", CRemarkBand::SHAPE_RECT, {10, 10, 80, 60}},
    {"Ellipse", CRemarkBand::SHAPE_ELLIPSE, {10, 10, 80, 60}},
};

TEST(RemarkBand, AnOutlineShownIsErasedExactly)
{
    for (const BandCase& c : kShapes)
    {
        TestPage page(100, 100, 24);
        CSuperDC dc(page.dc);
        CRemarkBand band;
        band.Show(&dc, c.nShape, c.rc);
        EXPECT_LT(0, page.CountNot(kWhite)) << c.name;
        band.Erase(&dc);
        EXPECT_EQ(0, page.CountNot(kWhite)) << c.name;
        band.Erase(&dc); // nothing is shown: a second erase draws nothing
        EXPECT_EQ(0, page.CountNot(kWhite)) << c.name;
    }
}

TEST(RemarkBand, ANewOutlineTakesThePlaceOfTheOneShown)
{
    // The second page holds the ellipse alone, so equality over its 10,000 pixels means the second
    // Show took the rectangle off, even between 30 and 40 where the two boxes overlap.
    TestPage page(100, 100, 24);
    TestPage alone(100, 100, 24);
    {
        CSuperDC dc(page.dc);
        CRemarkBand band;
        band.Show(&dc, CRemarkBand::SHAPE_RECT, {5, 5, 40, 40});
        band.Show(&dc, CRemarkBand::SHAPE_ELLIPSE, {30, 30, 90, 90});
        EXPECT_EQ(CRemarkBand::SHAPE_ELLIPSE, band.GetShape());
    }
    {
        CSuperDC dc(alone.dc);
        CRemarkBand band;
        band.Show(&dc, CRemarkBand::SHAPE_ELLIPSE, {30, 30, 90, 90});
    }
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(alone.At(x, y), page.At(x, y)) << x << "," << y;
}

TEST(RemarkBand, AnOutlineThePageWasDrawnOverIsNotDrawnAgain)
{
    TestPage page(100, 100, 24);
    CSuperDC dc(page.dc);
    CRemarkBand band;
    band.Show(&dc, CRemarkBand::SHAPE_RECT, {10, 10, 80, 60});
    // The page is drawn again: the outline is gone with it.
    PatBlt(page.dc, 0, 0, 100, 100, WHITENESS);
    // PatBlt bypasses the band, which still counts its rectangle as shown; Forget brings that
    // state back in line before Erase acts on it.
    band.Forget();
    band.Erase(&dc);
    EXPECT_EQ(0, page.CountNot(kWhite)) << "erasing a forgotten outline would draw it";
    EXPECT_EQ(CRemarkBand::SHAPE_NONE, band.GetShape());
}

TEST(RemarkBand, WithoutAContextNothingIsShown)
{
    CRemarkBand band;
    band.Show(nullptr, CRemarkBand::SHAPE_RECT, {10, 10, 80, 60});
    EXPECT_EQ(CRemarkBand::SHAPE_NONE, band.GetShape());
}

} // namespace
