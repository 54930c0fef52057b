/*
 * Draws remark lists into small bitmaps and checks single pixels, or counts those that are no
 * longer white. Each remark goes through CRemarkList as a user's would: added, styled, coloured,
 * then drawn for one page and one layer. The cases cover layers and translucency, the limits on
 * what a page may ask, notes, icons and buffers with bottom-up rows. Where drawing can also change
 * a record or raise a message box, that is checked too.
 */
#include "RemarkList.h"
#include "RemarkPainter.h"
#include "SuperDC.h"
#include "TestKit.h"
#include "TestPage.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// Compares channel by channel; the tolerance takes up the rounding of a blend, where half of 255
// may come out as 127 or 128.
bool Close(COLORREF a, COLORREF b, int nTolerance = 2)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// A remark added and styled as the dialogs do.
int AddRemark(CRemarkList& list, int nType, int nSubtype, COLORREF crColour, RECT rc, LPCTSTR lpszNote = L"")
{
    list.Add(0, nType, lpszNote, rc.left, rc.top, rc.right, rc.bottom);
    // Add takes neither style nor colour, so both are set afterwards through the index of the
    // record just appended. The remark is put on page 0.
    const int nIndex = list.GetCount() - 1;
    list.SetSubtype(nIndex, nSubtype);
    list.SetColour(nIndex, crColour);
    return nIndex;
}

// One remark drawn alone in one layer, and the colour a single pixel must then have.
struct ProbeCase
{
    const char* name;
    int nType, nSubtype;
    RECT rc;
    int nLayer;
    POINT probe;
    COLORREF expected;
};

