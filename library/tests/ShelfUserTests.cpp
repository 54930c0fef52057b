// The bookshelf as a user works it in the reader: File > Bookshelf, the
// toolbar's quick find, the views and their pages as the status bar shows
// them, removing and adding books, the status line, covers, full-text
// search and the size column. Each test runs Dedo.exe from a program folder
// of its own and reads what the user sees.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "DozazBinder.h"
#include "Resource.h"
#include "ShelfReaderSupport.h"
#include "ShelfTestSupport.h"
#include "TempFiles.h"
#include "Wait.h"

#include <string>
#include <vector>

using namespace shelftest;

namespace {

const wchar_t kPhilosophy[] = L"哲学与思想";
const wchar_t kThinkers[] = L"先秦诸子";

std::string Ui(const std::string& file, const std::string& name, int cls)
{
    return "<ui>\r\n<file>" + file + "</file>\r\n<name>" + name +
           "</name>\r\n<author>A</author>\r\n<size>100</size>\r\n" + "<class>" + std::to_string(cls) +
           "</class>\r\n<pass>0</pass>\r\n</ui>\r\n";
}

std::string LibraryXml(const std::vector<std::string>& uis)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<library>\r\n<count>" +
                      std::to_string(uis.size()) + "</count>\r\n";
    for (const std::string& ui : uis)
        xml += ui;
    return xml + "</library>\r\n";
}

long long FileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool Holds(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

// The last box's text, for a message.
std::string LastBox(const ShelfReader& shelf)
{
    const std::vector<std::wstring> texts = shelf.Boxes().Texts();
    return texts.empty() ? std::string("(no box)") : Utf8(texts.back());
}

// Types into the toolbar's find field and clicks its button.
void QuickFind(const ShelfReader& shelf, const std::wstring& text)
{
    HWND hEdit = WaitForChild(shelf.hFrame, IDC_SHELF_FIND_TEXT);
    HWND hButton = WaitForChild(shelf.hFrame, ID_SHELF_QUICK_FIND);
    ASSERT_NE(nullptr, hEdit);
    ASSERT_NE(nullptr, hButton);
    SendMessageW(hEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(hButton, BM_CLICK, 0, 0);
}

class ShelfUser : public ::testing::Test
{
protected:
    void SetUp() override { m_folder = MakeProgramFolder(L"user"); }
    void TearDown() override
    {
        testkit::WaitUntil([&] {
            RemoveTree(m_folder);
            return !testkit::FileExists(m_folder);
        });
    }
    std::wstring Library() const { return m_folder + L"library\\"; }

    std::wstring m_folder;
};

} // namespace

// A fresh install has stored no choice of the find dialog's: the quick find
// looks in names and authors, as the dialog does when first opened.
TEST_F(ShelfUser, QuickFindOnAFreshInstallFindsBooksByNameAndByAuthor)
{
    ShelfReader shelf(IDYES);
    ASSERT_TRUE(shelf.Open(m_folder));
    struct Case
    {
        const wchar_t* text;
        const wchar_t* book;
    } cases[] = {
        {L"论语", L"论语选读"},         // in a name
        {L"老子", L"道德经（前三章）"}, // an author
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.text));
        QuickFind(shelf, c.text);
        EXPECT_TRUE(testkit::WaitUntil([&] { return Holds(shelf.Status(), L"找到 1 本"); })) << Utf8(shelf.Status());
        ASSERT_EQ(1, shelf.Rows());
        EXPECT_EQ(c.book, shelf.Cell(0, 0));
    }
    EXPECT_TRUE(shelf.Close());
}

