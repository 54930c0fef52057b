// The frame layer and the menu kit: the recent-file list and its menu,
// profile values, update UI of menus, the dialog bar's command route,
// layout, dropped files, tool bars and menu icons.
#include "FrameTestIds.h"
#include "NewMenu.h"

#include <gtest/gtest.h>

#include "Canvas.h"
#include "Pump.h"
#include "TempFiles.h"
#include "Wait.h"
#include <shlobj.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The item carries a picture that the kit draws (its frame asks for it).
bool HasKitPicture(const CNewMenu& menu, HMENU hMenu, UINT nID)
{
    MENUITEMINFOW mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_BITMAP | MIIM_DATA;
    // The item data must be the plain address of the menu. A row that gets just its colour carries
    // that address with the lowest bit set, so it fails this test.
    return GetMenuItemInfoW(hMenu, nID, FALSE, &mii) && mii.hbmpItem == HBMMENU_CALLBACK &&
           mii.dwItemData == reinterpret_cast<ULONG_PTR>(&menu);
}

// Subkey of HKCU\Software for the test profile. The fixture deletes its whole tree before and
// after each test, so nothing else may use this name.
const wchar_t kKey[] = L"Ovk Frame Layer Tests";

// Records the paths it is asked to open instead of opening them, and lets a test choose whether
// opening succeeds.
class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp(L"FrameTests") {}
    CWnd* OpenDocumentFile(LPCTSTR lpszFileName) override
    {
        m_opened.push_back(lpszFileName);
        // With m_bOpens set the result is still null until a test sets m_pMainWnd, so a successful
        // open needs both.
        return m_bOpens ? m_pMainWnd : nullptr;
    }
    std::vector<std::wstring> m_opened;
    BOOL m_bOpens = FALSE;
};

// One object serves all tests. The fixture resets the opened paths, the flag and the main window
// but not the recent list, so a test that uses the list first calls LoadStdProfileSettings.
CTestApp theApp;

// Counts the commands that reach it. ID_TEST_ONE has a command handler, ID_TEST_TWO an update
// handler as well and ID_TEST_THREE neither, which gives the tests one item of each kind.
class CTestFrame : public CNewFrameWnd
{
    DECLARE_MESSAGE_MAP()

public:
    int m_nOne = 0;
    int m_nButton = 0;
    BOOL m_bTwoEnabled = FALSE;
    CWnd m_view;
    CDialogBar m_bar;
    CStatusBar m_status;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CNewFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_view.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
            return -1;
        if (!m_bar.Create(this, IDD_TEST_BAR, CBRS_TOP | WS_VISIBLE, AFX_IDW_DIALOGBAR))
            return -1;
        if (!m_status.Create(this))
            return -1;
        const UINT panes[] = {ID_SEPARATOR};
        m_status.SetIndicators(panes, 1);
        return 0;
    }
    afx_msg void OnOne() { ++m_nOne; }
    afx_msg void OnTwo() {}
    afx_msg void OnUpdateTwo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bTwoEnabled); }
    afx_msg void OnButton() { ++m_nButton; }
};

BEGIN_MESSAGE_MAP(CTestFrame, CNewFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TEST_ONE, OnOne)
    ON_COMMAND(ID_TEST_TWO, OnTwo)
    ON_UPDATE_COMMAND_UI(ID_TEST_TWO, OnUpdateTwo)
    ON_COMMAND(IDC_TEST_BUTTON, OnButton)
END_MESSAGE_MAP()

std::wstring ItemText(HMENU hMenu, UINT pos)
{
    wchar_t text[MAX_PATH] = L"";
    GetMenuStringW(hMenu, pos, text, MAX_PATH, MF_BYPOSITION);
    return text;
}

