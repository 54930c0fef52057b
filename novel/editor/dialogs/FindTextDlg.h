// The modeless find dialog of an edit window: it searches nothing itself
// but sends the text and flags to the window it reports to.
#pragma once

#include "AfxWin.h"
#include "FlatButton.h"

class CFindTextDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CFindTextDlg();
    ~CFindTextDlg() override;

    void SetTarget(CWnd* pTarget) { m_pTarget = pTarget; }
    // Puts the text in the find field.
    void SetFindText(const CString& strText);
    const CString& GetFindText() const { return m_strFind; }
    // The search flags the check boxes give.
    WPARAM GetFlags() const;

    // The find field takes the focus, the caret after its text.
    void FocusFindText();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnFindNext();
    afx_msg void OnFindSpan();
    afx_msg void OnTextChange();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnPaint();

    void UpdateFindButton();

    CWnd* m_pTarget = nullptr;
    CFlatButton m_btnSpan;
    CFlatButton m_btnClose;
    CFlatButton m_btnFind;
    int m_bWholeWord = 0;
    int m_bMatchCase = 0;
    CString m_strFind;
};