TEST(RemarkDraw, ShapesAndLinesLandInTheirLayer)
{
    const COLORREF red = RGB(255, 0, 0);
    // The percentage of the page kept sits in byte 1 of a rectangle's or ellipse's style word and
    // in byte 2 of a line's. Red at 50 over white leaves 255 * 50 / 100 = 127 in green and blue.
    // The last line runs from INT_MIN to INT_MAX, so its width does not fit an int; its probe lies
    // off the diagonal and must stay white.
    const ProbeCase cases[] = {
        {"SolidRect", REMARK_RECT, 0, {10, 10, 50, 50}, 1, {30, 30}, red},
        {"SolidRectNotBeneath", REMARK_RECT, 0, {10, 10, 50, 50}, 0, {30, 30}, kWhite},
        {"RectBeneath", REMARK_RECT, 0x02, {10, 10, 50, 50}, 0, {30, 30}, red},
        {"RectBeneathNotOver", REMARK_RECT, 0x02, {10, 10, 50, 50}, 1, {30, 30}, kWhite},
        {"HollowRect", REMARK_RECT, 0x01 | (3 << 16), {10, 10, 50, 50}, 1, {30, 30}, kWhite},
        {"HollowRectPen", REMARK_RECT, 0x01 | (3 << 16), {10, 10, 50, 50}, 1, {11, 30}, red},
        {"HalfTranslucentRect", REMARK_RECT, 50 << 8, {10, 10, 50, 50}, 1, {30, 30}, RGB(254, 127, 127)},
        {"TranslucentBeneathIsPlain", REMARK_RECT, 0x02 | (50 << 8), {10, 10, 50, 50}, 0, {30, 30}, red},
        {"Ellipse", REMARK_ELLIPSE, 0, {10, 10, 50, 50}, 1, {30, 30}, red},
        {"EllipseCorner", REMARK_ELLIPSE, 0, {10, 10, 50, 50}, 1, {11, 11}, kWhite},
        {"TranslucentEllipse", REMARK_ELLIPSE, 50 << 8, {10, 10, 50, 50}, 1, {30, 30}, RGB(254, 127, 127)},
        {"Line", REMARK_LINE, 0x0200, {10, 40, 90, 40}, 1, {50, 40}, red},
        {"LineNotBeneath", REMARK_LINE, 0x0200, {10, 40, 90, 40}, 0, {50, 40}, kWhite},
        {"HalfTranslucentLine", REMARK_LINE, (50 << 16) | 0x0200, {10, 40, 90, 40}, 1, {50, 40}, RGB(255, 127, 127)},
        {"TranslucentLineOffTheBuffer",
         REMARK_LINE,
         (50 << 16) | 0x0200,
         {-500, 40, 900, 40},
         1,
         {50, 40},
         RGB(255, 127, 127)},
        {"LineFromTheFarEnds", REMARK_LINE, (50 << 16), {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1, {0, 99}, kWhite},
    };
    for (const ProbeCase& c : cases)
    {
        // A new page for each case keeps one drawing out of the next probe. The CSuperDC is
        // declared after the page and so is gone before the context it wraps.
        TestPage page(100, 100, 24);
        CSuperDC dc(page.dc);
        CRemarkList list(L"");
        AddRemark(list, c.nType, c.nSubtype, red, c.rc);
        list.Draw(&dc, 0, nullptr, c.nLayer);
        EXPECT_TRUE(Close(c.expected, page.At(c.probe.x, c.probe.y)))
            << c.name << ": " << std::hex << page.At(c.probe.x, c.probe.y);
    }
}

TEST(RemarkDraw, OnlyTheRemarksOfThePageAreDrawn)
{
    TestPage page(100, 100, 24);
    CSuperDC dc(page.dc);
    CRemarkList list(L"");
    // The rectangle covers the whole bitmap, so drawing it for the wrong page could not go
    // unnoticed.
    AddRemark(list, REMARK_RECT, 0, RGB(0, 0, 255), {0, 0, 100, 100});
    list.Draw(&dc, 1, nullptr, 1);
    EXPECT_EQ(0, page.CountNot(kWhite));
}

// A remark file may ask a page for any number of remarks: those that meet
// the page are drawn up to what a page may ask, in order, and the file is
// reported once; remarks off the page cost nothing.
TEST(RemarkDraw, APageShowsWhatItMayAskAndReportsTheRestOnce)
{
    // The whole page is 200 x 100 = 20,000 pixels, so eight fills of it use up kMaxBlendedPages
    // exactly, and the 100 pixels of the spot are then too many.
    const RECT whole = {0, 0, 200, 100};
    const RECT spot = {150, 50, 160, 60};
    const RECT off = {5000, 5000, 5590, 5390};
    const COLORREF red = RGB(255, 0, 0);
    struct Case
    {
        const wchar_t* name;
        int nType, nSubtype, nCount;
        RECT rc;
        // Stands for two results at once: a message box was shown, and the last remark was left
        // out.
        bool reported;
    } cases[] = {
        // Translucent fills that keep the whole page, as many as a page may blend.
        {L"blended", REMARK_RECT, 100 << 8, CRemarkPainter::kMaxBlendedPages, whole, true},
        {L"drawn", REMARK_RECT, 0x01, CRemarkPainter::kMaxRemarksPerPage, {1, 1, 3, 3}, true},
        {L"off the page", REMARK_RECT, 50 << 8, CRemarkPainter::kMaxRemarksPerPage + 10, off, false},
    };
    testkit::TempFolder folder(L"remarklimit");
    for (const Case& c : cases)
    {
        testkit::BoxCapture boxes;
        const std::wstring path = folder / (std::wstring(c.name) + L".rmk");
        CRemarkList list(L"");
        // No file exists, but Read still gives the list its name, which the report is later
        // searched for.
        ASSERT_EQ(CRemarkList::READ_NO_FILE, list.Read(path.c_str())) << c.name;
        for (int i = 0; i < c.nCount; ++i)
            AddRemark(list, c.nType, c.nSubtype, RGB(0, 0, 255), c.rc);
        // One more, nearly opaque: beyond the page's limit when it was reached.
        AddRemark(list, REMARK_RECT, 1 << 8, red, spot);
        TestPage page(200, 100, 32);
        CSuperDC dc(page.dc);
        list.Draw(&dc, 0, nullptr, 1);
        // The second drawing reaches the same limit again and must not add a second box.
        list.Draw(&dc, 0, nullptr, 1);
        EXPECT_EQ(c.reported, !Close(red, page.At(155, 55))) << c.name;
        if (c.reported)
        {
            ASSERT_EQ(1u, boxes.Boxes().size()) << c.name;
            EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(std::wstring(c.name) + L".rmk")) << c.name;
        }
        else
            EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
    }
}

struct NoteCase
{
    const char* name;
    int nSubtype;
    RECT rc;
    bool drawn;
};

TEST(RemarkDraw, NotesTooLowForALineDrawNothing)
{
    // The first box is 16 - 5 = 11 pixels high, one short of the line; the others leave 20 and 35.
    const NoteCase cases[] = {
        {"ElevenPixelsForTwelve", 4, {5, 5, 95, 16}, false},
        {"RoomForALine", 4, {5, 5, 95, 25}, true},
        {"Framed", 4 | 0x0800, {5, 5, 95, 40}, true},
    };
    for (const NoteCase& c : cases)
    {
        TestPage page(100, 100, 24);
        CSuperDC dc(page.dc);
        CRemarkList list(L"");
        AddRemark(list, REMARK_TEXT, c.nSubtype, RGB(0, 0, 0), c.rc, L"Note\x0001reply");
        list.Draw(&dc, 0, nullptr, 1);
        EXPECT_EQ(c.drawn, page.CountNot(kWhite) > 0) << c.name;
    }
}

