// The reader's main frame and book view in this process, hosting the test
// plug-in: the road's command order, menu merge, full screen, wheel routing,
// deferred PN_OPEN_BOOK, veto on close, scroll bars and bookmarks.
#include "CommandLine.h"
#include "MainFrm.h"
#include "Resource.h"
#include "ReaderTestSupport.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include "Canvas.h"
#include "Pump.h"

using namespace readertest;

namespace {

// As the reader's own loop: the frame sees its messages first.
using testkit::Pump;

// Cuts characters to bytes just as the plug-in's log does, so an expected path and its logged form
// agree.
std::string Narrow(const std::wstring& s)
{
    return std::string(s.begin(), s.end());
}

// Popups have no command identifier to search by, hence the lookup by position. Text beyond 127
// characters is cut.
std::wstring MenuText(HMENU hMenu, int pos)
{
    wchar_t text[128] = L"";
    GetMenuStringW(hMenu, static_cast<UINT>(pos), text, 128, MF_BYPOSITION);
    return text;
}

// Gives each test its own program folder, log file and language library. A test sets the FAKE_
// variables, calls MakeFrame, opens a file made by Page and compares the plug-in's log with the
// expected lines. DestroyFrame may also be called in mid-test, to make the frame write its
// bookmarks or to start a second frame in the same folder.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = MakeProgramFolder(L"frame", true);
        // The program folder must be set before a frame is made, since setup.xml is read from
        // there and written back to it.
        AfxSetProgramDir(m_folder.c_str());
        UseLog(m_folder + L"plugin.log");
        // Loaded as data, the library gives its strings and menus without running any of its code.
        m_hLanguage =
            LoadLibraryExW((m_folder + L"Language\\en_US\\dOviv.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, m_hLanguage);
        // LoadFrame and the tests' own LoadString calls find their resources through this handle.
        AfxSetResourceHandle(m_hLanguage);
    }
    void TearDown() override
    {
        // The order matters. The frame goes first, while its resources and folder still exist. The
        // language library is freed before the folder is removed, because Windows does not delete
        // a library file that is loaded. The variables are cleared so that the next test starts
        // with the plug-in's default answers.
        DestroyFrame();
        AfxSetResourceHandle(nullptr);
        FreeLibrary(m_hLanguage);
        for (const wchar_t* name :
             {L"FAKE_CAN_CLOSE", L"FAKE_MENU", L"FAKE_WHEEL", L"FAKE_OPEN_BOOK", L"FAKE_BAR", L"FAKE_SIZE"})
            SetEnv(name, nullptr);
        AfxSetProgramDir(L"");
        RemoveTree(m_folder);
    }
    void MakeFrame()
    {
        // No test deletes the frame: an MFC frame window deletes its own object when its window is
        // destroyed.
        m_pFrame = new CMainFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_READER_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        // The handle is kept apart from the pointer because it can still be tested with IsWindow
        // after the frame object has gone.
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        Pump();
    }
    void DestroyFrame()
    {
        // Destroys the window directly, without the WM_CLOSE that a plug-in can veto. Both members
        // are cleared, so a second call, such as the one in TearDown after a test's own, does
        // nothing more.
        SetEnv(L"FAKE_CAN_CLOSE", nullptr);
        if (m_hFrame && IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
        m_hFrame = nullptr;
        m_pFrame = nullptr;
    }
    // Writes a small file that starts with FAKEBOK, the type the plug-in reports in its book
    // record, and returns the full path.
    std::wstring Page(const std::wstring& name)
    {
        WriteBytes(m_folder + name, "FAKEBOK words");
        return m_folder + name;
    }
    HWND PlugIn() const
    {
        // Null while no book is open; Wheel then aims at the view instead.
        CWnd* p = m_pFrame->m_wndView.GetPlugIn();
        return p ? p->m_hWnd : nullptr;
    }
    // Hands the message straight to the frame, as the message loop would, and expects the frame to
    // consume it. The delta travels in the high word: -120 becomes 0xFF88 and is read back as a
    // signed short.
    void Wheel(short delta)
    {
        MSG msg = {};
        msg.hwnd = PlugIn() ? PlugIn() : m_pFrame->m_wndView.m_hWnd;
        msg.message = WM_MOUSEWHEEL;
        msg.wParam = MAKEWPARAM(0, static_cast<WORD>(delta));
        EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    }

    std::wstring m_folder;
    HMODULE m_hLanguage = nullptr;
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

} // namespace

TEST_F(FrameTest, ReaderRoadSendsCommandsInOrderAndShowsTheRecord)
{
    // The two rows show that the resource module and the full-screen state are sent when the
    // plug-in supplied a menu, and left out when it did not.
    struct Case
    {
        const wchar_t* menu;
        std::vector<std::string> between; // after GET_MENU_ICONS, before SETUP_DIALOG_BAR
    } cases[] = {
        {L"1", {"GET_RESOURCE_MODULE", "SET_FULLSCREEN 0"}},
        {L"0", {}},
    };
    MakeFrame();
    for (const Case& c : cases)
    {
        // Set before Open, because the plug-in reads the variable when HC_GET_MENU reaches it.
        SetEnv(L"FAKE_MENU", c.menu);
        const std::wstring page = Page(L"book.dat");
        // Cleared right before the open, so the log holds the lines of this call alone.
        ClearLog();
        ASSERT_EQ(0, m_pFrame->m_wndView.Open(page.c_str()));
        std::vector<std::string> expected = {"CREATE 7", "SET_ENCODING 0", "GET_MENU", "GET_MENU_ICONS"};
        expected.insert(expected.end(), c.between.begin(), c.between.end());
        for (const char* s : {"SETUP_DIALOG_BAR"})
            expected.push_back(s);
        expected.push_back("OPEN " + Narrow(page));
        expected.push_back("GET_BOOKINFO"); // PN_PAGE_CHANGED during the open
        expected.push_back("IS_LOADED");
        expected.push_back("GET_BOOKINFO");
        // In the second round, closing the first book puts three lines in front of the expected
        // ones. They are cut off so that both rows compare the opening alone.
        std::vector<std::string> lines = LogLines();
        // The previous book (second case) is closed first.
        if (!lines.empty() && lines[0] == "CAN_CLOSE")
            lines.erase(lines.begin(), lines.begin() + 3);
        EXPECT_EQ(expected, lines);
        CString title;
        m_pFrame->GetWindowText(title);
        EXPECT_EQ(L"Fake Book - Dedo", std::wstring(title));
        EXPECT_EQ(L"Fake Author", std::wstring(m_pFrame->m_wndStatusBar.GetAuthor()));
        // The count comes from the record's Page field, the current page from the PN_PAGE_CHANGED
        // sent during the open.
        EXPECT_EQ(12, m_pFrame->m_wndStatusBar.GetPageCount());
        EXPECT_EQ(0, m_pFrame->m_wndStatusBar.GetPage());
        EXPECT_EQ(0, m_pFrame->m_wndStatusBar.GetIcon()); // Pass 255 shows 0
    }
}

TEST_F(FrameTest, PlugInMenuIsMergedBetweenFirstAndLastPopupAndRemovedOnClose)
{
    MakeFrame();
    HMENU hMenu = m_pFrame->m_menu.m_hMenu;
    // The program's own menu has two popups, and the plug-in's three go between them, which makes
    // five.
    ASSERT_EQ(2, GetMenuItemCount(hMenu));
    const std::wstring first = MenuText(hMenu, 0), last = MenuText(hMenu, 1);
    EXPECT_NE(nullptr, m_pFrame->m_menu.GetIcon(ID_READER_BOOK_INFO));

    for (int round = 0; round < 2; ++round) // a second book replaces the popups
    {
        ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"m.dat").c_str()));
        // If the first book's popups stayed behind, the second round would count eight.
        ASSERT_EQ(5, GetMenuItemCount(hMenu));
        const std::vector<std::wstring> names = {first, L"Alpha", L"Beta", L"Gamma", last};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(names[i], MenuText(hMenu, i));
        // Eight answer values: colour, bitmap, 16, 16, two commands.
        EXPECT_EQ(2, m_pFrame->m_menu.GetIconCount());
        EXPECT_NE(nullptr, m_pFrame->m_menu.GetIcon(40001));
        EXPECT_NE(nullptr, m_pFrame->m_menu.GetIcon(40002));
        EXPECT_EQ(nullptr, m_pFrame->m_menu.GetIcon(40003));
    }
    // Close answers 1 when the book really was closed.
    EXPECT_EQ(1, m_pFrame->m_wndView.Close());
    EXPECT_EQ(2, GetMenuItemCount(hMenu));
    // Closing does not bring back the icons of a fresh start: the book-info command, which had one
    // before the first open, has none now, while the exit command has one.
    EXPECT_EQ(nullptr, m_pFrame->m_menu.GetIcon(ID_READER_BOOK_INFO));
    EXPECT_NE(nullptr, m_pFrame->m_menu.GetIcon(ID_READER_APP_EXIT));
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(L"Dedo", std::wstring(title));
    // Closing sets -1, not 0, so the bar shows no count.
    EXPECT_EQ(-1, m_pFrame->m_wndStatusBar.GetPageCount());
    EXPECT_EQ(-1, m_pFrame->m_wndStatusBar.GetPage());
}

