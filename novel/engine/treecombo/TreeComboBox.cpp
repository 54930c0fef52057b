/*
 * Turns a button into a combo box with a drop-down tree. Subclassing the button creates the edit
 * and the hidden tree and hooks the parent's window procedure. ToggleDropDown and CloseDropDown
 * share the static s_pOpenCombo, which keeps track of the one open tree for all combos and for the
 * hook. A choice, whether made by code or in the tree, ends in SelectCurrent, which updates the
 * edit, closes the tree and notifies the parent. The hook is taken off again in OnDestroy.
 */
#include "TreeComboBox.h"

#include "AfxScoped.h"

namespace {
// The parent's own window procedure, kept on the parent itself: a second
// parent hooked by another combo keeps its own.
const WCHAR kSavedProcProp[] = L"TreeComboParentProc";
} // namespace

// Null while no tree is down. The parent hook is a static function without an object of its own
// and finds the combo to close through this pointer.
CTreeComboBox* CTreeComboBox::s_pOpenCombo = nullptr;

IMPLEMENT_DYNAMIC(CTreeComboBox, CButton)

BEGIN_MESSAGE_MAP(CTreeComboBox, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTreeComboBox::CTreeComboBox() = default;

// The static is cleared before the windows go, because destroying them sends messages, and the
// parent hook must not follow the pointer into an object that is being torn down.
CTreeComboBox::~CTreeComboBox()
{
    if (s_pOpenCombo == this)
        s_pOpenCombo = nullptr;
    // The tree is a pop-up and not a child of the button, so destroying the button alone does not
    // destroy it.
    if (m_tree.GetSafeHwnd())
        m_tree.DestroyWindow();
    if (m_edit.GetSafeHwnd())
        m_edit.DestroyWindow();
    if (GetSafeHwnd())
        DestroyWindow();
}

// Runs when the button's handle is already attached, so its size, font and caption can be read
// here to set up the edit.
void CTreeComboBox::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    CRect rc;
    GetClientRect(&rc);
    // Leaves room for the frame and, on the right, for the arrow button. A client area of 200 by
    // 24 gives an edit from (4, 4) to (182, 22).
    rc.left += 4;
    rc.top += 4;
    rc.right -= 18;
    rc.bottom -= 2;
    if (m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rc, this, IDC_TREECOMBO_EDIT))
    {
        m_edit.SetFont(GetFont(), FALSE);
        ::SetWindowPos(m_edit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        m_edit.ModifyStyle(0, WS_TABSTOP);
        m_edit.SetReadOnly(TRUE);
        // The edit starts disabled. Until EnableWindow turns it on, DrawItem hides it and paints
        // its text on the face.
        m_edit.CWnd::EnableWindow(FALSE);
        // Set before the text, since UpdateTip copies the text back to the button's caption
        // through this pointer.
        m_edit.SetOwnerCombo(this);

        CString strCaption;
        GetWindowText(strCaption);
        strCaption.Replace(L", ", L"\r\n");
        m_edit.SetWindowText(strCaption);
        m_edit.UpdateTip();
    }
    CWnd* pParent = GetParent();
    // Created without WS_VISIBLE and with no size; ToggleDropDown gives it its place each time. As
    // a pop-up it can reach beyond the dialog's edge.
    m_tree.CreateEx(0, WC_TREEVIEWW, L"",
                    WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_DISABLEDRAGDROP |
                        TVS_SHOWSELALWAYS,
                    0, 0, 0, 0, pParent ? pParent->GetSafeHwnd() : nullptr, nullptr);
    m_tree.SetOwnerCombo(this);
    HookParent();
}

// Hooks a parent once. A second combo on the same parent finds the property and returns with
// m_hHookedParent still null, so its UnhookParent does nothing. The hook serves that combo too,
// because it goes by s_pOpenCombo and not by who installed it.
void CTreeComboBox::HookParent()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr || GetPropW(*pParent, kSavedProcProp) != nullptr)
        return;
    const LONG_PTR oldProc =
        SetWindowLongPtrW(*pParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CTreeComboBox::ParentHookProc));
    // ParentHookProc answers 0 while the property is absent, so nothing that sends the parent a
    // message may come between these two calls.
    SetPropW(*pParent, kSavedProcProp, reinterpret_cast<HANDLE>(oldProc));
    m_hHookedParent = *pParent;
}

