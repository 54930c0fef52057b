// The cells of a target box into which icons are laid: as many whole icons
// as fit across and down, the space left over spread evenly as gaps.
#pragma once

#include <windows.h>

class BoxCells
{
public:
    // nFillOrder nonzero: cell 0 is in the bottom row.
    BoxCells(const RECT& box, SIZE icon, int nFillOrder);

    // 0 when not one icon fits (or the icon has no size): no cells at all.
    int Capacity() const { return m_nColumns * m_nRows; }
    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nRows; }
    // Cell j, 0 <= j < Capacity().
    RECT Cell(int j) const;
    // The cell holding the point, or -1.
    int CellAt(POINT pt) const;

private:
    RECT m_box;
    SIZE m_icon;
    bool m_bFromBottom;
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nGapX = 0;
    int m_nGapY = 0;
};