TEST_F(FrameTest, MenuCommandsAndTheirStateComeFromThePlugInFirst)
{
    MakeFrame();
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"c.dat").c_str()));
    // Position 0 is the program's own popup, so Alpha stands at 1 and Beta at 2.
    HMENU hAlpha = GetSubMenu(m_pFrame->m_menu.m_hMenu, 1);
    HMENU hBeta = GetSubMenu(m_pFrame->m_menu.m_hMenu, 2);
    // The framework sets the state of menu items when their popup is about to open. Sending the
    // message by hand does this without showing a menu.
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hAlpha), 1);
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hBeta), 2);
    EXPECT_EQ(0u, GetMenuState(hAlpha, 40001, MF_BYCOMMAND) & MF_GRAYED); // the plug-in's handler
    EXPECT_NE(0u, GetMenuState(hBeta, 40002, MF_BYCOMMAND) & MF_GRAYED);  // nobody's
    ClearLog();
    // Both commands are sent, but 40002 has no handler in the plug-in or the reader and so leaves
    // no line.
    m_pFrame->SendMessage(WM_COMMAND, 40001);
    m_pFrame->SendMessage(WM_COMMAND, 40002);
    EXPECT_EQ(std::vector<std::string>{"COMMAND 40001"}, LogLines());
}

