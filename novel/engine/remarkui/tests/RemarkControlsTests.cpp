// The line-style combo's samples and the report list's rows, drawn into
// canvases and probed pixel by pixel.
#include "LineCombo.h"
#include "ListCtrlEx.h"

#include <gtest/gtest.h>

#include "TestKit.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// In the combo tests black is the sample's ink, white the item's background, blue the selection
// frame and grey the canvas that drawing must leave alone.
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGrey = RGB(128, 128, 128);

TEST(RemarkControls, ClassesAreKnownByTheirRunTimeNames)
{
    // Creation by name works only if the class is registered under exactly this name; the
    // unique_ptr owns the new object.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(L"CListCtrlEx"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CListCtrlEx*>(made.get()), nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CListCtrl)));

    CLineCombo combo;
    EXPECT_STREQ(combo.GetRuntimeClass()->m_lpszClassName, "CLineCombo");
    EXPECT_TRUE(combo.IsKindOf(RUNTIME_CLASS(CFlatCombo)));
    EXPECT_TRUE(combo.IsKindOf(RUNTIME_CLASS(CComboBox)));
}

// ---------------------------------------------------------------- line combo

const int kSampleWidth = 120, kSampleHeight = 20;
// Row 10, the line on which the samples are centred.
const int kMiddle = kSampleHeight / 2;

// Draws item n of a combo in the rectangle (left, 0, left + 120, 20) of a
// grey canvas with room around it for the selection frame.
void DrawSample(testkit::Canvas& canvas, BOOL arrows, int n, bool selected, int left = 0)
{
    // Every sample starts on fresh grey, so nothing of an earlier one is counted. The combo never
    // gets a window: DrawItem has to manage with the structure alone.
    canvas.Fill(kGrey);
    CLineCombo combo;
    combo.SetArrowMode(arrows);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_COMBOBOX;
    // An n of -1 becomes the largest UINT, the item number the system uses for a combo without a
    // selection.
    item.itemID = static_cast<UINT>(n);
    item.itemState = selected ? ODS_SELECTED : 0;
    item.hDC = canvas.Dc();
    item.rcItem = {left, 0, left + kSampleWidth, kSampleHeight};
    combo.DrawItem(&item);
}

// Bounding box of the sample: what is neither the item's white nor the
// canvas's grey.
RECT InkIn(const testkit::Canvas& canvas)
{
    // Starts inside out, so that the first pixel found sets all four sides. Right and bottom are
    // exclusive: a lone pixel at (8, 10) gives {8, 10, 9, 11}. The scan begins at x = 0 and tests
    // for white only, so it suits samples drawn at left 0; beside a shifted item the grey would
    // count as ink.
    RECT ink = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < kSampleHeight; ++y)
        for (int x = 0; x < kSampleWidth; ++x)
            if (canvas.At(x, y) != kWhite)
            {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    return ink;
}

int BlackOnRow(const testkit::Canvas& canvas, int y)
{
    // Counts across the whole canvas, so black outside the item would show up as a count that is
    // too high.
    int count = 0;
    for (int x = 0; x < canvas.Width(); ++x)
        count += canvas.At(x, y) == kBlack;
    return count;
}

std::string RowPattern(const testkit::Canvas& canvas, int y)
{
    // One character for each column from 8 to 111, '#' for black; two dash styles can then be
    // compared as strings.
    std::string pattern;
    for (int x = 8; x < kSampleWidth - 8; ++x)
        pattern += canvas.At(x, y) == kBlack ? '#' : '.';
    return pattern;
}

