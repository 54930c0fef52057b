// The syntax-colour dialog: one button per colour slot of the colouring
// pane opens the system colour dialog; a sample of each colour is drawn
// beside its button. The caller copies the colours in and, on OK, out.
#pragma once

#include "AfxWin.h"
#include "FlatButton.h"
#include "SyntaxColours.h"

class CSyntaxColorDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kButtons = 7;

    explicit CSyntaxColorDlg(CWnd* pParent = nullptr);
    ~CSyntaxColorDlg() override;

    SyntaxColours m_colours;

    // The colour slot of a button (-1 for another control).
    static int SlotOf(UINT nID);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnColourButton(UINT nID);
    afx_msg void OnPaint();

    CFlatButton m_buttons[9];
};
