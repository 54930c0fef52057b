// The icon dragging answer widget with fewer targets than icons: each
// target is a box taking any number of icons, laid out in its cells.
#pragma once

#include "BoxCells.h"
#include "DragIconWidget.h"

class CDragIconBoxWidget : public CDragIconWidget
{
public:
    CDragIconBoxWidget();

    // Nonzero: a box fills from its bottom row.
    void SetFillOrder(int nFillOrder) { m_nFillOrder = nFillOrder; }

    void Render() override;

protected:
    void OnPress(CPoint point) override;
    void OnHover(CPoint point) override;
    void OnRelease(CPoint point) override;

    BoxCells CellsOf(int nBox) const { return BoxCells(m_answer.Item(nBox), m_iconSize, m_nFillOrder); }
    // The icon drawn in the cell of the box holding the point, or -1; its
    // cell in pCell.
    int IconAt(int nBox, POINT pt, RECT* pCell = nullptr) const;

    int m_nFillOrder = 0;
    RECT m_dragCell = {0, 0, 0, 0}; // where an icon taken from a box was
};
