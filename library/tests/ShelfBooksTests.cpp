// The bookshelf with real book containers: covers drawn from the books and
// greyed when selected, the details view's excerpts, searching by fields
// and full text, adding through the system's file dialog, removing into
// the removed-books folder and what opening refuses.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "BookshelfWnd.h"
#include "BoxCapture.h"
#include "DialogAnswer.h"
#include "FindBookDlg.h"
#include "HostProtocol.h"
#include "LibraryApp.h"
#include "Resource.h"
#include "ShelfMessages.h"
#include "ShelfTestSupport.h"
#include "TestKit.h"
#include "ViewFixtures.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using shelftest::BinFolder;
using shelftest::NamesIn;
using viewtest::NewFolder;
using viewtest::ReadBytes;
using viewtest::RemoveTree;
using viewtest::Utf8;
using viewtest::WriteBytes;

// Literature (1) > Poetry (101) > Tang (10001), Song (10002); Philosophy
// (3) > Thinkers (10201).
const char kSortXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Categories>\r\n"
                        "<ui><id>1</id><name>Literature</name><sort>101</sort></ui>\r\n"
                        "<ui><id>3</id><name>Philosophy</name><sort>10201</sort></ui>\r\n"
                        "<ui><id>101</id><name>Poetry</name><sort>10001-10002</sort></ui>\r\n"
                        "<ui><id>10001</id><name>Tang</name><sort></sort></ui>\r\n"
                        "<ui><id>10002</id><name>Song</name><sort></sort></ui>\r\n"
                        "<ui><id>10201</id><name>Thinkers</name><sort></sort></ui>\r\n"
                        "</Categories>\r\n";

// A 96 x 126 picture of one colour, as a 24-bit BMP file.
std::string SolidBmp(BYTE red, BYTE green, BYTE blue)
{
    // BMP rows are padded to a multiple of four bytes. 96 pixels take 288 bytes, already a
    // multiple, so (288 + 3) / 4 * 4 stays 288 and the file has 54 + 288 * 126 = 36342 bytes.
    const int width = 96, height = 126, row = (width * 3 + 3) / 4 * 4;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + row * height;
    info.biSize = sizeof(info);
    info.biWidth = width;
    // A positive height stores the rows from the bottom up. All rows are equal here, so one line
    // can be appended 126 times without regard to the order.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    std::string line(static_cast<size_t>(row), '\0');
    for (int x = 0; x < width; ++x)
    {
        // A 24-bit pixel is stored blue, green, red, the reverse of the parameter order.
        line[static_cast<size_t>(x * 3)] = static_cast<char>(blue);
        line[static_cast<size_t>(x * 3 + 1)] = static_cast<char>(green);
        line[static_cast<size_t>(x * 3 + 2)] = static_cast<char>(red);
    }
    for (int y = 0; y < height; ++y)
        bytes += line;
    return bytes;
}

// Filled by position in the tests. Those that stop at keyWord leave coverFile and coverBytes
// empty, and MakeBook then writes no LCover for them. cover and coverFile each add an element of
// their own, so a book sets one of them at most.
struct Book
{
    const wchar_t* file;
    const char* name;
    int cls;
    std::string page;    // bytes of the main page file
    const char* charSet; // CharSet element; nullptr: none
    bool cover;          // a red LCover picture
    const char* keyWord;
    std::wstring coverFile; // an LCover of its own: its name and bytes
    std::string coverBytes;
};

// The copied program folder is shared by the suite, while the library folder and setup.xml are
// made anew for each test. The order inside a test matters: the books and library.xml must be
// there before Open, since the window reads them as it is created. A test that opens several times
// destroys and deletes the window itself and clears m_shelf, or TearDown would delete it again.
class ShelfBooks : public ::testing::Test
{
protected:
    // Ends with a backslash; the paths below are made by plain appending.
    static std::wstring s_program;

    static void SetUpTestSuite()
    {
        s_program = viewtest::CopyProgramFolder(L"shelfbooks", {L"zh_CN"});
        // The program directory is a setting of the whole process, so TearDownTestSuite sets it
        // back before the folder goes.
        AfxSetProgramDir(s_program.c_str());
        // The categories are put under en_US because SetUp fixes the language to that; the tests
        // look up nodes by these English names.
        WriteBytes(s_program + L"Language\\en_US\\sort.xml", kSortXml);
    }
    static void TearDownTestSuite()
    {
        AfxSetProgramDir(L"");
        RemoveTree(s_program);
    }

    void SetUp() override
    {
        m_library = s_program + L"library\\";
        RemoveTree(m_library);
        CreateDirectoryW(m_library.substr(0, m_library.size() - 1).c_str(), nullptr);
        std::string setup = ReadBytes(BinFolder() + L"setup.xml");
        // 25 is the length of the replaced element: 10 for the opening tag, 4 for auto, 11 for the
        // closing tag. If setup.xml no longer holds exactly this text, find gives npos and replace
        // throws, so the test stops instead of running in the system's language.
        setup.replace(setup.find("<language>auto</language>"), 25, "<language>en_US</language>");
        WriteBytes(s_program + L"setup.xml", setup);
        ASSERT_TRUE(
            m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 900, 600, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The shelf goes first: it is a child of the host, whose destruction would take the child
        // window with it. DestroyWindow ends only the window, so the object is deleted separately.
        // The pointer is null when a test never opened the shelf or closed it itself.
        if (m_shelf)
        {
            m_shelf->DestroyWindow();
            delete m_shelf;
        }
        m_host.DestroyWindow();
    }

    // Lays the page and any cover in a folder of their own, describes them in the book information
    // and packs both into a container at path. The file member of book is not used here, which is
    // why callers outside MakeLibrary pass an empty one.
    void MakeBook(const std::wstring& path, const Book& book)
    {
        const std::wstring pages = NewFolder(L"shelfpages");
        WriteBytes(pages + L"p.htm", book.page);
        // The author is made from the name, "Author of Moon" for instance, while MakeLibrary
        // records plain "A". A test can tell by it whether a detail came from the container or
        // from library.xml.
        std::string info = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<Type>NOVBOOK</Type>\r\n"
                           "<FileName>p.htm</FileName>\r\n<BookName>" +
                           std::string(book.name) + "</BookName>\r\n<Author>Author of " + book.name +
                           "</Author>\r\n<BookClass>" + std::to_string(book.cls) + "</BookClass>\r\n";
        // Left out, not written empty, when there is none: the full text search treats a book
        // without the element differently from one that names its character set.
        if (book.charSet)
            info += std::string("<CharSet>") + book.charSet + "</CharSet>\r\n";
        if (book.cover)
        {
            WriteBytes(pages + L"c.bmp", SolidBmp(230, 20, 20));
            info += "<LCover>c.bmp</LCover>\r\n";
        }
        if (!book.coverFile.empty())
        {
            WriteBytes(pages + book.coverFile, book.coverBytes);
            info += "<LCover>" + Utf8(book.coverFile) + "</LCover>\r\n";
        }
        if (book.keyWord)
            info += std::string("<KeyWord>") + book.keyWord + "</KeyWord>\r\n";
        info += "</BookMessage>\r\n";
        // An assertion in a helper leaves only the helper. The test itself goes on and fails at
        // its next check.
        ASSERT_EQ(0, viewtest::MakeContainer(path, pages, info));
        RemoveTree(pages);
    }

    // The books in the library folder and in library.xml, in this order.
    void MakeLibrary(const std::vector<Book>& books)
    {
        // The count matches the books, and the size of 100 is a made-up figure that does not
        // follow the container's real length.
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<library>\r\n<count>" +
                          std::to_string(books.size()) + "</count>\r\n";
        for (const Book& book : books)
        {
            MakeBook(m_library + book.file, book);
            xml += "<ui>\r\n<file>" + Utf8(book.file) + "</file>\r\n<name>" + book.name +
                   "</name>\r\n<author>A</author>\r\n<size>100</size>\r\n<class>" + std::to_string(book.cls) +
                   "</class>\r\n<pass>0</pass>\r\n</ui>\r\n";
        }
        WriteBytes(m_library + L"library.xml", xml + "</library>\r\n");
    }

    // The fixture takes ownership of the window. Calling it again overwrites the pointer, so the
    // former shelf has to be deleted before. The result is null when no window could be made,
    // which the tests assert before using it.
    CBookshelfWnd* Open()
    {
        m_shelf = static_cast<CBookshelfWnd*>(CreateLibraryWnd(&m_host, 0));
        return m_shelf;
    }
    // Calls the command handler directly instead of posting, so everything the command does, a
    // modal dialog included, is finished on return. Answers to dialogs and boxes must therefore be
    // set up before the call.
    void Run(UINT nID) { m_shelf->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr); }
    // Goes down one level for each name, comparing the siblings' whole texts. A missing name at
    // any level gives null, and an empty list gives the root. Tree items are made anew when the
    // tree is refilled, so handles should be looked up again rather than kept.
    HTREEITEM Node(std::initializer_list<const wchar_t*> names)
    {
        CTreeCtrl& tree = m_shelf->GetTree();
        HTREEITEM h = TVI_ROOT;
        for (const wchar_t* name : names)
        {
            HTREEITEM child = tree.GetChildItem(h);
            while (child && tree.GetItemText(child) != name)
                child = tree.GetNextSiblingItem(child);
            if (!child)
                return nullptr;
            h = child;
        }
        return h;
    }
    void Choose(std::initializer_list<const wchar_t*> names)
    {
        HTREEITEM h = Node(names);
        ASSERT_NE(nullptr, h);
        m_shelf->GetTree().SelectItem(h);
    }
    // The texts come in row order, so comparing the vectors checks the sorting as well as the
    // contents.
    std::vector<std::wstring> Column(int nColumn)
    {
        std::vector<std::wstring> texts;
        CListCtrl& list = m_shelf->GetList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts.push_back(list.GetItemText(i, nColumn).GetString());
        return texts;
    }

