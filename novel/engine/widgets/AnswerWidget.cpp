/*
 * Runs the line-linking widget and the window, buffer and drag handling that icon widgets inherit.
 * Creation makes an off-screen buffer and renders into it; painting only copies that buffer to the
 * window. The button and move handlers use m_nDragMode to route the mouse to virtual hooks, which
 * a derived widget overrides to change the behaviour. A finished action changes m_answer and calls
 * Show, which renders, repaints and sends the parent the new value.
 */
#include "AnswerWidget.h"

#include "AfxScoped.h"
#include "SuperDC.h"

BEGIN_MESSAGE_MAP(CAnswerWidget, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

POINT Centre(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

} // namespace

CAnswerWidget::CAnswerWidget() : m_answer(ANSWER_LINES) {}

CAnswerWidget::CAnswerWidget(AnswerKind kind) : m_answer(kind) {}

CAnswerWidget::~CAnswerWidget()
{
    FreeBuffer();
}

BOOL CAnswerWidget::PreCreateWindow(CREATESTRUCT& cs)
{
    // Registers a class only when the caller named none. With no cursor in that class, Windows
    // does not reset the cursor that the hover and drag hooks set.
    if (!cs.lpszClass || !cs.lpszClass[0])
        cs.lpszClass = AfxRegisterWndClass(0);
    return TRUE;
}

void CAnswerWidget::SetPage(HDC hPageDC, POINT ptOffset)
{
    m_hPageDC = hPageDC;
    m_ptOffset = ptOffset;
}

// ---------------------------------------------------------------- buffer

int CAnswerWidget::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The buffer must exist before Render, which otherwise returns without drawing. The names,
    // items and links set before creation are already in this first picture.
    MakeBuffer();
    Render();
    return 0;
}

void CAnswerWidget::OnDestroy()
{
    if (m_nDragMode != DRAG_NONE && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Cleared along with the capture, so that a late mouse message is not taken for a drag on a
    // window being destroyed.
    m_nDragMode = DRAG_NONE;
    FreeBuffer();
    CWnd::OnDestroy();
}

void CAnswerWidget::MakeBuffer()
{
    RECT rc;
    GetClientRect(&rc);
    // The width is rounded up to a multiple of 4, so 101 becomes 104. The extra columns fall
    // outside the client area and are clipped when painting.
    const SIZE size = {(rc.right + 3) / 4 * 4, rc.bottom};
    // An empty client area gets no buffer; Render and OnPaint then find a null context and draw
    // nothing.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    m_buffer.Create(nullptr, size.cx, size.cy);
}

void CAnswerWidget::FreeBuffer()
{
    m_buffer.Free();
}

// ---------------------------------------------------------------- drawing

void CAnswerWidget::RenderBackground()
{
    // Copying the page again also wipes the lines or icons of the previous rendering, so a render
    // starts from a fresh background.
    if (m_hPageDC)
        ::BitBlt(m_buffer.GetDC(), 0, 0, m_buffer.GetSize().cx, m_buffer.GetSize().cy, m_hPageDC, m_ptOffset.x, m_ptOffset.y, SRCCOPY);
    if (!m_nFrames)
        return;
    ScopedGdiObject<HPEN> pen(::CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    ScopedSelect selectPen(m_buffer.GetDC(), pen);
    // The null brush keeps Rectangle from filling the frame, so the page stays visible inside it.
    ScopedSelect selectBrush(m_buffer.GetDC(), ::GetStockObject(NULL_BRUSH));
    // Transparent mode lets the page show through the gaps of the dotted pen; opaque mode would
    // fill them with the background colour.
    const int nOldMode = ::SetBkMode(m_buffer.GetDC(), TRANSPARENT);
    for (int i = 0; i < m_answer.ItemCount(); ++i)
    {
        const RECT& rc = m_answer.Item(i);
        ::Rectangle(m_buffer.GetDC(), rc.left, rc.top, rc.right, rc.bottom);
    }
    ::SetBkMode(m_buffer.GetDC(), nOldMode);
}

void CAnswerWidget::Render()
{
    if (!m_buffer.GetDC())
        return;
    RenderBackground();
    CSuperDC dc(m_buffer.GetDC());
    for (int i = 0; i < m_answer.LeftCount(); ++i)
    {
        const int nRight = m_answer.LinkOf(i);
        if (nRight < 0)
            continue;
        const POINT from = Centre(m_answer.Item(i));
        // Right items follow the left ones in the item list, so with 4 left items right item 1 is
        // item 5.
        const POINT to = Centre(m_answer.Item(m_answer.LeftCount() + nRight));
        dc.DrawSmoothLine(from.x, from.y, to.x, to.y, 2, m_crColour);
    }
}

void CAnswerWidget::OnPaint()
{
    CPaintDC dc(this);
    if (m_buffer.GetDC())
        ::BitBlt(dc.m_hDC, 0, 0, m_buffer.GetSize().cx, m_buffer.GetSize().cy, m_buffer.GetDC(), 0, 0, SRCCOPY);
}

BOOL CAnswerWidget::OnEraseBkgnd(CDC*)
{
    // The paint covers the whole window.
    return TRUE;
}

void CAnswerWidget::Show()
{
    Render();
    Invalidate(FALSE);
    UpdateWindow();
    SendValue();
}

void CAnswerWidget::SendValue()
{
    // Kept in a member because the message carries a bare pointer to its text. SendMessage returns
    // only when the parent has handled it, so the text stays unchanged unless the handler makes
    // the widget send again.
    m_value = m_answer.Value(m_name);
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent)
        ::SendMessageW(hParent, UM_WIDGET_VALUE, reinterpret_cast<WPARAM>(m_value.c_str()), 0);
}

HCURSOR CAnswerWidget::ModuleCursor(UINT nID)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nID));
}

