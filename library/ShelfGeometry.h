// Where the cover view and the details view put a page of items, and which
// item a click at a point of the view means. Pure arithmetic, so the views'
// placement rules are checked without a window.
#pragma once

// A laid-out page of one of the views.
struct ShelfPageLayout
{
    int nColumns = 0;      // covers side by side (1 in the details view)
    int nVisibleRows = 0;  // rows the client area shows whole
    int nOnPage = 0;       // items of the current page
    int nRows = 0;         // rows those items take
    int nBufferHeight = 0; // height of the back buffer; 0: no back buffer
    int nScrollRange = 0;  // scroll bar range; 0: the bar is hidden

    bool HasBuffer() const { return nBufferHeight > 0; }
};

class CShelfGeometry
{
public:
    static constexpr int kMargin = 20;
    static constexpr int kCellWidth = 120;
    static constexpr int kCellHeight = 178;
    static constexpr int kCoverWidth = 96;
    static constexpr int kCoverHeight = 126;
    static constexpr int kNameTop = 140; // name box below the cover, from the cell's top
    static constexpr int kNameHeight = 32;
    static constexpr int kDetailsRowHeight = 144;
    static constexpr int kDetailsTextLeft = 124;

    // Items shown on page nPage of nPerPage items each (0 past the end).
    static int ItemsOnPage(int nCount, int nPerPage, int nPage);

    static ShelfPageLayout CoverLayout(int nWidth, int nHeight, int nCount, int nPerPage, int nPage);
    static ShelfPageLayout DetailsLayout(int nWidth, int nHeight, int nCount, int nPerPage, int nPage);

    // Top left of the cover of the item at column c, row r of the page.
    static int CoverX(int nColumn) { return kMargin + kCellWidth * nColumn; }
    static int CoverY(int nRow) { return kMargin + kCellHeight * nRow; }
    static int DetailsCoverY(int nRow) { return kMargin + kDetailsRowHeight * nRow; }

    // The item index a click at (x, y) of the client area hits, or -1. The
    // index may lie past the last item; the caller checks that it exists.
    static int CoverHit(int x, int y, int nScroll, int nColumns, int nPerPage, int nPage);
    static int DetailsHit(int x, int y, int nScroll, int nPerPage, int nPage);

    // A scroll position held within 0 .. nRange.
    static int ClampScroll(int nPos, int nRange);
};
