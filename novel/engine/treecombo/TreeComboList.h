#pragma once

#include "AfxWin.h"

class CTreeComboBox;

// The drop-down tree of a tree combo box: a click on a leaf or Enter chooses,
// Escape or losing the focus closes.
class CTreeComboList : public CTreeCtrl
{
    DECLARE_MESSAGE_MAP()

public:
    void SetOwnerCombo(CTreeComboBox* pOwner) { m_pOwner = pOwner; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);

private:
    CTreeComboBox* m_pOwner = nullptr;
};