BOOL IsGrayed(HMENU hMenu, UINT nID)
{
    // For an identifier that the menu lacks GetMenuState returns -1, which has this bit set too,
    // so TRUE does not prove that the item exists.
    return (GetMenuState(hMenu, nID, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

class FrameLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(L"Software\\") + kKey).c_str());
        theApp.SetRegistryKey(kKey);
        theApp.m_opened.clear();
        theApp.m_bOpens = FALSE;
    }
    void TearDown() override
    {
        if (m_hFrame && IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
        // The application outlives the frame; a pointer kept here would dangle in the next test.
        theApp.m_pMainWnd = nullptr;
        testkit::DropMessages();
        RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(L"Software\\") + kKey).c_str());
    }
    // The frame is on the heap because a CFrameWnd deletes itself with its window, which TearDown
    // destroys through m_hFrame. A function that returns a value cannot use ASSERT_TRUE, hence
    // EXPECT_TRUE.
    CTestFrame* MakeFrame()
    {
        auto* pFrame = new CTestFrame;
        EXPECT_TRUE(pFrame->LoadFrame(IDR_TEST_FRAME));
        m_hFrame = pFrame->m_hWnd;
        pFrame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOW);
        return pFrame;
    }
    HWND m_hFrame = nullptr;
};

} // namespace

TEST_F(FrameLayerTest, RecentFileListKeepsFourNewestFirstAndPersists)
{
    theApp.LoadStdProfileSettings(4);
    CRecentFileList& list = *theApp.m_pRecentFileList;
    // The fifth path pushes out a.ovk and leaves e, d, c, b. The sixth matches c.ovk without
    // regard to case, so the old entry goes and the new spelling takes the front: C, e, d, b.
    for (const wchar_t* path : {L"C:\\a.ovk", L"C:\\b.ovk", L"C:\\c.ovk", L"C:\\d.ovk", L"C:\\e.ovk", L"c:\\C.OVK"})
        theApp.AddToRecentFileList(path);
    ASSERT_EQ(4, list.GetCount());
    const std::vector<std::wstring> expected = {L"c:\\C.OVK", L"C:\\e.ovk", L"C:\\d.ovk", L"C:\\b.ovk"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], std::wstring(list[i]));
    list.WriteList();
    // Loads the list again from the profile, so the checks below prove what WriteList stored. They
    // go through m_pRecentFileList instead of the earlier reference.
    theApp.LoadStdProfileSettings(4);
    ASSERT_EQ(4, theApp.m_pRecentFileList->GetCount());
    EXPECT_EQ(L"C:\\e.ovk", std::wstring((*theApp.m_pRecentFileList)[1]));
    EXPECT_EQ(L"C:\\b.ovk", std::wstring(theApp.GetProfileString(L"Recent File List", L"File4")));
}

