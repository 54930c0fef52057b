// The page views' strip in the host's dialog bar: previous and next page,
// the remark button, full screen, and the search field with its button.
// Its commands go on to the host's bar, whose host offers them to the page
// view first, so the buttons act as the view's own commands.
#pragma once

#include "BarDialog.h"

class CNavBarDlg : public CBarDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kButtons = 5;

    CNavBarDlg();
    ~CNavBarDlg() override;

    // Made from its template as a child of the host's dialog bar, 2000 x 34
    // where it lies, and shown; FALSE when it cannot be made.
    BOOL CreateIn(CWnd* pBar);
    // The remark button's tooltip.
    void SetRemarkTip(LPCTSTR lpszText);
    const CString& GetRemarkTip() const { return m_strRemarkTip; }
    CString GetSearchText();
    CRoundButton& GetButton(UINT nID);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The buttons' clicks go on to the host's bar.
    bool PassesOn(WPARAM wParam) const override;
    // Enter in the search field finds.
    void OnOK() override;
    afx_msg void OnPaint();

    CRoundButton m_buttons[kButtons];
    CEdit m_editFind;
    CString m_strFind;
    CString m_strRemarkTip;
};
