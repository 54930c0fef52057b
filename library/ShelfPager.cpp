/*
 * Keeps a current page inside a page count.
 */
#include "ShelfPager.h"

void CShelfPager::SetPageCount(int nCount)
{
    if (nCount < 0)
        return;
    m_nPageCount = nCount;
    if (m_nCurrentPage >= nCount)
        m_nCurrentPage = nCount > 0 ? nCount - 1 : 0;
}

void CShelfPager::SetCurrentPage(int nPage)
{
    if (nPage < 0 || nPage >= m_nPageCount)
        return;
    m_nCurrentPage = nPage;
}

int CShelfPager::PagesFor(int nItems, int nPerPage)
{
    if (nItems <= 0 || nPerPage <= 0)
        return 0;
    // Rounds up: 25 items at 24 a page give (25 + 23) / 24 = 2 pages.
    return (nItems + nPerPage - 1) / nPerPage;
}
