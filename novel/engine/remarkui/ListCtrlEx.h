#pragma once

#include "AfxWin.h"

// A report list that draws its rows itself (LVS_OWNERDRAWFIXED): whole-row
// selection colours, the first column's small image, and each column's text
// aligned by its format and cut with an ellipsis.
class CListCtrlEx : public CListCtrl
{
    DECLARE_DYNCREATE(CListCtrlEx)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kRowHeight = 16;

    CListCtrlEx();
    ~CListCtrlEx() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    COLORREF m_crText;
    COLORREF m_crBack;
    COLORREF m_crSelectedText;
    COLORREF m_crSelectedBack;

protected:
    // A list from a template measures its rows before it is bound here, and
    // a new font makes the system measure them itself: both times a change
    // of its size makes it ask again.
    void PreSubclassWindow() override;
    void RemeasureRows();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);

    void DrawCell(CDC& dc, int nRow, int nColumn, const LVCOLUMN& column, CRect rcCell, BOOL bSelected);
};
