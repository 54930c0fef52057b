/*
 * Computes the page layouts of both views and turns clicks back into item indexes. The hit tests
 * use the same margin and cell sizes as the layouts, so a change to one must suit the other.
 */
#include "ShelfGeometry.h"

#include <algorithm>

int CShelfGeometry::ItemsOnPage(int nCount, int nPerPage, int nPage)
{
    if (nPerPage <= 0 || nPage < 0)
        return 0;
    // Widened so that a large page number cannot overflow. For 25 items, 10 per page, page 2
    // starts at 20 and shows 5.
    const long long nFirst = static_cast<long long>(nPerPage) * nPage;
    if (nFirst >= nCount)
        return 0;
    return static_cast<int>(std::min<long long>(nPerPage, nCount - nFirst));
}

ShelfPageLayout CShelfGeometry::CoverLayout(int nWidth, int nHeight, int nCount, int nPerPage, int nPage)
{
    ShelfPageLayout layout;
    if (nCount <= 0)
        return layout;
    layout.nColumns = std::max(0, (nWidth - kMargin) / kCellWidth);
    layout.nVisibleRows = std::max(0, (nHeight - kMargin) / kCellHeight);
    if (layout.nColumns == 0 || layout.nVisibleRows == 0)
        return layout;
    layout.nOnPage = ItemsOnPage(nCount, nPerPage, nPage);
    layout.nRows = (layout.nOnPage + layout.nColumns - 1) / layout.nColumns;
    // In a 500 by 400 view with 10 items on the page there are 4 columns and 3 rows, so the
    // content is 3 * 178 + 20 = 554 high and the scroll range 154.
    const int nContent = layout.nRows * kCellHeight + kMargin;
    if (layout.nRows > layout.nVisibleRows)
        layout.nScrollRange = nContent - nHeight;
    layout.nBufferHeight = std::max(nContent, nHeight);
    return layout;
}

ShelfPageLayout CShelfGeometry::DetailsLayout(int nWidth, int nHeight, int nCount, int nPerPage, int nPage)
{
    ShelfPageLayout layout;
    if (nCount <= 0 || nWidth <= 0 || nHeight <= 0)
        return layout;
    layout.nColumns = 1;
    layout.nVisibleRows = nHeight / kDetailsRowHeight;
    layout.nOnPage = ItemsOnPage(nCount, nPerPage, nPage);
    layout.nRows = layout.nOnPage;
    const int nContent = layout.nRows * kDetailsRowHeight + kMargin;
    if (nHeight < nContent)
        layout.nScrollRange = nContent - nHeight;
    layout.nBufferHeight = std::max(nContent, nHeight);
    return layout;
}

// Remainders and quotients truncate toward zero, so the margins above and
// left of the grid belong to the first row and column.
int CShelfGeometry::CoverHit(int x, int y, int nScroll, int nColumns, int nPerPage, int nPage)
{
    const int yPage = y + nScroll - kMargin;
    const int xGrid = x - kMargin;
    const int nColumn = xGrid / kCellWidth;
    // The strip below the name and the gap right of the cover hit nothing. With 4 columns on page
    // 0, unscrolled, a click at (150, 200) gives column 1, row 1 and so item 5.
    if (yPage % kCellHeight >= 165 || xGrid % kCellWidth > kCoverWidth || nColumn >= nColumns || nColumns <= 0)
        return -1;
    return nColumns * (yPage / kCellHeight) + nColumn + nPerPage * nPage;
}

int CShelfGeometry::DetailsHit(int x, int y, int nScroll, int nPerPage, int nPage)
{
    // The whole row is the book's: a click on its name or its details
    // selects it as well as one on its cover.
    const int yPage = y + nScroll - kMargin;
    if (yPage % kDetailsRowHeight > 130 || x < 0)
        return -1;
    return yPage / kDetailsRowHeight + nPerPage * nPage;
}

// A negative range also gives 0, since the outer max is applied last.
int CShelfGeometry::ClampScroll(int nPos, int nRange)
{
    return std::max(0, std::min(nPos, nRange));
}
