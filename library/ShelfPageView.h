// What the cover view and the details view share: one shelf item per row of
// the book list, shown page by page.
#pragma once

#include "AfxWin.h"
#include "ShelfItem.h"

#include <vector>

class CImageBuffer;

class CShelfPageView : public CWnd
{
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
    // Lays the current page out and draws it into the back buffer.
    virtual void Layout() = 0;

    void SetLibraryPath(const CString& strPath) { m_strLibraryPath = strPath; }
    // The library folder with its closing backslash.
    CString GetLibraryFolder() const;
    void SetCoverFrame(CImageBuffer* pFrame) { m_pCoverFrame = pFrame; }

protected:
    std::vector<ShelfItem> m_items;
    int m_nPage = 0;
    int m_nPerPage = 18;
    CString m_strLibraryPath;
    CImageBuffer* m_pCoverFrame = nullptr;
};
