#pragma once

#include "ListCtrlEx.h"
#include "RemarkDialog.h"

class CRemarkList;

// Lists the remarks of a book or of one page; deletes them and, on one
// page, changes their drawing order.
class CRemarkListDlg : public CRemarkDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kAllPages = -1;
    static constexpr int kColumns = 6;

    // nPage: the page whose remarks are listed, or kAllPages.
    CRemarkListDlg(CRemarkList& remarks, int nPage, CWnd* pParent = nullptr);
    ~CRemarkListDlg() override;

    // Set when a remark was deleted or moved.
    BOOL m_bChanged = FALSE;

    CListCtrlEx& GetList() { return m_list; }
    // The record index a row stands for.
    int RecordOfRow(int nRow) const;

protected:
    BOOL OnInitDialog() override;
    // Lists the records again, selecting the row of one record (-1: none).
    void FillList(int nSelectRecord);
    void AddRow(int nRecord);
    void FitColumns();
    void UpdateMoveButtons();
    void MoveSelected(int nStep);

    afx_msg void OnDelete();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);

    CRemarkList& m_remarks;
    int m_nPage;
    CListCtrlEx m_list;
    CImageList m_images;
    CFont m_font;
    CFlatButton m_btnUp, m_btnDown, m_btnDelete;
};