TEST_F(FrameLayerTest, RecentFileCommandRemovesAnEntryThatOpensNothing)
{
    theApp.LoadStdProfileSettings(4);
    theApp.AddToRecentFileList(L"C:\\gone.ovk");
    theApp.AddToRecentFileList(L"C:\\kept.ovk");
    theApp.m_bOpens = FALSE;
    // The newest path is at index 0, so FILE1 + 1 means gone.ovk. OpenDocumentFile records it and
    // returns null, whereupon the entry is removed and kept.ovk remains.
    EXPECT_TRUE(theApp.OnCmdMsg(ID_FILE_MRU_FILE1 + 1, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\gone.ovk"}, theApp.m_opened);
    ASSERT_EQ(1, theApp.m_pRecentFileList->GetCount());
    EXPECT_EQ(L"C:\\kept.ovk", std::wstring((*theApp.m_pRecentFileList)[0]));

    CTestFrame* pFrame = MakeFrame();
    theApp.m_pMainWnd = pFrame;
    theApp.m_bOpens = TRUE;
    theApp.OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(1, theApp.m_pRecentFileList->GetCount());
}

TEST_F(FrameLayerTest, ProfileValuesHaveDefaultsAndRoundTrip)
{
    EXPECT_EQ(8u, theApp.GetProfileInt(L"NewMenu", L"Style", 8));
    EXPECT_EQ(L"none", std::wstring(theApp.GetProfileString(L"S", L"T", L"none")));
    EXPECT_TRUE(theApp.WriteProfileInt(L"NewMenu", L"Style", 3));
    EXPECT_TRUE(theApp.WriteProfileString(L"S", L"T", L"text"));
    EXPECT_EQ(3u, theApp.GetProfileInt(L"NewMenu", L"Style", 8));
    EXPECT_EQ(L"text", std::wstring(theApp.GetProfileString(L"S", L"T", L"none")));
}

TEST_F(FrameLayerTest, MenuUpdateDisablesItemsWithoutHandlersAndListsRecentFiles)
{
    theApp.LoadStdProfileSettings(4);
    theApp.AddToRecentFileList(L"C:\\one.ovk");
    theApp.AddToRecentFileList(L"C:\\two & three.ovk");
    CTestFrame* pFrame = MakeFrame();
    HMENU hFile = GetSubMenu(GetMenu(m_hFrame), 0);
    // Sent by hand, this makes the frame update the popup as it would on opening, without showing
    // a menu or entering its modal loop.
    SendMessageW(m_hFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    EXPECT_FALSE(IsGrayed(hFile, ID_TEST_ONE));  // command handler
    EXPECT_TRUE(IsGrayed(hFile, ID_TEST_TWO));   // update handler says no
    EXPECT_TRUE(IsGrayed(hFile, ID_TEST_THREE)); // no handler at all
    // The number gets an & as its shortcut key, while an & in the path is doubled so that the menu
    // shows it as text.
    EXPECT_EQ(L"&1 C:\\two && three.ovk", ItemText(hFile, 4));
    EXPECT_EQ(L"&2 C:\\one.ovk", ItemText(hFile, 5));
    EXPECT_EQ(ID_FILE_MRU_FILE1 + 1, GetMenuItemID(hFile, 5));

    // A disabled command is refused; an enabled one runs.
    pFrame->SendMessage(WM_COMMAND, ID_TEST_ONE);
    EXPECT_EQ(1, pFrame->m_nOne);
    pFrame->m_bTwoEnabled = TRUE;
    SendMessageW(m_hFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    EXPECT_FALSE(IsGrayed(hFile, ID_TEST_TWO));

    // An empty list leaves its first item, disabled.
    theApp.m_pRecentFileList->Remove(0);
    // The first removal moved the other entry down to index 0, so removing index 0 twice empties
    // the list of two.
    theApp.m_pRecentFileList->Remove(0);
    SendMessageW(m_hFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    EXPECT_EQ(L"Recent", ItemText(hFile, 4));
    EXPECT_TRUE(IsGrayed(hFile, ID_FILE_MRU_FILE1));
    EXPECT_EQ(L"", ItemText(hFile, 5)); // the separator
}

TEST_F(FrameLayerTest, DialogBarCommandsReachTheFrameAndLayoutStacksBars)
{
    CTestFrame* pFrame = MakeFrame();
    HWND hButton = GetDlgItem(pFrame->m_bar.m_hWnd, IDC_TEST_BUTTON);
    ASSERT_NE(nullptr, hButton);
    // Imitates a click: the button would send this message to its parent, the bar. OnButton is in
    // the frame's message map, so the count rises when the bar passes the command on.
    SendMessageW(pFrame->m_bar.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(hButton));
    EXPECT_EQ(1, pFrame->m_nButton);

    CRect client, bar, status, view;
    pFrame->GetClientRect(&client);
    auto childRect = [&](CWnd& w, CRect& r) {
        w.GetWindowRect(&r);
        pFrame->ScreenToClient(&r);
    };
    childRect(pFrame->m_bar, bar);
    childRect(pFrame->m_status, status);
    childRect(pFrame->m_view, view);
    EXPECT_EQ(0, bar.top);
    EXPECT_EQ(pFrame->m_bar.m_sizeDefault.cy, bar.Height());
    EXPECT_EQ(client.Width(), bar.Width());
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_EQ(bar.bottom, view.top);
    EXPECT_EQ(status.top, view.bottom);

    // The last FALSE asks for no delay, so the layout is done on return and the view's new place
    // can be read at once.
    pFrame->ShowControlBar(&pFrame->m_bar, FALSE, FALSE);
    childRect(pFrame->m_view, view);
    EXPECT_EQ(0, view.top);
}

TEST_F(FrameLayerTest, DroppedFilesGoToTheApplicationInOrder)
{
    MakeFrame();
    const std::wstring files[] = {L"C:\\first.ovk", L"C:\\second.ovk"};
    // The names form a list ended by an empty string, so one extra character is counted: 1 + 13 +
    // 14 = 28 for these two paths.
    size_t chars = 1;
    for (const auto& f : files)
        chars += f.size() + 1;
    // GHND fills the block with zeros, which supplies that last terminator; the loop below writes
    // the names with their own.
    HGLOBAL hDrop = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* pDrop = static_cast<DROPFILES*>(GlobalLock(hDrop));
    pDrop->pFiles = sizeof(DROPFILES);
    pDrop->fWide = TRUE;
    auto* p = reinterpret_cast<wchar_t*>(pDrop + 1);
    for (const auto& f : files)
    {
        wcscpy(p, f.c_str());
        p += f.size() + 1;
    }
    GlobalUnlock(hDrop);
    SendMessageW(m_hFrame, WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop), 0);
    EXPECT_EQ((std::vector<std::wstring>{files[0], files[1]}), theApp.m_opened);
}

TEST_F(FrameLayerTest, MenuIconsReplaceEachOtherAndShowOnTheItems)
{
    CNewMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_FRAME));
    HMENU hFile = GetSubMenu(menu.m_hMenu, 0);
    const WORD first[] = {IDB_TEST_STRIP, 16, 16, ID_TEST_ONE, ID_TEST_TWO, 0};
    ASSERT_TRUE(menu.LoadToolBar(first, RGB(255, 0, 255)));
    EXPECT_EQ(2, menu.GetIconCount());
    EXPECT_NE(nullptr, menu.GetIcon(ID_TEST_TWO));
    EXPECT_TRUE(HasKitPicture(menu, hFile, ID_TEST_TWO));
    // Transparent pixels take the menu colour; others keep theirs.
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, menu.GetIcon(ID_TEST_ONE));
    EXPECT_EQ(GetSysColor(COLOR_MENU), GetPixel(hdc, 0, 0));
    EXPECT_EQ(RGB(200, 0, 0), GetPixel(hdc, 5, 5));
    SelectObject(hdc, menu.GetIcon(ID_TEST_TWO));
    EXPECT_EQ(RGB(0, 150, 0), GetPixel(hdc, 5, 5)); // the second frame
    // The icons belong to the menu, so they are taken out of the DC but not deleted. This comes
    // before the next LoadToolBar, because GDI does not delete a bitmap that is selected into a
    // DC.
    SelectObject(hdc, old);
    DeleteDC(hdc);

    const WORD second[] = {IDB_TEST_STRIP, 16, 16, ID_TEST_THREE, 0};
    ASSERT_TRUE(menu.LoadToolBar(second, RGB(255, 0, 255)));
    EXPECT_EQ(1, menu.GetIconCount());
    EXPECT_EQ(nullptr, menu.GetIcon(ID_TEST_ONE));
    // The item that lost its icon keeps a picture as wide as the icons while
    // its popup shows another command's icon.
    EXPECT_TRUE(HasKitPicture(menu, hFile, ID_TEST_ONE));
    MEASUREITEMSTRUCT measure = {ODT_MENU, 0, ID_TEST_ONE, 0, 0, reinterpret_cast<ULONG_PTR>(&menu)};
    EXPECT_TRUE(menu.MeasurePicture(&measure));
    EXPECT_EQ(16u, measure.itemWidth);
    EXPECT_EQ(16u, measure.itemHeight);
}

// The pictures as a highlighted item shows them: the icon over the
// highlight, its transparent pixels letting the highlight through, and
// nothing at all for an item without an icon.
TEST_F(FrameLayerTest, HighlightedItemsShowTheirIconOrNothingOverTheHighlight)
{
    CNewMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_FRAME));
    const WORD icons[] = {IDB_TEST_STRIP, 16, 16, ID_TEST_ONE, 0};
    ASSERT_TRUE(menu.LoadToolBar(icons, RGB(255, 0, 255)));
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (const UINT nID : {static_cast<UINT>(ID_TEST_ONE), static_cast<UINT>(ID_TEST_TWO)})
    {
        SCOPED_TRACE(nID);
        testkit::Canvas canvas(16, 16);
        HBRUSH hBrush = CreateSolidBrush(highlight);
        RECT rc = {0, 0, 16, 16};
        FillRect(canvas.Dc(), &rc, hBrush);
        DeleteObject(hBrush);
        // For a menu, hwndItem carries the menu handle, hence the cast. The item data is the
        // menu's address, by which DrawPicture knows its own items.
        DRAWITEMSTRUCT draw = {ODT_MENU,
                               0,
                               nID,
                               ODA_SELECT,
                               ODS_SELECTED,
                               reinterpret_cast<HWND>(menu.m_hMenu),
                               canvas.Dc(),
                               rc,
                               reinterpret_cast<ULONG_PTR>(&menu)};
        EXPECT_TRUE(menu.DrawPicture(&draw));
        EXPECT_EQ(highlight, canvas.At(0, 0)) << "a transparent pixel";
        if (nID == ID_TEST_ONE)
            EXPECT_EQ(RGB(200, 0, 0), canvas.At(5, 5)) << "the icon itself";
        else
            EXPECT_EQ(0, canvas.CountOther(rc, highlight)) << "nothing drawn without an icon";
    }
    // Pictures of other menus are not the kit's to draw.
    DRAWITEMSTRUCT other = {ODT_MENU, 0, ID_TEST_ONE, ODA_DRAWENTIRE, 0, nullptr, nullptr, {0, 0, 16, 16}, 0};
    // Item data 0 is not this menu's address, so the call must return before it touches the null
    // DC.
    EXPECT_FALSE(menu.DrawPicture(&other));
}

