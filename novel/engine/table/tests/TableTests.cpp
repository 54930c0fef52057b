// Table files: the grid a sheet gives, the walk through a file (good and
// damaged), and the painted cells probed pixel by pixel on a back buffer.
#include <gtest/gtest.h>

#include <climits>

#include "Canvas.h"
#include "SuperDC.h"
#include "TablePainter.h"
#include "TempFiles.h"

namespace {

using testkit::Canvas;

// Both the cleared canvas and a cell's default fill are white, so a default cell leaves no ink to
// disturb the pixel counts.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

std::string Table(const std::string& sheets, const std::string& encoding = "UTF-8")
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n<XTABLE>\r\n" + sheets + "</XTABLE>\r\n";
}

std::string Sheet(const std::string& head, const std::string& cells)
{
    return "<SHEET><HEAD>" + head + "</HEAD>\r\n" + cells + "</SHEET>\r\n";
}

// Two columns 50 and 80 wide and two rows 20 high, 130 by 40 in all. The leading 0 of each list
// belongs to no column or row.
const char kTwoByTwo[] = "<COLS>2</COLS><ROWS>2</ROWS><WIDTH>0,50,80</WIDTH><HEIGHT>0,20,20</HEIGHT>";

std::string Cell(const std::string& elements)
{
    return "<CELL>" + elements + "</CELL>\r\n";
}

struct Placed
{
    std::wstring text;
    RECT rect;
};

// Stands in for the painter and keeps what the reader hands over, in order, so that the walk can
// be tested without drawing. The text is copied, since the reader reuses its cell for the next
// one.
class CRecorder : public CTableSink
{
public:
    void OnCell(const TableCell& cell, const RECT& rect) override { cells.push_back({cell.text, rect}); }
    void OnTokenError(const CString& strToken) override { errors.push_back(strToken.GetString()); }
    std::vector<Placed> cells;
    std::vector<std::wstring> errors;
};

