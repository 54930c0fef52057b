/*
 * Draws and drags icons that can share a box. The answer is kept per icon, as the box it lies in,
 * and a box's contents are gathered from that each time they are needed. Pressing picks an icon
 * from a cell or from its home, the inherited drag handler renders it at the pointer, and
 * releasing records the new box. Rendering and hit testing use the same cells and the same icon
 * order, so the icon pressed is the one seen there.
 */
#include "DragIconBoxWidget.h"

#include <algorithm>

CDragIconBoxWidget::CDragIconBoxWidget() : CDragIconWidget(ANSWER_ICON_BOXES) {}

int CDragIconBoxWidget::IconAt(int nBox, POINT pt, RECT* pCell) const
{
    const BoxCells cells = CellsOf(nBox);
    const int nCell = cells.CellAt(pt);
    const std::vector<int> icons = m_answer.IconsInBox(nBox);
    // Icons fill the cells in order without holes, so a cell number past the last icon is an empty
    // cell. pCell is left untouched in that case.
    if (nCell < 0 || nCell >= static_cast<int>(icons.size()))
        return -1;
    if (pCell)
        *pCell = cells.Cell(nCell);
    return icons[static_cast<size_t>(nCell)];
}

void CDragIconBoxWidget::Render()
{
    if (!BufferDC())
        return;
    RenderBackground();
    const bool bDragging = m_nDragMode != DRAG_NONE;
    for (int i = 0; i < m_answer.LeftCount(); ++i)
    {
        // Icons beyond a box's cells lie in it but are not shown.
        const BoxCells cells = CellsOf(i);
        const std::vector<int> icons = m_answer.IconsInBox(i);
        const int nShown = std::min(static_cast<int>(icons.size()), cells.Capacity());
        for (int k = 0; k < nShown; ++k)
        {
            const RECT cell = cells.Cell(k);
            // The dragged icon leaves its cell empty while the others keep theirs, because the
            // answer changes only on release.
            if (!(bDragging && icons[static_cast<size_t>(k)] == m_nDragIcon))
                DrawIcon(icons[static_cast<size_t>(k)], cell.left, cell.top);
        }
    }
    for (int j = 0; j < m_answer.RightCount(); ++j)
    {
        const RECT& home = m_answer.Item(m_answer.LeftCount() + j);
        if (m_answer.BoxOfIcon(j) < 0 && !(bDragging && j == m_nDragIcon))
            DrawIcon(j, home.left, home.top);
    }
    if (!bDragging)
        return;
    // An icon from a box keeps its distance to the pointer: with its cell at x 38, pressed at 50
    // and now at 70, it is drawn at 58. One from its home is drawn with its top-left corner at the
    // pointer.
    if (m_nDragMode == DRAG_FROM_LEFT)
        DrawIcon(m_nDragIcon, m_dragCell.left + m_ptCurrent.x - m_ptPress.x,
                 m_dragCell.top + m_ptCurrent.y - m_ptPress.y);
    else
        DrawIcon(m_nDragIcon, m_ptCurrent.x, m_ptCurrent.y);
}

void CDragIconBoxWidget::OnPress(CPoint point)
{
    const int nItem = m_answer.ItemAt(point);
    if (m_answer.IsLeft(nItem))
        m_nDragIcon = IconAt(nItem, point, &m_dragCell);
    else if (m_answer.IsRight(nItem) && m_answer.BoxOfIcon(nItem - m_answer.LeftCount()) < 0)
        m_nDragIcon = nItem - m_answer.LeftCount();
    else
        m_nDragIcon = -1;
    if (m_nDragIcon >= 0)
        StartDrag(nItem, point);
}

void CDragIconBoxWidget::OnHover(CPoint point)
{
    const int nItem = m_answer.ItemAt(point);
    if (m_answer.IsLeft(nItem))
    {
        // Between the icons of a box the cursor stays as it is.
        if (IconAt(nItem, point) >= 0)
            SetIconCursor(true);
        return;
    }
    SetIconCursor(m_answer.IsRight(nItem) && m_answer.BoxOfIcon(nItem - m_answer.LeftCount()) < 0);
}

void CDragIconBoxWidget::OnRelease(CPoint point)
{
    const int nPressed = EndDrag();
    const int nReleased = m_answer.ItemAt(point);
    // A drop counts when it starts or ends at a box. From a box to anywhere outside the boxes, the
    // icon goes back home; from a home to another place outside them, nothing changes.
    if (m_answer.IsLeft(nPressed) || m_answer.IsLeft(nReleased))
        m_answer.DropIntoBox(m_nDragIcon, nReleased);
    // Runs even when nothing changed, since the buffer still shows the icon at the pointer.
    Show();
}
