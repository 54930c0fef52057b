// The tree combo box on a real parent window: choosing, the notification,
// keys, closing by clicks elsewhere and the parent hook's life.
#include "TreeComboBox.h"

#include "Pump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UINT kComboId = 2001;

// The dialog: records the choices it is told about.
class CChooser : public CWnd
{
public:
    // The text is copied into a string because the notification's pointer is good only during the
    // call.
    struct Choice
    {
        UINT code;
        UINT_PTR id;
        DWORD data;
        std::wstring text;
    };
    std::vector<Choice> choices;
    int clicks = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The tree's own notifications come here too: only the combo's count.
        const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        // lParam points to an NMHDR only for WM_NOTIFY, so the message has to be tested before the
        // header is read.
        if (message == WM_NOTIFY && pHeader->idFrom == kComboId)
        {
            const TreeComboNotify* pNotify = reinterpret_cast<const TreeComboNotify*>(lParam);
            choices.push_back({pNotify->hdr.code, pNotify->hdr.idFrom, pNotify->dwData, pNotify->pszText});
        }
        // Counted to prove that a click still gets through to the parent's own procedure behind
        // the combo's hook.
        if (message == WM_LBUTTONDOWN)
            ++clicks;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Gives each test a visible parent with one combo and a small tree. The windows are real because
// the behaviour under test hangs on focus, activation and message order.
class TreeComboTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeParent(m_parent, m_combo, 100));
        // Fiction (1) > Novels (12) > Short (121); Poetry (2).
        CTreeCtrl& tree = m_combo.GetTree();
        m_fiction = Insert(L"Fiction", 1, TVI_ROOT);
        m_novels = Insert(L"Novels", 12, m_fiction);
        Insert(L"Short", 121, m_novels);
        m_poetry = Insert(L"Poetry", 2, TVI_ROOT);
        // Fiction is opened so that Novels has a place on screen to click. Novels stays closed,
        // for the test that opens it by its button.
        tree.Expand(m_fiction, TVE_EXPAND);
        testkit::Pump();
    }
    void TearDown() override
    {
        // The combo goes first, so its hook is off the parent before the parent is destroyed.
        if (m_combo.GetSafeHwnd())
            m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Creates a plain button and subclasses it, as happens with a control from a dialog template.
    // BS_OWNERDRAW is what makes Windows ask for DrawItem, and the caption has a comma for the
    // test of the edit's lines.
    static bool MakeParent(CChooser& parent, CTreeComboBox& combo, int x)
    {
        if (!parent.CreateEx(0, AfxRegisterWndClass(0), L"chooser", WS_POPUP | WS_VISIBLE, x, 100, 300, 200, nullptr,
                             nullptr))
            return false;
        const HWND hButton =
            CreateWindowExW(0, L"BUTTON", L"A, B", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 10, 10, 200, 24,
                            parent, reinterpret_cast<HMENU>(kComboId), nullptr, nullptr);
        return hButton != nullptr && combo.SubclassWindow(hButton);
    }
    HTREEITEM Insert(LPCWSTR text, DWORD data, HTREEITEM hParent)
    {
        HTREEITEM hItem = m_combo.GetTree().InsertItem(text, hParent);
        m_combo.GetTree().SetItemData(hItem, data);
        return hItem;
    }
    std::wstring EditText()
    {
        CString text;
        m_combo.GetEdit().GetWindowText(text);
        return static_cast<LPCWSTR>(text);
    }
    bool TreeShown() { return m_combo.GetTree().IsWindowVisible() != FALSE; }
    // A click at the middle of an item's text, or on its expand button,
    // through the tree's queue.
    void ClickItem(HTREEITEM hItem, bool onButton = false)
    {
        CRect rc;
        // Asks for the rectangle of the text alone. This fails for an item inside a closed branch,
        // so its parents have to be expanded first.
        ASSERT_TRUE(m_combo.GetTree().GetItemRect(hItem, &rc, TRUE));
        CPoint pt = rc.CenterPoint();
        if (onButton)
        {
            UINT flags = 0;
            // Steps left from the text one pixel at a time until the hit test reports the expand
            // button. If it is never met, the check after the loop fails.
            for (pt.x = rc.left - 1; pt.x > 0; --pt.x)
                if (m_combo.GetTree().HitTest(pt, &flags) && (flags & TVHT_ONITEMBUTTON))
                    break;
            ASSERT_TRUE(flags & TVHT_ONITEMBUTTON);
        }
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        // Both messages are queued before pumping, since a tree view's button-down handling may
        // wait for the button to come up; a sent button-down could hang there.
        m_combo.GetTree().PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        m_combo.GetTree().PostMessage(WM_LBUTTONUP, 0, at);
        testkit::Pump(); // the click waits in this thread's queue: taken at once
    }

    CChooser m_parent;
    CTreeComboBox m_combo;
    HTREEITEM m_fiction = nullptr;
    HTREEITEM m_novels = nullptr;
    HTREEITEM m_poetry = nullptr;
};

