// The bookshelf's toolbar in the host's dialog bar: page buttons, up, add,
// remove, settings, tree, the view drop-down and the quick search. Its
// commands go on to the host's bar, which offers them to the bookshelf
// window like the host's menu commands. It keeps the shelf's page count and
// current page.
#pragma once

#include "BarDialog.h"
#include "ShelfPager.h"

class CShelfToolBarDlg : public CBarDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kButtons = 9;

    CShelfToolBarDlg();
    ~CShelfToolBarDlg() override;

    // A child of the host's dialog bar; FALSE when it cannot be made.
    BOOL CreateIn(CWnd* pBar);

    // Drop-down menu and page buttons for view mode 0 (list), 1 or 2.
    void SetMode(int nMode);
    void SetPageCount(int nCount);
    void SetCurrentPage(int nPage);
    int GetPageCount() const { return m_pager.GetPageCount(); }
    int GetCurrentPage() const { return m_pager.GetCurrentPage(); }
    int GetMode() const { return m_nMode; }
    CString GetSearchText();

    CRoundButton& GetButton(UINT nID);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();

    void SetViewMenu(int nMode);
    void EnablePageButtons();

    CRoundButton m_buttons[kButtons];
    CEdit m_editFind;
    CShelfPager m_pager;
    int m_nMode = 0;
};