    std::wstring m_library;
    CWnd m_host;
    CBookshelfWnd* m_shelf = nullptr;
};

std::wstring ShelfBooks::s_program;

// Starts with the UTF-8 byte order mark, so the text does not depend on a CharSet element or on
// the system code page.
const std::string kPlainPage = "\xEF\xBB\xBFNOVBOOK<HEAD NAME=\"x\">text";

// What the window shows on the screen, saved into the build folder to be
// looked at (do the dialogs fit their texts?).
void SaveWindow(HWND hWnd, const wchar_t* name)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    // The pixels are taken from the screen, not from the window, so the window must be visible and
    // anything lying over it is in the picture too.
    HDC hScreen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, width, height);
    HGDIOBJ hOld = SelectObject(hdc, hBitmap);
    BitBlt(hdc, 0, 0, width, height, hScreen, rc.left, rc.top, SRCCOPY);
    int w = 0, h = 0;
    const std::vector<DWORD> pixels = viewtest::ReadPixels(hdc, w, h);
    EXPECT_TRUE(viewtest::WritePng(std::wstring(OVK_ARTEFACT_DIR_W) + L"\\" + name, pixels, w, h));
    // A bitmap cannot be deleted while it is selected into a device context, hence the old one
    // goes back first.
    SelectObject(hdc, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hdc);
    ReleaseDC(nullptr, hScreen);
}

// Red has to lead both other parts by more than 60. The covers' 230, 20, 20 lead by 210, which
// leaves room for JPEG loss. White fails, and so does the CLR_INVALID that GetPixel returns for a
// point it cannot read.
bool Reddish(COLORREF c)
{
    return GetRValue(c) > GetGValue(c) + 60 && GetRValue(c) > GetBValue(c) + 60;
}

bool Greyish(COLORREF c)
{
    // Neighbouring parts may differ by up to 15, so a shade slightly off neutral still counts:
    // 128, 120, 110 passes with differences of 8 and 10.
    return abs(GetRValue(c) - GetGValue(c)) < 16 && abs(GetGValue(c) - GetBValue(c)) < 16;
}

// Centre of the cover of item i of the first row.
COLORREF CoverCentre(CCoverView& view, int i)
{
    // The margin is 20 px and covers follow each other every 120 px, 96 of cover and 24 of gap.
    // For item 1 the point is 20 + 120 + 48 = 188 across and 83 down.
    return GetPixel(view.GetBufferDC(), 20 + 120 * i + 48, 20 + 63);
}

TEST_F(ShelfBooks, CoversComeFromTheBooksAndTurnGreyWhenSelected)
{
    MakeLibrary({{L"a.ovk", "Moon", 10001, kPlainPage, nullptr, true, "night"},
                 {L"b.ovk", "Plain", 10001, kPlainPage, nullptr, false, nullptr}});
    ASSERT_NE(nullptr, Open());
    Choose({L"Literature", L"Poetry", L"Tang"});
    Run(ID_VIEW_LARGEICON);
    CCoverView& view = m_shelf->GetCoverView();
    ASSERT_NE(nullptr, view.GetBufferDC());
    // Five covers need 20 + 4 * 120 + 96 = 596 px; a sixth would end at 716, beyond the 700.
    EXPECT_EQ(5, view.GetLayout().nColumns); // 700 px beside the panel
    EXPECT_TRUE(Reddish(CoverCentre(view, 0)));
    EXPECT_FALSE(Reddish(CoverCentre(view, 1))) << "no cover: the frame alone";
    // Drawing the cover filled the item's details from the book.
    EXPECT_EQ(CString(L"Author of Moon"), view.GetItem(0).strAuthor);
    // The key word stands only in the container, not in library.xml, so it can have come from
    // nowhere else.
    EXPECT_EQ(CString(L"night"), view.GetItem(0).strKeyWord);

    // A click selects the cover and greys it, and the list follows.
    view.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(30, 30));
    EXPECT_TRUE(view.GetItem(0).bSelected);
    EXPECT_TRUE(Greyish(CoverCentre(view, 0)));
    // Cover view and list hold separate selections; commands that read the list rely on this step.
    EXPECT_EQ(LVIS_SELECTED, m_shelf->GetList().GetItemState(0, LVIS_SELECTED));
    // With Ctrl the click adds to the selection. The second cover spans 140 to 236, so 150 hits
    // it.
    view.SendMessage(WM_LBUTTONDOWN, MK_CONTROL, MAKELPARAM(150, 30));
    EXPECT_TRUE(view.GetItem(0).bSelected && view.GetItem(1).bSelected);
    // The gap between the covers: nothing selected, the colour back.
    view.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(130, 30));
    // The first cover ends at 116 and the next begins at 140, so 130 hits neither, and a click
    // without Ctrl there clears both.
    EXPECT_FALSE(view.GetItem(0).bSelected || view.GetItem(1).bSelected);
    EXPECT_TRUE(Reddish(CoverCentre(view, 0)));

    // The information panel shows the cover in colour, selected or not; a
    // book without one gets the no-cover picture over the frame.
    HDC hScreen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, 200, 300);
    HGDIOBJ hOld = SelectObject(hdc, hBitmap);
    CDC* pDC = CDC::FromHandle(hdc);
    m_shelf->DrawPanelCover(CString(m_library.c_str()) + L"a.ovk", L"c.bmp", *pDC);
    EXPECT_TRUE(Reddish(GetPixel(hdc, 49 + 48, 110 + 63)));
    // Drawn into the same bitmap without clearing it. The red of the first book is still there, so
    // the second drawing passes only if it really covers the old picture.
    m_shelf->DrawPanelCover(CString(m_library.c_str()) + L"b.ovk", L"", *pDC);
    EXPECT_FALSE(Reddish(GetPixel(hdc, 49 + 48, 110 + 63)));
    SelectObject(hdc, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hdc);
    ReleaseDC(nullptr, hScreen);
}

// The pixels of a 96 x 126 cover at (x, y): a grid of nine points inside.
std::vector<COLORREF> CoverPoints(const std::function<COLORREF(int, int)>& at, int x, int y)
{
    // The points lie 12 px inside the edges, as 96 - 12 = 84 and 126 - 12 = 114, and on the middle
    // lines. A cover drawn shifted, too small or only in part misses some of them, which one
    // centre point would not show.
    std::vector<COLORREF> points;
    for (int dy : {12, 63, 114})
        for (int dx : {12, 48, 84})
            points.push_back(at(x + dx, y + dy));
    return points;
}