TEST_F(FrameLayerTest, ToolBarsLoadTheirButtonsAndDockInRows)
{
    CTestFrame* pFrame = MakeFrame();
    CNewToolBar one, two, three;
    for (CNewToolBar* bar : {&one, &two, &three})
    {
        ASSERT_TRUE(bar->CreateEx(pFrame));
        ASSERT_TRUE(bar->LoadToolBar(IDR_TEST_TOOLBAR, nullptr, IDB_TEST_STRIP));
    }
    ASSERT_EQ(4, one.GetCount());
    EXPECT_EQ(static_cast<UINT>(ID_TEST_ONE), one.GetItemID(0));
    EXPECT_EQ(0u, one.GetItemID(1)); // separator
    EXPECT_EQ(static_cast<UINT>(ID_TEST_THREE), one.GetItemID(3));

    pFrame->DockControlBar(&one, CBRS_ALIGN_TOP);
    // The last argument names the bar to dock beside; without it a bar starts a new row, as three
    // does.
    pFrame->DockControlBar(&two, CBRS_ALIGN_TOP, &one);
    pFrame->DockControlBar(&three, CBRS_ALIGN_TOP);
    CRect r1, r2, r3;
    one.GetWindowRect(&r1);
    two.GetWindowRect(&r2);
    three.GetWindowRect(&r3);
    EXPECT_EQ(r1.top, r2.top); // same row, side by side
    EXPECT_EQ(r1.right, r2.left);
    EXPECT_EQ(r1.bottom, r3.top); // next row

    // Buttons are enabled through the frame's route.
    one.UpdateButtons(pFrame);
    EXPECT_TRUE(one.SendMessage(TB_ISBUTTONENABLED, ID_TEST_ONE));
    EXPECT_FALSE(one.SendMessage(TB_ISBUTTONENABLED, ID_TEST_THREE));
}

