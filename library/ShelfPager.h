// The page count and the current page of the bookshelf's paged views, and
// which page buttons may be pressed.
#pragma once

class CShelfPager
{
public:
    // A negative count is ignored; a current page past the new last page
    // moves to the last page (page 0 when there is none).
    void SetPageCount(int nCount);
    // Ignored unless 0 <= nPage < page count.
    void SetCurrentPage(int nPage);

    int GetPageCount() const { return m_nPageCount; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    bool CanGoBack() const { return m_nCurrentPage > 0; }
    bool CanGoOn() const { return m_nCurrentPage < m_nPageCount - 1; }

    // Pages of nItems shown nPerPage a page (0 pages for no item).
    static int PagesFor(int nItems, int nPerPage);

private:
    int m_nPageCount = 0;
    int m_nCurrentPage = 0;
};