// Every fill and every switch to a paged view shows its first page: the
// status bar's slider says page 1 of the view's pages.
TEST_F(ShelfUser, TheStatusBarShowsTheFirstPageAfterAFillOrAViewSwitch)
{
    std::vector<std::string> uis;
    for (int i = 0; i < 11; ++i)
    {
        const std::string file = "t" + std::to_string(i) + ".ovk";
        ASSERT_TRUE(CopyFileW((Library() + L"lunyu.ovk").c_str(),
                              (Library() + std::wstring(file.begin(), file.end())).c_str(), FALSE));
        uis.push_back(Ui(file, "Thinker " + std::to_string(i), 10201));
    }
    WriteBytes(Library() + L"library.xml", LibraryXml(uis));
    SetLibrarySetting(m_folder, "cover", "5");
    SetLibrarySetting(m_folder, "details", "5");
    ShelfReader shelf(IDYES);
    ASSERT_TRUE(shelf.Open(m_folder));
    ASSERT_TRUE(shelf.Choose({kPhilosophy, kThinkers}));
    ASSERT_EQ(11, shelf.Rows());

    auto pageShown = [&](int pos) {
        testkit::WaitUntil([&] { return shelf.SliderPos() == pos && shelf.SliderMax() == 3; });
        return shelf.SliderPos();
    };
    shelf.Command(ID_VIEW_LARGEICON);
    EXPECT_EQ(1, pageShown(1));
    EXPECT_EQ(3, shelf.SliderMax()) << "11 covers, 5 a page";
    shelf.Command(ID_SHELF_NEXT_PAGE);
    EXPECT_EQ(2, pageShown(2));
    // The other view starts at its first page.
    shelf.Command(ID_VIEW_DETAILS);
    EXPECT_EQ(1, pageShown(1));
    shelf.Command(ID_SHELF_NEXT_PAGE);
    EXPECT_EQ(2, pageShown(2));
    // A fill (a search's rows) starts again at the first page.
    QuickFind(shelf, L"Thinker");
    EXPECT_EQ(1, pageShown(1));
    EXPECT_EQ(11, shelf.Rows());
    EXPECT_TRUE(shelf.Close());
}

// Removing without the program's Temp folder keeps the book and says why;
// cancelling Add adds nothing. Neither changes the library, so a library
// file read only in part is not written anew with the books read.
TEST_F(ShelfUser, NothingRemovedOrAddedLeavesADamagedLibraryFileAsItWas)
{
    ASSERT_FALSE(testkit::FileExists(m_folder + L"Temp")) << "a fresh folder has no removed-books folder";
    std::string xml = ReadBytes(Library() + L"library.xml");
    const size_t cut = xml.find("<ui>", xml.find("guwen.ovk")); // three books read, the fourth cut
    ASSERT_NE(std::string::npos, cut);
    xml = xml.substr(0, cut + 12);
    WriteBytes(Library() + L"library.xml", xml);

    enum Action
    {
        CANCEL_ADD,
        REMOVE,
    };
    for (Action action : {CANCEL_ADD, REMOVE})
    {
        SCOPED_TRACE(action == REMOVE ? "remove" : "cancel add");
        ShelfReader shelf(IDYES);
        ASSERT_TRUE(shelf.Open(m_folder));
        ASSERT_TRUE(shelf.Boxes().WaitFor(1)) << "the damaged library is reported";
        ASSERT_TRUE(shelf.Choose({L"文学", L"诗词", L"唐诗"}));
        ASSERT_EQ(1, shelf.Rows());
        if (action == CANCEL_ADD)
        {
            shelf.Post(ID_SHELF_ADD);
            HWND hDialog = WaitForTop(shelf.ProcessId(), L"向书库添加图书");
            ASSERT_NE(nullptr, hDialog);
            Click(hDialog, IDCANCEL);
            EXPECT_TRUE(testkit::WaitUntil([&] { return !IsWindow(hDialog); }));
        }
        else
        {
            SendMessageW(shelf.hList, WM_KEYDOWN, VK_HOME, 0); // the book selected
            shelf.Command(ID_SHELF_DELETE);                    // asked, answered Yes
            ASSERT_TRUE(shelf.Boxes().WaitFor(3));
            const std::wstring why = shelf.Boxes().Texts()[2];
            EXPECT_TRUE(Holds(why, L"1 本图书没有移除") && Holds(why, m_folder + L"Temp")) << Utf8(why);
            EXPECT_EQ(1, shelf.Rows());
            EXPECT_TRUE(testkit::FileExists(Library() + L"poems.ovk"));
        }
        EXPECT_TRUE(shelf.Close());
        EXPECT_EQ(xml, ReadBytes(Library() + L"library.xml")) << "written anew though nothing changed";
    }
}