// Rectangles are compared as "left,top,right,bottom" text, which needs no comparison operator for
// RECT and shows all four sides when a test fails.
std::string Str(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// ---------------------------------------------------------------- values and grid

TEST(TableValues, IntegersAndListsReadHostileText)
{
    EXPECT_EQ(0, ReadTableInteger(L""));
    // Leading blanks are skipped and the number stops at the first character that is no digit.
    EXPECT_EQ(-12, ReadTableInteger(L"  -12px"));
    EXPECT_EQ(INT_MAX, ReadTableInteger(L"99999999999999999999"));
    EXPECT_EQ(INT_MIN, ReadTableInteger(L"-2147483648"));
    // Past the range the value stays at the limit instead of wrapping round.
    EXPECT_EQ(INT_MIN, ReadTableInteger(L"-99999999999999999999"));
    EXPECT_EQ((std::vector<int>{0, 50, 80}), ReadTableList(L"0, 50 ,80"));
    // The empty item and the blank one after the last comma add nothing.
    EXPECT_EQ((std::vector<int>{1, 2}), ReadTableList(L"1,,2, "));
    EXPECT_TRUE(ReadTableList(L"  ").empty());

    TableCell cell;
    cell.fontSize = INT_MIN; // its absolute value does not fit an int
    EXPECT_EQ(4096, cell.Font().lfHeight);
    cell.fontSize = -20;
    EXPECT_EQ(20, cell.Font().lfHeight);
    cell.face = std::wstring(40, L'x');
    // The name is cut to 31 units, which leaves room in the 32-unit LOGFONT field for the
    // terminating zero.
    EXPECT_EQ(31u, wcslen(cell.Font().lfFaceName));
}

// Sets up the 2 by 2 grid with its corner at (10, 10), so column edges lie at 10, 60 and 140 and
// row edges at 10, 30 and 50. The expected rectangles are made of these numbers.
TEST(TableGrid, PlacesCellsMergedOrNot)
{
    CTableGrid grid;
    ASSERT_TRUE(grid.Set(2, 2, {0, 50, 80}, {0, 20, 20}));
    struct Case
    {
        long long n;
        int uniteCols, uniteRows;
        const char* rect;
    };
    // Cell 0 with merge counts 5 and 9 is held at the last column and row and covers the whole
    // table. Negative counts merge nothing: cell 2 with -3 and -3 keeps its plain rectangle.
    const Case cases[] = {
        {0, 0, 0, "10,10,60,30"},  {3, 0, 0, "60,30,140,50"}, {0, 1, 0, "10,10,140,30"},
        {0, 5, 9, "10,10,140,50"}, {1, 1, 0, "60,10,140,30"}, {2, -3, -3, "10,30,60,50"},
    };
    for (const Case& c : cases)
    {
        TableCell cell;
        cell.uniteCols = c.uniteCols;
        cell.uniteRows = c.uniteRows;
        RECT r;
        ASSERT_TRUE(grid.Place(c.n, cell, 10, 10, r)) << c.n;
        EXPECT_EQ(c.rect, Str(r)) << "cell " << c.n << " unite " << c.uniteCols << "," << c.uniteRows;
    }
    RECT r;
    // The grid holds cells 0 to 3, so 4 is the first index past it.
    EXPECT_FALSE(grid.Place(4, TableCell(), 10, 10, r));
    EXPECT_FALSE(grid.Place(-1, TableCell(), 10, 10, r));
}

// The refused heads cover a count below 1 and lists that are too short or too long; the rest
// checks that sums beyond the int range end at the coordinate cap.
TEST(TableGrid, RefusesHeadsThatGiveNoGridAndCapsHugeSums)
{
    CTableGrid grid;
    EXPECT_FALSE(grid.Set(0, 1, {0}, {0, 1}));
    EXPECT_FALSE(grid.Set(2, 1, {0, 1}, {0, 1}));
    EXPECT_FALSE(grid.Set(1, 1, {0, 1, 2}, {0, 1}));
    // The empty list does match -1 + 1 = 0 values, so only the check for counts below 1 refuses
    // this head.
    EXPECT_FALSE(grid.Set(-1, 1, {}, {0, 1})); // COLS + 1 values: none
    // The list would need 4294967297 values and holds 2; the comparison is made in long long, so
    // the count is not cut down to something that fits.
    EXPECT_FALSE(grid.Set(1LL << 32, 1, {0, 1}, {0, 1}));

    ASSERT_TRUE(grid.Set(3, 1, {0, INT_MAX, INT_MAX, INT_MAX}, {0, INT_MAX}));
    RECT r;
    // The left edge would be three times INT_MAX and is capped at 1 << 24. Adding the last width
    // is capped there too, so both edges meet and the right one does not fall below the left.
    ASSERT_TRUE(grid.Place(2, TableCell(), INT_MAX, INT_MAX, r));
    EXPECT_GT(r.left, 0);
    EXPECT_GE(r.right, r.left);
    EXPECT_LE(r.right, 1 << 24);
}

// ---------------------------------------------------------------- reading

class TableFile : public ::testing::Test
{
protected:
    // Each call takes a new number, so a test can write several files without one replacing
    // another.
    std::wstring Write(const std::string& bytes)
    {
        const std::wstring path = m_dir / (L"t" + std::to_wstring(m_next++) + L".xml");
        testkit::WriteBytes(path, bytes);
        return path;
    }
    testkit::TempFolder m_dir{L"tablefile"};
    int m_next = 0;
};

// Goes through the results in the order in which the reader checks: path, opening, encoding, root
// name. Each table that is read holds exactly one cell, so the cell count tells whether the walk
// took place.
TEST_F(TableFile, ResultsOfFilesThatAreNoTables)
{
    CRecorder sink;
    EXPECT_EQ(TABLE_NO_PATH, ReadTableSheet(nullptr, 0, 0, 0, sink));
    EXPECT_EQ(TABLE_NO_PATH, ReadTableSheet(L"", 0, 0, 0, sink));
    EXPECT_EQ(TABLE_UNREADABLE, ReadTableSheet((m_dir / L"none.xml").c_str(), 0, 0, 0, sink));
    const std::string cell = Cell("<TEXT>x</TEXT>");
    struct Case
    {
        const char* what;
        std::string bytes;
        int result;
    };
    // Version 1.1 comes back as unreadable, not as a bad version, so opening the file already
    // refuses it. The cases with no encoding in their declaration get past the encoding check.
    const Case cases[] = {
        {"no declaration", "<XTABLE></XTABLE>", TABLE_UNREADABLE},
        {"version 1.1", "<?xml version=\"1.1\"?><XTABLE></XTABLE>", TABLE_UNREADABLE},
        {"GB2312", Table(Sheet(kTwoByTwo, cell), "GB2312"), TABLE_BAD_ENCODING},
        {"lower-case utf-8", Table(Sheet(kTwoByTwo, cell), "utf-8"), TABLE_DRAWN},
        {"other root", "<?xml version=\"1.0\"?><TABLE><SHEET></SHEET></TABLE>", TABLE_NOT_XTABLE},
        {"lower-case root",
         "<?xml version=\"1.0\"?><xtable><sheet><head><cols>1</cols><rows>1</rows>"
         "<width>0,5</width><height>0,5</height></head><cell><text>x</text></cell></sheet>"
         "</xtable>",
         TABLE_DRAWN},
    };
    for (const Case& c : cases)
    {
        CRecorder one;
        EXPECT_EQ(c.result, ReadTableSheet(Write(c.bytes).c_str(), 0, 0, 0, one)) << c.what;
        EXPECT_EQ(c.result == TABLE_DRAWN ? 1u : 0u, one.cells.size()) << c.what;
    }
    // This sink served only the three calls whose file was never opened.
    EXPECT_TRUE(sink.cells.empty());
}

// The first sheet holds a cell of its own, which must not show up when sheet 1 is asked for. The
// second sheet has five cells for a grid of four.
TEST_F(TableFile, TheChosenSheetsCellsFillTheGridRowByRow)
{
    const std::string first =
        Sheet("<COLS>1</COLS><ROWS>1</ROWS><WIDTH>0,9</WIDTH><HEIGHT>0,9</HEIGHT>", Cell("<TEXT>first sheet</TEXT>"));
    // Cell b has a negative type: it is not handed over but still uses up index 1, so c lands at
    // index 2, the start of the second row. The empty-element tag in c changes nothing, and the
    // fifth cell lies past the grid.
    const std::string second =
        Sheet(kTwoByTwo, Cell("<TEXT>a</TEXT><UNITECOLS>1</UNITECOLS>") + Cell("<TYPE>-1</TYPE><TEXT>b</TEXT>") +
                             Cell("<TEXT>c</TEXT><EMPTY/>") + Cell("<TEXT>d</TEXT>") + Cell("<TEXT>past</TEXT>"));
    const std::wstring path = Write(Table(first + second));
    CRecorder sink;
    EXPECT_EQ(TABLE_DRAWN, ReadTableSheet(path.c_str(), 1, 10, 10, sink));
    ASSERT_EQ(3u, sink.cells.size());
    EXPECT_EQ(L"a", sink.cells[0].text);
    // Merging one more column carries a from 10 to 140, across the place b holds.
    EXPECT_EQ("10,10,140,30", Str(sink.cells[0].rect));
    EXPECT_EQ(L"c", sink.cells[1].text);
    EXPECT_EQ("10,30,60,50", Str(sink.cells[1].rect));
    EXPECT_EQ(L"d", sink.cells[2].text);
    EXPECT_EQ("60,30,140,50", Str(sink.cells[2].rect));

    // The file has sheets 0 and 1 only. Asking for sheet 2 runs to the end of the table without
    // entering a sheet, which counts as drawn and gives no message.
    CRecorder missing;
    EXPECT_EQ(TABLE_DRAWN, ReadTableSheet(path.c_str(), 2, 0, 0, missing));
    EXPECT_TRUE(missing.cells.empty());
    EXPECT_TRUE(missing.errors.empty());
}

TEST_F(TableFile, HeadsThatGiveNoGridDrawNothing)
{
    // The first and fourth heads have WIDTH lists that match COLS + 1, so the count itself must be
    // refused. In the second WIDTH is one value short, in the third HEIGHT has one too many, and
    // the last has no HEIGHT at all.
    const char* heads[] = {
        "<COLS>0</COLS><ROWS>2</ROWS><WIDTH>0</WIDTH><HEIGHT>0,20,20</HEIGHT>",
        "<COLS>2</COLS><ROWS>2</ROWS><WIDTH>0,50</WIDTH><HEIGHT>0,20,20</HEIGHT>",
        "<COLS>2</COLS><ROWS>2</ROWS><WIDTH>0,50,80</WIDTH><HEIGHT>0,20,20,20</HEIGHT>",
        "<COLS>-1</COLS><ROWS>2</ROWS><WIDTH></WIDTH><HEIGHT>0,20,20</HEIGHT>",
        "<COLS>2</COLS><ROWS>2</ROWS><WIDTH>0,50,80</WIDTH>",
    };
    for (const char* head : heads)
    {
        CRecorder sink;
        EXPECT_EQ(TABLE_DRAWN,
                  ReadTableSheet(Write(Table(Sheet(head, Cell("<TEXT>x</TEXT>")))).c_str(), 0, 0, 0, sink));
        EXPECT_TRUE(sink.cells.empty()) << head;
    }
}

TEST_F(TableFile, ABrokenFileEndsTheTableWithItsToken)
{
    // The cells before the fault are drawn; the mismatched end tag is named
    // with the table (by the name the caller gives the work file) and what
    // is wrong there.
    const std::string bytes = "<?xml version=\"1.0\"?>\r\n<XTABLE><SHEET><HEAD>" + std::string(kTwoByTwo) + "</HEAD>" +
                              Cell("<TEXT>a</TEXT>") + "<CELL><TEXT>b</TEXT></CELX></SHEET></XTABLE>";
    // Cell b never reaches the sink, because cells are handed over at their end tag and the
    // mismatched tag comes in its place.
    CRecorder sink;
    EXPECT_EQ(TABLE_DRAWN, ReadTableSheet(Write(bytes).c_str(), 0, 0, 0, sink, L"book.ovk (T1.XML)"));
    ASSERT_EQ(1u, sink.cells.size());
    EXPECT_EQ((std::vector<std::wstring>{L"CELX\nbook.ovk (T1.XML)\nline 3: an end tag does not close the element "
                                         L"opened last: </CELX> (open: <CELL>)"}),
              sink.errors);

    // A file cut short draws what it holds and says nothing.
    CRecorder cut;
    // The cut falls just before the second cell, so SHEET and XTABLE stay open. The reader takes
    // that as the end of the file and not as damage.
    const std::string full = Table(Sheet(kTwoByTwo, Cell("<TEXT>a</TEXT>") + Cell("<TEXT>b</TEXT>")));
    EXPECT_EQ(TABLE_DRAWN, ReadTableSheet(Write(full.substr(0, full.find("<CELL><TEXT>b"))).c_str(), 0, 0, 0, cut));
    EXPECT_EQ(1u, cut.cells.size());
    EXPECT_TRUE(cut.errors.empty());
}

// ---------------------------------------------------------------- painting

class TablePaint : public ::testing::TestWithParam<int>
{
protected:
    // The test parameter is the text quality, so each painting test runs once for every value
    // listed at the end of the file.
    TablePaint() : m_canvas(200, 120), m_dc(m_canvas.Dc()) { m_dc.SetTextQuality(GetParam()); }

    // The painter lives for one cell only, and its destructor gives the font and colour back
    // before the pixels are looked at.
    void Paint(const TableCell& cell, const RECT& rect)
    {
        CTablePainter painter(m_dc);
        painter.DrawCell(cell, rect);
    }

    Canvas m_canvas;
    CSuperDC m_dc;
};

// A default cell has no border and no text, so the fill is the only ink. It keeps the size of the
// rectangle, 50 by 20, but starts at (11, 11).
TEST_P(TablePaint, FillLiesOnePixelRightAndDown)
{
    TableCell cell;
    cell.backColor = RGB(0, 0, 255);
    Paint(cell, RECT{10, 10, 60, 30});
    const RECT ink = m_canvas.InkBox(kWhite);
    EXPECT_EQ("11,11,61,31", Str(ink));
}

TEST_P(TablePaint, BordersSolidAndDashed)
{
    struct Case
    {
        // The counts of the dashed case are not used; the loop checks that one by a range.
        const char* what;
        int border;
        int blackOnLeft; // black pixels in column 10, rows 10..39
        int blackOnTop;  // row 10, columns 12..89
    };
    // Each hex digit is one edge, the lowest being the left: 0x0004 puts code 4 on the left edge
    // alone, and 0xCDEF puts 15, 14, 13 and 12 on left, right, top and bottom.
    const Case cases[] = {
        {"frame of width 1", 0x1111, 30, 78},
        {"dashed left edge", 0x0004, 0, 0},
        {"no border", 0x0000, 0, 0},
        {"codes 12 to 15 draw nothing", 0xCDEF, 0, 0},
    };
    for (const Case& c : cases)
    {
        m_canvas.Fill(kWhite);
        TableCell cell;
        cell.border = c.border;
        Paint(cell, RECT{10, 10, 90, 40});
        int left = 0, top = 0;
        // Rows 10 to 39 are 30 pixels and columns 12 to 89 are 78, the counts a solid line gives.
        for (int y = 10; y < 40; ++y)
            left += m_canvas.At(10, y) == kBlack;
        for (int x = 12; x < 90; ++x)
            top += m_canvas.At(x, 10) == kBlack;
        if (c.border == 0x0004)
        {
            // Dashes and gaps along the left edge, nothing elsewhere.
            EXPECT_GT(left, 10) << c.what;
            // Fewer than the 30 of a solid line means there are gaps; more than 10 means the
            // dashes are really there.
            EXPECT_LT(left, 30) << c.what;
            EXPECT_EQ(0, top) << c.what;
            continue;
        }
        EXPECT_EQ(c.blackOnLeft, left) << c.what;
        EXPECT_EQ(c.blackOnTop, top) << c.what;
    }
    // The frame's right and bottom lines lie on the cell's last column and row.
    m_canvas.Fill(kWhite);
    TableCell framed;
    framed.border = 0x1111;
    Paint(framed, RECT{10, 10, 90, 40});
    // A line of width 1 has no inset, so it lies on the rectangle's own right and bottom
    // coordinates, 90 and 40.
    EXPECT_EQ(kBlack, m_canvas.At(90, 20));
    EXPECT_EQ(kBlack, m_canvas.At(50, 40));
    EXPECT_EQ(kWhite, m_canvas.At(50, 25));
}

TEST_P(TablePaint, DiagonalsAndWideBorders)
{
    TableCell cell;
    // Code 3 on the left edge, and code 1 on each diagonal, whose codes start at bits 16 and 20.
    cell.border = 0x3 | (0x1 << 16) | (0x1 << 20);
    // The square makes both diagonals run at 45 degrees, so (30, 30) lies on the falling one and
    // (30, 70) on the rising one.
    Paint(cell, RECT{10, 10, 90, 90});
    EXPECT_EQ(kBlack, m_canvas.At(50, 50)); // both diagonals cross in the middle
    EXPECT_EQ(kBlack, m_canvas.At(30, 30));
    EXPECT_EQ(kBlack, m_canvas.At(30, 70));
    // Width 3: a = 1, the line centred on x = 11 covers 10..12.
    for (int x : {10, 11, 12})
        EXPECT_EQ(kBlack, m_canvas.At(x, 60)) << x;
    // Row 60 meets the diagonals at columns 40 and 60, well away from the wide line checked here.
    EXPECT_EQ(kWhite, m_canvas.At(13, 60));
}

TEST_P(TablePaint, AlignmentPlacesTheText)
{
    struct Case
    {
        int align;
        bool right, bottom, centred;
    };
    // Align 8 gives 8 % 3 = 2 and 8 / 3 = 2, right and bottom; 4 gives 1 and 1, centred both ways;
    // 0 is left and top.
    const Case cases[] = {{0, false, false, false}, {8, true, true, false}, {4, false, false, true}};
    for (const Case& c : cases)
    {
        m_canvas.Fill(kWhite);
        TableCell cell;
        cell.text = L"Ab";
        cell.align = c.align;
        cell.fontColor = RGB(200, 0, 0);
        Paint(cell, RECT{0, 0, 160, 100});
        const RECT ink = m_canvas.InkBox(kWhite);
        // Without ink the position checks below would mean nothing, so the test stops here.
        ASSERT_LT(ink.left, ink.right) << c.align;
        if (c.centred)
        {
            // The middle of the 160 by 100 cell is (80, 50). The margin is there because the ink
            // of the letters does not fill the extent the text is placed by.
            EXPECT_NEAR(80, (ink.left + ink.right) / 2, 6) << c.align;
            EXPECT_NEAR(50, (ink.top + ink.bottom) / 2, 8) << c.align;
        }
        else
        {
            // Compared with the flag instead of just expected true, so text on the left must also
            // stay out of the right-hand part.
            EXPECT_EQ(c.right, ink.right > 140) << c.align << " " << Str(ink);
            EXPECT_EQ(c.right, ink.left > 80) << c.align << " " << Str(ink);
            EXPECT_EQ(c.bottom, ink.bottom > 85) << c.align << " " << Str(ink);
            EXPECT_EQ(c.bottom, ink.top > 50) << c.align << " " << Str(ink);
        }
    }
}

TEST_P(TablePaint, GivesTheContextsFontAndColourBack)
{
    CFont original;
    original.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    // The former font is kept to be selected again at the end, so that original is out of the
    // context before it is destroyed.
    const HGDIOBJ hBefore = ::SelectObject(m_dc.m_hDC, original.m_hObject);
    ::SetTextColor(m_dc.m_hDC, RGB(1, 2, 3));
    TableCell big, small;
    big.text = L"x";
    big.fontSize = 30;
    small.text = L"y";
    {
        // Two sizes make the painter change fonts between cells. What must come back is the font
        // from before the first cell, not the one used for the cell before. The inner block ends
        // the painter's life before the checks.
        CTablePainter painter(m_dc);
        painter.DrawCell(big, RECT{0, 0, 50, 50});
        painter.DrawCell(small, RECT{50, 0, 100, 50});
    }
    EXPECT_EQ(original.m_hObject, ::GetCurrentObject(m_dc.m_hDC, OBJ_FONT));
    // A colour neither cell uses, as both draw in the default black, so it can only be there if it
    // was put back.
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(m_dc.m_hDC));
    ::SelectObject(m_dc.m_hDC, hBefore);
}

INSTANTIATE_TEST_SUITE_P(TextQuality, TablePaint, ::testing::Values(0, 3));

} // namespace
