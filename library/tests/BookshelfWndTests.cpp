// The bookshelf window in process, driven by a recording host window as the
// reader drives it: creation with and without setup.xml, host command
// replies, listing, paging, view switching, the toolbar, the settings and
// moving in the tree.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "BookFacts.h"
#include "BookshelfWnd.h"
#include "HostProtocol.h"
#include "LibraryApp.h"
#include "LibraryFile.h"
#include "LibrarySetupDlg.h"
#include "Resource.h"
#include "ShelfMessages.h"
#include "ShelfTestSupport.h"
#include "ViewFixtures.h"

#include <cstring>

using namespace shelftest;

namespace {

// One notification as it arrived. The text is filled for status texts only, and for a content size
// the value is the packed pair rather than the pointer that was sent.
struct Note
{
    WPARAM code;
    LPARAM value;
    std::wstring text;
};

// Keeps the shelf's notifications in the order of their arrival. Tests clear the notes just before
// an action, so that what they read afterwards, as codes, pages or paths, comes from that action
// alone.
class CRecordingHost : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    std::vector<Note> notes;
    std::vector<WPARAM> codes() const
    {
        std::vector<WPARAM> c;
        for (const Note& n : notes)
            c.push_back(n.code);
        return c;
    }
    std::vector<LPARAM> pages() const
    {
        std::vector<LPARAM> p;
        for (const Note& n : notes)
            if (n.code == PN_PAGE_CHANGED)
                p.push_back(n.value);
        return p;
    }
    std::vector<std::wstring> paths() const
    {
        std::vector<std::wstring> p;
        for (const Note& n : notes)
            if (n.code == PN_STATUS_TEXT)
                p.push_back(n.text);
        return p;
    }

    // Whatever lParam points to is copied while the message is being handled, so the notes stay
    // readable after the sender has reused or freed its buffer.
    LRESULT OnPluginNotify(WPARAM wParam, LPARAM lParam)
    {
        Note note = {wParam, lParam, L""};
        if (wParam == PN_STATUS_TEXT && lParam)
            note.text = reinterpret_cast<LPCWSTR>(lParam);
        // Packs both numbers into one so that a single comparison covers them: a = 2 and b = 30
        // give 2030, and only a pair of zeros is expected to give 0.
        if (wParam == PN_CONTENT_SIZE && lParam)
            note.value = reinterpret_cast<PN_PAIR*>(lParam)->a * 1000 + reinterpret_cast<PN_PAIR*>(lParam)->b;
        notes.push_back(note);
        return 0;
    }
};

BEGIN_MESSAGE_MAP(CRecordingHost, CWnd)
    ON_MESSAGE(UM_PLUGIN_NOTIFY, OnPluginNotify)
END_MESSAGE_MAP()

// The host's dialog bar: records the commands the toolbar passes on.
class CRecordingBar : public CWnd
{
public:
    std::vector<std::pair<WPARAM, LPARAM>> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // TRUE tells the framework that the command is dealt with, so it is routed no further.
        commands.push_back({wParam, lParam});
        return TRUE;
    }
};

// One book's entry in library.xml. The default size of 1000 is what the cover test later finds as
// the book's number. Names go in unescaped, so they must not hold markup characters.
std::string Ui(const char* file, const char* name, int cls, int size = 1000)
{
    return std::string("<ui>\r\n<file>") + file + "</file>\r\n<name>" + name +
           "</name>\r\n<author>A</author>\r\n<size>" + std::to_string(size) + "</size>\r\n<class>" +
           std::to_string(cls) + "</class>\r\n<pass>0</pass>\r\n</ui>\r\n";
}

std::string LibraryXml(const std::vector<std::string>& books)
{
    // The count is taken from the list itself, so it agrees with the entries that follow.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<library>\r\n<count>" +
                       std::to_string(books.size()) + "</count>\r\n";
    for (const std::string& b : books)
        text += b;
    return text + "</library>\r\n";
}

// Literature (1) > Poetry (101) > Tang (10001), Song (10002); Literature >
// Novels (10006); Philosophy (3) > Thinkers (10201).
const char kSortXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Categories>\r\n"
                        "<ui><id>1</id><name>Literature</name><sort>101,10006</sort></ui>\r\n"
                        "<ui><id>3</id><name>Philosophy</name><sort>10201</sort></ui>\r\n"
                        "<ui><id>101</id><name>Poetry</name><sort>10001-10002</sort></ui>\r\n"
                        "<ui><id>10001</id><name>Tang</name><sort></sort></ui>\r\n"
                        "<ui><id>10002</id><name>Song</name><sort></sort></ui>\r\n"
                        "<ui><id>10006</id><name>Novels</name><sort></sort></ui>\r\n"
                        "<ui><id>10201</id><name>Thinkers</name><sort></sort></ui>\r\n"
                        "</Categories>\r\n";

// One program folder serves the whole suite, while each test gets an empty library folder, a new
// setup.xml and new host windows. The library file and the settings must be written before Open,
// because the shelf reads both while it is being created.
class BookshelfWnd : public ::testing::Test
{
protected:
    static std::wstring s_program;

    static void SetUpTestSuite()
    {
        s_program = viewtest::CopyProgramFolder(L"shelfwnd", {L"zh_CN"});
        AfxSetProgramDir(s_program.c_str());
        // The small category table goes into the en_US folder because WriteSetup selects that
        // language for every test.
        WriteBytes(s_program + L"Language\\en_US\\sort.xml", kSortXml);
    }
    static void TearDownTestSuite()
    {
        // The program folder belongs to the whole process, so it is taken back before the folder
        // is removed and later suites do not look there.
        AfxSetProgramDir(L"");
        RemoveTree(s_program);
    }

