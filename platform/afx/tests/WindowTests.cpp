// Windows, message maps, command routing, update UI and reflection, driven
// by SendMessage on hidden windows.
#include "AfxWin.h"
#include "PluginDll.h"
#include "WindowTestHelpers.h"
#include "WindowTestIds.h"
#include "BoxCapture.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

// The range covers ten commands, 1100 to 1109 inclusive, and 1110 serves as the first identifier
// outside it. ID_INTERCEPT and ID_NOHANDLER have no entry in the map on purpose.
enum : UINT
{
    ID_A = 1001,
    ID_RANGE_FIRST = 1100,
    ID_RANGE_LAST = 1109,
    ID_INTERCEPT = 1200,
    ID_NOHANDLER = 1300,
    ID_DISABLED = 1400,
    IDC_CHILD = 2001,
    IDC_SWALLOW = 2002,
    IDC_LIST = 2003,
    IDC_COLOR = 2004,
    IDC_PLAIN = 2005,
    IDC_NOTIFIER = 2006,
    IDC_MEASURED = 2007,
    IDC_SPY = 2008,
    UM_SUM = WM_APP + 1,
};

// Serves as the parent or host in most tests. Its handlers only record what reached them, so a
// test sends a message and then reads the public members.
class CRouteWnd : public CWnd
{
public:
    bool created = false;
    std::wstring last; // what the last handler saw
    int clicks = 0;
    CSize size;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Only a real command is taken here. With pHandlerInfo set the caller is just asking who
        // would handle it, and the question goes on to the map.
        if (nID == ID_INTERCEPT && nCode == CN_COMMAND && !pHandlerInfo)
        {
            last = L"intercepted";
            return TRUE;
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        created = true;
        // The base result is passed on because -1 from WM_CREATE would abort the creation.
        return CWnd::OnCreate(lpCreateStruct);
    }
    afx_msg void OnSize(UINT, int cx, int cy) { size = CSize(cx, cy); }
    afx_msg LRESULT OnSum(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }
    afx_msg void OnA() { last = L"A"; }
    afx_msg void OnUpdateA(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    // The identifier is passed in because one handler serves the whole range.
    afx_msg void OnRange(UINT nID) { last = L"range " + std::to_wstring(nID); }
    afx_msg void OnDisabled() { last = L"disabled ran"; }
    // Disabling here must also stop the command itself, so OnDisabled should never get to record
    // anything.
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnChildClicked() { ++clicks; }
    // The value stored through pResult becomes the answer to WM_NOTIFY that the sender sees.
    afx_msg void OnListClick(NMHDR*, LRESULT* pResult) { *pResult = 7; }
    // A value no brush handling would be expected to give, so the test can tell that this entry
    // answered.
    afx_msg LRESULT OnListBoxColor(WPARAM, LPARAM) { return 0x5151; }
    DECLARE_MESSAGE_MAP()
};

// Both child buttons share one counter in the parent, so clicks shows whether a click got past the
// control's own handler.
BEGIN_MESSAGE_MAP(CRouteWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(UM_SUM, OnSum)
    ON_COMMAND(ID_A, OnA)
    ON_UPDATE_COMMAND_UI(ID_A, OnUpdateA)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
    ON_COMMAND(ID_DISABLED, OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_DISABLED, OnUpdateDisabled)
    ON_BN_CLICKED(IDC_CHILD, OnChildClicked)
    ON_BN_CLICKED(IDC_SWALLOW, OnChildClicked)
    ON_NOTIFY(NM_CLICK, IDC_LIST, OnListClick)
    ON_MESSAGE(WM_CTLCOLORLISTBOX, OnListBoxColor)
END_MESSAGE_MAP()

// An owner-draw button that also lets its parent see its clicks.
class COwnerButton : public CButton
{
public:
    int draws = 0;
    UINT drawnId = 0;
    int reflectedClicks = 0;
    // Draws nothing, so tests may send a structure without a device context.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++draws;
        drawnId = lpDrawItemStruct->CtlID;
    }

protected:
    afx_msg BOOL OnClicked()
    {
        ++reflectedClicks;
        // FALSE means not handled, so the notification goes on to the parent's map.
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

// A button that keeps its clicks to itself.
class CSwallowButton : public CButton
{
public:
    int clicks = 0;

protected:
    afx_msg void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

// The plain form returns nothing and always counts as handled, which ends the routing at the
// button.
BEGIN_MESSAGE_MAP(CSwallowButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CColorStatic : public CStatic
{
public:
    CBrush brush{RGB(10, 20, 30)};
    // Starts with a value that is none of the CTLCOLOR_ kinds, so a handler that did not run is
    // noticed.
    UINT kind = 0xFFFF;

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        kind = nCtlColor;
        pDC->SetTextColor(RGB(1, 2, 3));
        // The brush is returned as a handle and stays owned by the object, so it has to live as
        // long as the control may be painted.
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CNotifier : public CWnd
{
protected:
    // Answers 9 where the parent's list handler answers 7, so the result also tells who replied.
    afx_msg void OnDblClk(NMHDR*, LRESULT* pResult) { *pResult = 9; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifier, CWnd)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
END_MESSAGE_MAP()

class CMeasuredList : public CListBox
{
public:
    // Sets only the height; the other fields are left as the sender filled them.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override { lpMeasureItemStruct->itemHeight = 17; }
};

class CCharSpy : public CEdit
{
public:
    std::wstring chars;
    bool presubclassed = false;
    // Records that the hook ran, which must happen when an existing control is bound as well.
    void PreSubclassWindow() override { presubclassed = true; }

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        chars += static_cast<wchar_t>(nChar);
        // The base call hands the character on to the edit control. Without it the spy would
        // record the key but the text would stay empty.
        CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCharSpy, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class CSelfDeleting : public CWnd
{
public:
    // The flag belongs to the caller and must outlive the window object, since the destructor
    // writes to it.
    explicit CSelfDeleting(bool* pDeleted) : m_pDeleted(pDeleted) {}
    ~CSelfDeleting() override { *m_pDeleted = true; }
    // The object frees itself after the window's last message, so it must come from new and must
    // not be touched afterwards.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_pDeleted;
};

// The identifier goes into the low word and the code into the high word. With the default code and
// no control this is a menu command; with a control handle it is that control's notification.
LRESULT SendCommand(CWnd& wnd, UINT nID, UINT nCode = 0, HWND hCtrl = nullptr)
{
    return wnd.SendMessage(WM_COMMAND, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(hCtrl));
}

} // namespace

TEST(WindowMessages, ReachTheMapOfTheirWindowFromCreationOn)
{
    CRouteWnd wnd;
    ASSERT_TRUE(CreateHiddenWindow(wnd));
    // Kept because m_hWnd is cleared by the destruction, and the map still has to be asked about
    // the old handle.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.created);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    EXPECT_EQ(wnd.SendMessage(UM_SUM, 2, 3), 5);

    // Differs from the 240 by 160 the helper creates, so a new WM_SIZE is sent.
    wnd.SetWindowPos(nullptr, 0, 0, 260, 170, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    wnd.GetClientRect(&client);
    // WM_SIZE carries the client size, not the outer 260 by 170, hence the comparison with the
    // client rectangle.
    EXPECT_EQ(wnd.size, client.Size());

    // Messages without an entry get the window's default handling.
    wnd.SetWindowText(L"title");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ(text, L"title");

    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The entry has to go with the window, because the system may later give the same handle value
    // to another one.
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WindowMessages, CommandsFollowIdsRangesOverridesAndUpdateHandlers)
{
    CRouteWnd wnd;
    ASSERT_TRUE(CreateHiddenWindow(wnd));
    struct Case
    {
        UINT id;
        const wchar_t* handled; // what the handler records, or empty
    } cases[] = {
        {ID_A, L"A"},
        {ID_RANGE_FIRST, L"range 1100"},
        {ID_RANGE_FIRST + 5, L"range 1105"},
        {ID_RANGE_LAST, L"range 1109"},
        {ID_RANGE_LAST + 1, L""},
        {ID_INTERCEPT, L"intercepted"},
        {ID_DISABLED, L""}, // its update handler disables it
        {ID_NOHANDLER, L""},
    };
    for (const Case& c : cases)
    {
        // Cleared each time, so an empty text afterwards means that no handler ran for this
        // command.
        wnd.last.clear();
        SendCommand(wnd, c.id);
        EXPECT_EQ(wnd.last, c.handled) << c.id;
    }
    // Asking for a handler does not run it.
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    wnd.last.clear();
    // With a handler-info structure the call answers TRUE and names the target, but leaves the
    // handler alone, as the empty text shows.
    EXPECT_TRUE(wnd.OnCmdMsg(ID_A, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_EQ(wnd.last, L"");
    wnd.DestroyWindow();
}

TEST(CommandUI, MenuItemsFollowUpdateAndCommandHandlers)
{
    CRouteWnd wnd;
    ASSERT_TRUE(CreateHiddenWindow(wnd));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The order matters: items are appended in this order, so the menu position is also the index
    // into the table.
    struct Case
    {
        UINT id;
        bool enabled;
        bool checked;
    } cases[] = {
        {ID_A, true, true},            // update handler checks it
        {ID_DISABLED, false, false},   // update handler disables it
        {ID_NOHANDLER, false, false},  // no handler at all
        {ID_RANGE_FIRST, true, false}, // command handler only
    };
    for (const Case& c : cases)
        menu.AppendMenu(MF_STRING, c.id, L"item");
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
    {
        CCmdUI ui;
        ui.m_pMenu = &menu;
        ui.m_nIndex = i;
        ui.m_nID = menu.GetMenuItemID(static_cast<int>(i));
        // TRUE asks for items without a handler to be disabled. That is what greys ID_NOHANDLER,
        // while ID_RANGE_FIRST stays enabled through its command handler although it has no update
        // handler.
        ui.DoUpdate(&wnd, TRUE);
        UINT state = menu.GetMenuState(i, MF_BYPOSITION);
        EXPECT_EQ((state & MF_GRAYED) == 0, cases[i].enabled) << cases[i].id;
        EXPECT_EQ((state & MF_CHECKED) != 0, cases[i].checked) << cases[i].id;
    }

    // A new object set up by hand for the fourth item, to try the setters directly without
    // routing.
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nIndex = 3;
    ui.m_nID = ID_RANGE_FIRST;
    ui.SetText(L"Renamed");
    CString text;
    menu.GetMenuString(3, text, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Renamed");
    // A radio mark is two things in a menu: a type bit that selects the bullet and the checked
    // state. Both are checked below.
    ui.SetRadio(TRUE);
    MENUITEMINFOW mii = {};
    // The system call rejects the structure unless its size is filled in first.
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(menu.GetMenuItemInfo(3, &mii, TRUE));
    EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(mii.fState & MFS_CHECKED);
    wnd.DestroyWindow();
}

TEST(CommandUI, ControlsFollowEnableCheckAndText)
{
    CRouteWnd wnd;
    ASSERT_TRUE(CreateHiddenWindow(wnd));
    CButton check;
    ASSERT_TRUE(check.Create(L"x", WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20), &wnd, 5));
    CCmdUI ui;
    // With m_pOther set and no menu, the same setters act on a control.
    ui.m_pOther = &check;
    ui.m_nID = 5;
    ui.Enable(FALSE);
    EXPECT_FALSE(check.IsWindowEnabled());
    ui.SetCheck(1);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    ui.SetText(L"new");
    CString text;
    check.GetWindowText(text);
    EXPECT_STREQ(text, L"new");
    // Takes the child window with it, while both objects are still in scope.
    wnd.DestroyWindow();
}

TEST(Reflection, ControlNotificationsReachTheControlFirst)
{
    CRouteWnd parent;
    ASSERT_TRUE(CreateHiddenWindow(parent));
    COwnerButton owner;
    ASSERT_TRUE(owner.Create(L"o", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 40, 20), &parent, IDC_CHILD));
    CSwallowButton swallow;
    ASSERT_TRUE(swallow.Create(L"s", WS_CHILD, CRect(0, 30, 40, 50), &parent, IDC_SWALLOW));

    // Built by hand, so nothing has to be shown. The window handle tells the parent which control
    // the message is about.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = IDC_CHILD;
    dis.hwndItem = owner.m_hWnd;
    // The parent answers TRUE because the button handled the drawing.
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, IDC_CHILD, reinterpret_cast<LPARAM>(&dis)), TRUE);
    EXPECT_EQ(owner.draws, 1);
    EXPECT_EQ(owner.drawnId, static_cast<UINT>(IDC_CHILD));

    // _EX handler declines: the parent sees the click too.
    SendCommand(parent, IDC_CHILD, BN_CLICKED, owner.m_hWnd);
    EXPECT_EQ(owner.reflectedClicks, 1);
    EXPECT_EQ(parent.clicks, 1);
    // Plain reflected handler: the parent does not.
    SendCommand(parent, IDC_SWALLOW, BN_CLICKED, swallow.m_hWnd);
    EXPECT_EQ(swallow.clicks, 1);
    // Still 1 from the first button: the parent has an entry for this one too, but the click never
    // got there.
    EXPECT_EQ(parent.clicks, 1);
    parent.DestroyWindow();
}

TEST(Reflection, ColourNotifyAndMeasureMessagesAreReflected)
{
    CRouteWnd parent;
    ASSERT_TRUE(CreateHiddenWindow(parent));
    CColorStatic colored;
    ASSERT_TRUE(colored.Create(L"c", WS_CHILD, CRect(0, 0, 40, 20), &parent, IDC_COLOR));
    // Created without a window object, so there is no one to reflect to and the parent must fall
    // back to default colours.
    HWND hPlain = ::CreateWindowExW(0, L"STATIC", L"p", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_PLAIN)), nullptr, nullptr);
    ASSERT_NE(hPlain, nullptr);

    // Passed in as the control's context, so that the text colour chosen by the handler can be
    // read back from it.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    LRESULT brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                       reinterpret_cast<LPARAM>(colored.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(colored.brush));
    EXPECT_EQ(colored.kind, static_cast<UINT>(CTLCOLOR_STATIC));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(hPlain));
    // The handler belongs to the other control, so its brush must not turn up for the plain one.
    EXPECT_NE(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(colored.brush));
    // An entry for one colour message wins over the family's handling.
    EXPECT_EQ(parent.SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc.m_hDC),
                                 reinterpret_cast<LPARAM>(colored.m_hWnd)),
              0x5151);

    // ON_NOTIFY in the parent, ON_NOTIFY_REFLECT in the control.
    NMHDR nm = {hPlain, IDC_LIST, static_cast<UINT>(NM_CLICK)};
    // Routed by the identifier in the structure, not by the sending window: the handle is the
    // plain static, whose own identifier is different.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, IDC_LIST, reinterpret_cast<LPARAM>(&nm)), 7);
    CNotifier notifier;
    ASSERT_TRUE(notifier.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), &parent, IDC_NOTIFIER));
    NMHDR dbl = {notifier.m_hWnd, IDC_NOTIFIER, static_cast<UINT>(NM_DBLCLK)};
    // The parent has no entry for this control, so the 9 can only come from the control's
    // reflected handler.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, IDC_NOTIFIER, reinterpret_cast<LPARAM>(&dbl)), 9);

