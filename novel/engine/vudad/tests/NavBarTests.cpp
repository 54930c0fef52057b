// The navigation bar in a host's dialog bar: its place and buttons, its
// commands reaching the page view through the bar as a host routes them,
// the remark button's tooltip, and Enter and Escape.
#include <gtest/gtest.h>

#include "BoxCapture.h"
#include "DialogAnswer.h"
#include "LanguageTable.h"
#include "NovelApp.h"
#include "PicBookView.h"
#include "Resource.h"
#include "TempFiles.h"

namespace {

// A host's dialog bar: commands its children send it are offered to the
// plug-in window first, as the reader's frame does.
class CHostBar : public CWnd
{
public:
    // While this is null the bar offers its commands to nobody and just handles them itself.
    CWnd* m_pPlugIn = nullptr;
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the view sees it, so the record also holds commands that the view then
        // takes.
        m_commands.push_back(LOWORD(wParam));
        // OnCmdMsg runs the view's own handler for the command. TRUE means it was handled and ends
        // the routing; otherwise the default handling follows.
        if (m_pPlugIn && m_pPlugIn->OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr))
            return TRUE;
        return CWnd::OnCommand(wParam, lParam);
    }
};

class NavBar : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { AfxGetNovelApp().Start(); }

    void SetUp() override
    {
        ASSERT_TRUE(
            m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 900, 600, nullptr, nullptr));
        // Made without WS_VISIBLE, so that the tests can see the view show the bar when it is set
        // up.
        ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 0, 900, 36, m_host.m_hWnd, nullptr));
        // The same ID and styles as a view that the library creates, but as a plain member, so the
        // tests can reach its methods directly.
        ASSERT_TRUE(m_view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFF));
        m_bar.m_pPlugIn = &m_view;
        // The page marks split this into four pages, 0 to 3. The word apple stands on pages 1 and
        // 3, which the search test counts on.
        testkit::WriteBytes(m_dir / L"book.txt",
                            "\xEF\xBB\xBFPICBOOK<HEAD WIDTH=300 HEIGHT=200>one<E>two apple<E>three<E>four apple");
        ASSERT_EQ(0, m_view.OpenDocument((m_dir / L"book.txt").c_str(), nullptr));
    }

    void TearDown() override
    {
        // The view is destroyed while the host's bar still exists, because it has its navigation
        // bar inside that bar.
        m_view.DestroyWindow();
        m_host.DestroyWindow();
    }

    // Needs the navigation bar to be set up first. The click travels from there to the host's bar,
    // which records it and offers it to the view, so one call tests the whole way round.
    void Click(UINT nID)
    {
        CWnd& bar = m_view.GetNavBar();
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                        reinterpret_cast<LPARAM>(::GetDlgItem(bar.m_hWnd, static_cast<int>(nID))));
    }

    testkit::TempFolder m_dir{L"navbar"};
    testkit::BoxCapture m_boxes;
    CWnd m_host;
    CHostBar m_bar;
    CPicBookView m_view;
};

TEST_F(NavBar, SitsInTheHostsBarWithItsButtons)
{
    // Without a host bar there is nowhere to put the buttons: the call reports failure and makes
    // no window.
    EXPECT_FALSE(m_view.ShowNavBar(nullptr));
    EXPECT_EQ(nullptr, m_view.GetNavBar().GetSafeHwnd());
    m_view.SendMessage(UM_HOST_COMMAND, HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar));
    CNavBarDlg& nav = m_view.GetNavBar();
    ASSERT_NE(nullptr, nav.GetSafeHwnd());
    EXPECT_EQ(m_bar.m_hWnd, ::GetParent(nav.m_hWnd));
    // The bar was created hidden, so this style can only have come from setting it up.
    EXPECT_TRUE(m_bar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(nav.GetStyle() & WS_VISIBLE);
    CRect rc;
    nav.GetWindowRect(&rc);
    EXPECT_EQ(CSize(2000, 34), rc.Size());
    struct Place
    {
        UINT nID;
        CRect rect;
    };
    const Place places[] = {
        {ID_NOVEL_PREVIOUS, CRect(4, 1, 84, 31)},  {ID_NOVEL_NEXT, CRect(86, 1, 166, 31)},
        {ID_NOVEL_REMARK, CRect(171, 1, 203, 31)}, {ID_NOVEL_FULLSCREEN, CRect(205, 1, 237, 31)},
        {ID_NOVEL_FIND, CRect(364, 1, 450, 31)},   {IDC_NOVEL_SEARCH_FIELD, CRect(247, 11, 355, 27)},
    };
    for (const Place& p : places)
    {
        HWND hItem = ::GetDlgItem(nav.m_hWnd, static_cast<int>(p.nID));
        ASSERT_NE(nullptr, hItem) << p.nID;
        CRect item;
        ::GetWindowRect(hItem, &item);
        // The places are given inside the navigation bar, while Windows reports screen positions.
        nav.ScreenToClient(&item);
        EXPECT_EQ(p.rect, item) << p.nID;
    }

    // A second bar replaces the first; the view's end removes it.
    m_view.SendMessage(UM_HOST_COMMAND, HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar));
    // The reference leads to the view's own bar object, so its handle is that of the new window.
    // Being the first child with no next sibling proves that the old window is gone.
    EXPECT_EQ(nav.m_hWnd, ::GetWindow(m_bar.m_hWnd, GW_CHILD));
    EXPECT_EQ(nullptr, ::GetWindow(nav.m_hWnd, GW_HWNDNEXT));
    m_view.DestroyWindow();
    EXPECT_EQ(nullptr, ::GetWindow(m_bar.m_hWnd, GW_CHILD));
}