    void SetUp() override
    {
        m_library = s_program + L"library\\";
        // Removed first, so that no books or library.xml of the test before are left.
        RemoveTree(m_library);
        // m_library keeps its trailing backslash so that file names can be appended; the folder is
        // made from the path without it.
        CreateDirectoryW(m_library.substr(0, m_library.size() - 1).c_str(), nullptr);
        // With no folder given the shelf falls back to the library folder inside the program
        // folder, which is the same folder as m_library.
        WriteSetup("");
        // The host has to exist before Open, which passes it on as the parent, and before the bar,
        // which is its child.
        ASSERT_TRUE(
            m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 900, 600, nullptr, nullptr));
        ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), L"bar", WS_CHILD, 0, 0, 900, 34, m_host.m_hWnd, nullptr));
    }
    void TearDown() override
    {
        // The shelf goes first: destroying the host would take its child windows along, before
        // Close had ended the shelf in the usual way.
        Close();
        m_bar.DestroyWindow();
        m_host.DestroyWindow();
    }

    // Starts from the setup.xml beside the test program each time, so changes made by one call or
    // test do not pile up. Each searched tag must be there as written, since replace throws when
    // find returned npos. The folder is passed as UTF-8 without a trailing backslash.
    void WriteSetup(const std::string& local, const std::string& cover = "24")
    {
        std::string setup = ReadBytes(BinFolder() + L"setup.xml");
        setup.replace(setup.find("<language>auto</language>"), 25, "<language>en_US</language>");
        const size_t at = setup.find("<local>");
        // Replaces from the opening tag up to, but not including, the closing one, so a folder of
        // any length is exchanged and </local> stays.
        setup.replace(at, setup.find("</local>") - at, "<local>" + local);
        const size_t c = setup.find("<cover>24</cover>");
        setup.replace(c, 17, "<cover>" + cover + "</cover>");
        WriteBytes(s_program + L"setup.xml", setup);
    }

    // Returns null when the window cannot be made, so tests assert on the result before using
    // m_shelf. The object belongs to the fixture until Close deletes it.
    CBookshelfWnd* Open()
    {
        m_shelf = static_cast<CBookshelfWnd*>(CreateLibraryWnd(&m_host, 0));
        return m_shelf;
    }
    // May be called twice: a test closes the shelf itself when it wants to read the files written
    // at the end, and TearDown then finds null and does nothing.
    void Close()
    {
        if (!m_shelf)
            return;
        m_shelf->DestroyWindow();
        delete m_shelf;
        m_shelf = nullptr;
    }
    // SendMessage returns only after the shelf has answered, so buffers on the test's stack can be
    // passed as the argument.
    LRESULT Command(WPARAM code, LPARAM arg) { return m_shelf->SendMessage(UM_HOST_COMMAND, code, arg); }
    // As a menu command: dropped while its update handler disables it.
    void Do(UINT nID) { m_shelf->SendMessage(WM_COMMAND, nID, 0); }
    // Straight to the command's handler.
    void Run(UINT nID) { m_shelf->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr); }
    // Goes down one level for each name and takes the first sibling with that text. No names give
    // TVI_ROOT; a name not found at its level gives null. The handle is good only until the tree
    // is filled again, so tests look it up when they need it.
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
    // The first column of the list, top to bottom, which holds category or book names depending on
    // what is listed.
    std::vector<std::wstring> Rows()
    {
        std::vector<std::wstring> rows;
        CListCtrl& list = m_shelf->GetList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back(list.GetItemText(i, 0).GetString());
        return rows;
    }

    std::wstring m_library;
    CRecordingHost m_host;
    CRecordingBar m_bar;
    CBookshelfWnd* m_shelf = nullptr;
};

std::wstring BookshelfWnd::s_program;

TEST_F(BookshelfWnd, CreationReadsTheSettingsAndTheLibraryAndListsTheTopLevel)
{
    // Two books share one class, one lies in another root, and class 4242 is absent from the
    // category table, which makes it the book for the node of other books.
    WriteBytes(m_library + L"library.xml", LibraryXml({Ui("a.ovk", "Tang one", 10001), Ui("b.ovk", "Tang two", 10001),
                                                       Ui("c.ovk", "Thinker", 10201), Ui("d.ovk", "Lost", 4242)}));
    ASSERT_NE(nullptr, Open());
    // The status line is emptied: at the top there is no path to show.
    EXPECT_EQ((std::vector<WPARAM>{PN_CONTENT_SIZE, PN_WHEEL_TO_VIEW, PN_STATUS_TEXT}), m_host.codes());
    // The value is the packed pair, so zero here means that both numbers of the content size are
    // zero.
    EXPECT_EQ(0, m_host.notes[0].value);
    EXPECT_EQ(0, m_host.notes[1].value);
    EXPECT_EQ(L"", m_host.notes[2].text);
    // The book without a known class is counted too: it is loaded like the others and only shown
    // elsewhere.
    EXPECT_EQ(4, m_shelf->GetLibrary().GetCount());
    // Only categories that hold books: no Song, no Novels; the book of a
    // class the categories do not name under the other books.
    EXPECT_EQ((std::vector<std::wstring>{L"Literature", L"Philosophy", L"Other books"}), Rows());
    // The count is summed up from below: both books belong to Tang, two levels under Literature.
    EXPECT_EQ(CString(L"2"), m_shelf->GetList().GetItemText(0, 1));
    EXPECT_EQ(nullptr, Node({L"Literature", L"Novels"}));
    EXPECT_NE(nullptr, Node({L"Literature", L"Poetry", L"Tang"}));
    EXPECT_EQ(TVI_ROOT, m_shelf->GetCurrentItem());
    CRect rcShelf, rcHost;
    m_shelf->GetWindowRect(&rcShelf);
    m_host.GetClientRect(&rcHost);
    EXPECT_EQ(rcHost.Size(), rcShelf.Size());
    // The mask keeps the upper half of the style and its lowest four bits. The upper half must be
    // exactly WS_CHILD and WS_VISIBLE, and the bits between are left out of the comparison.
    EXPECT_EQ(0x50000004u, m_shelf->GetStyle() & 0xFFFF000Fu);
    EXPECT_EQ(0xFFFF, m_shelf->GetDlgCtrlID());

    // An empty library folder setting is filled in at once; the folder is
    // not created when missing.
    const std::string setup = ReadBytes(s_program + L"setup.xml");
    // The setting is stored without a trailing backslash, while the path of library.xml below is
    // put together with one.
    EXPECT_NE(std::string::npos, setup.find(Utf8(L"<local>" + s_program + L"library</local>")));
    EXPECT_EQ(CString((s_program + L"library\\library.xml").c_str()), m_shelf->GetLibraryPath());
}

