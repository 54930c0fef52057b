// The book categories of the language in use (sort.xml): a tree whose inner
// nodes are categories and whose leaves are book classes, filled into a tree
// control. The bookshelf counts its books per class here; the editor's class
// picker shows the same tree.
#pragma once

#include "AfxWin.h"

#include <vector>

// One category of sort.xml.
struct CategoryRecord
{
    int nId = 0;        // 1 .. 99 root, 100 .. 9999 inner category, 10000 and up a book class
    CString strName;    // at most kMaxNameLength characters
    int nBookCount = 0; // books of the class, or of the subtree after filling
    CString strSort;    // children: identifiers and ranges "a-b", separated by commas
};

class CCategoryTable
{
public:
    enum LoadResult
    {
        LOAD_OK = 0,
        LOAD_CANNOT_OPEN = 1,
        LOAD_NO_CATEGORY = 2,
        LOAD_NO_MEMORY = 3,
        LOAD_NOT_XML = 4,
        LOAD_BAD_VERSION = 5,
        LOAD_BAD_ENCODING = 6,
        LOAD_BAD_ROOT = 7,
    };
    static constexpr int kMaxNameLength = 39;
    static constexpr int kFirstInnerId = 100;
    static constexpr int kFirstClassId = 10000;
    // Tree items one fill inserts at most: a sort.xml that lists the same
    // categories again and again below each other would otherwise grow the
    // tree exponentially.
    static constexpr int kMaxTreeItems = 20000;

    CCategoryTable();
    virtual ~CCategoryTable();

    // sort.xml of the language in use, in its language folder.
    int Load();
    // The same from a given file (the records are replaced in any case).
    int LoadFile(LPCTSTR lpszPath);

    // Empties the tree and inserts every root category with its subtree;
    // 0 when the table is empty, else 1.
    int FillTree(CTreeCtrl& tree, BOOL bSkipEmpty);
    // Inserts record nIndex with its subtree below hParent; its book count.
    int AddSubtree(int nIndex, CTreeCtrl& tree, HTREEITEM hParent, BOOL bSkipEmpty);

    void AddBookCount(int nId);
    int GetBookCount(int nId) const;

    int GetCount() const { return static_cast<int>(m_records.size()); }
    const CategoryRecord& GetRecord(int nIndex) const { return m_records[static_cast<size_t>(nIndex)]; }
    // Categories skipped during the last fill because they stood on their
    // own path (a sort list naming the category itself or an ancestor).
    int GetCycleCount() const { return m_nCycles; }

    static BOOL IsBookClass(int nId) { return nId >= kFirstClassId; }
    static BOOL IsRoot(int nId) { return nId >= 1 && nId < kFirstInnerId; }

private:
    struct FillState
    {
        CTreeCtrl* pTree;
        BOOL bSkipEmpty;
        std::vector<int> path; // record indices from the root down
        int nItems;
    };

    int ReadRecords(LPCTSTR lpszPath);
    int AddNode(int nIndex, HTREEITEM hParent, FillState& state);
    int AddChildren(int nIndex, HTREEITEM hItem, FillState& state);
    int FindRecord(int nId) const;
    void ReportCycles() const;

    std::vector<CategoryRecord> m_records;
    int m_nCycles = 0;
    int m_nCycleId = 0;
};
