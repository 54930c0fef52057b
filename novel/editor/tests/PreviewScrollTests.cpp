#include <gtest/gtest.h>

#include "PreviewScroll.h"

namespace {

TEST(PreviewScroll, APageGetsTheBarsItNeedsAndOneBarCanBringTheOther)
{
    const int kBar = 16;
    const struct
    {
        int width, height, pageWidth, pageHeight;
        bool horizontal, vertical;
    } cases[] = {
        {800, 600, 600, 400, false, false}, // fits
        {800, 600, 800, 600, false, false}, // fits exactly
        {800, 600, 900, 400, true, false},  // too wide; the bar leaves room enough below
        {800, 600, 900, 590, true, true},   // too wide, and the bar below takes the last rows
        {800, 600, 600, 700, false, true},  // too high; the bar beside leaves room enough
        {800, 600, 790, 700, true, true},   // too high, and the bar beside takes the last columns
        {800, 600, 1200, 900, true, true},  // too large both ways
    };
    for (const auto& c : cases)
    {
        const CPreviewScroll::Bars bars = CPreviewScroll::BarsFor(c.width, c.height, c.pageWidth, c.pageHeight, kBar);
        EXPECT_EQ(c.horizontal, bars.horizontal) << c.pageWidth << " x " << c.pageHeight;
        EXPECT_EQ(c.vertical, bars.vertical) << c.pageWidth << " x " << c.pageHeight;
    }
}

TEST(PreviewScroll, EachRequestOfABarMovesAsFarAsItShould)
{
    const struct
    {
        UINT code;
        UINT thumb;
        bool moves;
        int target;
    } cases[] = {
        {SB_LINEUP, 0, true, 90},       {SB_LINEDOWN, 0, true, 110},   {SB_PAGEUP, 0, true, 70},
        {SB_PAGEDOWN, 0, true, 130},    {SB_TOP, 0, true, 5},          {SB_BOTTOM, 0, true, 400},
        {SB_THUMBPOSITION, 42, true, 42}, {SB_THUMBTRACK, 43, true, 43}, {SB_ENDSCROLL, 0, false, -1},
    };
    for (const auto& c : cases)
    {
        int target = -1;
        EXPECT_EQ(c.moves, CPreviewScroll::TargetOf(c.code, c.thumb, 100, 5, 400, target)) << c.code;
        EXPECT_EQ(c.target, target) << c.code;
    }
    // The horizontal bar's requests are the same numbers.
    EXPECT_EQ(SB_LINEUP, SB_LINELEFT);
    EXPECT_EQ(SB_PAGEDOWN, SB_PAGERIGHT);
    EXPECT_EQ(SB_BOTTOM, SB_RIGHT);
}

TEST(PreviewScroll, PositionsStayInsideTheBarAndTheWheelMovesAFewPixels)
{
    EXPECT_EQ(0, CPreviewScroll::Clamp(-10, 0, 300));
    EXPECT_EQ(300, CPreviewScroll::Clamp(310, 0, 300));
    EXPECT_EQ(120, CPreviewScroll::Clamp(120, 0, 300));
    EXPECT_EQ(104, CPreviewScroll::WheelTarget(100, -120)); // towards the reader: down
    EXPECT_EQ(96, CPreviewScroll::WheelTarget(100, 120));
}

TEST(PreviewScroll, TheCopyLiesBesideTheDocumentAndCountsTwoCharactersABreak)
{
    EXPECT_STREQ(L"C:\\books\\", CPreviewScroll::CopyFolderOf(L"C:\\books\\page.txt"));
    EXPECT_STREQ(L"", CPreviewScroll::CopyFolderOf(L"page.txt"));
    // The control holds one CR a break; the file CR LF.
    EXPECT_EQ(7, CPreviewScroll::FilePositionOf(7, L"abcdefg"));
    EXPECT_EQ(9, CPreviewScroll::FilePositionOf(7, L"ab\rcd\rg"));
    EXPECT_EQ(0, CPreviewScroll::FilePositionOf(0, L""));
}

} // namespace
