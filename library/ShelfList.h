// The rows and columns of the bookshelf's list: the categories of a node
// with their book counts, the books of a class (name, author, size, access,
// file; the item data is the record's index) and a search's hits, which
// carry the excerpt and, when counted, the number of hits.
#pragma once

#include "AfxWin.h"
#include "Library.h"

class CShelfList
{
public:
    // Item data of a category row.
    static constexpr DWORD_PTR kCategoryRow = static_cast<DWORD_PTR>(-1);

    explicit CShelfList(CListCtrl& list) : m_list(list) {}

    // The words of the access column, asked for every book row: loaded once.
    void LoadTexts();

    // No rows, and the columns of categories, of books, or of a search's
    // hits (the books' columns, an untitled one of width 1 for the excerpt,
    // and the hit count's when the hits are counted).
    void ShowCategoryColumns();
    void ShowBookColumns();
    void ShowHitColumns(BOOL bCounted);

    void AddCategoryRow(const CString& strName, int nBooks);
    // A book row at the end; its row number.
    int AddBookRow(const LibraryRecord& record, int nIndex);
    void AddHitRow(const LibraryRecord& record, int nIndex, const CString& strExcerpt, int nHits, BOOL bCounted);

private:
    void ResetColumns(const UINT* pHeadings, const int* pWidths, int nColumns);

    CListCtrl& m_list;
    CString m_passTexts[3]; // open, protected, unknown
};