TEST(RemarkDraw, AFittedNoteTakesTheHeightOfItsText)
{
    TestPage page(200, 200, 24);
    CSuperDC dc(page.dc);
    CRemarkList list(L"");
    AddRemark(list, REMARK_TEXT, 4 | 0x2000, RGB(0, 0, 0), {0, 0, 200, 190}, L"One line");
    // Taken before drawing because adding the remark may already have set it. Fitting moves the
    // record's bottom from 190 to under 40, yet it must not count as an edit to be saved.
    const BOOL bModified = list.IsModified();
    list.Draw(&dc, 0, nullptr, 1);
    const RemarkRecord* p = list.GetRecord(0);
    EXPECT_GT(p->nBottom, 0);
    EXPECT_LT(p->nBottom, 40);
    EXPECT_EQ(bModified, list.IsModified());
}

// A strip of nine 24 x 24 icons: icon n is grey 20 n + 20 with a black
// (transparent) first column.
void WriteIconStrip(const std::wstring& path)
{
    // A row is 216 * 3 = 648 bytes, already a multiple of 4, so the bitmap needs no padding at the
    // row ends.
    const int w = 24 * 9, h = 24, stride = w * 3;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = fh.bfOffBits + stride * h;
    ih.biSize = sizeof(ih);
    ih.biWidth = w;
    ih.biHeight = h;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    std::string bytes(reinterpret_cast<const char*>(&fh), sizeof(fh));
    bytes.append(reinterpret_cast<const char*>(&ih), sizeof(ih));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Icon 2 becomes 20 * 2 + 20 = 60, and the last, icon 8, 180, which still fits a byte.
            // Equal channels and equal rows make the byte order and the row order irrelevant.
            const char v = x % 24 == 0 ? 0 : static_cast<char>(20 * (x / 24) + 20);
            bytes.append(3, v);
        }
    xmltest::WriteBytes(path, bytes);
}

TEST(RemarkDraw, IconsComeFromTheirCellOfTheStrip)
{
    xmltest::TempFolder folder;
    const std::wstring strip = folder / L"icons.bmp";
    WriteIconStrip(strip);
    TestPage page(100, 100, 24);
    CSuperDC dc(page.dc);
    CRemarkList list(L"");
    AddRemark(list, REMARK_ICON, 2, 0, {10, 10, 34, 34});
    // The strip's cells are 0 to 8, so 9 is the first number past them. Nothing is drawn for it,
    // but the hit test still finds the remark, so it can be picked.
    AddRemark(list, REMARK_ICON, 9, 0, {50, 50, 74, 74}); // no such icon
    list.Draw(&dc, 0, strip.c_str(), 1);
    // Pixel 20 lies in column 10 of the cell drawn at 10, while pixel 10 is its transparent column
    // 0.
    EXPECT_EQ(RGB(60, 60, 60), page.At(20, 20));
    EXPECT_EQ(kWhite, page.At(10, 20)); // the black key shows the page
    EXPECT_EQ(kWhite, page.At(60, 60));
    EXPECT_EQ(1, list.HitTest(0, 60, 60));
}

// In a back buffer whose rows run bottom-up the blend lands on the line, not
// on the rows mirrored about the middle.
TEST(RemarkDraw, ATranslucentLineBlendsWhereItLiesOnABottomUpPage)
{
    CBackBuffer page;
    ASSERT_EQ(0, page.Create(nullptr, 100, 100, 24, CDibSection::BOTTOM_UP));
    const HDC hDC = page.GetDC();
    const RECT rcAll = {0, 0, 100, 100};
    // The white ground is painted here because this buffer is made directly and not by TestPage.
    FillRect(hDC, &rcAll, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    {
        CSuperDC dc(hDC);
        CRemarkList list(L"");
        AddRemark(list, REMARK_LINE, (50 << 16) | 0x0200, RGB(255, 0, 0), {10, 30, 90, 30});
        list.Draw(&dc, 0, nullptr, 1);
    }
    // Row 30 counted from the other end of 100 rows is 99 - 30 = 69, where a blend that mistook
    // the row order would land.
    const COLORREF crOnLine = GetPixel(hDC, 50, 30), crMirrored = GetPixel(hDC, 50, 69);
    EXPECT_TRUE(Close(RGB(255, 127, 127), crOnLine)) << std::hex << crOnLine;
    EXPECT_EQ(kWhite, crMirrored);
}

} // namespace