TEST_F(NavBar, ItsButtonsTurnThePagesThroughTheHostsBar)
{
    m_view.SendMessage(UM_HOST_COMMAND, HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar));
    struct Step
    {
        UINT nID;
        int page;
    };
    // Starts on page 0. The last step tries to go back from the first page and must stay there.
    const Step steps[] = {
        {ID_NOVEL_NEXT, 1}, {ID_NOVEL_NEXT, 2}, {ID_NOVEL_PREVIOUS, 1}, {ID_NOVEL_PREVIOUS, 0}, {ID_NOVEL_PREVIOUS, 0}};
    for (const Step& s : steps)
    {
        Click(s.nID);
        EXPECT_EQ(s.page, m_view.GetCurrentPage()) << s.nID;
    }
    // The click that could not turn a page is passed on like the others, and none arrives twice.
    EXPECT_EQ(
        (std::vector<UINT>{ID_NOVEL_NEXT, ID_NOVEL_NEXT, ID_NOVEL_PREVIOUS, ID_NOVEL_PREVIOUS, ID_NOVEL_PREVIOUS}),
        m_bar.m_commands);
}

TEST_F(NavBar, EnterFindsAndNeitherKeyEndsTheBar)
{
    m_view.SendMessage(UM_HOST_COMMAND, HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar));
    CNavBarDlg& nav = m_view.GetNavBar();
    HWND hField = ::GetDlgItem(nav.m_hWnd, IDC_NOVEL_SEARCH_FIELD);
    ::SetWindowTextW(hField, L"apple");
    EXPECT_EQ(CString(L"apple"), nav.GetSearchText());
    m_host.ShowWindow(SW_SHOW);
    m_bar.ShowWindow(SW_SHOW);
    ::SetFocus(hField);
    // Enter is tried with the search field in focus; the test stops here if the focus did not get
    // there.
    ASSERT_EQ(hField, ::GetFocus());

    // The dialog's own Enter (a host that does not offer keys to the view).
    nav.SendMessage(WM_COMMAND, IDOK, 0);
    // The search starts from page 0, and page 1 is the first with the word.
    EXPECT_EQ(1, m_view.GetCurrentPage()); // the page of the first hit
    EXPECT_EQ(1u, m_boxes.Texts().size()); // how many hits
    nav.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(nav.m_hWnd));
    EXPECT_TRUE(nav.GetStyle() & WS_VISIBLE);
    // Enter reaches the host as the find command, not as IDOK, and Escape is not passed on at all.
    EXPECT_EQ((std::vector<UINT>{ID_NOVEL_FIND}), m_bar.m_commands);
}

