// What the cover view and the details view share: one shelf item per row of
// the book list, shown page by page. The views draw nothing of their own
// yet: they keep the items, the page and the selection the bookshelf works
// with.
#pragma once

#include "AfxWin.h"

#include <vector>

class CImageBuffer;

struct ShelfItem
{
    CString strName;
    CString strFile; // book file; empty for a category
    int nNumber = 0; // book count of a category, size of a book
    CString strBrief;
    BOOL bSelected = FALSE;
};

class CShelfPageView : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    CShelfPageView();
    ~CShelfPageView() override;

    // A child window of the bookshelf window.
    BOOL CreateView(CWnd* pParent);

    // New items; the page goes back to 0.
    void SetItems(std::vector<ShelfItem> items, int nPerPage);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    ShelfItem& GetItem(int nIndex) { return m_items[static_cast<size_t>(nIndex)]; }
    const ShelfItem& GetItem(int nIndex) const { return m_items[static_cast<size_t>(nIndex)]; }

    int GetPage() const { return m_nPage; }
    void SetPage(int nPage) { m_nPage = nPage; }
    int GetPerPage() const { return m_nPerPage; }
    int GetPageCount() const;
    // Places the current page's items; repaints.
    virtual void LayOut();

    void SetLibraryPath(const CString& strPath) { m_strLibraryPath = strPath; }
    void SetCoverFrame(CImageBuffer* pFrame) { m_pCoverFrame = pFrame; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    std::vector<ShelfItem> m_items;
    int m_nPage = 0;
    int m_nPerPage = 1;
    CString m_strLibraryPath;
    CImageBuffer* m_pCoverFrame = nullptr;
};