TEST_F(FrameTest, FullScreenTwiceRestoresMenuBordersAndBars)
{
    // The dialog bar is shown in one round and hidden in the other, because leaving full screen
    // has to restore what was there before and not simply show the bar.
    for (const wchar_t* bar : {L"0", L"1"})
    {
        SetEnv(L"FAKE_BAR", bar);
        MakeFrame();
        ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"f.dat").c_str()));
        // Taken before full screen as the value to compare with afterwards.
        const BOOL bBar = m_pFrame->m_wndDlgBar.IsWindowVisible();
        EXPECT_EQ(bar[0] == L'1', bBar != FALSE);
        ClearLog();
        m_pFrame->ToggleFullScreen();
        // In full screen the menu is detached from the window, not destroyed; the same handle is
        // expected back below.
        EXPECT_EQ(nullptr, GetMenu(m_hFrame));
        EXPECT_EQ(0u, m_pFrame->GetStyle() & WS_THICKFRAME);
        EXPECT_NE(0u, m_pFrame->GetExStyle() & WS_EX_TOPMOST);
        EXPECT_FALSE(m_pFrame->m_wndStatusBar.IsWindowVisible());
        EXPECT_FALSE(m_pFrame->m_wndDlgBar.IsWindowVisible());
        m_pFrame->ToggleFullScreen();
        EXPECT_EQ(m_pFrame->m_menu.m_hMenu, GetMenu(m_hFrame));
        EXPECT_NE(0u, m_pFrame->GetStyle() & WS_THICKFRAME);
        EXPECT_EQ(0u, m_pFrame->GetExStyle() & WS_EX_TOPMOST);
        EXPECT_TRUE(m_pFrame->m_wndStatusBar.IsWindowVisible());
        EXPECT_EQ(bBar, m_pFrame->m_wndDlgBar.IsWindowVisible());
        const std::vector<std::string> expected = {"SET_FULLSCREEN 1", "SET_FULLSCREEN 0"};
        // Two toggles must tell the plug-in exactly twice, once with 1 and once with 0.
        EXPECT_EQ(expected, LogLines());
        // The next round needs a new frame, so this one is taken down inside the loop.
        DestroyFrame();
    }
}

