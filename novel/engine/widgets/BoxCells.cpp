/*
 * Divides a box into a grid of icon-sized cells, numbered from left to right and row by row. The
 * constructor works out the columns, rows and gaps once, and Cell and CellAt derive every position
 * from them, so drawing and hit testing agree.
 */
#include "BoxCells.h"

BoxCells::BoxCells(const RECT& box, SIZE icon, int nFillOrder)
    : m_box(box), m_icon(icon), m_bFromBottom(nFillOrder != 0)
{
    const int nWidth = box.right - box.left;
    const int nHeight = box.bottom - box.top;
    // Leaving here keeps the counts at 0, and also guards the divisions below.
    if (icon.cx <= 0 || icon.cy <= 0 || nWidth < icon.cx || nHeight < icon.cy)
        return;
    m_nColumns = nWidth / icon.cx;
    m_nRows = nHeight / icon.cy;
    // The remainder is shared among the gaps, edges included. Width 110 with icons 32 wide gives 3
    // columns, 14 left over and 4 gaps of 3; the last 2 pixels stay at the right edge.
    m_nGapX = nWidth % icon.cx / (m_nColumns + 1);
    m_nGapY = nHeight % icon.cy / (m_nRows + 1);
}

RECT BoxCells::Cell(int j) const
{
    if (j < 0 || j >= Capacity())
        return RECT{0, 0, 0, 0};
    const int c = j % m_nColumns;
    // Filling from the bottom flips only the row: with 3 columns and 2 rows, cell 0 is in row 1
    // and cell 3 in row 0.
    const int r = m_bFromBottom ? m_nRows - 1 - j / m_nColumns : j / m_nColumns;
    return RECT{m_box.left + m_nGapX * (c + 1) + m_icon.cx * c, m_box.top + m_nGapY * (r + 1) + m_icon.cy * r,
                m_box.left + (c + 1) * (m_icon.cx + m_nGapX), m_box.top + (r + 1) * (m_icon.cy + m_nGapY)};
}

int BoxCells::CellAt(POINT pt) const
{
    for (int j = 0; j < Capacity(); ++j)
    {
        const RECT rc = Cell(j);
        // A point in a gap belongs to no cell, and PtInRect leaves out the right and bottom edges.
        if (PtInRect(&rc, pt))
            return j;
    }
    return -1;
}