TEST_F(TreeComboTest, TheCaptionsCommaPartsAreLinesOfTheEdit)
{
    // The caption "A, B" set by MakeParent is split at the comma.
    EXPECT_EQ(L"A\r\nB", EditText());
    EXPECT_EQ(CTreeComboBox::IDC_TREECOMBO_EDIT, m_combo.GetEdit().GetDlgCtrlID());
    EXPECT_FALSE(m_combo.GetEdit().IsWindowEnabled());
    EXPECT_STREQ("CTreeComboBox", m_combo.GetRuntimeClass()->m_lpszClassName);
}

// The cases run in order on one combo. Data 99 belongs to no item, so the edit must still show
// Poetry from the case before it and the parent must hear nothing. Short is found although its
// branch is closed.
TEST_F(TreeComboTest, SelectingByDataFindsNestedItemsAndTellsTheParent)
{
    struct Case
    {
        DWORD data;
        BOOL found;
        const wchar_t* shown;
        const wchar_t* told;
    };
    const Case cases[] = {
        {12, TRUE, L"[12]Novels", L"Novels"},
        {121, TRUE, L"[121]Short", L"Short"},
        {2, TRUE, L"[2]Poetry", L"Poetry"},
        {99, FALSE, L"[2]Poetry", nullptr}, // nothing changes
    };
    for (const Case& c : cases)
    {
        m_parent.choices.clear();
        EXPECT_EQ(c.found, m_combo.SelectItemByData(c.data)) << c.data;
        EXPECT_EQ(c.shown, EditText()) << c.data;
        if (c.told == nullptr)
        {
            EXPECT_TRUE(m_parent.choices.empty());
            continue;
        }
        ASSERT_EQ(1u, m_parent.choices.size()) << c.data;
        // The value of TVN_SELCHANGEDW, written as a number so that the test pins what the parent
        // really receives.
        EXPECT_EQ(static_cast<UINT>(-451), m_parent.choices[0].code);
        EXPECT_EQ(kComboId, m_parent.choices[0].id);
        EXPECT_EQ(c.data, m_parent.choices[0].data);
        EXPECT_EQ(c.told, m_parent.choices[0].text);
    }
}

// Each case starts from the state the last one left: Space leaves the tree closed, Down opens it,
// Space leaves it open, Up closes it, Alt+Down opens it and Down closes it.
TEST_F(TreeComboTest, KeysOpenAndCloseAndSpaceDoesNothing)
{
    struct Case
    {
        UINT message;
        WPARAM key;
        bool shownAfter;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_SPACE, false}, {WM_KEYDOWN, VK_DOWN, true},    {WM_KEYDOWN, VK_SPACE, true},
        {WM_KEYDOWN, VK_UP, false},    {WM_SYSKEYDOWN, VK_DOWN, true}, {WM_KEYDOWN, VK_DOWN, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(0, m_combo.SendMessage(c.message, c.key, 0));
        EXPECT_EQ(c.shownAfter, TreeShown()) << c.key;
        EXPECT_EQ(c.shownAfter, m_combo.IsDroppedDown() != FALSE);
    }
    EXPECT_TRUE(m_parent.choices.empty());
}

TEST_F(TreeComboTest, TheTreeDropsBelowTheControlAsWideAsIt)
{
    // The press alone drops the tree; the release that follows must not close it.
    m_combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    m_combo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(TreeShown());
    CRect rcCombo;
    CRect rcTree;
    m_combo.GetWindowRect(&rcCombo);
    m_combo.GetTree().GetWindowRect(&rcTree);
    EXPECT_EQ(rcCombo.left, rcTree.left);
    EXPECT_EQ(rcCombo.bottom, rcTree.top);
    EXPECT_EQ(rcCombo.Width(), rcTree.Width());
    EXPECT_EQ(CTreeComboBox::DROP_HEIGHT, rcTree.Height());
    // A second click on the control closes it; no second drop-down.
    m_combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(TreeShown());
}