TEST(LineCombo, LineItemsShowTheSevenStylesInOrder)
{
    // The 10 columns and 4 rows beyond the item stay grey unless drawing runs over its edge.
    testkit::Canvas canvas(kSampleWidth + 10, kSampleHeight + 4);
    // 8 pixels stay free at either end: 120 - 16 = 104.
    const int length = kSampleWidth - 16;
    std::vector<std::string> dashes;
    // Items 0 to 6 are the styles; 7 is one past the last and must leave the rectangle plain
    // white.
    for (int n = 0; n < 8; ++n)
    {
        SCOPED_TRACE(n);
        DrawSample(canvas, FALSE, n, false);
        // The item's rectangle is filled white; nothing outside it is touched.
        EXPECT_EQ(canvas.At(1, 1), kWhite);
        EXPECT_EQ(canvas.At(kSampleWidth - 2, kSampleHeight - 2), kWhite);
        EXPECT_EQ(canvas.At(kSampleWidth + 5, kMiddle), kGrey);
        EXPECT_EQ(canvas.At(kSampleWidth / 2, kSampleHeight + 2), kGrey);
        const RECT ink = InkIn(canvas);
        switch (n)
        {
        // Solid: one row thick, unbroken over all 104 pixels.
        case 0:
            EXPECT_EQ(BlackOnRow(canvas, kMiddle), length);
            EXPECT_EQ(BlackOnRow(canvas, kMiddle - 1) + BlackOnRow(canvas, kMiddle + 1), 0);
            break;
        // Double: two full rows, 9 and 11, with an empty one between them.
        case 5:
            EXPECT_EQ(BlackOnRow(canvas, kMiddle - 1), length);
            EXPECT_EQ(BlackOnRow(canvas, kMiddle + 1), length);
            EXPECT_EQ(BlackOnRow(canvas, kMiddle), 0);
            break;
        case 6:
            EXPECT_GT(ink.bottom - ink.top, 3); // teeth above and below the line
            break;
        case 7:
            EXPECT_EQ(canvas.CountOther(RECT{0, 0, kSampleWidth, kSampleHeight}, kWhite), 0);
            break;
        default: // dashes: broken, and each pattern its own
            // More than 20 black pixels, so that something is drawn, and fewer than 104, so that
            // there are gaps.
            EXPECT_GT(BlackOnRow(canvas, kMiddle), length / 5);
            EXPECT_LT(BlackOnRow(canvas, kMiddle), length);
            dashes.push_back(RowPattern(canvas, kMiddle));
            break;
        }
        if (n != 7)
        {
            EXPECT_GE(ink.left, 8);
            // The right side is exclusive, so the last ink may stand in column 112 at most.
            EXPECT_LE(ink.right, kSampleWidth - 8 + 1);
        }
    }
    // Items 1 to 4 took the default branch; with any other count the comparison of pairs would
    // prove less.
    ASSERT_EQ(dashes.size(), 4u);
    for (size_t a = 0; a < dashes.size(); ++a)
        for (size_t b = a + 1; b < dashes.size(); ++b)
            EXPECT_NE(dashes[a], dashes[b]) << a << " " << b;
}

TEST(LineCombo, ArrowItemsShowTheFiveArrowTypes)
{
    testkit::Canvas canvas(kSampleWidth + 10, kSampleHeight + 4);
    std::vector<std::vector<COLORREF>> shapes;
    for (int n = 0; n < 5; ++n)
    {
        DrawSample(canvas, TRUE, n, false);
        // The shaft must cover more than 60 pixels of the middle row, whatever heads the arrow
        // has.
        EXPECT_GT(BlackOnRow(canvas, kMiddle), kSampleWidth / 2) << n;
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kSampleHeight; ++y)
            for (int x = 0; x < kSampleWidth; ++x)
                pixels.push_back(canvas.At(x, y));
        // Whole samples are compared, since arrow types may differ only in their heads, away from
        // the middle row.
        shapes.push_back(pixels);
    }
    for (size_t a = 0; a < shapes.size(); ++a)
        for (size_t b = a + 1; b < shapes.size(); ++b)
            EXPECT_NE(shapes[a], shapes[b]) << a << " " << b;
}

TEST(LineCombo, WithoutASelectionTheFieldShowsSolidInLineModeAndNothingForArrows)
{
    testkit::Canvas canvas(kSampleWidth + 10, kSampleHeight + 4);
    // A left edge of 3 instead of 0 stands for the closed combo's field, which lies inside the
    // control's border.
    DrawSample(canvas, FALSE, -1, false, 3);
    EXPECT_EQ(BlackOnRow(canvas, kMiddle), kSampleWidth - 16);
    DrawSample(canvas, TRUE, -1, false, 3);
    EXPECT_EQ(canvas.CountOther(RECT{3, 0, 3 + kSampleWidth, kSampleHeight}, kWhite), 0);
}