TEST_F(FrameTest, WheelStaysWithTheViewUntilThePlugInAsks)
{
    // The content is larger than the 600 by 450 window set below, which gives the view something
    // to scroll.
    SetEnv(L"FAKE_SIZE", L"1020,764");
    MakeFrame();
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"w.dat").c_str()));
    m_pFrame->SetWindowPos(nullptr, 0, 0, 600, 450, SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    CBookView& view = m_pFrame->m_wndView;
    ClearLog();
    Wheel(-120);
    // One wheel notch of 120 moves the view by 4, and the opposite notch brings it back to 0.
    EXPECT_EQ(4, view.GetScrollPos(SB_VERT)); // down by 4
    Wheel(120);
    EXPECT_EQ(0, view.GetScrollPos(SB_VERT));
    // An empty log proves that the view used both notches itself and passed nothing to the
    // plug-in.
    EXPECT_TRUE(LogLines().empty());

    SetEnv(L"FAKE_WHEEL", L"0"); // sent during the dialog-bar set-up
    ASSERT_EQ(0, view.Open(Page(L"w2.dat").c_str()));
    // Cleared before the third book is opened, so that book does not ask for the wheel. The
    // routing asked for by the second one must still hold.
    SetEnv(L"FAKE_WHEEL", nullptr);
    ASSERT_EQ(0, view.Open(Page(L"w3.dat").c_str())); // also for later books
    ClearLog();
    // This time the notch turns up in the plug-in's log, with its sign kept.
    Wheel(-120);
    const std::vector<std::string> expected = {"WHEEL -120"};
    EXPECT_EQ(expected, LogLines());
}

TEST_F(FrameTest, ScrollBarsCoverTheOverhangAndClamp)
{
    SetEnv(L"FAKE_SIZE", L"1020,764");
    MakeFrame();
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"s.dat").c_str()));
    // The frame is made smaller than the content in both directions, so both scroll bars get a
    // range.
    m_pFrame->SetWindowPos(nullptr, 0, 0, 600, 450, SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    CBookView& view = m_pFrame->m_wndView;
    CRect rc;
    view.GetClientRect(&rc);
    int nMin = -1, nMax = -1;
    view.GetScrollRange(SB_HORZ, &nMin, &nMax);
    EXPECT_EQ(0, nMin);
    // The range ends where the content's far edge meets the view's: for a client area 580 wide it
    // would be 1020 - 580 = 440.
    EXPECT_EQ(1020 - rc.Width(), nMax);
    view.GetScrollRange(SB_VERT, &nMin, &nMax);
    EXPECT_EQ(764 - rc.Height(), nMax);
    view.SendMessage(WM_VSCROLL, SB_BOTTOM);
    // A line down from the very bottom must not pass the end of the range.
    view.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(nMax, view.GetScrollPos(SB_VERT));
    CRect rcPlugIn;
    GetWindowRect(PlugIn(), &rcPlugIn);
    view.ScreenToClient(&rcPlugIn);
    // Scrolling moves the plug-in's window itself: at the bottom its top edge lies nMax pixels
    // above the view's.
    EXPECT_EQ(-nMax, rcPlugIn.top);
}