bool AllReddish(const std::vector<COLORREF>& points)
{
    return std::all_of(points.begin(), points.end(), Reddish);
}

std::string Hex(const std::vector<COLORREF>& points)
{
    std::string text;
    for (COLORREF c : points)
    {
        char one[12];
        // A COLORREF holds red in its lowest byte, so the printed digits run blue, green, red: the
        // covers' colour reads 1414E6.
        snprintf(one, sizeof one, "%06lX ", static_cast<unsigned long>(c));
        text += one;
    }
    return text;
}

// A cover shows as the book shows it whatever picture format it is in: in
// the cover view, in the details view and in the information panel on the
// screen.
TEST_F(ShelfBooks, CoversOfEveryPictureFormatShowInBothViewsAndInThePanel)
{
    // Alpha first, then red, green, blue: E6 is 230 and 14 is 20, the same colour that SolidBmp
    // gets for the BMP.
    const std::vector<DWORD> red(96 * 126, 0xFFE61414);
    const struct
    {
        const wchar_t* book;
        const wchar_t* cover;
        std::string bytes;
    } formats[] = {
        {L"jpeg.ovk", L"c.jpg", testkit::EncodePicture(GUID_ContainerFormatJpeg, 96, 126, red)},
        {L"bmp.ovk", L"c.bmp", SolidBmp(230, 20, 20)},
        {L"gif.ovk", L"c.gif", testkit::EncodePicture(GUID_ContainerFormatGif, 96, 126, red)},
        {L"png.ovk", L"c.png", testkit::EncodePicture(GUID_ContainerFormatPng, 96, 126, red)},
    };
    std::vector<Book> books;
    for (const auto& f : formats)
    {
        // An encoder that failed gives no bytes; MakeBook would still pack such a cover, and the
        // fault would look like one of the views.
        ASSERT_FALSE(f.bytes.empty()) << Utf8(f.cover);
        books.push_back({f.book, "Cover", 10001, kPlainPage, nullptr, false, nullptr, f.cover, f.bytes});
    }
    MakeLibrary(books);
    ASSERT_NE(nullptr, Open());
    // The last part reads the panel from the screen, so here the host has to be shown. The other
    // two views are read from their buffers and would not need it.
    m_host.ShowWindow(SW_SHOW);
    Choose({L"Literature", L"Poetry", L"Tang"});
    ASSERT_EQ(4, m_shelf->GetList().GetItemCount());

    // The views keep their drawn pages in their back buffers.
    Run(ID_VIEW_LARGEICON);
    const HDC hCovers = m_shelf->GetCoverView().GetBufferDC();
    ASSERT_NE(nullptr, hCovers);
    for (int i = 0; i < 4; ++i)
    {
        // Covers advance to the right by 120 px in this view, while in the details view below they
        // stand under each other every 144 px.
        const auto points = CoverPoints([&](int x, int y) { return GetPixel(hCovers, x, y); }, 20 + 120 * i, 20);
        EXPECT_TRUE(AllReddish(points)) << "cover view, " << Utf8(formats[i].cover) << ": " << Hex(points);
    }
    Run(ID_VIEW_DETAILS);
    const HDC hDetails = m_shelf->GetDetailsView().GetBufferDC();
    ASSERT_NE(nullptr, hDetails);
    for (int i = 0; i < 4; ++i)
    {
        const auto points = CoverPoints([&](int x, int y) { return GetPixel(hDetails, x, y); }, 20, 20 + 144 * i);
        EXPECT_TRUE(AllReddish(points)) << "details view, " << Utf8(formats[i].cover) << ": " << Hex(points);
    }

    // The panel shows the selected book's cover on the screen.
    Run(ID_VIEW_LIST);
    for (int i = 0; i < 4; ++i)
    {
        CListCtrl& list = m_shelf->GetList();
        // Sets every row, clearing the others, so exactly one book is selected and the panel has
        // one cover to show.
        for (int row = 0; row < 4; ++row)
            list.SetItemState(row, row == i ? LVIS_SELECTED : 0, LVIS_SELECTED);
        // Has the pending painting done now; otherwise the pixels could still show the book
        // selected before.
        m_shelf->UpdateWindow();
        const RECT rc = {CBookshelfWnd::kPanelCoverX, CBookshelfWnd::kPanelCoverY, CBookshelfWnd::kPanelCoverX + 96,
                         CBookshelfWnd::kPanelCoverY + 126};
        const std::vector<DWORD> shown = testkit::ShownPixels(m_shelf->GetSafeHwnd(), rc);
        // The size check also guards the index computed below, which takes 96 pixels a row from
        // the corner of rc.
        ASSERT_EQ(96u * 126u, shown.size());
        const auto inPanel = CoverPoints(
            [&](int x, int y) {
                const DWORD p = shown[static_cast<size_t>(y - rc.top) * 96 + static_cast<size_t>(x - rc.left)];
                // The pixels keep red in bits 16 to 23, a COLORREF in the lowest byte, so the
                // parts are taken out and put together again before Reddish sees them.
                return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            },
            rc.left, rc.top);
        EXPECT_TRUE(AllReddish(inPanel)) << "information panel, " << Utf8(formats[i].cover) << ": " << Hex(inPanel);
    }
}

TEST_F(ShelfBooks, ACategoryCoverOpensItsCategoryOnADoubleClick)
{
    MakeLibrary({{L"a.ovk", "Moon", 10001, kPlainPage, nullptr, false, nullptr}});
    ASSERT_NE(nullptr, Open());
    Run(ID_VIEW_LARGEICON);
    CCoverView& view = m_shelf->GetCoverView();
    // Categories without books are not listed: Philosophy is in sort.xml, but the only book is
    // under Literature.
    ASSERT_EQ(1, view.GetItemCount()); // Literature
    view.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, 30));
    // The list now shows what lies directly under Literature, one level down and not yet the
    // books.
    EXPECT_EQ(std::vector<std::wstring>{L"Poetry"}, Column(0));
}

TEST_F(ShelfBooks, FullTextSearchCountsHitsOutsideTagsAndDecodesEachBookByItsOwnCharacterSet)
{
    const std::string gbkShu = "\xCA\xE9"; // 书 in GBK
    // Each book tests one rule. T1 has "ab" only inside a tag and as a key word. T3 and T4 hold
    // the same two bytes, but only T3 names its character set. S1 has a backquoted angle bracket.
    MakeLibrary({{L"t1.ovk", "T1", 10001, "\xEF\xBB\xBFNOVBOOK<FONT COLOR=ab>text</FONT>", nullptr, false, "ab"},
                 {L"t2.ovk", "T2", 10001, "\xEF\xBB\xBFNOVBOOK abab ab", nullptr, false, nullptr},
                 {L"t3.ovk", "T3", 10001, "NOVBOOK " + gbkShu, "936", false, nullptr},
                 {L"t4.ovk", "T4", 10001, "NOVBOOK " + gbkShu, nullptr, false, nullptr},
                 {L"s1.ovk", "S1", 10002, "\xEF\xBB\xBFNOVBOOK a`<b ab", nullptr, false, nullptr}});
    ASSERT_NE(nullptr, Open());
    m_shelf->SetSearchOptions(CFindBookDlg::FIND_FULLTEXT | CFindBookDlg::FIND_COUNT);
    m_shelf->Search(L"ab");
    // Tree order, the hits counted; the tag's attribute is no hit.
    EXPECT_EQ((std::vector<std::wstring>{L"T2", L"S1"}), Column(0));
    // T2 has "abab ab", two hits in the first word and one in the second. In S1 the backquote and
    // the bracket part a from b, so only the last word counts.
    EXPECT_EQ((std::vector<std::wstring>{L"3", L"1"}), Column(5)) << "the count column after the excerpt's went";
    EXPECT_EQ(CString(L"NOVBOOK abab ab"), m_shelf->GetDetailsView().GetItem(0).strBrief);
    EXPECT_EQ(CString(L"ab"), m_shelf->GetDetailsView().GetHighlight());

    m_shelf->Search(L"<b");
    EXPECT_EQ(std::vector<std::wstring>{L"S1"}, Column(0)) << "a backquoted '<' is text";

    // The GBK book by its character set; the one without a character set
    // by the system code page, not by the book searched before it.
    m_shelf->SetSearchOptions(CFindBookDlg::FIND_FULLTEXT);
    // 4E66 is the character that the two bytes of gbkShu encode in GBK. T4 comes right after T3 in
    // the order of the search, so a character set carried over from T3 would make T4 match too.
    m_shelf->Search(L"\x4E66");
    std::vector<std::wstring> expected = {L"T3"};
    // The expected rows follow the machine: on a system with code page 936 the bytes of T4 mean
    // the same character, on others they do not.
    if (GetACP() == 936)
        expected.push_back(L"T4");
    EXPECT_EQ(expected, Column(0));

    // Field searches: names, then key words of the book information.
    m_shelf->SetSearchOptions(CFindBookDlg::FIND_NAME);
    m_shelf->Search(L"T");
    EXPECT_EQ((std::vector<std::wstring>{L"T1", L"T2", L"T3", L"T4"}), Column(0));
    m_shelf->SetSearchOptions(CFindBookDlg::FIND_KEYWORD);
    // The text that full text search did not find in T1 is found here as its key word, so each
    // option looks only in its own place.
    m_shelf->Search(L"ab");
    EXPECT_EQ(std::vector<std::wstring>{L"T1"}, Column(0));
}