void CTreeComboBox::UnhookParent()
{
    // Null if this combo did not install the hook or has already removed it, so a repeated call
    // has no effect.
    if (m_hHookedParent == nullptr)
        return;
    const HANDLE saved = RemovePropW(m_hHookedParent, kSavedProcProp);
    // Another hook installed after ours would be cut off: leave it alone then.
    if (saved != nullptr &&
        GetWindowLongPtrW(m_hHookedParent, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CTreeComboBox::ParentHookProc))
        SetWindowLongPtrW(m_hHookedParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
    m_hHookedParent = nullptr;
}

LRESULT CALLBACK CTreeComboBox::ParentHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return AfxGuardWndProc(hWnd, message, [&]() -> LRESULT {
        CTreeComboBox* pOpen = s_pOpenCombo;
        if (pOpen != nullptr && (message == WM_NCLBUTTONDOWN || message == WM_SYSKEYDOWN || message == WM_COMMAND ||
                                 message == WM_SYSCOMMAND || message == WM_LBUTTONDOWN))
        {
            // Releasing the mouse on the combo sends the parent a WM_COMMAND with the combo's
            // handle. With the cursor over the control that is the click that opened the tree, and
            // closing here would undo it.
            BOOL bOwnClick = FALSE;
            if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == pOpen->GetSafeHwnd())
            {
                CRect rc;
                pOpen->GetWindowRect(&rc);
                POINT pt;
                GetCursorPos(&pt);
                bOwnClick = rc.PtInRect(pt);
            }
            if (!bOwnClick)
                pOpen->CloseDropDown();
        }
        const WNDPROC saved = reinterpret_cast<WNDPROC>(GetPropW(hWnd, kSavedProcProp));
        return saved ? CallWindowProcW(saved, hWnd, message, wParam, lParam) : 0;
    });
}

// A child receives WM_DESTROY while its parent's handle is still valid, so the parent's procedure
// can be put back here. By the time the destructor runs the parent may be gone.
void CTreeComboBox::OnDestroy()
{
    if (s_pOpenCombo == this)
        CloseDropDown();
    CButton::OnDestroy();
    UnhookParent();
}

BOOL CTreeComboBox::SelectItemByData(DWORD dwData)
{
    if (m_tree.GetSafeHwnd() == nullptr)
        return FALSE;
    // Depth first without recursion: down to the first child, else on to the
    // next sibling of the item or of the nearest ancestor that has one.
    HTREEITEM hItem = m_tree.GetRootItem();
    while (hItem != nullptr)
    {
        // Compares only the low 32 bits of the item's data, which is pointer-sized in a 64-bit
        // build.
        if (static_cast<DWORD>(m_tree.GetItemData(hItem)) == dwData)
        {
            m_tree.SelectItem(hItem);
            SelectCurrent();
            return TRUE;
        }
        HTREEITEM hNext = m_tree.GetChildItem(hItem);
        // Climbs until an ancestor has a next sibling. With Fiction > Novels > Short followed by
        // Poetry, the search goes from Short up to Novels and Fiction and on to Poetry. Past the
        // last root item both handles are null and both loops end.
        while (hNext == nullptr && hItem != nullptr)
        {
            hNext = m_tree.GetNextSiblingItem(hItem);
            if (hNext == nullptr)
                hItem = m_tree.GetParentItem(hItem);
        }
        hItem = hNext;
    }
    return FALSE;
}

// DrawItem decides by the edit's state whether to show the edit or paint its text. The edit
// changes first, so a repaint caused by the button's change already finds the new state.
void CTreeComboBox::EnableWindow(BOOL bEnable)
{
    if (m_edit.GetSafeHwnd())
        m_edit.CWnd::EnableWindow(bEnable);
    CButton::EnableWindow(bEnable);
}