TEST_F(FrameTest, OpenBookRequestRunsAfterTheNotificationReturned)
{
    MakeFrame();
    const std::wstring second = Page(L"second.dat");
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"first.dat").c_str()));
    ClearLog();
    SetEnv(L"FAKE_OPEN_BOOK", second.c_str());
    // While handling this command the plug-in asks for another book. Opening it at once would
    // destroy the window whose handler is still running, so the view puts the request off.
    m_pFrame->m_wndView.GetHost().GoToPage(3);
    SetEnv(L"FAKE_OPEN_BOOK", nullptr);
    std::vector<std::string> lines = LogLines();
    // Before messages are pumped, the log may hold nothing of the second book: the notification
    // has returned and the first book is still open.
    const std::vector<std::string> expected = {"GO_TO_PAGE 3", "OPEN_BOOK_RETURNED"};
    EXPECT_EQ(expected, lines);
    // Delivers the posted request, which closes the first book and opens the second.
    Pump();
    lines = LogLines();
    // Keeps the access to lines[2] below within the log; the first two entries are those already
    // compared.
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ("CAN_CLOSE", lines[2]);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "OPEN " + Narrow(second)));
    EXPECT_EQ(second, std::wstring(m_pFrame->m_wndView.GetPath()));
}

TEST_F(FrameTest, VetoOnCloseKeepsTheReaderOpen)
{
    MakeFrame();
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"v.dat").c_str()));
    SetEnv(L"FAKE_CAN_CLOSE", L"0");
    // The refusal must keep both the frame and the plug-in's window, not the frame alone.
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(m_hFrame));
    EXPECT_NE(nullptr, PlugIn());
    SetEnv(L"FAKE_CAN_CLOSE", nullptr);
    // With the veto lifted, the same message destroys the frame, so the veto left nothing behind
    // that blocks closing.
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(m_hFrame));
    // The window is gone, so the handle is dropped and TearDown has nothing left to destroy.
    m_hFrame = nullptr;
}

TEST_F(FrameTest, OpenErrorsAndEmptyPath)
{
    MakeFrame();
    BoxCapture boxes;
    // An empty path has its own result, 3, and shows no message box.
    EXPECT_EQ(3, m_pFrame->m_wndView.Open(L""));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(404, m_pFrame->m_wndView.Open((m_folder + L"missing.ovk").c_str()));
    ASSERT_EQ(1u, boxes.Texts().size());
    CString format, text, why;
    format.LoadString(IDS_READER_OPEN_FAILED);
    // The expected box text is built from the same string resources the reader uses, so the test
    // holds in whichever language is loaded: the failure line with the path, a line break, then
    // the reason.
    text.Format(format, (m_folder + L"missing.ovk").c_str());
    why.LoadString(IDS_READER_OPEN_WHY_NO_FILE);
    EXPECT_EQ(std::wstring(text) + L"\n" + std::wstring(why), boxes.Texts()[0]);

    // With a book open, the failed open leaves it open.
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"b.dat").c_str()));
    const HWND hBook = PlugIn();
    EXPECT_EQ(404, m_pFrame->m_wndView.Open((m_folder + L"missing.ovk").c_str()));
    // The same window handle shows that the book was left alone, not closed and opened again.
    EXPECT_EQ(hBook, PlugIn());
    // The plug-in's three popups are still merged with the program's two.
    EXPECT_EQ(5, GetMenuItemCount(m_pFrame->m_menu.m_hMenu));
}

