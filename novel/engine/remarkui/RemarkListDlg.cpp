/*
 * Lists the remarks of one page or of all pages and lets the user delete or reorder them. m_rows
 * maps each row to a record index; the control knows only the number of rows and fetches its cells
 * through OnGetDispInfo. Deleting and moving change the store first and then call FillList, which
 * rebuilds m_rows, restores a selection if asked and updates the buttons. m_bChanged is set once
 * something was really changed.
 */
#include "RemarkListDlg.h"

#include "RemarkList.h"
#include "RemarkNote.h"
#include "Resource.h"
#include "TextWidths.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CRemarkListDlg, CRemarkDialog)
    ON_BN_CLICKED(IDC_PUB_REMARK_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_PUB_REMARK_UP, OnUp)
    ON_BN_CLICKED(IDC_PUB_REMARK_DOWN, OnDown)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_PUB_REMARK_LIST, OnItemChanged)
    ON_NOTIFY(LVN_ODSTATECHANGED, IDC_PUB_REMARK_LIST, OnStatesChanged)
    ON_NOTIFY(LVN_GETDISPINFO, IDC_PUB_REMARK_LIST, OnGetDispInfo)
END_MESSAGE_MAP()

namespace {

// The width is the least a column gets; only the note's column keeps exactly this width.
struct ColumnSpec
{
    int nFormat;
    int nWidth;
};

const ColumnSpec kColumnSpecs[CRemarkListDlg::kColumns] = {
    {LVCFMT_CENTER, 48}, {LVCFMT_CENTER, 40}, {LVCFMT_LEFT, 192},
    {LVCFMT_LEFT, 120},  {LVCFMT_LEFT, 48},   {LVCFMT_LEFT, 128},
};
// The note's column keeps its width and cuts long notes; the others grow
// to their longest text, which differs between languages.
constexpr int kNoteColumn = 2;
// Added to the measured text so that it does not touch the column's edges or get cut.
constexpr int kTextMargin = 12;
// Extra room in the first column, which shows the small image before its text.
constexpr int kImageWidth = 18;

} // namespace

CRemarkListDlg::CRemarkListDlg(CRemarkList& remarks, int nPage, int nFirstSpreadNumber, CWnd* pParent)
    : CRemarkDialog(IDD_PUB_REMARK_LIST, pParent), m_remarks(remarks), m_nPage(nPage),
      m_nFirstSpreadNumber(nFirstSpreadNumber)
{
}

CRemarkListDlg::~CRemarkListDlg() = default;

BOOL CRemarkListDlg::OnInitDialog()
{
    CRemarkDialog::OnInitDialog();
    m_btnUp.SubclassDlgItem(IDC_PUB_REMARK_UP, this);
    m_btnDown.SubclassDlgItem(IDC_PUB_REMARK_DOWN, this);
    m_btnDelete.SubclassDlgItem(IDC_PUB_REMARK_DELETE, this);
    SetWindowText(AfxLoadText(m_nPage == kAllPages ? IDS_PUB_REMARK_LIST_ALL : IDS_PUB_REMARK_LIST_PAGE));
    AddFrame(IDC_PUB_REMARK_LIST, 0, 1);

    m_list.SubclassDlgItem(IDC_PUB_REMARK_LIST, this);
    // The control only borrows the font, so it has to be a member that lives as long as the list.
    m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
    m_list.SetFont(&m_font);
    if (m_images.Create(IDB_PUB_REMARK_LIST_ICONS, 16, 0, RGB(255, 255, 255)))
        m_list.SetImageList(&m_images, LVSIL_SMALL);
    for (int nColumn = 0; nColumn < kColumns; ++nColumn)
        m_list.InsertColumn(nColumn, AfxLoadText(IDS_PUB_REMARK_COL_BASE + nColumn), kColumnSpecs[nColumn].nFormat,
                            kColumnSpecs[nColumn].nWidth);
    // Loaded once, in the order of the types, because CellText is called for every cell shown.
    // They must be there before FitColumns measures the first column.
    for (int nType = REMARK_TEXT; nType <= REMARK_ELLIPSE; ++nType)
        m_kindNames.push_back(AfxLoadText(IDS_PUB_REMARK_KIND_BASE + nType - REMARK_TEXT));
    // The rows come first: FitColumns measures the texts of the records in m_rows.
    FillList(-1);
    FitColumns();
    return TRUE;
}

