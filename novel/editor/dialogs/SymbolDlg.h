// The special-character dialog: the characters of code page 936 in five
// groups; the selected ones are inserted at the caret of the source pane,
// as often as OK is pressed.
#pragma once

#include "AfxRichEdit.h"
#include "AfxWin.h"
#include "FlatButton.h"
#include "FlatCombo.h"
#include "SymbolGroups.h"

class CSymbolDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CSymbolDlg(HMODULE hPublic, CRichEditCtrl* pTarget, CWnd* pParent = nullptr);
    ~CSymbolDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnGroupChosen();
    afx_msg void OnViewSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPaint();

    CRichEditCtrl m_view;
    CFlatButton m_btnOK;
    CFlatButton m_btnClose;
    CFlatCombo m_comboGroups;
    HMODULE m_hPublic;
    CRichEditCtrl* m_pTarget;
    CString m_groups[CSymbolGroups::kGroups];
    CFont m_font;
};