TEST_F(ShelfBooks, TheDetailsViewMarksTheSearchTextInRed)
{
    MakeLibrary({{L"a.ovk", "Moon", 10001, "\xEF\xBB\xBFNOVBOOK xxab yy", nullptr, false, nullptr}});
    ASSERT_NE(nullptr, Open());
    Run(ID_VIEW_DETAILS);
    // Counts pure red in a band to the right of the cover, which ends at 116. The comparison gives
    // 0 or 1 and is added up. The buffer is asked for at each call, since the view may have made a
    // new one in between.
    const auto redPixels = [this]() {
        HDC hdc = m_shelf->GetDetailsView().GetBufferDC();
        int n = 0;
        for (int y = 94; y < 110; ++y)
            for (int x = 126; x < 400; ++x)
                n += GetPixel(hdc, x, y) == RGB(255, 0, 0);
        return n;
    };
    m_shelf->SetSearchOptions(CFindBookDlg::FIND_FULLTEXT);
    m_shelf->Search(L"ab");
    ASSERT_NE(nullptr, m_shelf->GetDetailsView().GetBufferDC());
    // A lower bound only: how many pixels the two letters take depends on the font and its
    // smoothing.
    EXPECT_GT(redPixels(), 5);
    Choose({L"Literature", L"Poetry", L"Tang"});
    EXPECT_EQ(0, redPixels()) << "a listing has no search text";
}

// What the search meets between its books, arranged from the progress
// dialog's counter as it is set.
struct DuringSearch
{
    // A hook procedure gets no pointer of the caller's, so the running instance is reached through
    // this. Null means that the hook passes messages on without acting.
    static DuringSearch* s_pActive;
    CBookshelfWnd* pShelf = nullptr;
    bool quit = false; // end the program rather than press Cancel
    std::vector<std::wstring> counters;
    // -1 and TRUE below are values the test does not expect, so its checks also fail if the hook
    // never came to ask.
    INT32 canClose = -1;
    BOOL hostEnabled = TRUE;

    // Sees each message sent within the thread before its window does, and so runs in the middle
    // of the search, between two books. It only watches for the counter's text; everything else
    // goes straight to the next hook.
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        DuringSearch* self = s_pActive;
        if (nCode == HC_ACTION && self && p->message == WM_SETTEXT &&
            GetDlgCtrlID(p->hwnd) == IDC_SHELF_PROGRESS_COUNT && p->lParam)
        {
            // Copied at once, because the pointer belongs to the sender of the message and need
            // not hold afterwards.
            self->counters.push_back(reinterpret_cast<LPCWSTR>(p->lParam));
            // Only the first change acts; later ones are just recorded. Without this the command
            // and the cancel would be repeated for each further book.
            if (self->counters.size() == 1)
            {
                if (!self->quit)
                    SaveWindow(GetParent(p->hwnd), L"search-progress-en.png");
                self->hostEnabled = IsWindowEnabled(GetAncestor(self->pShelf->GetSafeHwnd(), GA_ROOT));
                // Preset to 1, so a shelf that does not answer is not mistaken for one that
                // refuses to close.
                INT32 can = 1;
                self->pShelf->SendMessage(UM_HOST_COMMAND, HC_CAN_CLOSE, reinterpret_cast<LPARAM>(&can));
                self->canClose = can;
                // Held off while the search runs.
                self->pShelf->SendMessage(WM_COMMAND, ID_SHELF_QUICK_FIND, 0);
                // Sent, not posted, so it is handled while the search is still running. That it
                // did nothing is checked afterwards by the library still holding three books.
                self->pShelf->SendMessage(WM_COMMAND, ID_SHELF_DELETE, 0);
                // Both requests are posted and take effect when the search next looks at its
                // messages, not inside this call.
                if (self->quit)
                    PostQuitMessage(7);
                else
                    PostMessageW(GetParent(p->hwnd), WM_COMMAND, IDCANCEL, 0);
            }
        }
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
};

DuringSearch* DuringSearch::s_pActive = nullptr;

TEST_F(ShelfBooks, CancelOrQuitAfterTheFirstBookKeepsItsRowsAndNothingElseRunsMeanwhile)
{
    // Every book holds the text, so the rows in the result tell exactly how far the search came.
    const std::string page = "\xEF\xBB\xBFNOVBOOK ab";
    MakeLibrary({{L"t1.ovk", "T1", 10001, page, nullptr, false, nullptr},
                 {L"t2.ovk", "T2", 10001, page, nullptr, false, nullptr},
                 {L"s1.ovk", "S1", 10002, page, nullptr, false, nullptr}});
    for (bool quit : {false, true})
    {
        SCOPED_TRACE(quit ? "quit" : "cancel");
        ASSERT_NE(nullptr, Open());
        DuringSearch during;
        during.pShelf = m_shelf;
        during.quit = quit;
        DuringSearch::s_pActive = &during;
        // The hook is bound to this thread and needs no module handle, as its procedure is in the
        // same process. It is removed and s_pActive cleared before during goes out of scope.
        HHOOK hHook = SetWindowsHookExW(WH_CALLWNDPROC, DuringSearch::Hook, nullptr, GetCurrentThreadId());
        m_shelf->SetSearchOptions(CFindBookDlg::FIND_FULLTEXT);
        m_shelf->Search(L"ab");
        UnhookWindowsHookEx(hHook);
        DuringSearch::s_pActive = nullptr;

        EXPECT_EQ(std::vector<std::wstring>{L"T1"}, Column(0));
        // By the time the counter says 2/3, the first book has been searched and its row stays.
        // The request then ends the search before a 3/3 could be recorded.
        EXPECT_EQ(std::vector<std::wstring>{L"2/3"}, during.counters);
        EXPECT_EQ(0, during.canClose);
        EXPECT_FALSE(during.hostEnabled) << "the host takes no input during the search";
        EXPECT_TRUE(m_host.IsWindowEnabled()) << "and again afterwards";
        EXPECT_FALSE(m_shelf->IsSearching());
        EXPECT_EQ(3, m_shelf->GetLibrary().GetCount());
        MSG msg;
        // Takes the quit message out of the queue, where it would otherwise end the next message
        // loop, such as a modal dialog of a later test. In the cancel round there must be none.
        const BOOL bQuit = PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_EQ(quit, bQuit != FALSE) << "the quit request is put back";
        if (bQuit)
            EXPECT_EQ(7u, msg.wParam);
        // The window is closed by hand for the next round, and the pointer cleared so that
        // TearDown does not delete it again.
        m_shelf->DestroyWindow();
        delete m_shelf;
        m_shelf = nullptr;
    }
}