// Follows the tree through three openings: by mouse on a branch and then a leaf, by Enter on a
// branch, and by Escape.
TEST_F(TreeComboTest, ABranchClickedOpensALeafClickedIsChosenEnterChoosesABranch)
{
    m_combo.ToggleDropDown();
    testkit::Pump();
    // The first click lands on the text of Novels and the second on its expand button. Neither may
    // choose it, because it has a child.
    ClickItem(m_novels);
    ClickItem(m_novels, true);
    EXPECT_TRUE(TreeShown());
    EXPECT_TRUE(m_parent.choices.empty());
    EXPECT_TRUE(m_combo.GetTree().GetItemState(m_novels, TVIS_EXPANDED) & TVIS_EXPANDED);

    ClickItem(m_poetry);
    EXPECT_FALSE(TreeShown());
    ASSERT_EQ(1u, m_parent.choices.size());
    EXPECT_EQ(2u, m_parent.choices[0].data);

    m_combo.ToggleDropDown();
    // Enter takes whatever is selected, so a branch can be chosen this way although a click does
    // not choose it.
    m_combo.GetTree().SelectItem(m_fiction);
    m_combo.GetTree().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(TreeShown());
    EXPECT_EQ(L"[1]Fiction", EditText());

    m_combo.ToggleDropDown();
    m_combo.GetTree().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(TreeShown());
    // The two choices are Poetry and Fiction; Escape added none.
    EXPECT_EQ(2u, m_parent.choices.size());
}

TEST_F(TreeComboTest, AClickElsewhereInTheParentClosesTheTree)
{
    m_combo.ToggleDropDown();
    ASSERT_TRUE(TreeShown());
    // The point (250, 150) is inside the parent but outside the button, which covers (10, 10) to
    // (210, 34).
    m_parent.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250, 150));
    EXPECT_FALSE(TreeShown());
    // The parent's own handling still ran behind the hook.
    EXPECT_EQ(1, m_parent.clicks);
    m_combo.ToggleDropDown();
    // A command with lParam 0 does not come from the combo, so the tree closes wherever the cursor
    // is.
    m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(TreeShown());
}

TEST(TreeComboHook, EachParentGetsItsOwnProcedureBackAndAClosedComboIsForgotten)
{
    CChooser parentA;
    CChooser parentB;
    // On the heap, so that it can be freed while the other parent is still alive and hooked.
    auto* pComboA = new CTreeComboBox;
    CTreeComboBox comboB;
    // A throwaway window without a combo shows which procedure an unhooked CChooser has; the
    // parents are compared with it before and after.
    const LONG_PTR plainProc = [] {
        CChooser probe;
        probe.CreateEx(0, AfxRegisterWndClass(0), L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        const LONG_PTR proc = GetWindowLongPtrW(probe, GWLP_WNDPROC);
        probe.DestroyWindow();
        return proc;
    }();
    ASSERT_TRUE(
        parentA.CreateEx(0, AfxRegisterWndClass(0), L"A", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(
        parentB.CreateEx(0, AfxRegisterWndClass(0), L"B", WS_POPUP | WS_VISIBLE, 500, 100, 300, 200, nullptr, nullptr));
    for (auto [pParent, pCombo] : {std::pair<CChooser*, CTreeComboBox*>{&parentA, pComboA}, {&parentB, &comboB}})
    {
        const HWND hButton = CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 200, 24,
                                             *pParent, reinterpret_cast<HMENU>(kComboId), nullptr, nullptr);
        ASSERT_TRUE(pCombo->SubclassWindow(hButton));
        // Subclassing alone is enough to install the hook; no tree has been opened yet.
        EXPECT_NE(plainProc, GetWindowLongPtrW(*pParent, GWLP_WNDPROC));
    }
    // A's tree is open when A goes: B's parent must not reach the freed A.
    pComboA->GetTree().InsertItem(L"item");
    // Leaves s_pOpenCombo pointing at A, the state in which destroying A matters most.
    pComboA->ToggleDropDown();
    pComboA->DestroyWindow();
    delete pComboA;
    // Parent A is itself again as soon as its combo's window is destroyed, while B keeps its hook.
    EXPECT_EQ(plainProc, GetWindowLongPtrW(parentA, GWLP_WNDPROC));
    // B's hook looks at s_pOpenCombo on this click and must find null. The count of one shows that
    // the click then reached B's own procedure.
    parentB.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250, 150));
    EXPECT_EQ(1, parentB.clicks);
    comboB.DestroyWindow();
    EXPECT_EQ(plainProc, GetWindowLongPtrW(parentB, GWLP_WNDPROC));
    parentA.DestroyWindow();
    parentB.DestroyWindow();
}

} // namespace
