// The modeless replace dialog of an edit window: the find and replacement
// texts with their histories for the life of the window; the edit window
// reads the texts when it is asked to replace.
#pragma once

#include "AfxWin.h"
#include "FlatButton.h"
#include "FlatCombo.h"

class CReplaceTextDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CReplaceTextDlg();
    ~CReplaceTextDlg() override;

    void SetTarget(CWnd* pTarget) { m_pTarget = pTarget; }
    void SetFindText(const CString& strText);
    void SetReplacement(const CString& strText);
    const CString& GetFindText() const { return m_strFind; }
    const CString& GetReplacement() const { return m_strReplace; }
    WPARAM GetFlags() const;

    // The find combo takes the focus.
    void FocusFindText() { m_comboFind.SetFocus(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnFindNext();
    afx_msg void OnReplaceAll();
    afx_msg void OnFindEdited();
    afx_msg void OnFindChosen();
    afx_msg void OnReplacementChosen();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);

    // Adds the texts to the histories they are not in yet.
    void RememberTexts();
    void UpdateButtons();

    CWnd* m_pTarget = nullptr;
    CFlatButton m_btnClose;
    CFlatButton m_btnReplace;
    CFlatButton m_btnReplaceAll;
    CFlatButton m_btnFind;
    CFlatCombo m_comboReplace;
    CFlatCombo m_comboFind;
    int m_bWholeWord = 0;
    int m_bMatchCase = 0;
    CString m_strFind;
    CString m_strReplace;
};