TEST_F(NavBar, TheRemarkButtonsTipNamesTheRemarkKind)
{
    m_view.SendMessage(UM_HOST_COMMAND, HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar));
    CNavBarDlg& nav = m_view.GetNavBar();
    // The names come from rPublic.dll of the language in use.
    HMODULE hPublic = CLanguageTable::LoadModule(L"rPublic.dll");
    ASSERT_NE(nullptr, hPublic);
    // Kinds count from 0 here. A name that cannot be loaded leaves the text empty.
    auto name = [&](int kind) {
        wchar_t text[64] = L"";
        ::LoadStringW(hPublic, IDS_PUB_REMARK_KIND_BASE + kind, text, 64);
        return CString(text);
    };
    // The current kind when the bar was made (kept in the settings).
    const int nKind = m_view.GetRemarkLayer().GetRemarks().GetCurrentKind();
    // The stored kind counts from 1, while the names and the message count from 0. Kind 1 is
    // therefore name 0, and a stored 0 would ask for a string before the first one.
    ASSERT_GE(nKind, 1);
    EXPECT_EQ(name(nKind - 1), nav.GetRemarkTip());
    // Ends with kind 0, so that the refused kind after the loop has a known tip to leave
    // unchanged.
    for (int kind : {3, 5, 0})
    {
        m_view.SendMessage(UM_REMARK_KIND, static_cast<WPARAM>(kind), 0);
        EXPECT_EQ(name(kind), nav.GetRemarkTip()) << kind;
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        wchar_t tip[128] = L"";
        // The tooltip control copies its text into this buffer, so it must be set before the
        // message is sent. This checks what the user would see, not just what the bar remembers.
        info.lpszText = tip;
        CToolTipCtrl* pTip = nav.GetButton(ID_NOVEL_REMARK).GetToolTip();
        ASSERT_TRUE(pTip->GetSafeHwnd());
        ASSERT_TRUE(pTip->SendMessage(TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&info)));
        EXPECT_EQ(name(kind), CString(tip)) << kind;
    }
    m_view.SendMessage(UM_REMARK_KIND, 6, 0); // no such kind
    // A number beyond the kinds changes nothing: the tip still has the name from the last round.
    EXPECT_EQ(name(0), nav.GetRemarkTip());
    FreeLibrary(hPublic);
}

} // namespace

namespace {

// What the box held while it was up.
struct BoxSeen
{
    // Full path of the movie found while the box was up, kept so that the test can look for it
    // again afterwards.
    std::wstring movie;
    bool movieThere = false;
    bool control = false;
    std::wstring caption;
};

TEST_F(NavBar, AboutPlaysTheMovieAndLeavesNoFileBehind)
{
    // The box opens by two ways, the menu command and the host command, and both must clean up
    // after themselves.
    for (bool bHostCommand : {false, true})
    {
        BoxSeen seen;
        // Runs while the box is open and the command that opened it has not returned. It only
        // notes what it sees; the checks follow once the box is closed.
        testkit::DialogAnswer ok([&](HWND hBox) {
            wchar_t caption[128] = L"";
            GetWindowTextW(hBox, caption, 128);
            seen.caption = caption;
            HWND hMovie = GetDlgItem(hBox, IDC_ANIMATION_MOVIE);
            seen.control = hMovie != nullptr && IsWindowVisible(hMovie);
            // The file the control plays lies in the temporary folder, named
            // after this process (other programs write such files too).
            wchar_t temp[MAX_PATH];
            GetTempPathW(MAX_PATH, temp);
            WIN32_FIND_DATAW data;
            const std::wstring pattern = std::wstring(temp) + std::to_wstring(GetCurrentProcessId()) + L"-*Temp.swf";
            HANDLE h = FindFirstFileW(pattern.c_str(), &data);
            if (h != INVALID_HANDLE_VALUE)
            {
                seen.movie = std::wstring(temp) + data.cFileName;
                seen.movieThere = true;
                FindClose(h);
            }
            // Posted, so that this function can finish before the box acts on it and closes.
            PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        });
        INT32 nShown = 0;
        if (bHostCommand)
            m_view.SendMessage(UM_HOST_COMMAND, HC_SHOW_ABOUT, reinterpret_cast<LPARAM>(&nShown));
        else
            m_view.SendMessage(WM_COMMAND, ID_NOVEL_ABOUT, 0);
        ASSERT_TRUE(ok.Answered()) << bHostCommand;
        // Only the host command has a place to write its answer; the menu command leaves the 0
        // alone.
        EXPECT_EQ(bHostCommand ? 1 : 0, nShown);
        EXPECT_FALSE(seen.caption.empty());
        EXPECT_TRUE(seen.control) << bHostCommand;
        EXPECT_TRUE(seen.movieThere) << bHostCommand;
        // Means something because the check before it proved that the file did exist while the box
        // was up.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(seen.movie.c_str())) << bHostCommand;
    }
}

} // namespace