    CMeasuredList list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 50, 50), &parent, IDC_MEASURED));
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_LISTBOX;
    // WM_MEASUREITEM carries no window handle, so the parent has to find the list by this
    // identifier.
    mis.CtlID = IDC_MEASURED;
    parent.SendMessage(WM_MEASUREITEM, IDC_MEASURED, reinterpret_cast<LPARAM>(&mis));
    // The structure started zeroed, so 17 shows that the list's override filled it in.
    EXPECT_EQ(mis.itemHeight, 17u);
    parent.DestroyWindow();
}

TEST(Subclassing, BindsAnExistingControlAndGivesItBack)
{
    CRouteWnd parent;
    ASSERT_TRUE(CreateHiddenWindow(parent));
    HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 80, 20, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_SPY)), nullptr, nullptr);
    ASSERT_NE(hEdit, nullptr);
    // Read before binding, so that unsubclassing can be held to putting back exactly this
    // procedure.
    LONG_PTR original = ::GetWindowLongPtrW(hEdit, GWLP_WNDPROC);

    // An unbound handle gets a stand-by object that is not entered in the permanent map. Once the
    // spy is bound, the same lookup must return the spy.
    CWnd* temporary = CWnd::FromHandle(hEdit);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, hEdit);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);

    CCharSpy spy;
    // Finds the control by its identifier among the parent's children and puts the library's
    // window procedure in front of its own.
    ASSERT_TRUE(spy.SubclassDlgItem(IDC_SPY, &parent));
    EXPECT_TRUE(spy.presubclassed);
    EXPECT_EQ(CWnd::FromHandle(hEdit), &spy);
    EXPECT_EQ(parent.GetDlgItem(IDC_SPY), &spy);

    ::SendMessageW(hEdit, WM_CHAR, L'q', 1);
    EXPECT_EQ(spy.chars, L"q");
    CString text;
    spy.GetWindowText(text);
    EXPECT_STREQ(text, L"q"); // the handler's default reached the edit control

    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    spy.SetFont(&font, FALSE);
    // Gives back the very CFont object that was set, because the handle is looked up in the
    // library's map.
    EXPECT_EQ(spy.GetFont(), &font);

    // Returns the handle and leaves the window alive, now without an object.
    EXPECT_EQ(spy.UnsubclassWindow(), hEdit);
    EXPECT_EQ(::GetWindowLongPtrW(hEdit, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    ::SendMessageW(hEdit, WM_CHAR, L'r', 1);
    // The second character went straight to the edit control, so the spy's record has not grown.
    EXPECT_EQ(spy.chars, L"q");
    parent.DestroyWindow();
}

TEST(Subclassing, ADetachedControlKeepsWorking)
{
    CRouteWnd parent;
    ASSERT_TRUE(CreateHiddenWindow(parent));
    CCharSpy spy;
    ASSERT_TRUE(spy.Create(WS_CHILD, CRect(0, 0, 80, 20), &parent, IDC_SPY));
    // Only the tie between object and window is cut; unlike UnsubclassWindow, this is not followed
    // by a check that the procedure was put back.
    HWND hEdit = spy.Detach();
    ::SendMessageW(hEdit, WM_CHAR, L'z', 1);
    // The object must see nothing more, even though it still exists.
    EXPECT_EQ(spy.chars, L"");
    wchar_t text[8] = {};
    ::GetWindowTextW(hEdit, text, 8);
    EXPECT_STREQ(text, L"z"); // still the edit control's own procedure
    parent.DestroyWindow();
    // Nobody owns the handle any more, so it is the parent's destruction that removes the window.
    EXPECT_FALSE(::IsWindow(hEdit));
}

TEST(Lifetime, PostNcDestroyMayDeleteTheObject)
{
    bool deleted = false;
    auto* pWnd = new CSelfDeleting(&deleted);
    ASSERT_TRUE(CreateHiddenWindow(*pWnd));
    // Copied beforehand, since the object no longer exists after DestroyWindow and pWnd must not
    // be used again, not even to delete it.
    HWND hWnd = pWnd->m_hWnd;
    pWnd->DestroyWindow();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(Lifetime, DestroyingTheObjectDestroysItsWindow)
{
    HWND hWnd;
    {
        CRouteWnd wnd;
        ASSERT_TRUE(CreateHiddenWindow(wnd));
        // There is no DestroyWindow in this scope; the destructor alone has to remove the window
        // and its map entry.
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// A plug-in library's windows are run by the library's own copy of the
// class library; the host reaches them only through virtual functions.
TEST(PluginModule, HostServesAndDestroysTheLibrarysWindows)
{
    HMODULE hLib = ::LoadLibraryW(L"afx_window_testdll.dll");
    ASSERT_NE(hLib, nullptr);
    // The exports have C linkage, so their plain names can be looked up. The function types come
    // from the library's header and must match its definitions.
    auto createDialog = GetExport<PFN_CREATE_PLUGIN_DIALOG>(hLib, "CreatePluginDialog");
    auto createButton = GetExport<PFN_CREATE_PLUGIN_BUTTON>(hLib, "CreatePluginButton");
    auto state = GetExport<PFN_PLUGIN_STATE>(hLib, "PluginState");
    auto pings = GetExport<PFN_PLUGIN_PINGS>(hLib, "PluginPings");
    auto wndProc = GetExport<PFN_PLUGIN_WNDPROC>(hLib, "PluginWndProc");
    ASSERT_TRUE(createDialog && createButton && state && pings && wndProc);

    CRouteWnd host;
    ASSERT_TRUE(CreateHiddenWindow(host));
    // The host's window object is passed into a module with its own handle map, so the library can
    // use it only as an object, not by finding it in its own map.
    CDialog* pDlg = createDialog(&host);
    ASSERT_NE(pDlg, nullptr);
    HWND hDlg = pDlg->m_hWnd;
    EXPECT_TRUE(state() & PLUGIN_INIT);
    // The window belongs to the library's map and window procedure.
    EXPECT_EQ(CWnd::FromHandlePermanent(hDlg), nullptr);
    // The two copies must differ, or the next check would not tell whose procedure runs the
    // dialog.
    EXPECT_NE(wndProc(), &AfxWndProc);
    EXPECT_EQ(::GetWindowLongPtrW(hDlg, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(wndProc()));

    // Its message map runs for messages and for the host's command routing.
    HWND hPing = ::GetDlgItem(hDlg, IDC_PING);
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDC_PING, BN_CLICKED), reinterpret_cast<LPARAM>(hPing));
    EXPECT_EQ(pings(), 1);
    // A direct virtual call from the host. CN_COMMAND and BN_CLICKED are both 0, so the same map
    // entry answers and the count goes from 1 to 2.
    EXPECT_TRUE(pDlg->OnCmdMsg(IDC_PING, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(pings(), 2);

    // Enter in the edit only reaches OnOK through the dialog's PreTranslateMessage.
    HWND hEdit = ::GetDlgItem(hDlg, IDC_PLUGIN_EDIT);
    ::PostMessageW(hEdit, WM_KEYDOWN, VK_RETURN, 0);
    // No filter is given, so Enter is dispatched to the edit control as an ordinary key and the
    // dialog hears nothing of it.
    PumpWith(nullptr);
    EXPECT_FALSE(state() & PLUGIN_OK);
    ::PostMessageW(hEdit, WM_KEYDOWN, VK_RETURN, 0);
    // Now the dialog is offered each message first and can turn Enter into its default command.
    PumpWith([pDlg](MSG* pMsg) { return pDlg->PreTranslateMessage(pMsg); });
    EXPECT_TRUE(state() & PLUGIN_OK);

    // A control of the library in a host window gets its messages reflected.
    CButton* pButton = createButton(&host, 77);
    ASSERT_NE(pButton, nullptr);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 77;
    dis.hwndItem = pButton->m_hWnd;
    // The host's reflection has to reach an object that its own handle map does not contain.
    host.SendMessage(WM_DRAWITEM, 77, reinterpret_cast<LPARAM>(&dis));
    EXPECT_TRUE(state() & PLUGIN_DRAWN);

    // Destruction runs inside the library.
    HWND hButton = pButton->m_hWnd;
    pButton->DestroyWindow();
    // The destructor is virtual, so the memory is returned by the module that allocated it. This
    // must come before the library is unloaded.
    delete pButton;
    EXPECT_TRUE(state() & PLUGIN_BUTTON_GONE);
    EXPECT_FALSE(::IsWindow(hButton));
    EXPECT_TRUE(pDlg->DestroyWindow());
    // Nothing has deleted the dialog with its window, so the host does it here, again while the
    // library's code is still loaded.
    delete pDlg;
    EXPECT_TRUE(state() & PLUGIN_DELETED);
    EXPECT_FALSE(::IsWindow(hDlg));
    host.DestroyWindow();
    ::FreeLibrary(hLib);
}

namespace {

// Every window-message entry, with the library's default handlers.
class CAllHandlers : public CWnd
{
    DECLARE_MESSAGE_MAP()
};

// None of these handlers is overridden in the class, so each entry leads to the inherited one.
// That handler has to pass the message on with its original parameters, or the window would lose
// behaviour merely by having the entry.
BEGIN_MESSAGE_MAP(CAllHandlers, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SYSCHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_SETCURSOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CONTEXTMENU()
    ON_WM_SHOWWINDOW()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUCHAR()
    ON_WM_NCHITTEST()
    ON_WM_DROPFILES()
    ON_WM_ENABLE()
    ON_WM_ACTIVATE()
    ON_WM_CANCELMODE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_GETDLGCODE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

class CEmptyMap : public CWnd
{
    DECLARE_MESSAGE_MAP()
};

// A map without entries, giving a window whose messages pass straight to the default handling.
BEGIN_MESSAGE_MAP(CEmptyMap, CWnd)
END_MESSAGE_MAP()

} // namespace

TEST(WindowMessages, DefaultHandlersGiveTheWindowsOwnAnswers)
{
    CAllHandlers wnd;
    ASSERT_TRUE(CreateHiddenWindow(wnd));
    // Created by the same helper at the same place and size, so one screen point lies inside both
    // windows.
    CEmptyMap plain;
    ASSERT_TRUE(CreateHiddenWindow(plain));
    CRect rect;
    wnd.GetWindowRect(&rect);
    CPoint centre = rect.CenterPoint();
    // Messages whose answer depends on their parameters or on the window. The hit test takes
    // screen coordinates, hence the centre of the window rectangle and not of the client area.
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)},
        {WM_GETDLGCODE, 0, 0},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0},
        {WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
    };
    for (const Case& c : cases)
    {
        // The same window without the entries answers alike.
        LRESULT expected = ::DefWindowProcW(plain.m_hWnd, c.message, c.wParam, c.lParam);
        // The expected value comes from the system at run time instead of being written down, so
        // the comparison holds whatever the default answer is.
        EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, c.lParam), expected) << c.message;
    }
    // One answer is also pinned down outright, since two equally wrong results would pass the
    // comparison above.
    EXPECT_EQ(wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), HTCLIENT);
    // Setting and reading text has no entry at all and must still work beside so many that do.
    wnd.SetWindowText(L"kept");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ(text, L"kept");
    wnd.DestroyWindow();
    plain.DestroyWindow();
}