TEST_F(BookshelfWnd, SettingsAreWrittenBackAtTheEndAndTheLibraryOnlyWhenModified)
{
    const std::string library = LibraryXml({Ui("a.ovk", "Tang one", 10001)});
    WriteBytes(m_library + L"library.xml", library);
    WriteSetup(Utf8(s_program) + "library", "30");
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(30, m_shelf->GetCoversPerPage());
    // Passes the folder already in use, so only the two page sizes change and the library is not
    // marked as modified.
    m_shelf->ApplySettings(m_shelf->GetLibraryFolder(), 48, 12);
    // The files are compared only after the shelf has ended, since this is when it has to have
    // saved its settings.
    Close();
    const std::string setup = ReadBytes(s_program + L"setup.xml");
    EXPECT_NE(std::string::npos, setup.find("<cover>48</cover>"));
    EXPECT_NE(std::string::npos, setup.find("<details>12</details>"));
    // Compared byte for byte, so rewriting the library with the same content but other spacing
    // would also be noticed.
    EXPECT_EQ(library, ReadBytes(m_library + L"library.xml"));
}

TEST_F(BookshelfWnd, WithoutSetupTheWindowStaysEmptyAndWritesNothing)
{
    WriteBytes(m_library + L"library.xml", LibraryXml({Ui("a.ovk", "Tang one", 10001)}));
    // SetUp has just written this file, so it must be deleted before Open.
    DeleteFileW((s_program + L"setup.xml").c_str());
    ASSERT_NE(nullptr, Open());
    EXPECT_TRUE(m_host.notes.empty());
    EXPECT_EQ(0, m_shelf->GetList().GetItemCount());
    EXPECT_EQ(0u, m_shelf->GetTree().GetCount());
    // Even a library marked as modified must not be saved at the end, because the shelf never
    // loaded one and would replace the real file with an empty one.
    m_shelf->GetLibrary().SetModified(TRUE);
    Close();
    EXPECT_EQ("", ReadBytes(s_program + L"setup.xml"));
    EXPECT_EQ(1u, NamesIn(m_library).size()); // library.xml, untouched
}

TEST_F(BookshelfWnd, HostCommandsReplyAsTheProtocolSays)
{
    ASSERT_NE(nullptr, Open());
    // Codes outside 2 .. 14 come back as the code; the others not answered
    // return their argument and write nothing.
    for (WPARAM code : {0, 1, 15, 16, 22})
        EXPECT_EQ(static_cast<LRESULT>(code), Command(code, 0x5A5A)) << code;
    for (WPARAM code : {HC_SHOW_ABOUT, HC_GET_TOOLBAR_INFO, HC_GO_TO_TEXT_POS, HC_RELAYOUT, HC_SET_FULLSCREEN,
                        HC_CAN_CLOSE, HC_IS_LOADED})
    {
        // The argument is a real buffer, so a handler that did write through it would change a 7
        // instead of crashing the test.
        INT32 values[4] = {7, 7, 7, 7};
        EXPECT_EQ(reinterpret_cast<LRESULT>(values), Command(code, reinterpret_cast<LPARAM>(values))) << code;
        EXPECT_EQ(7, values[0]) << code;
        EXPECT_EQ(7, values[3]) << code;
    }

    BookInfoRecord record;
    // The record is filled with a pattern rather than zeros so that any byte written shows. A
    // second record gets the same pattern and Page = 0, and comparing the two proves that nothing
    // else was touched.
    memset(&record, 0xAB, sizeof(record));
    Command(HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(0, record.Page);
    BookInfoRecord expected;
    memset(&expected, 0xAB, sizeof(expected));
    expected.Page = 0;
    EXPECT_EQ(0, memcmp(&expected, &record, sizeof(record))) << "only Page is written";

    // Twelve marked slots are offered and eight are expected to be filled. The ninth, still
    // 0xEEEE, shows that the reply ends there.
    UINT16 icons[12];
    for (UINT16& v : icons)
        v = 0xEEEE;
    Command(HC_GET_MENU_ICONS, reinterpret_cast<LPARAM>(icons));
    const UINT16 want[9] = {238,   242, 251, IDB_SHELF_MENU_ICONS, 16, 16, ID_SHELF_PREV_PAGE, ID_SHELF_NEXT_PAGE,
                            0xEEEE};
    EXPECT_EQ(0, memcmp(want, icons, sizeof(want)));

    // The menu handed out belongs to the caller, so the test destroys it. GetMenuState gives -1
    // for a command that the menu does not hold.
    HMENU hMenu = nullptr;
    Command(HC_GET_MENU, reinterpret_cast<LPARAM>(&hMenu));
    ASSERT_NE(nullptr, hMenu);
    EXPECT_NE(static_cast<UINT>(-1), GetMenuState(hMenu, ID_SHELF_UP, MF_BYCOMMAND));
    DestroyMenu(hMenu);

    HMODULE hModule = nullptr;
    Command(HC_GET_RESOURCE_MODULE, reinterpret_cast<LPARAM>(&hModule));
    ASSERT_NE(nullptr, hModule);
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(hModule, path, MAX_PATH);
    EXPECT_NE(nullptr, wcsstr(path, L"zIvevodo.dll"));

    // The bar has no child until the command puts the tool bar into it, so its first child
    // afterwards is that tool bar.
    EXPECT_EQ(nullptr, ::GetWindow(m_bar.m_hWnd, GW_CHILD));
    EXPECT_NE(0, Command(HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar)));
    HWND hToolBar = ::GetWindow(m_bar.m_hWnd, GW_CHILD);
    ASSERT_NE(nullptr, hToolBar);
    EXPECT_TRUE(m_bar.GetStyle() & WS_VISIBLE);
    CRect rcBar;
    ::GetWindowRect(hToolBar, &rcBar);
    // The tool bar is 2,000 wide although its parent is only 900 wide; its height equals the bar's
    // 34.
    EXPECT_EQ(CSize(2000, 34), rcBar.Size());
}

