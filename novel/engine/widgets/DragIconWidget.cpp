/*
 * Drags icons cut from one strip picture between their homes and targets that hold one icon each.
 * A press stores the icon in m_nDragIcon, each move renders the whole widget again with that icon
 * at the pointer, and the release lets m_answer settle the move before Show draws it at rest. An
 * icon's place is not stored separately: it is drawn in the target linked to it, or at home when
 * there is none.
 */
#include "DragIconWidget.h"

#include "Resource.h"

CDragIconWidget::CDragIconWidget() : CAnswerWidget(ANSWER_ICONS) {}

CDragIconWidget::CDragIconWidget(AnswerKind kind) : CAnswerWidget(kind) {}

void CDragIconWidget::SetKey(COLORREF crKey, int nTolerance)
{
    m_crKey = crKey;
    m_nTolerance = nTolerance;
}

void CDragIconWidget::SetItems(const RECT* pRects)
{
    CAnswerWidget::SetItems(pRects);
    // Homes keep their top-left corner but take the icon size, so the area that can be pressed
    // matches the picture. SetIconSize must therefore be called first.
    for (int i = m_answer.LeftCount(); i < m_answer.ItemCount(); ++i)
    {
        const RECT& home = m_answer.Item(i);
        m_answer.SetItem(i, RECT{home.left, home.top, home.left + m_iconSize.cx, home.top + m_iconSize.cy});
    }
}

BOOL CDragIconWidget::LoadIcons(LPCTSTR lpszPath, CWnd* pOwner)
{
    return m_icons.Load(lpszPath, pOwner) != nullptr && !m_icons.IsEmpty();
}

void CDragIconWidget::DrawIcon(int nIcon, int x, int y)
{
    // Icon 2 of a strip with icons 40 wide starts at x 80. The key colour is passed blue first and
    // red last.
    m_icons.DrawTransparent(BufferDC(), x, y, nIcon * m_iconSize.cx, 0, m_iconSize.cx, m_iconSize.cy,
                            GetBValue(m_crKey), GetGValue(m_crKey), GetRValue(m_crKey), m_nTolerance);
}

void CDragIconWidget::SetIconCursor(bool bOverIcon)
{
    HCURSOR hCursor = bOverIcon ? ModuleCursor(IDC_ENGINE_WIDGET_ICON) : nullptr;
    ::SetCursor(hCursor ? hCursor : ::LoadCursorW(nullptr, IDC_ARROW));
}

void CDragIconWidget::Render()
{
    if (!BufferDC())
        return;
    RenderBackground();
    const bool bDragging = m_nDragMode != DRAG_NONE;
    for (int i = 0; i < m_answer.LeftCount(); ++i)
    {
        const int nIcon = m_answer.IconInTarget(i);
        // During a drag from a target, m_nPressed is that target and its icon is skipped here.
        // During a drag from a home it is at least LeftCount, so no target is skipped.
        if (nIcon >= 0 && !(bDragging && i == m_nPressed))
            DrawIcon(nIcon, m_answer.Item(i).left, m_answer.Item(i).top);
    }
    for (int j = 0; j < m_answer.RightCount(); ++j)
    {
        const RECT& home = m_answer.Item(m_answer.LeftCount() + j);
        if (m_answer.TargetOfIcon(j) < 0 && !(bDragging && j == m_nDragIcon))
            DrawIcon(j, home.left, home.top);
    }
    // Drawn last so that the moving icon lies over the others. It shifts by the pointer's travel:
    // a source at x 100, pressed at 110 and now at 150, puts it at 140.
    if (bDragging)
    {
        const RECT& source = m_answer.Item(m_nPressed);
        DrawIcon(m_nDragIcon, source.left + m_ptCurrent.x - m_ptPress.x, source.top + m_ptCurrent.y - m_ptPress.y);
    }
}

void CDragIconWidget::OnPress(CPoint point)
{
    const int nItem = m_answer.ItemAt(point);
    m_nDragIcon = m_answer.IconOfPressedItem(nItem);
    // An empty target, an empty home or a point outside the items gives -1, and no drag starts.
    if (m_nDragIcon >= 0)
        StartDrag(nItem, point);
}

void CDragIconWidget::OnDrag(CPoint point)
{
    HCURSOR hCursor = ModuleCursor(IDC_ENGINE_DRAG);
    ::SetCursor(hCursor ? hCursor : ::LoadCursorW(nullptr, IDC_SIZEALL));
    // Render reads the new point, so it is stored first. UpdateWindow then paints at once, so the
    // icon keeps up with the pointer.
    m_ptCurrent = point;
    Render();
    Invalidate(FALSE);
    UpdateWindow();
}

void CDragIconWidget::OnHover(CPoint point)
{
    SetIconCursor(m_answer.CanPressIcon(m_answer.ItemAt(point)));
}

void CDragIconWidget::OnRelease(CPoint point)
{
    // The drag ends before Show, or Render would still hide the icon at its source and draw it at
    // the pointer.
    const int nPressed = EndDrag();
    m_answer.ReleaseIcon(nPressed, m_answer.ItemAt(point));
    Show();
}
