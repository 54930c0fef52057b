// The command bar: one round button per task, inside the frame's dialog
// bar. Every command it gets goes on, unchanged, to its parent.
#pragma once

#include "RoundButton.h"

class CCommandBar : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CCommandBar();
    BOOL Create(CWnd* pParent);

    CRoundButton m_btnMake;
    CRoundButton m_btnUnpack;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPaint();

    void SetUpButton(CRoundButton& button, UINT nId, UINT nIdBitmap, int x);
};