TEST_F(BookshelfWnd, CoverPagesFollowTheClassAndThePageCommands)
{
    // With the setting of 24 covers a page, 25 books make two pages, the second holding a single
    // book.
    std::vector<std::string> books;
    for (int i = 0; i < 25; ++i)
        books.push_back(Ui(("b" + std::to_string(i) + ".ovk").c_str(), ("Book " + std::to_string(i)).c_str(), 10001));
    WriteBytes(m_library + L"library.xml", LibraryXml(books));
    ASSERT_NE(nullptr, Open());
    Command(HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar));
    CShelfToolBarDlg& bar = m_shelf->GetToolBar();
    // List mode has no pages, so both buttons start out disabled.
    EXPECT_FALSE(bar.GetButton(ID_SHELF_PREV_PAGE).IsWindowEnabled());
    EXPECT_FALSE(bar.GetButton(ID_SHELF_NEXT_PAGE).IsWindowEnabled());

    Do(ID_VIEW_LARGEICON);
    EXPECT_EQ(CBookshelfWnd::MODE_COVERS, m_shelf->GetMode());
    // Cleared after the switch to covers, so that only the notification caused by the selection is
    // counted.
    m_host.notes.clear();
    m_shelf->GetTree().SelectItem(Node({L"Literature", L"Poetry", L"Tang"}));
    EXPECT_EQ((std::vector<LPARAM>{0}), m_host.pages()); // the page shown; the count is asked for
    EXPECT_EQ(25, m_shelf->GetCoverView().GetItemCount());
    // The cover view holds the items of all pages, so the index counts through the class: item 24
    // is the one book on page 1.
    EXPECT_EQ(CString(L"b24.ovk"), m_shelf->GetCoverView().GetItem(24).strFile);
    EXPECT_EQ(1000, m_shelf->GetCoverView().GetItem(24).nNumber);
    BookInfoRecord record = {};
    Command(HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    // Page carries the number of pages here, not the current page, which is still 0.
    EXPECT_EQ(2, record.Page);

    m_host.notes.clear();
    Do(ID_SHELF_NEXT_PAGE);
    EXPECT_EQ(1, m_shelf->GetCoverView().GetPage());
    EXPECT_FALSE(bar.GetButton(ID_SHELF_NEXT_PAGE).IsWindowEnabled());
    EXPECT_TRUE(bar.GetButton(ID_SHELF_PREV_PAGE).IsWindowEnabled());
    // Do sends WM_COMMAND, which is dropped for a disabled command, so no second notification
    // follows and the list of pages stays at one entry.
    Do(ID_SHELF_NEXT_PAGE); // disabled on the last page
    EXPECT_EQ((std::vector<LPARAM>{1}), m_host.pages());
    // Run calls the handler without the update check. The page stays at 1 but is announced again;
    // then one step back reaches 0 and another stays there, which gives 1, 1, 0, 0 together with
    // the first move.
    Run(ID_SHELF_NEXT_PAGE); // past the last page: stays, still told
    Run(ID_SHELF_PREV_PAGE);
    Run(ID_SHELF_PREV_PAGE);
    EXPECT_EQ((std::vector<LPARAM>{1, 1, 0, 0}), m_host.pages());
    EXPECT_EQ(0, m_shelf->GetCoverView().GetPage());

    // Pages are counted from 0, so 1 is the last of two. Page 5 does not exist and leaves the
    // current page as it was.
    Command(HC_GO_TO_PAGE, 1);
    EXPECT_EQ(1, bar.GetCurrentPage());
    Command(HC_GO_TO_PAGE, 5);
    EXPECT_EQ(1, bar.GetCurrentPage());

    // A class without books lists nothing: no pages.
    m_host.notes.clear();
    // Song is in the category table but has no books here. The page is still announced once, as 0.
    m_shelf->FillBooks(10002);
    EXPECT_EQ((std::vector<LPARAM>{0}), m_host.pages());

    // Back to the list: no pages, page buttons off.
    Do(ID_VIEW_LIST);
    EXPECT_EQ(0, bar.GetPageCount());
    EXPECT_FALSE(bar.GetButton(ID_SHELF_NEXT_PAGE).IsWindowEnabled());
    m_host.notes.clear();
    // Without pages the command is disabled, so the host must not hear of it.
    Do(ID_SHELF_NEXT_PAGE);
    EXPECT_TRUE(m_host.notes.empty());
}