TEST(LineCombo, OnlySelectedItemsOfTheOpenListAreFramed)
{
    testkit::Canvas canvas(kSampleWidth + 10, kSampleHeight + 4);
    DrawSample(canvas, FALSE, 0, true);
    // The frame is probed at a corner and on the top, right and bottom sides. Its right side lies
    // at x = 120, one column past the item's last.
    for (POINT p : {POINT{0, 0}, POINT{60, 0}, POINT{kSampleWidth, 10}, POINT{60, kSampleHeight - 1}})
        EXPECT_EQ(canvas.At(p.x, p.y), kBlue) << p.x << "," << p.y;
    DrawSample(canvas, FALSE, 0, false);
    EXPECT_EQ(canvas.Count(kBlue), 0);
    DrawSample(canvas, FALSE, 0, true, 3); // the selection field
    EXPECT_EQ(canvas.Count(kBlue), 0);
}

// ---------------------------------------------------------------- report list

const COLORREF kText = RGB(0, 0, 255);
// The four list colours differ from each other and from the canvas's white, so a single pixel
// tells which one was used.
const COLORREF kBack = RGB(255, 255, 0);
const COLORREF kSelectedText = RGB(0, 128, 0);
const COLORREF kSelectedBack = RGB(255, 0, 0);

// A report list with three columns and two rows in a parent window that is not shown. A test calls
// Make with the style it needs before it draws; TearDown destroys the parent, and the list's
// window goes with it.
struct ReportList : ::testing::Test
{
    CWnd parent;
    CListCtrlEx list;
    CImageList images;

    void Make(DWORD extraStyle)
    {
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 400, 200), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | extraStyle,
                                CRect(0, 0, 380, 180), &parent, 100));
        list.m_crText = kText;
        list.m_crBack = kBack;
        list.m_crSelectedText = kSelectedText;
        list.m_crSelectedBack = kSelectedBack;
        list.InsertColumn(0, L"Left", LVCFMT_LEFT, 60);
        list.InsertColumn(1, L"Right", LVCFMT_RIGHT, 80);
        list.InsertColumn(2, L"Centre", LVCFMT_CENTER, 80);
        // Twenty wide letters cannot fit the 60 pixel column, which forces the cut; the other
        // cells hold one narrow letter, whose place shows the alignment.
        list.InsertItem(0, L"WWWWWWWWWWWWWWWWWWWW");
        list.SetItemText(0, 1, L"I");
        list.SetItemText(0, 2, L"I");
        list.InsertItem(1, L"I");
    }
    void TearDown() override
    {
        // The check lets this run after a failed Make, and again after a test has called it
        // itself.
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    // Row n drawn into the canvas at the row's place in the list.
    CRect Draw(testkit::Canvas& canvas, int row)
    {
        canvas.Fill(kWhite);
        CRect rc;
        // Canvas and list share their coordinates; the canvas of 400 x 200 used by the tests holds
        // the whole list of 380 x 180.
        list.GetItemRect(row, &rc, LVIR_BOUNDS);
        // itemState stays 0, so a selected look can only come from the state that the list itself
        // keeps for the row.
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_LISTVIEW;
        item.itemID = static_cast<UINT>(row);
        item.hDC = canvas.Dc();
        item.rcItem = rc;
        list.DrawItem(&item);
        return rc;
    }
};

// The text's pixels within a column's cell of a drawn row.
RECT TextInk(const testkit::Canvas& canvas, const CRect& row, int left, int right, COLORREF text)
{
    // Like InkIn, but it looks for one text colour; without a match left stays greater than right.
    RECT ink = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = left; x < right; ++x)
            if (canvas.At(x, y) == text)
            {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    return ink;
}

TEST_F(ReportList, RowsAreSixteenPixelsHigh)
{
    Make(0);
    CRect rc;
    list.GetItemRect(0, &rc, LVIR_BOUNDS);
    EXPECT_EQ(rc.Height(), CListCtrlEx::kRowHeight);
}