// If any combo's tree is open, this call only closes it, even when it belongs to another combo;
// opening this one takes a second call.
void CTreeComboBox::ToggleDropDown()
{
    if (s_pOpenCombo != nullptr)
    {
        s_pOpenCombo->CloseDropDown();
        if (m_edit.GetSafeHwnd())
            m_edit.SetFocus();
        return;
    }
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    // Screen coordinates, as a pop-up needs. The call below does not pass SWP_NOACTIVATE, so the
    // tree becomes active and gets the keys.
    CRect rc;
    GetWindowRect(&rc);
    ::SetWindowPos(m_tree, HWND_TOPMOST, rc.left, rc.bottom, rc.Width(), DROP_HEIGHT, SWP_SHOWWINDOW);
    m_tree.Invalidate();
    CWnd* pTop = GetTopLevelParent();
    if (pTop != nullptr)
    {
        // Keeps the dialog's caption active while the pop-up has the focus.
        pTop->SendMessage(WM_NCACTIVATE, TRUE, 0);
        pTop->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // Set last: showing the tree can take the focus from the button, whose OnKillFocus calls
    // CloseDropDown. With the pointer still null, that call does not hide the tree again.
    s_pOpenCombo = this;
}

// Hides the open tree whichever combo owns it, while the pressed state and the repaint concern the
// combo it is called on.
void CTreeComboBox::CloseDropDown()
{
    if (s_pOpenCombo != nullptr)
    {
        CTreeComboBox* pOpen = s_pOpenCombo;
        // Cleared before hiding, because the tree then loses the focus and calls CloseDropDown
        // again; the inner call finds null and does not repeat the work.
        s_pOpenCombo = nullptr;
        if (pOpen->m_tree.GetSafeHwnd())
            pOpen->m_tree.ShowWindow(SW_HIDE);
    }
    m_bPressed = FALSE;
    if (GetSafeHwnd())
        Invalidate();
}

void CTreeComboBox::SelectCurrent()
{
    const HTREEITEM hItem = m_tree.GetSafeHwnd() ? m_tree.GetSelectedItem() : nullptr;
    if (hItem == nullptr)
        return;
    const DWORD dwData = static_cast<DWORD>(m_tree.GetItemData(hItem));
    const CString strText = m_tree.GetItemText(hItem);
    CString strShown;
    // The data is shown as a signed number, so 0xFFFFFFFF appears as [-1].
    strShown.Format(L"[%d]%s", static_cast<int>(dwData), static_cast<LPCWSTR>(strText));
    m_edit.SetWindowText(strShown);
    m_edit.UpdateTip();
    // Closed before the parent is told, so its handler runs with the tree already hidden.
    CloseDropDown();
    if (GetSafeHwnd() == nullptr)
        return;
    TreeComboNotify notify = {};
    notify.hdr.hwndFrom = GetSafeHwnd();
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notify.hdr.code = TVN_SELCHANGEDW;
    notify.dwData = dwData;
    // The parent gets the plain item text, without the bracketed number shown in the edit.
    notify.pszText = strText;
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&notify));
}

void CTreeComboBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The button taking the focus closes an open tree (it loses the focus);
    // this click then only closes it instead of dropping it down again.
    const BOOL bWasOpen = s_pOpenCombo == this;
    CButton::OnLButtonDown(nFlags, point);
    // Set after the base call, since the focus change there can run CloseDropDown, which clears
    // the flag.
    m_bPressed = TRUE;
    if (bWasOpen && s_pOpenCombo == nullptr)
    {
        if (m_edit.GetSafeHwnd())
            m_edit.SetFocus();
        return;
    }
    ToggleDropDown();
}

// The second press of a quick pair arrives as a double click and not as WM_LBUTTONDOWN, so it has
// to toggle the tree too.
void CTreeComboBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CButton::OnLButtonDblClk(nFlags, point);
    m_bPressed = TRUE;
    ToggleDropDown();
}

void CTreeComboBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bPressed = FALSE;
    if (s_pOpenCombo != nullptr)
        Invalidate();
    CButton::OnLButtonUp(nFlags, point);
}

// Focus that comes by keyboard or by code is passed on to the edit; during a mouse press the
// button keeps it.
void CTreeComboBox::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    if (!m_bPressed && m_edit.GetSafeHwnd())
        m_edit.SetFocus();
}