TEST_F(FrameTest, BookmarkIsStoredAndOpensItsBookAtItsPage)
{
    MakeFrame();
    const std::wstring page = Page(L"marked.dat");
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(page.c_str()));
    // Moves the book to page 5 as a plug-in would, by notifying the view.
    m_pFrame->m_wndView.SendMessage(UM_PLUGIN_NOTIFY, PN_PAGE_CHANGED, 5);
    // The command identifiers run on from the first, so adding 1 selects the second bookmark,
    // which has index 1.
    m_pFrame->SendMessage(WM_COMMAND, ID_READER_BOOKMARK_SET1 + 1);
    const BookMark& mark = m_pFrame->m_wndView.GetBookMark(1);
    EXPECT_EQ(page, std::wstring(mark.strPack));
    EXPECT_EQ(L"Fake Book", std::wstring(mark.strName));
    EXPECT_EQ(5, mark.nPage);
    // The neighbouring bookmark stays empty.
    EXPECT_TRUE(m_pFrame->m_wndView.GetBookMark(0).strName.IsEmpty());

    ASSERT_EQ(1, m_pFrame->m_wndView.Close());
    ClearLog();
    // No book is open now, so the command has to open the stored one first. The page request must
    // be the last thing the plug-in hears.
    m_pFrame->SendMessage(WM_COMMAND, ID_READER_BOOKMARK_GO1 + 1);
    EXPECT_EQ("GO_TO_PAGE 5", LogLines().back());
    // An empty bookmark's command is disabled: nothing happens.
    ClearLog();
    m_pFrame->SendMessage(WM_COMMAND, ID_READER_BOOKMARK_GO1);
    EXPECT_TRUE(LogLines().empty());

    DestroyFrame(); // writes the bookmarks
    // Read after the frame has gone, because the bookmarks reach the file when the frame is
    // destroyed.
    const std::string setup = ReadBytes(m_folder + L"setup.xml");
    EXPECT_NE(std::string::npos, setup.find("<pack>" + Narrow(page) + "</pack>"));
    EXPECT_NE(std::string::npos, setup.find("<name>Fake Book</name>"));
    EXPECT_NE(std::string::npos, setup.find("<page>5</page>"));
}