// A disabled item under the mouse or the keyboard is not highlighted: grey
// text on the highlight could not be read. The row stays the menu's colour.
TEST_F(FrameLayerTest, AHoveredDisabledItemKeepsTheMenuColour)
{
    CTestFrame* pFrame = MakeFrame();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // A COLORREF holds red in its lowest byte, a captured pixel blue, so the two change places:
    // RGB(0, 120, 215) is 0x00D77800 as a COLORREF and 0x000078D7 as a pixel.
    const DWORD highlightPixel = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
    const struct
    {
        UINT icon; // the one command with an icon, 0 for a popup without icons
        int downs; // arrow presses from the top: 1 "One", 2 "Two", 3 "Three"
        bool disabled;
    } cases[] = {{ID_TEST_ONE, 1, false}, {ID_TEST_ONE, 2, true}, {ID_TEST_ONE, 3, true}, {0, 1, false}, {0, 2, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.icon << " " << c.downs);
        CNewMenu menu;
        ASSERT_TRUE(menu.LoadMenu(IDR_TEST_FRAME));
        // A 0 here would end the list before its first command. ID_TEST_UNUSED takes its place:
        // the icon loads, but no item of the popup shows it.
        const WORD icons[] = {IDB_TEST_STRIP, 16, 16, static_cast<WORD>(c.icon ? c.icon : ID_TEST_UNUSED), 0};
        ASSERT_TRUE(menu.LoadToolBar(icons, RGB(255, 0, 255)));
        pFrame->SetNewMenu(&menu);
        const HMENU hFile = GetSubMenu(menu.m_hMenu, 0);
        size_t highlighted = 0, rowPixels = 0;
        bool shown = false;
        // TrackPopupMenu blocks the test's thread until the menu closes, so a second thread plays
        // the user: it finds the popup, presses keys, reads pixels and closes the menu with
        // Escape.
        std::thread user([&] {
            HWND hPopup = nullptr;
            shown = testkit::WaitUntil([&] {
                hPopup = FindWindowW(L"#32768", nullptr);
                return hPopup && IsWindowVisible(hPopup);
            });
            if (!shown)
                return;
            for (int i = 0; i < c.downs; ++i)
                PostMessageW(hPopup, WM_KEYDOWN, VK_DOWN, 0);
            RECT row = {};
            // The first arrow press selects position 0, so after n presses the item at n - 1 is
            // highlighted. Posted keys are handled later, hence the wait.
            testkit::WaitUntil([&] { return (GetMenuState(hFile, c.downs - 1, MF_BYPOSITION) & MF_HILITE) != 0; });
            GetMenuItemRect(nullptr, hFile, c.downs - 1, &row);
            MapWindowPoints(nullptr, hPopup, reinterpret_cast<POINT*>(&row), 2);
            // The row is drawn once selected; its pixels settle.
            std::vector<DWORD> pixels, again;
            // The wait ends when two reads in a row are equal and not empty. The first read has
            // nothing to match, so there are at least two.
            testkit::WaitUntil([&] {
                again = testkit::ShownPixels(hPopup, row);
                const bool same = again == pixels;
                pixels = again;
                return same && !pixels.empty();
            });
            rowPixels = pixels.size();
            // A picture of the popup beside the test program for a human to look at.
            RECT client = {};
            GetClientRect(hPopup, &client);
            testkit::WritePng(testkit::BinFolder() + L"menu-hover-" + std::to_wstring(c.icon) + L"-" +
                                  std::to_wstring(c.downs) + L".png",
                              testkit::ShownPixels(hPopup, client), client.right, client.bottom);
            for (DWORD p : pixels)
                highlighted += (p & 0xFFFFFF) == highlightPixel;
            PostMessageW(hPopup, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        // As owner the frame gets WM_INITMENUPOPUP, which grays Two and Three, and the requests to
        // measure and draw the pictures.
        TrackPopupMenu(hFile, TPM_RETURNCMD, 100, 100, 0, pFrame->m_hWnd, nullptr);
        // Joined before the counts are read, so that the thread's writes are complete, and before
        // an ASSERT can leave the scope, because destroying a joinable std::thread ends the
        // program.
        user.join();
        ASSERT_TRUE(shown);
        ASSERT_GT(rowPixels, 0u);
        if (c.disabled)
            EXPECT_EQ(0u, highlighted);
        else
            EXPECT_GT(highlighted, rowPixels / 2) << "an enabled item is highlighted";
        // The menu is destroyed at the end of this turn; the frame must not keep its address.
        pFrame->SetNewMenu(nullptr);
    }
}