TEST_F(ShelfBooks, AClassOfOneBookCountsOneOfOne)
{
    MakeLibrary({{L"s1.ovk", "S1", 10002, "\xEF\xBB\xBFNOVBOOK ab", nullptr, false, nullptr},
                 {L"t1.ovk", "T1", 10001, "\xEF\xBB\xBFNOVBOOK ab", nullptr, false, nullptr}});
    ASSERT_NE(nullptr, Open());
    // The chosen class limits the search: T1 contains the text too but lies in Tang, so the total
    // is 1 and not 2.
    Choose({L"Literature", L"Poetry", L"Song"});
    DuringSearch during;
    during.pShelf = m_shelf;
    DuringSearch::s_pActive = &during;
    HHOOK hHook = SetWindowsHookExW(WH_CALLWNDPROC, DuringSearch::Hook, nullptr, GetCurrentThreadId());
    m_shelf->SetSearchOptions(CFindBookDlg::FIND_FULLTEXT);
    m_shelf->Search(L"ab");
    UnhookWindowsHookEx(hHook);
    DuringSearch::s_pActive = nullptr;
    // The hook cancels here as well, since quit is false, but with a single book there is nothing
    // left to stop and S1 keeps its row.
    EXPECT_EQ(std::vector<std::wstring>{L"1/1"}, during.counters);
    EXPECT_EQ(std::vector<std::wstring>{L"S1"}, Column(0));
}

TEST_F(ShelfBooks, AddingThroughTheFileDialogCopiesBooksAndRecordsOnlyNamesThatPointAtThem)
{
    MakeLibrary({{L"a.ovk", "Alpha", 10001, kPlainPage, nullptr, false, nullptr}});
    const std::wstring source = NewFolder(L"shelfadd");
    // Byte for byte the file already in the library. That is what sets it apart from x.ovk, whose
    // name is taken by other contents.
    CopyFileW((m_library + L"a.ovk").c_str(), (source + L"a.ovk").c_str(), FALSE); // already there, the same
    MakeBook(source + L"b.ovk", {L"", "Beta", 10002, kPlainPage, nullptr, false, nullptr});
    MakeBook(source + L"x.ovk", {L"", "Other x", 10002, kPlainPage, nullptr, false, nullptr});
    WriteBytes(m_library + L"x.ovk", "another file of that name");
    const std::wstring longName = L"a-book-with-a-name-of-forty-units-x.ovk";
    MakeBook(source + longName, {L"", "Long", 10002, kPlainPage, nullptr, false, nullptr});
    // Chosen along with the books to show that a file that is no container is passed over without
    // a box: only a.ovk and x.ovk ask.
    WriteBytes(source + L"notes.txt", "not a book");
    const std::string before = ReadBytes(m_library + L"a.ovk");
    ASSERT_NE(nullptr, Open());

    // Answers each box with No, meaning no second copy under another name. For a.ovk this records
    // the existing file once more; for x.ovk it would make a record pointing at the wrong file, so
    // none is added.
    testkit::BoxCapture boxes(IDNO);
    testkit::DialogAnswer answer([&](HWND h) {
        testkit::AnswerFileDialog(h, source, L"\"a.ovk\" \"b.ovk\" \"x.ovk\" \"notes.txt\" \"" + longName + L"\"");
    });
    Run(ID_SHELF_ADD);
    ASSERT_TRUE(answer.Answered());

    // Asked for the two names already in the library; the same book is
    // recorded again, the other file's name is not.
    EXPECT_EQ(2u, boxes.Boxes().size());
    CLibrary& library = m_shelf->GetLibrary();
    std::vector<std::wstring> files;
    for (int i = 0; i < library.GetCount(); ++i)
        files.push_back(CLibrary::FileOf(library[i]).GetString());
    // Asserted before the indexing below: the old record, a.ovk again, b.ovk and the long name.
    ASSERT_EQ(4u, files.size());
    EXPECT_EQ((std::vector<std::wstring>{L"a.ovk", L"a.ovk", L"b.ovk"}),
              std::vector<std::wstring>(files.begin(), files.begin() + 3));
    // The long name: a name of its own that fits, and the book under it.
    EXPECT_LE(files[3].size(), 32u);
    EXPECT_EQ(L".ovk", files[3].substr(files[3].size() - 4));
    // The recorded name was changed to fit 32 units, so the copy has to be looked for under that
    // name and not under the one chosen.
    EXPECT_EQ(ReadBytes(source + longName), ReadBytes(m_library + files[3]));
    EXPECT_EQ(CString(L"Beta"), CLibrary::NameOf(library[2]));
    EXPECT_EQ(10002, library[2].Class);
    // The size recorded is the length of the container file, not a value from the book
    // information.
    EXPECT_EQ(static_cast<INT32>(ReadBytes(source + L"b.ovk").size()), library[2].Size);
    EXPECT_EQ(before, ReadBytes(m_library + L"a.ovk"));
    EXPECT_EQ("another file of that name", ReadBytes(m_library + L"x.ovk"));
    EXPECT_TRUE(library.IsModified());
    EXPECT_NE(nullptr, Node({L"Literature", L"Poetry", L"Song"})) << "the tree counts the new books";
    RemoveTree(source);
}

// Hundreds of books chosen at once, by selecting every file of a folder or
// by typing their names: their names take more room than the dialog is
// given at first, and every one of them is added.
TEST_F(ShelfBooks, SixHundredBooksChosenAtOnceAreAllAdded)
{
    const int kBooks = 600;
    const std::wstring source = NewFolder(L"shelfmany");
    // One container is built and then copied, as only the names matter here.
    MakeBook(source + L"first.ovk", {L"", "Many", 10002, kPlainPage, nullptr, false, nullptr});
    std::vector<std::wstring> names;
    std::wstring typed;
    for (int i = 0; i < kBooks; ++i)
    {
        wchar_t name[40];
        // With three digits the whole name has exactly 32 units, the full width of a record's file
        // field, so it is recorded unchanged. The leading zeros make the order of creation the
        // sorted order as well.
        swprintf(name, 40, L"a-book-chosen-among-many-%03d.ovk", i);
        names.push_back(name);
        typed += L"\"" + names.back() + L"\" ";
    }
    // Each name takes 32 units, two quotes and a blank, so 600 of them make 21000, above the 20480
    // asked for here.
    ASSERT_GT(typed.size(), 10240u * 2);
    for (const std::wstring& name : names)
        ASSERT_TRUE(CopyFileW((source + L"first.ovk").c_str(), (source + name).c_str(), FALSE));
    // Otherwise selecting everything in the folder would bring in a 601st book.
    DeleteFileW((source + L"first.ovk").c_str());
    // Still in sorted order, since "library.xml" comes after names beginning with a; it is
    // compared as it stands with the folder's listing.
    std::vector<std::wstring> inFolder = names;
    inFolder.push_back(L"library.xml");

    const struct
    {
        const char* how;
        std::function<void(HWND)> answer;
    } ways[] = {
        {"every file selected", [&](HWND h) { EXPECT_TRUE(testkit::ChooseAllInFileDialog(h, source, kBooks)); }},
        {"names typed", [&](HWND h) { testkit::AnswerFileDialog(h, source, typed); }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.how);
        // Both ways start from an empty library, or the second would meet 600 names already taken.
        RemoveTree(m_library);
        CreateDirectoryW(m_library.substr(0, m_library.size() - 1).c_str(), nullptr);
        WriteBytes(m_library + L"library.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<library>\r\n"
                                               "<count>0</count>\r\n</library>\r\n");
        ASSERT_NE(nullptr, Open());
        testkit::BoxCapture boxes(IDNO);
        testkit::DialogAnswer answer(way.answer);
        Run(ID_SHELF_ADD);
        ASSERT_TRUE(answer.Answered());
        EXPECT_TRUE(boxes.Boxes().empty());

        CLibrary& library = m_shelf->GetLibrary();
        std::vector<std::wstring> added;
        for (int i = 0; i < library.GetCount(); ++i)
            added.push_back(CLibrary::FileOf(library[i]).GetString());
        // The dialog may return the files in another order than they were named, so only the set
        // is compared.
        std::sort(added.begin(), added.end());
        EXPECT_EQ(names, added);
        EXPECT_EQ(inFolder, testkit::FileNamesIn(m_library));
        m_shelf->DestroyWindow();
        delete m_shelf;
        m_shelf = nullptr;
    }
    RemoveTree(source);
}

