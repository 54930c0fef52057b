/*
 * Paints each row of an owner-drawn report list in one go: background first, then the small image,
 * then the text of each column from left to right. The row height is fixed, but the system asks
 * for it only at certain moments, so binding the control and changing its font both go through
 * RemeasureRows to make it ask again. The colours are public members read at each paint.
 */
#include "ListCtrlEx.h"

IMPLEMENT_DYNCREATE(CListCtrlEx, CListCtrl)

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
    ON_WM_MEASUREITEM_REFLECT()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

namespace {

// Left free on both sides of a cell: a column 48 wide at x = 0 has its content from 2 to 46.
constexpr int kCellMargin = 2;
// The step from the image to the text; a 16-pixel image leaves 2 pixels between them.
constexpr int kImageAdvance = 18;

} // namespace

CListCtrlEx::CListCtrlEx()
    : m_crText(::GetSysColor(COLOR_WINDOWTEXT)), m_crBack(::GetSysColor(COLOR_WINDOW)),
      m_crSelectedText(::GetSysColor(COLOR_HIGHLIGHTTEXT)), m_crSelectedBack(::GetSysColor(COLOR_HIGHLIGHT))
{
}

CListCtrlEx::~CListCtrlEx() = default;

void CListCtrlEx::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    RemeasureRows();
}

void CListCtrlEx::RemeasureRows()
{
    CRect rc;
    GetWindowRect(&rc);
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    // The size must really change for the system to ask again, so the list grows by one pixel and
    // then goes back.
    SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height() + 1, flags);
    SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), flags);
}

LRESULT CListCtrlEx::OnSetFont(WPARAM, LPARAM)
{
    // The control takes the new font first; the rows are measured after that.
    const LRESULT result = Default();
    RemeasureRows();
    return result;
}

void CListCtrlEx::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = kRowHeight;
}

void CListCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int nSaved = pDC->SaveDC();
    const int nRow = static_cast<int>(lpDrawItemStruct->itemID);

    // The left edge is negative when the list is scrolled sideways, and the columns are laid out
    // from it, so they scroll along.
    CRect rcRow;
    GetItemRect(nRow, &rcRow, LVIR_BOUNDS);
    LVITEM item = {};
    item.mask = LVIF_IMAGE | LVIF_STATE | LVIF_INDENT;
    item.iItem = nRow;
    item.stateMask = 0xFFFF;
    GetItem(&item);

    // A selected row looks selected only while the list has the focus, unless its style keeps the
    // selection visible; a drop target is highlighted in either case.
    const BOOL bSelected =
        (item.state & LVIS_DROPHILITED) ||
        ((item.state & LVIS_SELECTED) && (::GetFocus() == m_hWnd || (GetStyle() & LVS_SHOWSELALWAYS)));
    pDC->FillSolidRect(&rcRow, bSelected ? m_crSelectedBack : m_crBack);

    CImageList* pImages = GetImageList(LVSIL_SMALL);
    LVCOLUMN column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    int nLeft = rcRow.left;
    // GetColumn fails past the last column, which ends the loop.
    for (int nColumn = 0; GetColumn(nColumn, &column); ++nColumn)
    {
        CRect rcCell(nLeft, rcRow.top, nLeft + column.cx, rcRow.bottom);
        rcCell.DeflateRect(kCellMargin, 0);
        if (nColumn == 0 && pImages != nullptr)
        {
            pImages->Draw(pDC, item.iImage, rcCell.TopLeft(), ILD_TRANSPARENT);
            rcCell.left += kImageAdvance;
        }
        DrawCell(*pDC, nRow, nColumn, column, rcCell, bSelected);
        nLeft += column.cx;
    }
    pDC->RestoreDC(nSaved);
}

void CListCtrlEx::DrawCell(CDC& dc, int nRow, int nColumn, const LVCOLUMN& column, CRect rcCell, BOOL bSelected)
{
    UINT nAlign = DT_LEFT;
    // The first column stays left-aligned whatever its format says, as its text follows the image.
    if (nColumn > 0)
    {
        const int nFormat = column.fmt & LVCFMT_JUSTIFYMASK;
        if (nFormat == LVCFMT_RIGHT)
            nAlign = DT_RIGHT;
        else if (nFormat == LVCFMT_CENTER)
            nAlign = DT_CENTER;
    }
    rcCell.top += 1;
    dc.SetTextColor(bSelected ? m_crSelectedText : m_crText);
    // In a list that holds no rows of its own this asks the parent for the text through
    // LVN_GETDISPINFO.
    const CString strText = GetItemText(nRow, nColumn);
    // DT_NOPREFIX keeps an ampersand in the text as it is.
    dc.DrawText(strText, &rcCell, nAlign | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}
