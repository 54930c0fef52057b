/*
 * Fills a list control with category rows, book rows or search hits. A Show call comes first: it
 * empties the list and sets up the columns that the Add calls then write to by number. LoadTexts
 * has to run before book rows are added, or their access column stays blank. A hit row is a book
 * row with further columns filled in.
 */
#include "ShelfList.h"

#include "Resource.h"

namespace {

// Headings and widths pair up by position, and the counts 2 and 5 are passed by hand, so a new
// column needs both arrays and the count changed.
const UINT kCategoryHeadings[] = {IDS_SHELF_COL_CATEGORY, IDS_SHELF_COL_BOOKS};
const int kCategoryWidths[] = {196, 48};
const UINT kBookHeadings[] = {IDS_SHELF_COL_NAME, IDS_SHELF_AUTHOR, IDS_SHELF_SIZE, IDS_SHELF_COL_PASS,
                              IDS_SHELF_COL_FILE};
const int kBookWidths[] = {196, 128, 64, 64, 196};

CString Decimal(int n)
{
    CString strText;
    strText.Format(L"%d", n);
    return strText;
}

} // namespace

void CShelfList::LoadTexts()
{
    m_passTexts[0] = AfxLoadText(IDS_SHELF_PASS_BASE);
    m_passTexts[1] = AfxLoadText(IDS_SHELF_PASS_BASE + 1);
    m_passTexts[2] = AfxLoadText(IDS_SHELF_PASS_UNKNOWN);
}

void CShelfList::ResetColumns(const UINT* pHeadings, const int* pWidths, int nColumns)
{
    m_list.DeleteAllItems();
    // The columns behind a deleted one move down, so column 0 is the next to go until DeleteColumn
    // fails on an empty header.
    while (m_list.DeleteColumn(0))
    {
    }
    for (int i = 0; i < nColumns; ++i)
        m_list.InsertColumn(i, AfxLoadText(pHeadings[i]), LVCFMT_LEFT, pWidths[i]);
}

void CShelfList::ShowCategoryColumns()
{
    ResetColumns(kCategoryHeadings, kCategoryWidths, 2);
}

void CShelfList::ShowBookColumns()
{
    ResetColumns(kBookHeadings, kBookWidths, 5);
}

void CShelfList::ShowHitColumns(BOOL bCounted)
{
    ShowBookColumns();
    m_list.InsertColumn(5, L"", LVCFMT_LEFT, 1);
    if (bCounted)
        m_list.InsertColumn(6, AfxLoadText(IDS_SHELF_FOUND), LVCFMT_LEFT, 64);
}

void CShelfList::AddCategoryRow(const CString& strName, int nBooks)
{
    const int nRow = m_list.GetItemCount();
    m_list.InsertItem(nRow, strName, 0);
    // The value -1 keeps the row apart from book rows, whose item data is a record index.
    m_list.SetItemData(nRow, kCategoryRow);
    m_list.SetItemText(nRow, 1, Decimal(nBooks));
}

int CShelfList::AddBookRow(const LibraryRecord& record, int nIndex)
{
    const CString strName = CLibrary::NameOf(record);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = m_list.GetItemCount();
    // InsertItem reads the text through this pointer, so strName has to live until the call
    // returns.
    item.pszText = const_cast<LPWSTR>(strName.GetString());
    item.iImage = 1;
    item.lParam = static_cast<LPARAM>(nIndex);
    const int nRow = m_list.InsertItem(&item);
    m_list.SetItemText(nRow, 1, CLibrary::AuthorOf(record));
    m_list.SetItemText(nRow, 2, Decimal(record.Size));
    // The two access values books are made with; anything else a book
    // claims is not shown as one of them.
    m_list.SetItemText(nRow, 3, m_passTexts[record.Pass <= 1 ? record.Pass : 2]);
    m_list.SetItemText(nRow, 4, CLibrary::FileOf(record));
    return nRow;
}

void CShelfList::AddHitRow(const LibraryRecord& record, int nIndex, const CString& strExcerpt, int nHits, BOOL bCounted)
{
    const int nRow = AddBookRow(record, nIndex);
    m_list.SetItemText(nRow, 5, strExcerpt);
    // Column 6 exists when ShowHitColumns was given TRUE as well, so both calls need the same
    // bCounted.
    if (bCounted)
        m_list.SetItemText(nRow, 6, Decimal(nHits));
}
