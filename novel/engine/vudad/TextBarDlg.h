// The plain-text reader's toolbar in the host's dialog bar: previous and
// next spread, settings, font and full screen. Its clicks go on to the
// host's bar, which offers them to the reader like menu commands.
#pragma once

#include "BarDialog.h"

class CTextBarDlg : public CBarDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kButtons = 5;

    CTextBarDlg();
    ~CTextBarDlg() override;

    CRoundButton& GetButton(int nIndex) { return m_buttons[nIndex]; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();

    CRoundButton m_buttons[kButtons];
};