TEST_F(ReportList, SelectedRowsUseTheSelectionColoursOnlyWhenTheSelectionShows)
{
    const struct
    {
        DWORD style;
        UINT state;
        // Whether the row is expected in the selection colours.
        bool selectedColours;
    } kCases[] = {
        {0, 0, false},
        {0, LVIS_SELECTED, false}, // no focus, no show-selection-always
        {LVS_SHOWSELALWAYS, LVIS_SELECTED, true},
        {LVS_SHOWSELALWAYS, 0, false},
        {0, LVIS_DROPHILITED, true},
    };
    testkit::Canvas canvas(400, 200);
    for (const auto& row : kCases)
    {
        SCOPED_TRACE(std::to_string(row.style) + " " + std::to_string(row.state));
        // The style is given at creation, so each case needs a new window. The handle of the
        // destroyed list is cleared before the same object is created again.
        TearDown();
        list.m_hWnd = nullptr;
        Make(row.style);
        // The mask names both bits, so the one missing from the state is cleared.
        list.SetItemState(1, row.state, LVIS_SELECTED | LVIS_DROPHILITED);
        const CRect rc = Draw(canvas, 1);
        // 50 pixels in, and one below the top, lies clear of the narrow letter, so this reads the
        // background.
        EXPECT_EQ(canvas.At(rc.left + 50, rc.top + 1), row.selectedColours ? kSelectedBack : kBack);
        const COLORREF text = row.selectedColours ? kSelectedText : kText;
        const RECT ink = TextInk(canvas, rc, rc.left, rc.left + 60, text);
        // Holds only if at least one pixel of the colour was found.
        EXPECT_LT(ink.left, ink.right) << "no text in its colour";
    }
}

TEST_F(ReportList, CellsAreAlignedByTheirColumnAndCutWithAnEllipsis)
{
    Make(0);
    testkit::Canvas canvas(400, 200);
    const CRect rc = Draw(canvas, 0);
    // First column: from 2 pixels in, cut before its right margin.
    const RECT first = TextInk(canvas, rc, rc.left, rc.left + 60, kText);
    EXPECT_GE(first.left, rc.left + 2);
    EXPECT_LE(first.left, rc.left + 4);
    EXPECT_LE(first.right, rc.left + 60 - 2);
    EXPECT_GT(first.right, rc.left + 40); // the ellipsis stands at the end
    // Right-aligned column: its text ends at the cell's right edge.
    const RECT right = TextInk(canvas, rc, rc.left + 60, rc.left + 140, kText);
    // The columns are 60, 80 and 80 wide, so this cell ends at 140. The text keeps 2 pixels from
    // the edge, and 3 more are allowed for the blank side of the letter.
    EXPECT_GE(right.right, rc.left + 140 - 2 - 3);
    EXPECT_LE(right.right, rc.left + 140 - 2);
    // Centred column.
    const RECT centre = TextInk(canvas, rc, rc.left + 140, rc.left + 220, kText);
    // The cell runs from 140 to 220, so its middle is 180; the tolerance covers rounding and the
    // letter's own blank sides.
    EXPECT_NEAR((centre.left + centre.right) / 2.0, rc.left + 180, 2.5);
}

TEST_F(ReportList, TheFirstColumnsImageComesBeforeItsText)
{
    Make(0);
    // One 16 x 16 image of solid green, white as the mask colour.
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0));
    HDC screen = GetDC(nullptr);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and a bitmap
    // compatible with that would have no green.
    HBITMAP green = CreateCompatibleBitmap(screen, 16, 16);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, green);
    HBRUSH brush = CreateSolidBrush(RGB(0, 160, 0));
    RECT all = {0, 0, 16, 16};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    // The bitmap must be out of the context before the image list reads it.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // 0 is the index of the first image, -1 would be a failure. No pixel of the bitmap is white,
    // so the mask leaves the whole square opaque.
    EXPECT_EQ(ImageList_AddMasked(images.m_hImageList, green, kWhite), 0);
    // The image list has its own copy of the pixels by now.
    DeleteObject(green);
    list.SetImageList(&images, LVSIL_SMALL);
    list.SetItemText(1, 0, L"I");
    testkit::Canvas canvas(400, 200);
    const CRect rc = Draw(canvas, 1);
    // The image starts 2 pixels in; 8 more lead to its middle.
    EXPECT_EQ(canvas.At(rc.left + 2 + 8, rc.top + 8), RGB(0, 160, 0));
    const RECT text = TextInk(canvas, rc, rc.left, rc.left + 60, kText);
    // The image takes columns 2 to 17, and two blank ones follow, so the text starts at 20 or
    // later.
    EXPECT_GE(text.left, rc.left + 2 + 18);
}

} // namespace