// Gives -1 for a row outside the list, which callers can test or pass on.
int CRemarkListDlg::RecordOfRow(int nRow) const
{
    return nRow >= 0 && nRow < static_cast<int>(m_rows.size()) ? m_rows[nRow] : -1;
}

// nRecord must be a valid index, as the record is dereferenced unchecked.
CString CRemarkListDlg::CellText(int nRecord, int nColumn) const
{
    const RemarkRecord& rec = *m_remarks.GetRecord(nRecord);
    CString strText;
    switch (nColumn)
    {
    case 0:
        // A type outside the known range leaves the cell blank instead of indexing past the names.
        if (rec.nType >= REMARK_TEXT && rec.nType <= REMARK_ELLIPSE)
            strText = m_kindNames[rec.nType - REMARK_TEXT];
        break;
    case 1:
        // Pages count from 0 in the store: with a first number of 1, page 4 shows as 5.
        strText.Format(L"%d", rec.nPage + m_nFirstSpreadNumber);
        break;
    case 2:
        strText = RemarkNote::OnOneLine(rec.VisibleText());
        break;
    case 3:
        strText.Format(L"(%d,%d,%d,%d)", rec.nLeft, rec.nTop, rec.nRight, rec.nBottom);
        break;
    case 4:
        strText = rec.strAuthor;
        break;
    case 5:
        strText = RemarkNote::FormatTime(rec.nTime, RemarkNote::kTimeFormat);
        break;
    }
    return strText;
}

// The list holds no rows of its own: it asks for the cells it shows, so a
// book of tens of thousands of remarks lists as fast as one of ten.
void CRemarkListDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(pNMHDR)->item;
    const int nRecord = RecordOfRow(item.iItem);
    *pResult = 0;
    // While OnDelete runs, m_rows still holds the old indices and may name records past the new
    // end of the store.
    if (nRecord < 0 || nRecord >= m_remarks.GetCount())
        return;
    // The copy is cut to the control's buffer, terminator included.
    if (item.mask & LVIF_TEXT && item.pszText && item.cchTextMax > 0)
        lstrcpynW(item.pszText, CellText(nRecord, item.iSubItem), item.cchTextMax);
    // Image 0 marks a remark this machine may change, image 1 one it may not.
    if (item.mask & LVIF_IMAGE)
        item.iImage = m_remarks.CanChange(nRecord) ? 0 : 1;
    if (item.mask & LVIF_PARAM)
        item.lParam = static_cast<LPARAM>(nRecord);
}