// ---------------------------------------------------------------- mouse

void CAnswerWidget::OnLButtonDown(UINT, CPoint point)
{
    // A press during a drag is ignored, so the starting item and point stay those of the first
    // press.
    if (m_nDragMode == DRAG_NONE)
        OnPress(point);
}

void CAnswerWidget::OnMouseMove(UINT, CPoint point)
{
    if (m_nDragMode != DRAG_NONE)
        OnDrag(point);
    else
        OnHover(point);
}

void CAnswerWidget::OnLButtonUp(UINT, CPoint point)
{
    if (m_nDragMode != DRAG_NONE)
        OnRelease(point);
}

void CAnswerWidget::StartDrag(int nItem, CPoint point)
{
    m_nDragMode = m_answer.IsLeft(nItem) ? DRAG_FROM_LEFT : DRAG_FROM_RIGHT;
    m_nPressed = nItem;
    // Capture brings the moves and the release here even when the pointer leaves the widget.
    SetCapture();
    m_ptPress = point;
    m_ptCurrent = point;
}

// The mode is cleared before the capture is released, so anything that runs on the release already
// sees no drag. m_nPressed is left as it was and returned for the caller to resolve the drop.
int CAnswerWidget::EndDrag()
{
    m_nDragMode = DRAG_NONE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    return m_nPressed;
}

void CAnswerWidget::OnPress(CPoint point)
{
    const int nItem = m_answer.ItemAt(point);
    if (nItem >= 0)
        StartDrag(nItem, point);
}

void CAnswerWidget::OnHover(CPoint point)
{
    ::SetCursor(::LoadCursorW(nullptr, m_answer.ItemAt(point) >= 0 ? IDC_CROSS : IDC_ARROW));
}

void CAnswerWidget::OnDrag(CPoint point)
{
    const int nItem = m_answer.ItemAt(point);
    // Only an item of the opposite column can end a line, so the cursor shows a refusal over empty
    // space and over the starting column.
    const bool bOtherColumn = m_nDragMode == DRAG_FROM_LEFT ? m_answer.IsRight(nItem) : m_answer.IsLeft(nItem);
    ::SetCursor(::LoadCursorW(nullptr, bOtherColumn ? IDC_UPARROW : IDC_NO));
    // The old line must be erased at the exact point where it was drawn, before m_ptCurrent moves
    // on. On the first move m_ptCurrent still equals m_ptPress, so nothing is erased.
    DrawRubberLine(m_ptCurrent);
    m_ptCurrent = point;
    DrawRubberLine(m_ptCurrent);
}

void CAnswerWidget::DrawRubberLine(CPoint ptTo)
{
    // Exclusive-or: drawing the same line again takes it away.
    if (ptTo == m_ptPress)
        return;
    // Drawn straight on the window, not in the buffer, so a drag needs no new rendering and the
    // buffer never holds the temporary line.
    ScopedClientDC window(m_hWnd);
    if (window)
        CSuperDC(window).DrawXorLine(m_ptPress.x, m_ptPress.y, ptTo.x, ptTo.y);
}

void CAnswerWidget::OnRelease(CPoint point)
{
    const int nPressed = EndDrag();
    const int nReleased = m_answer.ItemAt(point);
    if (nReleased != nPressed)
    {
        // Takes the last rubber line away. This is needed when the release links nothing, because
        // that path returns without repainting and without telling the parent.
        DrawRubberLine(m_ptCurrent);
        if (!m_answer.ReleaseLine(nPressed, nReleased))
            return;
    }
    // Reached after a new link and also after a plain click, which sends the unchanged answer
    // again.
    Show();
}