// A start (language, bookmarks), a book opened and marked and the bookmarks
// written at the end read setup.xml once, through the program's settings. A
// second start reads nothing, also while another program holds the file, and
// finds the bookmark the first one wrote.
TEST_F(FrameTest, AStartReadsTheSettingsOnce)
{
    // The settings object is shared by the whole process and earlier tests may have read through
    // it, so the test compares with a starting count instead of expecting 1.
    CSettings& settings = CSettings::Program();
    const int reads = settings.GetReadCount();
    MakeFrame();
    const std::wstring page = Page(L"once.dat");
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(page.c_str()));
    m_pFrame->m_wndView.SendMessage(UM_PLUGIN_NOTIFY, PN_PAGE_CHANGED, 3);
    m_pFrame->SendMessage(WM_COMMAND, ID_READER_BOOKMARK_SET1);
    ASSERT_EQ(1, m_pFrame->m_wndView.Close());
    DestroyFrame(); // writes the bookmarks
    EXPECT_EQ(reads + 1, settings.GetReadCount());

    BoxCapture boxes;
    // Share mode 0 makes any other attempt to open the file fail while the handle is held. A
    // second start that went to the file would therefore show itself.
    HANDLE held = CreateFileW((m_folder + L"setup.xml").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    MakeFrame();
    EXPECT_EQ(page, std::wstring(m_pFrame->m_wndView.GetBookMark(0).strPack));
    EXPECT_EQ(3, m_pFrame->m_wndView.GetBookMark(0).nPage);
    // Released before the frame is destroyed, since writing the bookmarks needs the file.
    CloseHandle(held);
    DestroyFrame();
    // Still one read in total, after two starts and two ends.
    EXPECT_EQ(reads + 1, settings.GetReadCount());
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(FrameTest, StatusBarPagesAndPageButtons)
{
    MakeFrame();
    CReaderStatusBar& bar = m_pFrame->m_wndStatusBar;
    CSkinSlider& slider = bar.GetSlider();
    // The rows run in order on the same bar and build on each other: the page 5 expected in the
    // third row was set by the second. Page 5 is outside a count of 5, where 4 is the last index,
    // but is valid for a count of 6.
    struct Case
    {
        int count, page;
        int wantPage, wantPos;
    } cases[] = {
        {5, 5, -1, 1}, // outside the count: ignored (the range starts at 1)
        {6, 5, 5, 6},
        {6, -3, 5, 6},  // ignored
        {6, -1, -1, 6}, // no page; the slider stays
    };
    for (const Case& c : cases)
    {
        bar.SetPageCount(c.count);
        bar.SetPage(c.page);
        EXPECT_EQ(c.wantPage, bar.GetPage()) << c.count << " " << c.page;
        EXPECT_EQ(c.wantPos, slider.GetPos()) << c.count << " " << c.page;
    }
    bar.SetPage(2);
    // This is the count a closed book leaves. It must clear page 2, set just before, and empty the
    // slider's range.
    bar.SetPageCount(-1);
    EXPECT_EQ(0, slider.GetRangeMax());
    EXPECT_EQ(-1, bar.GetPage()) << "no pages, so no page number beside the count";

    // Buttons: at the first page the previous-page button asks for nothing.
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"b.dat").c_str())); // 12 pages, page 0
    ClearLog();
    const HWND hBar = bar.m_hWnd;
    // A click reaches the bar as the button's parent, in the form Windows uses: identifier and
    // BN_CLICKED in wParam, the button's handle in lParam.
    SendMessageW(hBar, WM_COMMAND, MAKEWPARAM(IDC_READER_PAGE_PREVIOUS, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hBar, IDC_READER_PAGE_PREVIOUS)));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(0, bar.GetPage()); // the page number stays
    EXPECT_EQ(1, slider.GetPos());
    SendMessageW(hBar, WM_COMMAND, MAKEWPARAM(IDC_READER_PAGE_NEXT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hBar, IDC_READER_PAGE_NEXT)));
    // From page 0 the button asks for page 1, which is position 2 on the slider.
    EXPECT_EQ(std::vector<std::string>{"GO_TO_PAGE 1"}, LogLines());
    // The plug-in sends no page change for this request, so the slider must have been moved by the
    // reader itself.
    EXPECT_EQ(2, slider.GetPos());
    ClearLog();
    SendMessageW(hBar, WM_COMMAND, MAKEWPARAM(IDC_READER_PAGE_PREVIOUS, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hBar, IDC_READER_PAGE_PREVIOUS)));
    EXPECT_EQ(std::vector<std::string>{"GO_TO_PAGE 0"}, LogLines());

    // At the last page the next-page button asks for nothing either.
    m_pFrame->m_wndView.SendMessage(UM_PLUGIN_NOTIFY, PN_PAGE_CHANGED, 11);
    // Page 11 is the last of 12. Clearing here leaves out whatever the page change itself logged.
    ClearLog();
    SendMessageW(hBar, WM_COMMAND, MAKEWPARAM(IDC_READER_PAGE_NEXT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hBar, IDC_READER_PAGE_NEXT)));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(11, bar.GetPage());
    // The slider stays at its end, 12, one more than the page index.
    EXPECT_EQ(12, slider.GetPos());
}

// The slider's thumb where it stands, in the slider's client coordinates.
CPoint ThumbPlace(CSkinSlider& slider)
{
    CRect rc;
    // The thumb is a window of its own, so its place is read in screen coordinates and converted.
    slider.GetThumb().GetWindowRect(&rc);
    slider.ScreenToClient(&rc);
    return rc.TopLeft();
}

