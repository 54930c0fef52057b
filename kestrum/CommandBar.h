// The command bar: one round button per task, inside the frame's dialog
// bar. Every command it gets goes on, unchanged, to its parent.
#pragma once

#include "BarDialog.h"

class CCommandBar : public CBarDialog
{
    DECLARE_MESSAGE_MAP()

public:
    BOOL Create(CWnd* pParent);

    CRoundButton m_btnMake;
    CRoundButton m_btnUnpack;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
};
