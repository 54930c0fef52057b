#pragma once

#include "ListCtrlEx.h"
#include "RemarkDialog.h"

#include <vector>

class CRemarkList;

// Lists the remarks of a book or of one page; deletes them and, on one
// page, changes their drawing order.
class CRemarkListDlg : public CRemarkDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kAllPages = -1;
    static constexpr int kColumns = 6;

    // nPage: the page whose remarks are listed, or kAllPages. A remark
    // keeps the index of its spread; the list shows the number the reader
    // shows for it, nFirstSpreadNumber for spread 0 (2 after a cover).
    CRemarkListDlg(CRemarkList& remarks, int nPage, int nFirstSpreadNumber, CWnd* pParent = nullptr);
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
    // What a row of that record shows in a column.
    CString CellText(int nRecord, int nColumn) const;
    void FitColumns();
    void UpdateMoveButtons();
    void MoveSelected(int nStep);

    afx_msg void OnDelete();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnStatesChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);

    CRemarkList& m_remarks;
    int m_nPage;
    int m_nFirstSpreadNumber;
    BOOL m_bFilling = FALSE;
    // The record each row stands for, in record order.
    std::vector<int> m_rows;
    std::vector<CString> m_kindNames;
    CListCtrlEx m_list;
    CImageList m_images;
    CFont m_font;
    CFlatButton m_btnUp, m_btnDown, m_btnDelete;
};