// A status text shows at once, not after a resize; a closed book leaves no
// page behind on the slider.
TEST_F(FrameTest, StatusTextShowsAtOnceAndTheThumbGoesBackOnClose)
{
    MakeFrame();
    CReaderStatusBar& bar = m_pFrame->m_wndStatusBar;
    CSkinSlider& slider = bar.GetSlider();
    // Carries out any pending painting, so that the thumb's place is read from an up-to-date
    // slider; the same is done before each later reading.
    slider.UpdateWindow();
    const CPoint start = ThumbPlace(slider);
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"b.dat").c_str()));
    m_pFrame->m_wndView.SendMessage(UM_PLUGIN_NOTIFY, PN_PAGE_CHANGED, 6);
    slider.UpdateWindow();
    // Page 6 of 12 must have moved the thumb; otherwise its return at the end would prove nothing.
    EXPECT_NE(start, ThumbPlace(slider));

    // The text shows without any further message: the bar was repainted.
    CRect rcBar;
    bar.GetClientRect(&rcBar);
    // The rectangle in which the bar paints its message, with the same margins, so changes
    // elsewhere on the bar do not count.
    const CRect rcMessage(24, 4, rcBar.right - 326, rcBar.bottom - 4);
    // Finishes older painting first; a later difference then comes from the new text.
    bar.UpdateWindow();
    const std::vector<DWORD> before = testkit::ShownPixels(bar.m_hWnd, rcMessage);
    m_pFrame->m_wndView.SendMessage(UM_PLUGIN_NOTIFY, PN_STATUS_TEXT, reinterpret_cast<LPARAM>(L"Go to page 2"));
    // No messages are pumped in between, so the pixels differ only if the text was painted while
    // the notification was handled.
    EXPECT_NE(before, testkit::ShownPixels(bar.m_hWnd, rcMessage));

    ASSERT_EQ(1, m_pFrame->m_wndView.Close());
    slider.UpdateWindow();
    // Closing empties the range to 0..0, so the slider stands at 0 and not at the last book's
    // position 7.
    EXPECT_EQ(0, slider.GetPos());
    EXPECT_EQ(start, ThumbPlace(slider));
}

TEST(ReaderCommandLine, IsOnePathWithoutSurroundingQuotes)
{
    // The closing quote goes as well, but a missing one does no harm. A lone quote and an empty
    // pair both leave an empty path.
    const struct
    {
        const wchar_t* line;
        const wchar_t* path;
    } cases[] = {
        {L"\"C:\\My Books\\a.ovk\"", L"C:\\My Books\\a.ovk"},
        {L"\"C:\\My Books\\a.ovk", L"C:\\My Books\\a.ovk"}, // only the first character goes
        {L"C:\\My Books\\a.ovk", L"C:\\My Books\\a.ovk"},   // blanks kept, taken whole
        {L"", L""},
        {L"\"", L""},
        {L"\"\"", L""},
    };
    // The line's length differs in each row, so the number printed on failure tells which one it
    // was.
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.path), std::wstring(ReaderPathFromCommandLine(c.line))) << std::wstring(c.line).size();
}

TEST_F(FrameTest, MissingBookshelfLeavesTheBookOpen)
{
    MakeFrame();
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(Page(L"shelf.dat").c_str()));
    // Five popups show that the plug-in's menu is merged before the command runs, which gives the
    // later check its meaning.
    ASSERT_EQ(5, GetMenuItemCount(m_pFrame->m_menu.m_hMenu));
    const HWND hBook = PlugIn();
    BoxCapture boxes;
    m_pFrame->SendMessage(WM_COMMAND, ID_READER_BOOKSHELF); // no Videvoz.dll here
    // The library has to be looked for before the open book is closed. The same handle, menu and
    // title show that the failure came early enough to leave the book untouched.
    EXPECT_EQ(hBook, PlugIn());
    EXPECT_EQ(5, GetMenuItemCount(m_pFrame->m_menu.m_hMenu));
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(L"Fake Book - Dedo", std::wstring(title));
    ASSERT_EQ(1u, boxes.Texts().size());
    CString why;
    why.LoadString(IDS_READER_OPEN_WHY_NO_LIBRARY);
    // The reason is searched for within the text, because the box holds other words besides it.
    EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(std::wstring(why)));
}
