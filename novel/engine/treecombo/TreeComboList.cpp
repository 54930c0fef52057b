/*
 * Translates clicks, keys and loss of focus in the drop-down tree into SelectCurrent and
 * CloseDropDown calls on the owner combo, and changes a branch's image as it opens or closes.
 * Without an owner it behaves like a plain tree.
 */
#include "TreeComboList.h"

#include "TreeComboBox.h"

BEGIN_MESSAGE_MAP(CTreeComboList, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDW, OnItemExpanded)
END_MESSAGE_MAP()

void CTreeComboList::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base class goes first because it moves the selection to the clicked item, which is read
    // below and again by SelectCurrent.
    CTreeCtrl::OnLButtonDown(nFlags, point);
    if (m_pOwner == nullptr)
        return;
    UINT nHitFlags = 0;
    HitTest(point, &nHitFlags);
    // A click on a branch only opens or closes it; a leaf is chosen.
    const HTREEITEM hCurrent = GetSelectedItem();
    if (!(nHitFlags & TVHT_ONITEMBUTTON) && hCurrent != nullptr && !ItemHasChildren(hCurrent))
        m_pOwner->SelectCurrent();
}

void CTreeComboList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CTreeCtrl::OnLButtonDblClk(nFlags, point);
}

void CTreeComboList::OnKillFocus(CWnd* pNewWnd)
{
    CTreeCtrl::OnKillFocus(pNewWnd);
    if (m_pOwner == nullptr)
        return;
    // The edit belongs to the same control, so focus going there leaves the tree open.
    if (pNewWnd == nullptr || pNewWnd->GetSafeHwnd() != m_pOwner->GetEdit().GetSafeHwnd())
        m_pOwner->CloseDropDown();
}

void CTreeComboList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pOwner != nullptr && nChar == VK_ESCAPE)
    {
        m_pOwner->CloseDropDown();
        return;
    }
    if (m_pOwner != nullptr && nChar == VK_RETURN)
    {
        m_pOwner->SelectCurrent();
        return;
    }
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTreeComboList::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMTREEVIEWW* pView = reinterpret_cast<const NMTREEVIEWW*>(pNMHDR);
    // Image 1 stands for an open branch and 0 for a closed one, set for both the normal and the
    // selected state.
    const int nImage = (pView->action & TVE_EXPAND) ? 1 : 0;
    SetItemImage(pView->itemNew.hItem, nImage, nImage);
    *pResult = 0;
}