// A click on a book in the cover or the details view selects it, as in the
// list, so that Remove takes it.
TEST_F(ShelfUser, AClickInTheCoverOrDetailsViewSelectsTheBookThatRemoveTakes)
{
    CreateDirectoryW((m_folder + L"Temp").c_str(), nullptr);
    for (UINT view : {ID_VIEW_LARGEICON, ID_VIEW_DETAILS})
    {
        const wchar_t* book = view == ID_VIEW_LARGEICON ? L"poems.ovk" : L"songci.ovk";
        SCOPED_TRACE(Utf8(book));
        ShelfReader shelf(IDYES);
        ASSERT_TRUE(shelf.Open(m_folder));
        ASSERT_TRUE(shelf.Choose({L"文学", L"诗词", view == ID_VIEW_LARGEICON ? L"唐诗" : L"宋词"}));
        ASSERT_EQ(1, shelf.Rows());
        shelf.Command(view);
        HWND hView = shelf.PagedView();
        ASSERT_NE(nullptr, hView);
        // The mouse on the first book's name (below its cover; beside it in
        // the details view), pressed and let go.
        POINT pt = view == ID_VIEW_LARGEICON ? POINT{60, 170} : POINT{300, 40};
        ClientToScreen(hView, &pt);
        // The place goes with the press itself: a pointer moved apart from it
        // may not have arrived when the button goes down.
        INPUT input[2] = {};
        for (INPUT& one : input)
        {
            one.type = INPUT_MOUSE;
            one.mi.dx = MulDiv(pt.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
            one.mi.dy = MulDiv(pt.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        }
        input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
        input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
        ASSERT_TRUE(testkit::WaitUntil([&] { return WindowFromPoint(pt) == hView; })) << "the view is under the mouse";
        SendInput(2, input, sizeof(INPUT));
        EXPECT_TRUE(testkit::WaitUntil([&] { return SendMessageW(shelf.hList, LVM_GETSELECTEDCOUNT, 0, 0) == 1; }))
            << "the click selects the book";
        shelf.Command(ID_SHELF_DELETE);
        EXPECT_TRUE(testkit::WaitUntil([&] { return testkit::FileExists(m_folder + L"Temp\\" + book); }));
        EXPECT_FALSE(testkit::FileExists(Library() + book));
        EXPECT_TRUE(shelf.Close());
    }
}

// The status line says where the shelf is: no search result once Up has
// left it, no old path once another library folder is shown.
TEST_F(ShelfUser, TheStatusLineFollowsUpFromASearchAndAnotherLibraryFolder)
{
    ShelfReader shelf(IDYES);
    ASSERT_TRUE(shelf.Open(m_folder));
    QuickFind(shelf, L"论语");
    ASSERT_TRUE(testkit::WaitUntil([&] { return Holds(shelf.Status(), L"找到 1 本"); })) << Utf8(shelf.Status());
    shelf.Command(ID_SHELF_UP);
    EXPECT_TRUE(testkit::WaitUntil([&] { return shelf.Status().empty(); })) << Utf8(shelf.Status());
    EXPECT_EQ(2, shelf.Rows()); // the top level again

    ASSERT_TRUE(shelf.Choose({L"文学", L"诗词", L"唐诗"}));
    EXPECT_EQ(L"文学\\诗词\\唐诗", shelf.Status());
    const std::wstring other = NewFolder(L"userother");
    shelf.Post(ID_SHELF_SETUP);
    HWND hSetup = WaitForTop(shelf.ProcessId(), L"书库设置");
    ASSERT_NE(nullptr, hSetup);
    const std::wstring folder = other.substr(0, other.size() - 1);
    SendDlgItemMessageW(hSetup, IDC_SHELF_FOLDER, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    Click(hSetup, IDOK);
    EXPECT_TRUE(testkit::WaitUntil([&] { return !IsWindow(hSetup) && shelf.Rows() == 0; }));
    EXPECT_TRUE(testkit::WaitUntil([&] { return shelf.Status().empty(); })) << Utf8(shelf.Status());
    EXPECT_TRUE(shelf.Close());
    RemoveTree(other);
}

// A book without a cover shows an empty frame where the cover would be,
// light inside, in both views (the frame picture alone is a dark block
// made for a cover blended over it).
TEST_F(ShelfUser, ABookWithoutACoverShowsAnEmptyFrameInBothViews)
{
    const std::wstring pages = NewFolder(L"usernocover");
    WriteBytes(pages + L"p.htm", "\xEF\xBB\xBFNOVBOOK<HEAD NAME=\"x\">text");
    const std::string info = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<Type>NOVBOOK</Type>\r\n"
                             "<FileName>p.htm</FileName>\r\n<BookName>Plain</BookName>\r\n"
                             "<BookClass>10001</BookClass>\r\n</BookMessage>\r\n";
    CDozazBinder binder;
    ASSERT_EQ(0, binder.Create((Library() + L"plain.ovk").c_str(), pages.c_str(), info.data(),
                               static_cast<int>(info.size()), 0));
    RemoveTree(pages);
    WriteBytes(Library() + L"library.xml", LibraryXml({Ui("plain.ovk", "Plain", 10001)}));

    ShelfReader shelf(IDYES);
    ASSERT_TRUE(shelf.Open(m_folder));
    ASSERT_TRUE(shelf.Choose({L"文学", L"诗词", L"唐诗"}));
    for (UINT view : {ID_VIEW_LARGEICON, ID_VIEW_DETAILS})
    {
        SCOPED_TRACE(view);
        shelf.Command(view);
        HWND hView = shelf.PagedView();
        ASSERT_NE(nullptr, hView);
        const RECT rcCover = {20, 20, 20 + 96, 20 + 126};
        ASSERT_TRUE(testkit::WaitForPainted(hView, rcCover));
        const std::vector<DWORD> pixels = testkit::ScreenPixels(hView, rcCover);
        ASSERT_EQ(96u * 126u, pixels.size());
        const DWORD centre = pixels[63 * 96 + 48];
        EXPECT_GT((centre >> 16) & 0xFF, 200u) << std::hex << centre;
        EXPECT_GT((centre >> 8) & 0xFF, 200u) << std::hex << centre;
        EXPECT_GT(centre & 0xFF, 200u) << std::hex << centre;
        // The frame's line sets the empty page off from the view.
        EXPECT_NE(pixels[63 * 96], centre) << std::hex << pixels[63 * 96];
    }
    SaveScreen(shelf.hFrame, std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf-nocover.png");
    EXPECT_TRUE(shelf.Close());
}

// A full-text search that meets a book it cannot read says so at its end.
TEST_F(ShelfUser, AFullTextSearchSaysHowManyBooksCouldNotBeRead)
{
    WriteBytes(Library() + L"broken.ovk", std::string(600, 'x'));
    std::string xml = ReadBytes(Library() + L"library.xml");
    const size_t count = xml.find("<count>") + 7;
    const int books = std::stoi(xml.substr(count));
    xml.replace(count, xml.find("</count>") - count, std::to_string(books + 1));
    xml.insert(xml.find("</library>"), Ui("broken.ovk", "Broken", 10001));
    WriteBytes(Library() + L"library.xml", xml);
    SetLibrarySetting(m_folder, "find", "1"); // the full text, chosen in the find dialog earlier

    ShelfReader shelf(IDYES);
    ASSERT_TRUE(shelf.Open(m_folder));
    QuickFind(shelf, L"明月");
    EXPECT_TRUE(testkit::WaitUntil([&] { return Holds(shelf.Status(), L"找到"); })) << Utf8(shelf.Status());
    EXPECT_TRUE(Holds(shelf.Status(), L"1 本图书无法读取")) << Utf8(shelf.Status());
    EXPECT_GE(shelf.Rows(), 2);
    EXPECT_TRUE(shelf.Close());
}

// Remarks saved into a book make its file larger: the size column shows
// the file as it is when the books are listed again.
TEST_F(ShelfUser, TheSizeColumnFollowsRemarksSavedIntoABook)
{
    const std::wstring book = Library() + L"poems.ovk";
    ShelfReader shelf(IDYES);
    ASSERT_TRUE(shelf.Open(m_folder));
    ASSERT_TRUE(shelf.Choose({L"文学", L"诗词", L"唐诗"}));
    ASSERT_EQ(1, shelf.Rows());
    const std::wstring before = shelf.Cell(0, 2);

    // What the reader does when it saves remarks into the book.
    const std::wstring remarks = NewFolder(L"userremarks") + L"poems.rmk";
    WriteBytes(remarks, std::string(5000, 'r'));
    CDozazBinder binder;
    ASSERT_EQ(0, binder.Replace(book.c_str(), L"poems.rmk", remarks.c_str()));
    const std::wstring size = std::to_wstring(FileSize(book));
    ASSERT_NE(before, size);

    shelf.Command(ID_SHELF_UP);
    ASSERT_TRUE(shelf.Choose({L"文学", L"诗词", L"宋词"}));
    ASSERT_TRUE(shelf.Choose({L"文学", L"诗词", L"唐诗"}));
    EXPECT_EQ(size, shelf.Cell(0, 2));
    EXPECT_TRUE(shelf.Close());
}
