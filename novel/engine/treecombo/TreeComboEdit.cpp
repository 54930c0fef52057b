/*
 * Keeps the edit's text, its tooltip and the owner's caption the same, and hands clicks, Alt+Down
 * and Tab on to the owner combo or its dialog. The owner is checked for null before use, because
 * the window is created before SetOwnerCombo is called.
 */
#include "TreeComboEdit.h"

#include "TreeComboBox.h"

BEGIN_MESSAGE_MAP(CTreeComboEdit, CEdit)
    ON_WM_CREATE()
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int CTreeComboEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_tip.Create(this))
    {
        m_tip.AddTool(this, L"");
        m_tip.SetMaxTipWidth(500);
        RECT margins = {1, 1, 1, 1};
        m_tip.SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
    }
    return 0;
}

void CTreeComboEdit::UpdateTip()
{
    CString strText;
    GetWindowText(strText);
    if (m_tip.GetSafeHwnd())
        m_tip.UpdateTipText(strText, this);
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd())
        m_pOwner->SetWindowText(strText);
}

void CTreeComboEdit::OnChange()
{
    if (m_pOwner == nullptr)
        return;
    m_pOwner->Invalidate();
    UpdateTip();
}

void CTreeComboEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pOwner != nullptr)
    {
        // The position is sent as 0, since the combo's handler goes by whether its tree is open
        // and not by where the click fell.
        m_pOwner->SendMessage(WM_LBUTTONDOWN, nFlags, 0);
        return;
    }
    CEdit::OnLButtonDown(nFlags, point);
}

BOOL CTreeComboEdit::PreTranslateMessage(MSG* pMsg)
{
    if (m_pOwner != nullptr && pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_DOWN)
    {
        m_pOwner->ToggleDropDown();
        return TRUE;
    }
    // The edit is a child of the button, not of the dialog, so Tab is turned into WM_NEXTDLGCTL
    // here. With lParam 0, wParam gives the direction: 1 goes back, for Shift held down.
    if (m_pOwner != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB)
    {
        CWnd* pParent = m_pOwner->GetParent();
        if (pParent != nullptr)
            pParent->SendMessage(WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}