namespace {

class CNamedList : public CListCtrl
{
    DECLARE_DYNCREATE(CNamedList)
};
// Registers the class together with a way to create it, which lets CreateObject make one from the
// name alone.
IMPLEMENT_DYNCREATE(CNamedList, CListCtrl)

class CNamedDC : public CDC
{
    DECLARE_DYNAMIC(CNamedDC)
};
// Registers only the name and the base class, so the class can be found but not created by name.
IMPLEMENT_DYNAMIC(CNamedDC, CDC)

} // namespace

TEST(RuntimeClass, NamesKindsAndCreationByName)
{
    // Makes the object only, without a window; the caller owns it. The wide name is used here and
    // the narrow one further down, so both overloads are covered.
    CObject* pObject = CRuntimeClass::CreateObject(L"CNamedList");
    ASSERT_NE(pObject, nullptr);
    EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, "CNamedList");
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CListCtrl)));
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CWnd)));
    // CEdit is a sibling, not a base, so sharing CWnd must not be enough.
    EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CEdit)));
    // The language's own type information has to agree with the class's runtime description.
    EXPECT_NE(dynamic_cast<CNamedList*>(pObject), nullptr);
    delete pObject;

    CNamedDC dc;
    EXPECT_STREQ(dc.GetRuntimeClass()->m_lpszClassName, "CNamedDC");
    EXPECT_TRUE(dc.IsKindOf(RUNTIME_CLASS(CDC)));
    EXPECT_EQ(CRuntimeClass::FromName("CNamedDC"), RUNTIME_CLASS(CNamedDC));
    EXPECT_EQ(CRuntimeClass::CreateObject("CNamedDC"), nullptr); // not creatable by name
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
}