void CTreeComboBox::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    // Focus moving to the edit stays inside the control. A null window, as when another program
    // takes the focus, closes the tree.
    if (pNewWnd == nullptr || pNewWnd->GetSafeHwnd() != m_edit.GetSafeHwnd())
        CloseDropDown();
}

LRESULT CTreeComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
    {
        // The space bar would click the button.
        if (wParam == VK_SPACE)
            return 0;
        // Up and Down both toggle. WM_SYSKEYDOWN is let in above so that Alt+Down works the same
        // way.
        if (wParam == VK_UP || wParam == VK_DOWN)
        {
            ToggleDropDown();
            return 0;
        }
    }
    return CButton::WindowProc(message, wParam, lParam);
}

void CTreeComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    DrawFace(pDC, CRect(lpDrawItemStruct->rcItem));
    if (m_edit.GetSafeHwnd() && m_edit.IsWindowEnabled())
    {
        m_edit.ShowWindow(SW_SHOW);
        m_edit.Invalidate();
        return;
    }
    if (m_edit.GetSafeHwnd())
        m_edit.ShowWindow(SW_HIDE);
    // A disabled edit is hidden: the face shows its text instead.
    CString strText;
    if (m_edit.GetSafeHwnd())
        m_edit.GetWindowText(strText);
    CRect rcClient;
    GetClientRect(&rcClient);
    const int h = CRect(lpDrawItemStruct->rcItem).Height();
    // Ends short of the arrow button, which is about as wide as the control is high. At 200 by 24
    // the text gets (4, 4) to (173, 22) and the button starts at 179.
    CRect rcText(rcClient.left + 4, rcClient.top + 4, rcClient.right - h - 3, rcClient.bottom - 2);
    LOGFONTW lf = {};
    CFont* pFont = GetFont();
    CFont font;
    if (pFont != nullptr && pFont->GetLogFont(&lf))
        font.CreateFontIndirect(&lf);
    ScopedSelect select(pDC->m_hDC, font.m_hObject ? font.m_hObject : GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, &rcText, DT_VCENTER);
    pDC->SetBkMode(oldMode);
}

// Paints the frame, the arrow button and the chevron in that order, each over the last. For a face
// of 200 by 24 the button spans (179, 2) to (198, 22) and the chevron runs from (182, 9) over
// (186, 13) to (190, 9). The pens and brushes are declared before the ScopedSelect objects and so
// outlive them.
void CTreeComboBox::DrawFace(CDC* pDC, const CRect& rc)
{
    const int h = rc.Height();
    CPen framePen(PS_SOLID, 1, RGB(127, 157, 185));
    CBrush frameBrush(pDC->GetBkColor());
    CPen buttonPen(PS_SOLID, 1, RGB(134, 153, 252));
    CBrush buttonBrush(m_bPressed ? RGB(164, 183, 232) : RGB(184, 203, 252));
    CPen chevronPen(PS_SOLID, 2, RGB(252, 252, 252));
    {
        ScopedSelect pen(pDC->m_hDC, framePen.m_hObject);
        ScopedSelect brush(pDC->m_hDC, frameBrush.m_hObject);
        pDC->RoundRect(rc.left, rc.top, rc.right, rc.bottom, 6, 6);
    }
    {
        ScopedSelect pen(pDC->m_hDC, buttonPen.m_hObject);
        ScopedSelect brush(pDC->m_hDC, buttonBrush.m_hObject);
        // A pressed button is drawn one pixel further right and down; the chevron stays where it
        // is.
        const int inset = m_bPressed ? 1 : 0;
        pDC->RoundRect(rc.right - h + 3 + inset, rc.top + 2 + inset, rc.right - 2 + inset, rc.bottom - 2 + inset, 3, 3);
    }
    ScopedSelect pen(pDC->m_hDC, chevronPen.m_hObject);
    pDC->MoveTo(rc.right - h + 6, rc.top + 9);
    pDC->LineTo(rc.right - h + 10, rc.top + 13);
    pDC->LineTo(rc.right - h + 14, rc.top + 9);
}