TEST_F(ShelfBooks, RemovingMovesTheSelectedBooksIntoTheRemovedBooksFolder)
{
    MakeLibrary({{L"r0.ovk", "R0", 10001, kPlainPage, nullptr, false, nullptr},
                 {L"r1.ovk", "R1", 10001, kPlainPage, nullptr, false, nullptr},
                 {L"r2.ovk", "R2", 10001, kPlainPage, nullptr, false, nullptr},
                 {L"r3.ovk", "R3", 10001, kPlainPage, nullptr, false, nullptr},
                 {L"k.ovk", "K", 10201, kPlainPage, nullptr, false, nullptr}});
    const std::wstring removed = s_program + L"Temp\\";
    RemoveTree(removed);
    CreateDirectoryW(removed.substr(0, removed.size() - 1).c_str(), nullptr);
    ASSERT_NE(nullptr, Open());
    // Yes confirms every removal below. The number of boxes then shows whether there was a
    // question at all.
    testkit::BoxCapture boxes(IDYES);

    // Categories listed: nothing to remove.
    m_shelf->GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Run(ID_SHELF_DELETE);
    EXPECT_TRUE(boxes.Boxes().empty());

    Choose({L"Literature", L"Poetry", L"Tang"});
    CListCtrl& list = m_shelf->GetList();
    // Rows 1 and 3 have a kept book between them. Taking out R1 moves the later records down by
    // one, so removing by stale positions would hit the wrong book.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    Run(ID_SHELF_DELETE);
    EXPECT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ((std::vector<std::wstring>{L"R0", L"R2"}), Column(0));
    CLibrary& library = m_shelf->GetLibrary();
    ASSERT_EQ(3, library.GetCount());
    // K was the fifth record and has moved up to the third. It is in another class, so the list
    // does not show that it survived.
    EXPECT_EQ(CString(L"k.ovk"), CLibrary::FileOf(library[2]));
    EXPECT_EQ((std::vector<std::wstring>{L"r1.ovk", L"r3.ovk"}), NamesIn(removed));
    // The file has to be gone from the library too: the book is moved, not copied.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((m_library + L"r1.ovk").c_str()));

    // Without the removed-books folder the books stay.
    RemoveTree(removed);
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    Run(ID_SHELF_DELETE);
    // File and record stay together: if the book cannot be moved away, its record remains as well,
    // and the same removal succeeds once the folder exists.
    EXPECT_EQ(3, library.GetCount());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((m_library + L"r0.ovk").c_str()));

    // The whole class removed: the top level, without the class in the tree.
    CreateDirectoryW(removed.substr(0, removed.size() - 1).c_str(), nullptr);
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    Run(ID_SHELF_DELETE);
    EXPECT_EQ(1, library.GetCount());
    // With R0 and R2 gone, Tang, Poetry and Literature have no books and leave the tree, so the
    // class that was shown no longer exists and the shelf goes back to the root.
    EXPECT_EQ(TVI_ROOT, m_shelf->GetCurrentItem());
    EXPECT_EQ(std::vector<std::wstring>{L"Philosophy"}, Column(0));
    EXPECT_EQ(nullptr, Node({L"Literature"}));
    RemoveTree(removed);
}

TEST_F(ShelfBooks, OpeningRefusesNamesOutsideTheLibraryAndFilesThatAreNoBooks)
{
    MakeLibrary({{L"a.ovk", "Alpha", 10001, kPlainPage, nullptr, false, nullptr}});
    WriteBytes(m_library + L"fake.ovk", "not a container");
    ASSERT_NE(nullptr, Open());
    // One name for each ground: a step to the parent folder, an absolute path, a file in the
    // library that is no container, a file that does not exist, and an empty name.
    for (const wchar_t* name : {L"..\\x.exe", L"c:\\windows\\notepad.exe", L"fake.ovk", L"missing.ovk", L""})
        EXPECT_FALSE(m_shelf->OpenBook(name)) << Utf8(name);
}

