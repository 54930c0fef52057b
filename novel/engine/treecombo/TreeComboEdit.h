#pragma once

#include "AfxWin.h"

class CTreeComboBox;

// The read-only edit of a tree combo box, with a tooltip showing its whole
// text; clicks and Alt+Down open its owner's tree.
class CTreeComboEdit : public CEdit
{
    DECLARE_MESSAGE_MAP()

public:
    void SetOwnerCombo(CTreeComboBox* pOwner) { m_pOwner = pOwner; }
    // The tip shows the edit's text, which also becomes the owner's caption.
    void UpdateTip();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChange();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

private:
    CToolTipCtrl m_tip;
    CTreeComboBox* m_pOwner = nullptr;
};