// ---------------------------------------------------------------- exceptions

namespace {

enum : UINT
{
    UM_THROW = WM_APP + 40,
};

// Every paint and UM_THROW fails with an exception, as a handler that runs
// out of memory would.
class CFailingWnd : public CWnd
{
public:
    int paints = 0;

protected:
    afx_msg void OnPaint()
    {
        // Must be constructed before the throw. Its destructor ends the paint during the
        // unwinding, which validates the window; otherwise the system would go on asking for the
        // same paint.
        CPaintDC dc(this);
        ++paints;
        throw std::runtime_error("the picture is too large");
    }
    // A second exception type on another message, to show that the protection is not tied to
    // painting.
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { throw std::bad_alloc(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingWnd, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(UM_THROW, OnThrow)
END_MESSAGE_MAP()

} // namespace

TEST(WindowProcedure, AnExceptionStaysInsideIsReportedOnceAndThePaintEnds)
{
    // Catches the message boxes, so the report can be counted and the test does not stop to wait
    // for a click.
    testkit::BoxCapture boxes;
    CFailingWnd wnd;
    ASSERT_TRUE(CreateHiddenWindow(wnd));
    // A hidden window gets no paint messages, so this one is shown, without taking the activation.
    wnd.ShowWindow(SW_SHOWNA);
    wnd.InvalidateRect(nullptr);
    ASSERT_TRUE(testkit::PumpUntil([&] { return wnd.paints >= 1; }));
    // A failed paint is not asked for again: the queue stays quiet.
    testkit::Pump(300);
    // The extra pumping above gives a repeated paint time to arrive; the count must still be 1.
    EXPECT_EQ(wnd.paints, 1);
    // A message whose handler threw answers 0. It is sent twice to show that the second failure is
    // contained as well.
    EXPECT_EQ(wnd.SendMessage(UM_THROW), 0);
    EXPECT_EQ(wnd.SendMessage(UM_THROW), 0);
    // The window still works, and the report came once, naming what failed.
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
    // Three exceptions were thrown, one from the paint and two from the sent messages, but only
    // one box appeared. Checked with ASSERT because the next line reads the first element.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The text comes from the first failure, the paint; the later ones added no report of their
    // own.
    EXPECT_NE(boxes.Boxes()[0].text.find(L"the picture is too large"), std::wstring::npos) << boxes.Boxes()[0].text;
    wnd.DestroyWindow();
}