TEST_F(BookshelfWnd, SwitchingViewsKeepsTheRowsAndTheSelection)
{
    WriteBytes(m_library + L"library.xml", LibraryXml({Ui("a.ovk", "Tang one", 10001), Ui("c.ovk", "Thinker", 10201)}));
    ASSERT_NE(nullptr, Open());
    Command(HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar));
    CListCtrl& list = m_shelf->GetList();
    // The selection is made in the list before the switch and has to arrive in the details view by
    // way of the covers.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    Do(ID_VIEW_LARGEICON);
    m_host.notes.clear();
    Do(ID_VIEW_DETAILS);
    EXPECT_EQ(CBookshelfWnd::MODE_DETAILS, m_shelf->GetMode());
    EXPECT_EQ((std::vector<LPARAM>{0}), m_host.pages());
    CDetailsView& details = m_shelf->GetDetailsView();
    ASSERT_EQ(2, details.GetItemCount());
    EXPECT_EQ(CString(L"Literature"), details.GetItem(0).strName);
    EXPECT_EQ(CString(L"Philosophy"), details.GetItem(1).strName);
    // For a category the number is its count of books; for a book it is the size.
    EXPECT_EQ(1, details.GetItem(1).nNumber);
    EXPECT_FALSE(details.GetItem(0).bSelected);
    EXPECT_TRUE(details.GetItem(1).bSelected);

    // The view's selection back to the list; an opened item acts as a double click.
    details.GetItem(0).bSelected = TRUE;
    details.GetItem(1).bSelected = FALSE;
    m_shelf->SendMessage(UM_SHELF_SEL_CHANGED);
    EXPECT_EQ(0, list.GetNextItem(-1, LVNI_SELECTED));
    // The search starts after row 0, so -1 means that nothing but row 0 is selected and the old
    // selection of row 1 was cleared.
    EXPECT_EQ(-1, list.GetNextItem(0, LVNI_SELECTED));
    m_host.notes.clear();
    // The argument is the item's index, here Philosophy. Opening it moves the shelf there, which
    // is why the path is announced and its subcategory is listed.
    m_shelf->SendMessage(UM_SHELF_OPEN_ITEM, 1);
    EXPECT_EQ((std::vector<std::wstring>{L"Philosophy"}), m_host.paths());
    EXPECT_EQ((std::vector<std::wstring>{L"Thinkers"}), Rows());

    // The menu's radio marks follow the mode.
    CCmdUI state;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_SHELF_VIEWS_LIST));
    // Does by hand what a frame window does when a menu opens: each item's id is offered to the
    // shelf's update handlers. FALSE leaves items without a handler enabled instead of greying
    // them.
    state.m_pMenu = menu.GetSubMenu(0);
    state.m_nIndexMax = state.m_pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        state.m_nID = state.m_pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        state.DoUpdate(m_shelf, FALSE);
    }
    EXPECT_FALSE(state.m_pMenu->GetMenuState(ID_VIEW_LIST, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(state.m_pMenu->GetMenuState(ID_VIEW_DETAILS, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(BookshelfWnd, UpGoesToTheParentAndAfterASearchToWhereItStarted)
{
    WriteBytes(m_library + L"library.xml", LibraryXml({Ui("a.ovk", "Tang one", 10001)}));
    ASSERT_NE(nullptr, Open());
    m_host.notes.clear();
    // Selecting a node lists what lies below it and announces its path. With the three moves up
    // this makes four paths, the last one empty for the top, and the fourth move up adds none.
    m_shelf->GetTree().SelectItem(Node({L"Literature", L"Poetry", L"Tang"}));
    EXPECT_EQ((std::vector<std::wstring>{L"Tang one"}), Rows());
    Do(ID_SHELF_UP);
    EXPECT_EQ((std::vector<std::wstring>{L"Tang"}), Rows());
    Do(ID_SHELF_UP);
    EXPECT_EQ((std::vector<std::wstring>{L"Poetry"}), Rows());
    Do(ID_SHELF_UP);
    EXPECT_EQ((std::vector<std::wstring>{L"Literature"}), Rows());
    EXPECT_EQ(TVI_ROOT, m_shelf->GetCurrentItem());
    Do(ID_SHELF_UP); // at the top: nothing
    EXPECT_EQ((std::vector<std::wstring>{L"Literature\\Poetry\\Tang", L"Literature\\Poetry", L"Literature", L""}),
              m_host.paths());

    // After a search the up command shows the node the search started from.
    HTREEITEM hPoetry = Node({L"Literature", L"Poetry"});
    m_shelf->GetTree().SelectItem(Node({L"Literature", L"Poetry", L"Tang"}));
    // Sets the origin directly, without running a search, so the test needs no books that match.
    m_shelf->SetSearchOrigin(hPoetry);
    m_host.notes.clear();
    Do(ID_SHELF_UP);
    EXPECT_EQ((std::vector<std::wstring>{L"Literature\\Poetry"}), m_host.paths());
    EXPECT_EQ(hPoetry, m_shelf->GetCurrentItem());
}

TEST_F(BookshelfWnd, TreeToggleShowsAndHidesTheTreeOverThePanel)
{
    ASSERT_NE(nullptr, Open());
    // Measured from the window's rectangle, because a hidden tree is expected to have no width at
    // all rather than only to be invisible.
    auto treeWidth = [&] {
        CRect rect;
        m_shelf->GetTree().GetWindowRect(&rect);
        return rect.Width();
    };
    EXPECT_FALSE(m_shelf->IsTreeShown());
    EXPECT_EQ(0, treeWidth());
    Do(ID_SHELF_TREE);
    EXPECT_TRUE(m_shelf->IsTreeShown());
    EXPECT_EQ(CBookshelfWnd::kTreeWidth, treeWidth());
    Do(ID_SHELF_TREE);
    EXPECT_EQ(0, treeWidth());
}

TEST_F(BookshelfWnd, ToolbarPassesItsCommandsToTheHostBarAndMenusFollowTheMode)
{
    ASSERT_NE(nullptr, Open());
    Command(HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar));
    CShelfToolBarDlg& bar = m_shelf->GetToolBar();
    // BM_CLICK makes the button act as if the mouse had pressed it, so the command takes the whole
    // way from the button through the tool bar to the host's bar.
    bar.GetButton(ID_SHELF_UP).SendMessage(BM_CLICK);
    bar.GetButton(ID_SHELF_SETUP).EnableWindow(TRUE);
    ASSERT_FALSE(m_bar.commands.empty());
    EXPECT_EQ(static_cast<WPARAM>(ID_SHELF_UP), m_bar.commands.back().first);
    // The command is passed on without the button's handle, so it looks like one from a menu.
    EXPECT_EQ(0, m_bar.commands.back().second);

    // Each row names a mode, the item that must carry the mark and the number of items. List mode
    // comes first and last, so that coming back from the other modes is tested too and the
    // three-item menu is in place for the mnemonic check below.
    struct
    {
        int mode;
        UINT checked;
        int items;
    } modes[] = {{0, ID_VIEW_LIST, 3}, {1, ID_VIEW_LARGEICON, 6}, {2, ID_VIEW_DETAILS, 6}, {0, ID_VIEW_LIST, 3}};
    for (const auto& m : modes)
    {
        bar.SetMode(m.mode);
        // Fetched again after each SetMode, since the number of items shows that the menu depends
        // on the mode.
        CDrawnMenu* pMenu = bar.GetButton(ID_SHELF_MENU).GetDropDownMenu();
        ASSERT_NE(nullptr, pMenu) << m.mode;
        CDrawnMenu* pPopup = pMenu->GetDrawnSubMenu(0);
        ASSERT_NE(nullptr, pPopup) << m.mode;
        EXPECT_EQ(static_cast<UINT>(m.items), pPopup->GetMenuItemCount()) << m.mode;
        EXPECT_TRUE(pPopup->GetMenuState(m.checked, MF_BYCOMMAND) & MF_CHECKED) << m.mode;
        // Every item is drawn by the kit and measured through the button.
        MEASUREITEMSTRUCT measure = {ODT_MENU, 0, 0, 0, 0, 0};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        ASSERT_TRUE(GetMenuItemInfoW(pPopup->m_hMenu, 0, TRUE, &info));
        EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
        // An owner-drawn item is known to its drawing code only by its item data, so the data read
        // from the menu is passed on in the measure request.
        measure.itemData = info.dwItemData;
        bar.GetButton(ID_SHELF_MENU).SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
        EXPECT_GT(measure.itemWidth, 30u);
        EXPECT_GE(measure.itemHeight, 16u);
        if (m.mode == 0)
        {
            EXPECT_FALSE(bar.GetButton(ID_SHELF_PREV_PAGE).IsWindowEnabled());
            EXPECT_FALSE(bar.GetButton(ID_SHELF_NEXT_PAGE).IsWindowEnabled());
        }
    }
    // The menu's mnemonic keys choose its items.
    CDrawnMenu* pPopup = bar.GetButton(ID_SHELF_MENU).GetDropDownMenu()->GetDrawnSubMenu(0);
    // The low word of the answer is the item's position and the high word tells the menu to run
    // it. The letter d must find position 2, the third item.
    const LRESULT chosen =
        bar.GetButton(ID_SHELF_MENU)
            .SendMessage(WM_MENUCHAR, MAKEWPARAM(L'd', MF_POPUP), reinterpret_cast<LPARAM>(pPopup->m_hMenu));
    EXPECT_EQ(MAKELRESULT(2, MNC_EXECUTE), chosen);
}

// A sequence of calls and the state expected after the last one. The steps run in order because
// the result depends on it: a page is refused or accepted according to the count set before.
struct PagerCase
{
    const char* what;
    std::vector<std::pair<char, int>> steps; // 'c' page count, 'p' current page
    int count, current;
    bool back, on;
};

TEST(ShelfPager, PageCountAndCurrentPageRules)
{
    // Valid pages run from 0 to count - 1. In the first case page 5 of 6 is current when the count
    // falls to 3, so it is pulled back to 2, the last page, from which one can go back but not on.
    const std::vector<PagerCase> cases = {
        {"count 3 with the current page 5", {{'c', 6}, {'p', 5}, {'c', 3}}, 3, 2, true, false},
        {"current page 3 of 3 is refused", {{'c', 3}, {'p', 1}, {'p', 3}}, 3, 1, true, true},
        {"a negative count is ignored", {{'c', 4}, {'c', -1}}, 4, 0, false, true},
        {"a negative page is ignored", {{'c', 4}, {'p', 2}, {'p', -1}}, 4, 2, true, true},
        {"no pages keeps page 0", {{'c', 5}, {'p', 4}, {'c', 0}}, 0, 0, false, false},
        {"one page", {{'c', 1}}, 1, 0, false, false},
    };
    for (const PagerCase& c : cases)
    {
        // A new pager for each case, so that no state is carried over from the one before.
        CShelfPager pager;
        for (const auto& step : c.steps)
            step.first == 'c' ? pager.SetPageCount(step.second) : pager.SetCurrentPage(step.second);
        EXPECT_EQ(c.count, pager.GetPageCount()) << c.what;
        EXPECT_EQ(c.current, pager.GetCurrentPage()) << c.what;
        EXPECT_EQ(c.back, pager.CanGoBack()) << c.what;
        EXPECT_EQ(c.on, pager.CanGoOn()) << c.what;
    }
    // Rounded up: the 25th book needs a page of its own, 24 books fill one page exactly, and no
    // books give no page rather than one empty page.
    EXPECT_EQ(2, CShelfPager::PagesFor(25, 24));
    EXPECT_EQ(1, CShelfPager::PagesFor(24, 24));
    EXPECT_EQ(0, CShelfPager::PagesFor(0, 24));
}

TEST_F(BookshelfWnd, SettingsDialogRefusesPageSizesOutsideTheirRanges)
{
    // Both sides of each limit are tried: 5 to 120 covers and 5 to 50 details are accepted, and 4,
    // 121 and 51 are refused. A problem of 0 means that both values are good.
    struct
    {
        int covers, details;
        UINT problem;
    } cases[] = {{4, 10, IDS_SHELF_COVERS_RANGE},   {121, 10, IDS_SHELF_COVERS_RANGE}, {5, 10, 0}, {120, 50, 0},
                 {24, 51, IDS_SHELF_DETAILS_RANGE}, {24, 4, IDS_SHELF_DETAILS_RANGE},  {24, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.problem, CLibrarySetupDlg::CheckPageSizes(c.covers, c.details)) << c.covers << "/" << c.details;

    // The dialog itself: a refused value keeps it open with the string's text.
    ASSERT_NE(nullptr, Open());
    CLibrarySetupDlg dlg(L"C:\\books", 24, 10, m_shelf);
    // Created without a modal loop, so the test can fill in the fields and call TakeFields itself.
    ASSERT_TRUE(dlg.Create(IDD_SHELF_SETUP, m_shelf));
    CString strText;
    dlg.GetDlgItem(IDC_SHELF_FOLDER)->GetWindowText(strText);
    EXPECT_EQ(CString(L"C:\\books"), strText);
    CString strRefusal;
    // Loaded from the same resources as the message, so the comparison holds in any language.
    strRefusal.LoadString(IDS_SHELF_COVERS_RANGE);
    {
        // Catches message boxes while it is in scope; a real one would wait for somebody to close
        // it.
        BoxCapture boxes;
        dlg.GetDlgItem(IDC_SHELF_COVERS)->SetWindowText(L"121");
        EXPECT_FALSE(dlg.TakeFields());
        ASSERT_EQ(1u, boxes.texts.size());
        EXPECT_EQ(std::wstring(strRefusal.GetString()), boxes.texts[0]);
        dlg.GetDlgItem(IDC_SHELF_COVERS)->SetWindowText(L"120");
        dlg.GetDlgItem(IDC_SHELF_DETAILS)->SetWindowText(L"5");
        EXPECT_TRUE(dlg.TakeFields());
        // Still one: good values are taken without a message.
        EXPECT_EQ(1u, boxes.texts.size());
    }
    EXPECT_EQ(120, dlg.m_nCovers);
    EXPECT_EQ(5, dlg.m_nDetails);
    dlg.DestroyWindow();
}

TEST_F(BookshelfWnd, ChangingTheFolderWritesTheChangedLibraryFirst)
{
    const std::wstring other = NewFolder(L"other");
    WriteBytes(other + L"library.xml", LibraryXml({Ui("x.ovk", "Other book", 10201)}));
    WriteBytes(m_library + L"library.xml", LibraryXml({Ui("a.ovk", "Tang one", 10001)}));
    ASSERT_NE(nullptr, Open());
    const CString strOld = m_shelf->GetLibraryFolder();

    // The same folder in other letters: nothing is read again.
    WriteBytes(m_library + L"library.xml", LibraryXml({}));
    CString strUpper = strOld;
    strUpper.MakeUpper();
    m_shelf->ApplySettings(strUpper, 24, 10);
    EXPECT_EQ(1, m_shelf->GetLibrary().GetCount());

    // A book added since reading goes into the old folder's file first.
    LibraryRecord added = {};
    // The record was zeroed, so the name is terminated and the fields not set here are 0.
    wcscpy(added.File, L"added.ovk");
    added.Class = 10001;
    m_shelf->GetLibrary().Add(added);
    m_shelf->GetLibrary().SetModified(TRUE);
    // The order matters: the changed library must be in the old folder's file before the new one
    // is read over it, or the added book would be lost.
    m_shelf->ApplySettings(CString(other.c_str()), 30, 12);
    EXPECT_NE(std::string::npos, ReadBytes(m_library + L"library.xml").find("<file>added.ovk</file>"));
    EXPECT_FALSE(m_shelf->GetLibrary().IsModified());
    ASSERT_EQ(1, m_shelf->GetLibrary().GetCount());
    EXPECT_EQ(CString(L"x.ovk"), CLibrary::FileOf(m_shelf->GetLibrary()[0]));
    EXPECT_EQ(30, m_shelf->GetCoversPerPage());

    // When the old library cannot be written the shelf stays where it is.
    m_shelf->GetLibrary().SetModified(TRUE);
    DeleteFileW((other + L"library.xml").c_str());
    // A folder with the name of the file makes writing fail without any change to access rights.
    CreateDirectoryW((other + L"library.xml").c_str(), nullptr);
    const std::wstring elsewhere = NewFolder(L"elsewhere");
    m_shelf->ApplySettings(CString(elsewhere.c_str()), 30, 12);
    // The flag stays on, so the changes are still known to be unsaved and another attempt can
    // write them.
    EXPECT_TRUE(m_shelf->GetLibrary().IsModified());
    EXPECT_EQ(CString((other + L"library.xml").c_str()), m_shelf->GetLibraryPath());
    // Cleared so that closing the shelf in TearDown does not try to save into a folder that has
    // been removed by then.
    m_shelf->GetLibrary().SetModified(FALSE);
    RemoveTree(elsewhere);
    RemoveDirectoryW((other + L"library.xml").c_str());
    RemoveTree(other);
}

TEST_F(BookshelfWnd, InformationPanelLinesOfABook)
{
    ASSERT_NE(nullptr, Open());
    BookInfoRecord info = {};
    wcscpy(info.SecondName, L"Second");
    info.BookNumber = 7;
    // 372 days are counted to a year and 31 to a month: 3750 is 10 * 372 + 30, which gives January
    // 31, 2010. The number line joins book number, date and version, padded with zeros, and shows
    // version 1 as 02.
    info.CreatDate = 3750;
    info.Ver = 1;
    wcscpy(info.Author, L"Writer");
    wcscpy(info.BookMan, L"Editor");
    info.Price = 12.5f;
    wcscpy(info.KeyWord, L"keys");
    LibraryRecord record = {};
    record.Size = 1048576;
    const std::vector<CString> lines = m_shelf->BookLines(info, record);
    const std::vector<CString> want = {L"Second",         L"NSBN_00007_03750_02", L"Author:  Writer",
                                       L"Size:  1.00 MB", L"Editor:  Editor",     L"Made on 2010-1-31",
                                       L"Price: 12.50",   L"Key words:  keys"};
    EXPECT_EQ(want, lines);

    // Empty texts and zero values give no line, not even for the date, although a date of 0 can be
    // read as January 1, 2000. Only the author and the size keep their lines, with nothing behind
    // the size.
    BookInfoRecord bare = {};
    record.Size = 0;
    EXPECT_EQ((std::vector<CString>{L"Author unknown", L"Size:  "}), m_shelf->BookLines(bare, record));
}

TEST(BookFacts, SizesAndDates)
{
    // Kilobytes are cut off, so 1048575 bytes are 1023 KB and not 1024. Below 10 MB two decimals
    // are shown and rounded, which turns 10485759 into 10.00 MB; from 10485760 on the megabytes
    // are whole. Zero and negative sizes give an empty text.
    struct
    {
        INT32 bytes;
        const wchar_t* text;
    } sizes[] = {{0, L""},
                 {-5, L""},
                 {1023, L" 1023"},
                 {1024, L" 1 KB"},
                 {1048575, L" 1023 KB"},
                 {1048576, L"1.00 MB"},
                 {10485759, L"10.00 MB"},
                 {10485760, L" 10 MB"}};
    for (const auto& s : sizes)
        EXPECT_EQ(CString(s.text), FormatBookSize(s.bytes)) << s.bytes;
    // Years count from 2000, months and days from 1. The last date adds 25 years, 11 months and 30
    // days to January 1, 2000, which is December 31, 2025, the highest day that year can hold.
    struct
    {
        INT32 date;
        int year, month, day;
    } dates[] = {{3750, 2010, 1, 31}, {0, 2000, 1, 1}, {372 * 25 + 31 * 11 + 30, 2025, 12, 31}};
    for (const auto& d : dates)
    {
        const BookDate date = DateOfCreatDate(d.date);
        EXPECT_EQ(d.year, date.nYear) << d.date;
        EXPECT_EQ(d.month, date.nMonth) << d.date;
        EXPECT_EQ(d.day, date.nDay) << d.date;
    }
}

} // namespace

namespace {

// Must match the exported functions in calling convention and parameters, because GetProcAddress
// checks neither.
typedef CWnd*(__cdecl* PFN_CreateWnd)(CWnd*, int);

TEST_F(BookshelfWnd, LibraryExportsMakeWindowsOnlyForKnownTypesAndAParent)
{
    // Loads the library from the program folder as the reader does, whereas the other tests call
    // CreateLibraryWnd directly.
    HMODULE hLibrary = LoadLibraryW((s_program + L"Videvoz.dll").c_str());
    ASSERT_NE(nullptr, hLibrary);
    auto create = reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(GetProcAddress(hLibrary, "CreateWnd")));
    auto createEdit =
        reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(GetProcAddress(hLibrary, "CreateEditWnd")));
    ASSERT_NE(nullptr, create);
    ASSERT_NE(nullptr, createEdit);
    EXPECT_EQ(nullptr, create(nullptr, 0));
    // The type is refused even though the parent is good; the check before this one refused a good
    // type for want of a parent.
    for (int type : {2, -1, 99})
        EXPECT_EQ(nullptr, create(&m_host, type)) << type;
    for (int type : {0, 1, 2})
        EXPECT_EQ(nullptr, createEdit(&m_host, type)) << type;
    CWnd* pEmpty = create(&m_host, 1);
    ASSERT_NE(nullptr, pEmpty);
    EXPECT_EQ(0x50000004u, pEmpty->GetStyle() & 0xFFFF000Fu);
    EXPECT_EQ(m_host.m_hWnd, ::GetParent(pEmpty->m_hWnd));
    // The window and its object must be gone before FreeLibrary, since their code lies in the
    // library.
    pEmpty->DestroyWindow();
    delete pEmpty;
    FreeLibrary(hLibrary);
}

} // namespace

namespace {

// Globals, because a timer without a window gives its callback no room for data of the test's own.
HWND g_hPopup = nullptr;
CRect g_rcPopup;

// #32768 is the window class of menus. FALSE ends the enumeration at the first visible one; TRUE
// goes on to the next window.
BOOL CALLBACK FindPopup(HWND hWnd, LPARAM)
{
    wchar_t cls[32] = L"";
    GetClassNameW(hWnd, cls, 32);
    if (wcscmp(cls, L"#32768") == 0 && IsWindowVisible(hWnd))
    {
        g_hPopup = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Runs inside the menu's own message loop. The timer is stopped first so that it fires once, and
// the rectangle is read before EndMenu, after which the popup no longer exists.
void CALLBACK ClosePopup(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    KillTimer(nullptr, nTimer);
    EnumThreadWindows(GetCurrentThreadId(), FindPopup, 0);
    if (g_hPopup)
        GetWindowRect(g_hPopup, &g_rcPopup);
    EndMenu();
}

TEST_F(BookshelfWnd, ViewDropDownOpensItsPopupUnderTheButton)
{
    ASSERT_NE(nullptr, Open());
    m_host.ShowWindow(SW_SHOW);
    Command(HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar));
    CRoundButton& button = m_shelf->GetToolBar().GetButton(ID_SHELF_MENU);
    // Cleared so that the assertion below cannot pass on a popup found earlier.
    g_hPopup = nullptr;
    // Must be set before the click, because the SendMessage below does not return until the menu
    // closes, and only this timer closes it.
    SetTimer(nullptr, 0, 300, ClosePopup);
    m_shelf->GetToolBar().SendMessage(WM_COMMAND, MAKEWPARAM(ID_SHELF_MENU, BN_CLICKED),
                                      reinterpret_cast<LPARAM>(button.m_hWnd));
    ASSERT_NE(nullptr, g_hPopup);
    EXPECT_FALSE(button.IsCheckBoxMode());
    CRect rcButton;
    button.GetWindowRect(&rcButton);
    EXPECT_EQ(rcButton.bottom, g_rcPopup.top);
    EXPECT_GT(g_rcPopup.Width(), 40);
    // The menu of list mode has three items, each at least 16 high, and the popup adds its border.
    EXPECT_GT(g_rcPopup.Height(), 3 * 16);
}

} // namespace