// nSelectRecord is a record index, not a row; -1 selects nothing. With records on pages 2, 5, 2
// and page 2 shown, the rows are records 0 and 2, so asking for record 2 selects row 1.
void CRemarkListDlg::FillList(int nSelectRecord)
{
    m_rows.clear();
    int nSelectRow = -1;
    for (int nRecord = 0; nRecord < m_remarks.GetCount(); ++nRecord)
    {
        if (m_nPage != kAllPages && m_remarks.GetRecord(nRecord)->nPage != m_nPage)
            continue;
        if (nRecord == nSelectRecord)
            nSelectRow = static_cast<int>(m_rows.size());
        m_rows.push_back(nRecord);
    }
    // The buttons are set once the rows are in, not at each state change.
    m_bFilling = TRUE;
    m_list.DeleteAllItems();
    // m_rows is already complete here, so a cell asked for from now on finds its record.
    m_list.SetItemCount(static_cast<int>(m_rows.size()));
    if (nSelectRow >= 0)
    {
        m_list.SetItemState(nSelectRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(nSelectRow, FALSE);
    }
    m_bFilling = FALSE;
    m_list.Invalidate();
    UpdateMoveButtons();
}

void CRemarkListDlg::FitColumns()
{
    CClientDC dc(&m_list);
    // Widths are measured with the list's own font; another would give columns that cut their text
    // or stand too wide.
    CFont* pOldFont = dc.SelectObject(m_list.GetFont());
    CTextWidths widths(dc.GetSafeHdc());
    for (int nColumn = 0; nColumn < kColumns; ++nColumn)
    {
        if (nColumn == kNoteColumn)
            continue;
        const int nExtra = kTextMargin + (nColumn == 0 ? kImageWidth : 0);
        // The widest of the preset width, the heading and the cells wins: a first column whose
        // longest text is 50 wide gets 50 + 12 + 18 = 80.
        int nWidth = std::max(kColumnSpecs[nColumn].nWidth,
                              widths.Of(AfxLoadText(IDS_PUB_REMARK_COL_BASE + nColumn)) + kTextMargin);
        for (int nRecord : m_rows)
            nWidth = std::max(nWidth, widths.Of(CellText(nRecord, nColumn)) + nExtra);
        // Kind names of rows added later (none are) must fit too.
        if (nColumn == 0)
            for (const CString& strKind : m_kindNames)
                nWidth = std::max(nWidth, widths.Of(strKind) + nExtra);
        m_list.SetColumnWidth(nColumn, nWidth);
    }
    dc.SelectObject(pOldFont);
}

void CRemarkListDlg::UpdateMoveButtons()
{
    BOOL bUp = FALSE, bDown = FALSE;
    // Moving makes sense only within one page and for a single row; the first row cannot go up nor
    // the last one down.
    if (m_nPage != kAllPages && m_list.GetSelectedCount() == 1)
    {
        const int nRow = m_list.GetNextItem(-1, LVNI_SELECTED);
        bUp = nRow > 0;
        bDown = nRow >= 0 && nRow < m_list.GetItemCount() - 1;
    }
    GetDlgItem(IDC_PUB_REMARK_UP)->EnableWindow(bUp);
    GetDlgItem(IDC_PUB_REMARK_DOWN)->EnableWindow(bDown);
}

void CRemarkListDlg::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    if (!m_bFilling)
        UpdateMoveButtons();
    *pResult = 0;
}

// A list without rows of its own reports a range selected at once, as with Shift and a click,
// through this message and not row by row.
void CRemarkListDlg::OnStatesChanged(NMHDR*, LRESULT* pResult)
{
    if (!m_bFilling)
        UpdateMoveButtons();
    *pResult = 0;
}

void CRemarkListDlg::OnDelete()
{
    // Rows follow the record order: deleting from the last row keeps the
    // record indices of the rows before it right.
    BOOL bDeleted = FALSE;
    for (int nRow = m_list.GetItemCount() - 1; nRow >= 0; --nRow)
    {
        if (!(m_list.GetItemState(nRow, LVIS_SELECTED) & LVIS_SELECTED))
            continue;
        const int nRecord = RecordOfRow(nRow);
        // Remarks this machine may not change are passed over; the other selected ones still go.
        if (!m_remarks.CanChange(nRecord))
            continue;
        m_remarks.Delete(nRecord);
        bDeleted = TRUE;
    }
    // Without a deletion the rows are still right, and the user's selection is kept.
    if (!bDeleted)
        return;
    m_bChanged = TRUE;
    // Every row after a deleted one now stands for another record: the rows
    // are made again from the store.
    FillList(-1);
}

void CRemarkListDlg::OnUp()
{
    MoveSelected(-1);
}

void CRemarkListDlg::OnDown()
{
    MoveSelected(1);
}

// Swaps the selected record with its neighbour on the page, which need not be its neighbour in the
// store: if the page holds records 3 and 7, these two change places and 4 to 6, on other pages,
// stay where they are.
void CRemarkListDlg::MoveSelected(int nStep)
{
    if (m_nPage == kAllPages || m_list.GetSelectedCount() != 1)
        return;
    const int nRow = m_list.GetNextItem(-1, LVNI_SELECTED);
    const int nOther = nRow + nStep;
    if (nRow < 0 || nOther < 0 || nOther >= m_list.GetItemCount())
        return;
    const int nRecord = RecordOfRow(nRow);
    if (!m_remarks.CanChange(nRecord))
        return;
    const int nOtherRecord = RecordOfRow(nOther);
    m_remarks.Swap(nRecord, nOtherRecord);
    m_bChanged = TRUE;
    // The moved remark now has the neighbour's index, so the selection follows it and the button
    // can be pressed again.
    FillList(nOtherRecord);
}
