// The picture-book view: pages cut at ENDPAGE only, each drawn full-size
// from the default state, tables on its pages, page numbers one a page.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoxCapture.h"
#include "Canvas.h"
#include "NovelApp.h"
#include "PicBookView.h"
#include "TempFiles.h"

namespace {

using testkit::TempFolder;
using testkit::Utf8;
using testkit::WriteBytes;

class CTestPicView : public CPicBookView
{
public:
    std::vector<int> Offsets() const
    {
        std::vector<int> offsets;
        for (const PageRecord& r : m_layout.GetRecords())
            offsets.push_back(r.textOffset);
        return offsets;
    }
    int Label(LPCWSTR name) const { return m_layout.FindLabel(name); }
    void PreScanTag(const TagRecord& record) override { scanned.push_back(record.name); }
    std::vector<std::wstring> scanned;
};

// The colour the back buffer holds at (x, y).
COLORREF Pixel(HDC hdc, int x, int y)
{
    return ::GetPixel(hdc, x, y);
}

// Bounding box of the pixels of the back buffer in `area` that are not `back`.
RECT InkIn(HDC hdc, const RECT& area, COLORREF back)
{
    int width = 0, height = 0;
    const std::vector<DWORD> pixels = testkit::ReadPixels(hdc, width, height);
    RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const DWORD want = (GetRValue(back) << 16) | (GetGValue(back) << 8) | GetBValue(back);
    for (int y = std::max(0L, area.top); y < std::min<LONG>(height, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min<LONG>(width, area.right); ++x)
            if ((pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != want)
            {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

class PicBookView : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { AfxGetNovelApp().Start(); }

    void SetUp() override
    {
        ASSERT_TRUE(
            m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFF));
    }

    void TearDown() override
    {
        m_view.DestroyWindow();
        m_host.DestroyWindow();
    }

    // Opens "PICBOOK" + body as a loose page file; the open result.
    int Open(const std::wstring& body, const std::wstring& name = L"book.txt")
    {
        WriteBytes(m_dir / name, "\xEF\xBB\xBF" + Utf8(L"PICBOOK" + body));
        return m_view.OpenDocument((m_dir / name).c_str(), nullptr);
    }

    void Key(UINT key)
    {
        MSG msg = {m_view.m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        m_view.PreTranslateMessage(&msg);
    }

    TempFolder m_dir{L"picbookview"};
    testkit::BoxCapture m_boxes;
    CWnd m_host;
    CTestPicView m_view;
};

TEST_F(PicBookView, PagesEndOnlyAtPageEnds)
{
    const std::wstring runaway = L"<IMAGE " + std::wstring(1030, L'a');
    const std::wstring closed1024 = L"<" + std::wstring(1024, L'b') + L">";
    struct Case
    {
        const char* what;
        std::wstring body;
        std::vector<int> offsets;
        std::vector<std::wstring> boxes;
    };
    const Case cases[] = {
        {"no page end", L"<HEAD WIDTH=300 HEIGHT=200>one page of text", {7}, {}},
        {"three page ends, the last at the end", L"a<ENDPAGE>b<E>c<endpage>", {7, 17, 21, 31}, {}},
        {"a '>' in quotes is not the tag's end", L"<IMAGE MESSAGE=\"x>y\"><E>z", {7, 31}, {}},
        {"a tag of 1024 characters closes",
         closed1024 + L"<E>",
         {7, 1036},
         {L"Error Control sign: \n<" + std::wstring(39, L'b') + L" ..."}},
        {"an unclosed tag ends the text", L"a<E>b<E", {7, 11}, {}},
        {"a runaway tag leaves no pages",
         L"a<E>" + runaway,
         {},
         {L"Error Control sign: \n" + runaway.substr(1, 40) + L" ..."}},
    };
    for (const Case& c : cases)
    {
        m_boxes.Clear();
        EXPECT_EQ(0, Open(c.body)) << c.what;
        EXPECT_EQ(c.offsets, m_view.Offsets()) << c.what;
        EXPECT_EQ(static_cast<INT32>(c.offsets.size()), m_view.GetRecord().Page) << c.what;
        // The head scan and the drawing walk, with their shorter limits, may
        // name a long tag too.
        const std::vector<std::wstring> texts = m_boxes.Texts();
        EXPECT_EQ(c.boxes.empty(), texts.empty()) << c.what;
        for (const std::wstring& want : c.boxes)
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::wstring& t) {
                return t.find(want) != std::wstring::npos;
            })) << c.what;
        EXPECT_EQ(std::string("PICBOOK"), std::string(Utf8(std::wstring(m_view.GetRecord().Type, 7)))) << c.what;
    }
}

TEST_F(PicBookView, PageEndsStopAtTheLimitWithOneMessage)
{
    std::wstring body;
    for (int i = 0; i < kMaxPageEnds + 5; ++i)
        body += L"p<E>";
    ASSERT_EQ(0, Open(body));
    EXPECT_EQ(kMaxPageEnds + 1, m_view.GetSpreadCount());
    EXPECT_EQ((std::vector<std::wstring>{L"Too many pages..."}), m_boxes.Texts());
    EXPECT_EQ(7 + 4 * kMaxPageEnds, m_view.Offsets().back());
}

TEST_F(PicBookView, LabelsTitlesAndOtherTagsAreReadForTheirPage)
{
    const std::wstring body = L"<E>two<TITLE NAME=\"T2\"><E>three<LABEL NAME=\"Here\"><FONT SIZE=30><E>four";
    ASSERT_EQ(0, Open(body));
    EXPECT_EQ(4, m_view.GetSpreadCount());
    EXPECT_EQ(2, m_view.Label(L"Here"));
    EXPECT_EQ((std::vector<std::wstring>{L"FONT"}), m_view.scanned);

    // With a cover the label's page is one further on, and so are typed pages.
    ASSERT_EQ(0, Open(L"<HEAD COVER=\"c.jpg\">" + body, L"covered.txt"));
    EXPECT_EQ(5, m_view.GetRecord().Page);
    EXPECT_EQ(2, m_view.Label(L"Here"));
    for (UINT key : {UINT('3'), UINT(VK_RETURN)})
        Key(key);
    EXPECT_EQ(3, m_view.GetCurrentPage()); // page 3 of the book, after the cover
}

TEST_F(PicBookView, TypedPageNumbersCountPagesNotSpreads)
{
    ASSERT_EQ(0, Open(L"1<E>2<E>3<E>4<E>5"));
    struct Case
    {
        std::vector<UINT> keys;
        int page;
    };
    const Case cases[] = {{{'4', VK_RETURN}, 3}, {{'1', VK_RETURN}, 0}, {{'9', VK_RETURN}, 0}, {{'5', VK_RETURN}, 4}};
    for (const Case& c : cases)
    {
        for (UINT key : c.keys)
            Key(key);
        EXPECT_EQ(c.page, m_view.GetCurrentPage()) << c.keys[0];
    }
}

TEST_F(PicBookView, EachPageStartsFromTheDefaultStateAndRunsPastTheBottom)
{
    // Page 1 sets a large red font; page 2 is drawn in the default font.
    // Page 3's lines run past the bottom edge rather than onto page 4.
    std::wstring lines;
    for (int i = 0; i < 30; ++i)
        lines += L"line\r";
    ASSERT_EQ(0, Open(L"<HEAD WIDTH=300 HEIGHT=200><FONT SIZE=60 COLOR=\"255,0,0\">Big<E>small<E>" + lines + L"<E>"));
    ASSERT_EQ(4, m_view.GetSpreadCount());
    HDC hdc = m_view.GetBackBufferDC();
    const RECT page = {0, 0, 300, 200};

    m_view.GoToPage(0);
    const RECT big = InkIn(hdc, page, kDefaultPageColor);
    EXPECT_GT(big.bottom - big.top, 35);

    m_view.GoToPage(1);
    const RECT small = InkIn(hdc, page, kDefaultPageColor);
    ASSERT_LT(small.left, small.right);
    EXPECT_LT(small.bottom - small.top, 20);
    EXPECT_LT(small.left, 10); // the text starts at the page's corner: no margins
    EXPECT_LT(small.top, 20);

    m_view.GoToPage(2);
    const RECT full = InkIn(hdc, page, kDefaultPageColor);
    EXPECT_GT(full.bottom, 190);
}

// A picture book whose pages a runaway tag undid shows its page blank in
// the page colour, not the black of a fresh back buffer.
TEST_F(PicBookView, ABookWithoutPagesShowsABlankPage)
{
    const std::wstring runaway = L"<HEAD WIDTH=300 HEIGHT=200>a<E><IMAGE " + std::wstring(1030, L'a');
    ASSERT_EQ(0, Open(runaway));
    ASSERT_EQ(0, m_view.GetSpreadCount());
    const RECT ink = InkIn(m_view.GetBackBufferDC(), RECT{0, 0, 300, 200}, kDefaultPageColor);
    EXPECT_GT(ink.left, ink.right) << "not all of the page is blank: ink from " << ink.left << "," << ink.top;
    // A page command shows the blank page again, repainted: the box of the
    // runaway tag may have left the window's old pixels on the screen.
    m_host.ShowWindow(SW_SHOWNOACTIVATE); // a hidden window takes no repaints
    m_view.ValidateRect(nullptr);
    m_view.GoToPage(0);
    EXPECT_EQ(kDefaultPageColor, Pixel(m_view.GetBackBufferDC(), 150, 100));
    EXPECT_TRUE(::GetUpdateRect(m_view.m_hWnd, nullptr, FALSE)) << "the blank page is not repainted";
}

TEST_F(PicBookView, ATablePageDrawsTheTableFromTheBook)
{
    const std::string table = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<XTABLE><SHEET><HEAD><COLS>2</COLS>"
                              "<ROWS>1</ROWS><WIDTH>0,40,60</WIDTH><HEIGHT>0,30</HEIGHT></HEAD>"
                              "<CELL><BORDER>4369</BORDER><BACKCOLOR>0,0,255</BACKCOLOR></CELL>"
                              "<CELL><BORDER>4369</BORDER><BACKCOLOR>0,255,0</BACKCOLOR></CELL></SHEET></XTABLE>";
    WriteBytes(m_dir / L"t.xml", table);
    std::string damaged = table;
    damaged.replace(damaged.rfind("</CELL>"), 7, "</CELX>");
    WriteBytes(m_dir / L"bad.xml", damaged);
    ASSERT_EQ(0, Open(L"<HEAD WIDTH=300 HEIGHT=200><TABLE NAME=\"t.xml\" X=50 Y=60><E><TABLE FILE=\"none.xml\">"
                      L"<TABLE NAME=\"..\\t.xml\"><E><TABLE NAME=\"bad.xml\" X=0 Y=0>"));
    HDC hdc = m_view.GetBackBufferDC();
    m_view.GoToPage(0);
    EXPECT_EQ(RGB(0, 0, 0), Pixel(hdc, 50, 70));       // left border
    EXPECT_EQ(RGB(0, 0, 255), Pixel(hdc, 70, 75));     // first cell
    EXPECT_EQ(RGB(0, 255, 0), Pixel(hdc, 120, 75));    // second cell
    EXPECT_EQ(RGB(0, 0, 0), Pixel(hdc, 150, 75));      // right border
    EXPECT_EQ(kDefaultPageColor, Pixel(hdc, 155, 75)); // nothing beyond
    // A missing table file, or a name leaving the book's folder, draws nothing.
    m_view.GoToPage(1);
    EXPECT_EQ(0, InkIn(hdc, RECT{0, 0, 300, 200}, kDefaultPageColor).right > 0);
    EXPECT_TRUE(m_boxes.Texts().empty());

    // A damaged file draws its cells up to the fault and names the token,
    // the file and the fault once for the document, not on every redraw.
    m_view.GoToPage(2);
    EXPECT_EQ(RGB(0, 0, 255), Pixel(hdc, 20, 15));
    EXPECT_EQ(kDefaultPageColor, Pixel(hdc, 70, 15));
    m_view.RedrawPage();
    m_view.GoToPage(0);
    m_view.GoToPage(2);
    ASSERT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ(0u, m_boxes.Texts()[0].find(L"CELX\n")) << m_boxes.Texts()[0];
    EXPECT_NE(std::wstring::npos, m_boxes.Texts()[0].find(L"bad.xml\nline 2: an end tag does not close the element "
                                                          L"opened last: </CELX> (open: <CELL>)"))
        << m_boxes.Texts()[0];
}

} // namespace