TEST_F(ShelfBooks, TheFindDialogShowsAndRebuildsTheOptions)
{
    MakeLibrary({});
    ASSERT_NE(nullptr, Open());
    struct Case
    {
        int options;
        bool fullText;
        int result; // after OK without changes
    } cases[] = {
        {0, false, CFindBookDlg::FIND_NAME},
        {CFindBookDlg::FIND_FULLTEXT | CFindBookDlg::FIND_COUNT | CFindBookDlg::FIND_AUTHOR, true,
         CFindBookDlg::FIND_FULLTEXT | CFindBookDlg::FIND_COUNT | CFindBookDlg::FIND_AUTHOR | CFindBookDlg::FIND_NAME},
    };
    for (const Case& c : cases)
    {
        CFindBookDlg dlg(c.options, m_shelf);
        bool fieldsEnabled = false, countEnabled = false, nameChecked = false;
        // The controls are looked at while the dialog is up and the findings kept in locals,
        // because the windows are gone once DoModal returns.
        testkit::DialogAnswer answer([&](HWND h) {
            fieldsEnabled = IsWindowEnabled(GetDlgItem(h, IDC_SHELF_FIND_KEYWORD)) != FALSE;
            countEnabled = IsWindowEnabled(GetDlgItem(h, IDC_SHELF_FIND_COUNT)) != FALSE;
            nameChecked = SendDlgItemMessageW(h, IDC_SHELF_FIND_NAME, BM_GETCHECK, 0, 0) == BST_CHECKED;
            SetDlgItemTextW(h, IDC_SHELF_FIND_WHAT, L"moon");
            if (c.fullText)
                SaveWindow(h, L"find-books-en.png");
            // Posted, so that the answer can finish before the dialog closes.
            PostMessageW(h, WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        ASSERT_TRUE(answer.Answered());
        // The two groups exclude each other: the key word field can be used only without full
        // text, the count only with it.
        EXPECT_EQ(!c.fullText, fieldsEnabled);
        EXPECT_EQ(c.fullText, countEnabled);
        EXPECT_TRUE(nameChecked);
        // The name is checked in both cases and comes back with the options: 0 turns into
        // FIND_NAME, and the full text set gains it though it was not passed in.
        EXPECT_EQ(c.result, dlg.m_nOptions);
        EXPECT_EQ(CString(L"moon"), dlg.m_strText);
    }
}

// ---------------------------------------------------------------- refills, names taken, damage, searches

TEST_F(ShelfBooks, UpAfterAnAddFindsTheClassAndTheSearchOriginInTheRefilledTree)
{
    MakeLibrary({{L"t1.ovk", "T1", 10001, kPlainPage, nullptr, false, nullptr},
                 {L"s1.ovk", "S1", 10002, kPlainPage, nullptr, false, nullptr}});
    const std::wstring source = NewFolder(L"shelfrefill");
    MakeBook(source + L"t2.ovk", {L"", "T2", 10001, kPlainPage, nullptr, false, nullptr});
    ASSERT_NE(nullptr, Open());
    Choose({L"Literature", L"Poetry", L"Tang"});
    m_shelf->SetSearchOptions(CFindBookDlg::FIND_NAME);
    // Run from Tang, which becomes the place to return to. Adding a book then refills the tree and
    // makes the items of the old one invalid, so the place has to be found again.
    m_shelf->Search(L"T");
    testkit::DialogAnswer answer([&](HWND h) { testkit::AnswerFileDialog(h, source, L"\"t2.ovk\""); });
    Run(ID_SHELF_ADD);
    ASSERT_TRUE(answer.Answered());
    ASSERT_EQ(3, m_shelf->GetLibrary().GetCount());

    // Up from the results: the class the search ran in, from the new tree.
    Run(ID_SHELF_UP);
    // T2 is in the list though it was added while the results were showing, so the class is listed
    // anew and not restored as it was.
    EXPECT_EQ((std::vector<std::wstring>{L"T1", L"T2"}), Column(0));
    EXPECT_EQ(Node({L"Literature", L"Poetry", L"Tang"}), m_shelf->GetCurrentItem());
    // Up again: the class's parent.
    Run(ID_SHELF_UP);
    EXPECT_EQ((std::vector<std::wstring>{L"Tang", L"Song"}), Column(0));
    // The counts include the added book: two in Tang, one in Song.
    EXPECT_EQ((std::vector<std::wstring>{L"2", L"1"}), Column(1));
    RemoveTree(source);
}

TEST_F(ShelfBooks, AnotherLibraryFolderShowsItsOwnTreeAndCountsAtOnce)
{
    MakeLibrary({{L"t1.ovk", "T1", 10001, kPlainPage, nullptr, false, nullptr}});
    const std::wstring other = NewFolder(L"shelfother");
    // Only the list exists in this folder, not the two books. Tree, counts and names come from the
    // records alone.
    WriteBytes(other + L"library.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<library>\r\n<count>2</count>\r\n"
               "<ui><file>k1.ovk</file><name>K1</name><class>10201</class></ui>\r\n"
               "<ui><file>k2.ovk</file><name>K2</name><class>10201</class></ui>\r\n</library>\r\n");
    ASSERT_NE(nullptr, Open());
    Choose({L"Literature", L"Poetry", L"Tang"});
    // The folder is passed without its final backslash.
    m_shelf->ApplySettings(other.substr(0, other.size() - 1).c_str(), 24, 10);

    EXPECT_EQ(TVI_ROOT, m_shelf->GetCurrentItem());
    EXPECT_EQ(std::vector<std::wstring>{L"Philosophy"}, Column(0));
    EXPECT_EQ(std::vector<std::wstring>{L"2"}, Column(1));
    // Neither book of the new library is under Literature, so finding it would mean that the tree
    // was not filled again.
    EXPECT_EQ(nullptr, Node({L"Literature"})) << "the old library's tree is gone";
    HTREEITEM hThinkers = Node({L"Philosophy", L"Thinkers"});
    ASSERT_NE(nullptr, hThinkers);
    m_shelf->GetTree().SelectItem(hThinkers);
    EXPECT_EQ((std::vector<std::wstring>{L"K1", L"K2"}), Column(0));
    RemoveTree(other);
}

// A library folder longer than the system's temporary names take: a chosen
// book is checked, copied in and recorded, and library.xml is written beside
// it with no work file left. (The system's file dialog itself goes no deeper
// than MAX_PATH, so the book is chosen from a short folder.)
TEST_F(ShelfBooks, ALibraryInAFolderOfAnyLengthTakesBooksAndKeepsItsList)
{
    MakeLibrary({{L"t1.ovk", "T1", 10001, kPlainPage, nullptr, false, nullptr}});
    const std::wstring root = NewFolder(L"shelflong");
    // 300 characters is beyond the 260 of MAX_PATH, so each file call on the way, for checking,
    // copying and writing, has to cope with long paths.
    const std::wstring library = testkit::LongFolder(root + L"", 300);
    const std::wstring source = NewFolder(L"shelflongadd");
    WriteBytes(library + L"library.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<library>\r\n<count>0</count>\r\n</library>\r\n");
    MakeBook(source + L"b.ovk", {L"", "Beta", 10002, kPlainPage, nullptr, false, nullptr});
    ASSERT_NE(nullptr, Open());
    m_shelf->ApplySettings(library.substr(0, library.size() - 1).c_str(), 24, 10);

    testkit::BoxCapture boxes(IDNO);
    testkit::DialogAnswer answer([&](HWND h) { testkit::AnswerFileDialog(h, source, L"b.ovk"); });
    Run(ID_SHELF_ADD);
    ASSERT_TRUE(answer.Answered());
    EXPECT_TRUE(boxes.Boxes().empty());
    CLibrary& records = m_shelf->GetLibrary();
    ASSERT_EQ(1, records.GetCount());
    EXPECT_EQ(CString(L"Beta"), CLibrary::NameOf(records[0]));
    EXPECT_EQ(ReadBytes(source + L"b.ovk"), ReadBytes(library + L"b.ovk"));

    EXPECT_EQ(0, m_shelf->WriteLibrary());
    EXPECT_NE(std::string::npos, ReadBytes(library + L"library.xml").find("<file>b.ovk</file>"));
    // The whole folder is compared, so a leftover work file would show as a third name.
    EXPECT_EQ((std::vector<std::wstring>{L"b.ovk", L"library.xml"}), testkit::FileNamesIn(library));
    RemoveTree(source);
    RemoveTree(root);
}

TEST_F(ShelfBooks, ANameAlreadyTakenIsAskedOnceAndEachAnswerEndsItsOwnWay)
{
    struct Case
    {
        // Yes copies the new book under a free name, a~1.ovk. No records the file already there.
        // Cancel leaves out this one book. In all three cases c.ovk, chosen after it, is still
        // added.
        int answer;
        std::vector<std::wstring> files; // recorded, in order
        const wchar_t* nameOfTaken;      // the record of the taken name
    } cases[] = {
        {IDYES, {L"b.ovk", L"a~1.ovk", L"c.ovk"}, L"New A"},
        {IDNO, {L"b.ovk", L"a.ovk", L"c.ovk"}, L"Old A"},
        {IDCANCEL, {L"b.ovk", L"c.ovk"}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        RemoveTree(m_library);
        CreateDirectoryW(m_library.substr(0, m_library.size() - 1).c_str(), nullptr);
        MakeLibrary({});
        // Put into the folder after library.xml was written without books, so the name is taken by
        // a file and not by a record.
        MakeBook(m_library + L"a.ovk", {L"", "Old A", 10002, kPlainPage, nullptr, false, nullptr});
        const std::string before = ReadBytes(m_library + L"a.ovk");
        const std::wstring source = NewFolder(L"shelftaken");
        // Differs from the old a.ovk in name, class and key word, so the two files cannot pass for
        // the same book.
        MakeBook(source + L"a.ovk", {L"", "New A", 10001, kPlainPage, nullptr, false, "new"});
        MakeBook(source + L"b.ovk", {L"", "B", 10001, kPlainPage, nullptr, false, nullptr});
        MakeBook(source + L"c.ovk", {L"", "C", 10001, kPlainPage, nullptr, false, nullptr});
        ASSERT_NE(nullptr, Open());

        testkit::BoxCapture boxes(c.answer);
        testkit::DialogAnswer answer(
            [&](HWND h) { testkit::AnswerFileDialog(h, source, L"\"b.ovk\" \"a.ovk\" \"c.ovk\""); });
        Run(ID_SHELF_ADD);
        ASSERT_TRUE(answer.Answered());

        ASSERT_EQ(1u, boxes.Boxes().size());
        const std::wstring text = boxes.Boxes()[0].text;
        // The question names the chosen file by its full path, as the bare name is the same for
        // both.
        EXPECT_NE(std::wstring::npos, text.find(source + L"a.ovk")) << Utf8(text);
        EXPECT_NE(std::wstring::npos, text.find(L"same name is already there")) << Utf8(text);
        CLibrary& library = m_shelf->GetLibrary();
        std::vector<std::wstring> files;
        for (int i = 0; i < library.GetCount(); ++i)
            files.push_back(CLibrary::FileOf(library[i]).GetString());
        EXPECT_EQ(c.files, files);
        // The taken name was chosen second, so its record has index 1. "Old A" after No shows that
        // the details are read from the library's file and not from the one chosen. After Cancel
        // there is no such record.
        if (c.nameOfTaken)
            EXPECT_EQ(CString(c.nameOfTaken), CLibrary::NameOf(library[1]));
        EXPECT_EQ(before, ReadBytes(m_library + L"a.ovk")) << "never overwritten";
        if (c.answer == IDYES)
            EXPECT_EQ(ReadBytes(source + L"a.ovk"), ReadBytes(m_library + L"a~1.ovk"));
        m_shelf->DestroyWindow();
        delete m_shelf;
        m_shelf = nullptr;
        RemoveTree(source);
    }
}

TEST_F(ShelfBooks, ADamagedBookIsRefusedWithOneMessageAndEveryKindOfBookCanBeReached)
{
    MakeLibrary({});
    const std::wstring source = NewFolder(L"shelfdamaged");
    MakeBook(source + L"whole.ovk", {L"", "Whole", 10001, kPlainPage, nullptr, true, nullptr});
    const std::string whole = ReadBytes(source + L"whole.ovk");
    // The last 40 bytes are missing, so the beginning still looks like a container and the damage
    // shows only when the whole file is checked.
    WriteBytes(source + L"cut.ovk", whole.substr(0, whole.size() - 40));
    // A picture book as the packing tool makes them: class 1, a category.
    MakeBook(source + L"pictures.ovk", {L"", "Pictures", 1, "\xEF\xBB\xBFPICBOOK", nullptr, false, nullptr});
    ASSERT_NE(nullptr, Open());

    testkit::BoxCapture boxes(IDOK);
    testkit::DialogAnswer answer(
        [&](HWND h) { testkit::AnswerFileDialog(h, source, L"\"cut.ovk\" \"whole.ovk\" \"pictures.ovk\""); });
    Run(ID_SHELF_ADD);
    ASSERT_TRUE(answer.Answered());

    // Only the damaged book speaks up. The two after it in the choice are still added, which the
    // count of 2 confirms.
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(source + L"cut.ovk"));
    EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(L"cut short or damaged"));
    // Nothing of the refused book may stay behind in the library folder.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((m_library + L"cut.ovk").c_str()));
    ASSERT_EQ(2, m_shelf->GetLibrary().GetCount());

    // The picture book under the other books at the end of the top level.
    CTreeCtrl& tree = m_shelf->GetTree();
    // Walks the top level to its end, so the position is checked too: Literature first, the other
    // books after it, then nothing. Class 1 is Literature itself, which holds further categories,
    // so a book of that class has no leaf of its own to appear under.
    HTREEITEM hTop = tree.GetChildItem(TVI_ROOT);
    ASSERT_NE(nullptr, hTop);
    EXPECT_EQ(CString(L"Literature"), tree.GetItemText(hTop));
    HTREEITEM hOther = tree.GetNextSiblingItem(hTop);
    ASSERT_NE(nullptr, hOther);
    EXPECT_EQ(CString(L"Other books"), tree.GetItemText(hOther));
    EXPECT_EQ(nullptr, tree.GetNextSiblingItem(hOther));
    // The item's data is the class number that BookCountOf takes.
    EXPECT_EQ(1, m_shelf->BookCountOf(static_cast<int>(tree.GetItemData(hOther))));
    Choose({L"Other books"});
    EXPECT_EQ(std::vector<std::wstring>{L"Pictures"}, Column(0));
    RemoveTree(source);
}

TEST_F(ShelfBooks, ThePassColumnShowsTheTwoAccessValuesAndAnythingElseAsUnknown)
{
    MakeLibrary({});
    // Written directly, because MakeLibrary gives every book a pass of 0. The listing needs no
    // book files.
    WriteBytes(m_library + L"library.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<library>\r\n<count>4</count>\r\n"
               "<ui><file>p0.ovk</file><name>P0</name><class>10001</class><pass>0</pass></ui>\r\n"
               "<ui><file>p1.ovk</file><name>P1</name><class>10001</class><pass>1</pass></ui>\r\n"
               "<ui><file>p4.ovk</file><name>P4</name><class>10001</class><pass>4</pass></ui>\r\n"
               "<ui><file>p5.ovk</file><name>P5</name><class>10001</class><pass>255</pass></ui>\r\n"
               "</library>\r\n");
    ASSERT_NE(nullptr, Open());
    Choose({L"Literature", L"Poetry", L"Tang"});
    EXPECT_EQ((std::vector<std::wstring>{L"Open", L"Protected", L"Unknown", L"Unknown"}), Column(3));
}

TEST_F(ShelfBooks, ADamagedLibraryFileGivesOneMessageCountsTheBooksReadAndIsKept)
{
    MakeLibrary({});
    // The count claims 9, one book is whole, and the second breaks off inside its class tag. The
    // second still counts, since its file name was read.
    const std::string cut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<library>\r\n<count>9</count>\r\n"
                            "<ui>\r\n<file>a.ovk</file>\r\n<name>A</name>\r\n<class>10001</class>\r\n</ui>\r\n"
                            "<ui>\r\n<file>b.ovk</file>\r\n<name>B</name>\r\n<cla";
    WriteBytes(m_library + L"library.xml", cut);
    testkit::BoxCapture boxes(IDOK);
    // The reading takes place during the creation of the window, so the box capture has to stand
    // before this line.
    ASSERT_NE(nullptr, Open());

    ASSERT_EQ(1u, boxes.Boxes().size());
    const std::wstring text = boxes.Boxes()[0].text;
    EXPECT_NE(std::wstring::npos, text.find(m_library + L"library.xml")) << Utf8(text);
    EXPECT_NE(std::wstring::npos, text.find(L"ends before the end of the book list")) << Utf8(text);
    EXPECT_NE(std::wstring::npos, text.find(m_library + L"library.damaged.xml")) << Utf8(text);
    // The copy holds the bytes as they were found, not the two books made out of them, so what
    // could not be read is not lost.
    EXPECT_EQ(cut, ReadBytes(m_library + L"library.damaged.xml"));
    EXPECT_EQ(2, m_shelf->GetLibrary().GetCount()) << "not the 9 the file claims";

    // Written back after a change: the damaged file is still beside it.
    m_shelf->GetLibrary().SetModified(TRUE);
    // A modified library is written as the window closes. This replaces library.xml by a whole
    // file with two books, while the kept copy must stay as it is.
    m_shelf->DestroyWindow();
    delete m_shelf;
    m_shelf = nullptr;
    EXPECT_EQ(cut, ReadBytes(m_library + L"library.damaged.xml"));
    ASSERT_NE(nullptr, Open());
    // The capture has been running since before the first opening, so 1 means that the second
    // added none.
    EXPECT_EQ(1u, boxes.Boxes().size()) << "the mended file is read without a word";
    EXPECT_EQ(2, m_shelf->GetLibrary().GetCount());
}

TEST_F(ShelfBooks, ASearchFromTheTopCoversTheLibraryAndSaysWhereItRanAndWhenNothingWasFound)
{
    MakeLibrary({{L"t1.ovk", "Moon T", 10001, kPlainPage, nullptr, false, nullptr},
                 {L"k1.ovk", "Moon K", 10201, kPlainPage, nullptr, false, nullptr}});
    ASSERT_NE(nullptr, Open());
    m_shelf->SetSearchOptions(CFindBookDlg::FIND_NAME);
    m_shelf->Search(L"Moon");
    // Nothing was chosen, so the search runs from the root and finds books of two different top
    // categories.
    EXPECT_EQ((std::vector<std::wstring>{L"Moon T", L"Moon K"}), Column(0));
    EXPECT_EQ(CString(L"Searched All books: 2 books found"), m_shelf->GetSearchResult());
    Run(ID_SHELF_UP);
    EXPECT_EQ(TVI_ROOT, m_shelf->GetCurrentItem());
    EXPECT_EQ((std::vector<std::wstring>{L"Literature", L"Philosophy"}), Column(0));

    // Now the search starts in a class, and its result names the whole way there, with a backslash
    // between the levels.
    Choose({L"Philosophy", L"Thinkers"});
    m_shelf->Search(L"Sun");
    EXPECT_TRUE(Column(0).empty());
    EXPECT_EQ(CString(L"Searched Philosophy\\Thinkers: \"Sun\" not found"), m_shelf->GetSearchResult());
    Run(ID_SHELF_UP);
    // One step up from results without any rows still leads to Thinkers. Had it gone to the
    // parent, the list would show the category Thinkers instead of the book.
    EXPECT_EQ(std::vector<std::wstring>{L"Moon K"}, Column(0)) << "back to where the search ran";
}

} // namespace
