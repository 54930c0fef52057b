/*
 * Paints a combo box with its own frame and drop button, and takes only the inner field from the
 * standard painting. A mouse move starts a short timer; OnTimer compares the cursor with the
 * window, repaints when the hover state changes and stops the timer once the cursor is outside.
 */
#include "FlatCombo.h"

namespace {

const UINT_PTR kHoverTimer = 1;

} // namespace

IMPLEMENT_DYNAMIC(CFlatCombo, CComboBox)

BEGIN_MESSAGE_MAP(CFlatCombo, CComboBox)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CFlatCombo::CFlatCombo() = default;

CFlatCombo::~CFlatCombo() = default;

void CFlatCombo::OnPaint()
{
    CPaintDC dc(this);
    if ((GetStyle() & 0x3) == CBS_SIMPLE)
    {
        // A simple combo has no drop button, so the standard painting goes straight into the paint
        // context.
        DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    const int h = rc.Height();

    {
        // The drawing objects outlive the selections, which put back the
        // context's own pen and brush when the block ends.
        CPen framePen(PS_SOLID, 1, RGB(127, 157, 185));
        CBrush frameBrush(dc.GetBkColor());
        CPen buttonPen(PS_SOLID, 1, RGB(134, 153, 252));
        CBrush buttonBrush(m_bHovering ? DROP_HOVER : DROP_NORMAL);
        CPen chevronPen(PS_SOLID, 2, RGB(252, 252, 252));
        {
            ScopedSelect pen(dc.m_hDC, framePen.m_hObject);
            ScopedSelect brush(dc.m_hDC, frameBrush.m_hObject);
            dc.RoundRect(rc.left, rc.top, rc.right + 2, rc.bottom, 6, 6);
        }
        {
            ScopedSelect pen(dc.m_hDC, buttonPen.m_hObject);
            ScopedSelect brush(dc.m_hDC, buttonBrush.m_hObject);
            dc.RoundRect(rc.right - h + 5, rc.top + 2, rc.right, rc.bottom - 2, 3, 3);
        }
        ScopedSelect pen(dc.m_hDC, chevronPen.m_hObject);
        dc.MoveTo(rc.right - h + 9, rc.top + 9);
        dc.LineTo(rc.right - h + 13, rc.top + 13);
        dc.LineTo(rc.right - h + 17, rc.top + 9);
    }

    // The control's own text or selection field, without its frame and button.
    const int width = rc.Width() - 22;
    const int height = h - 5;
    if (width > 0 && height > 0)
    {
        // The standard control paints its full size off screen, and only the inside is copied, so
        // its own frame and button never show. A box of 120 x 24 copies 98 x 19 pixels from (3,
        // 3).
        CDC mem;
        CBitmap bitmap;
        if (mem.CreateCompatibleDC(&dc) && bitmap.CreateCompatibleBitmap(&dc, rc.Width(), h))
        {
            ScopedSelect select(mem.m_hDC, bitmap.m_hObject);
            DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(mem.m_hDC), 0);
            dc.BitBlt(rc.left + 3, rc.top + 3, width, height, &mem, 3, 3, SRCCOPY);
        }
    }
}

void CFlatCombo::OnMouseMove(UINT nFlags, CPoint point)
{
    if (nFlags & MK_LBUTTON)
        return;
    CComboBox::OnMouseMove(nFlags, point);
    // Setting the same timer again only restarts it, so repeated moves don't pile up timers.
    SetTimer(kHoverTimer, 10);
}

void CFlatCombo::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer)
    {
        CComboBox::OnTimer(nIDEvent);
        return;
    }
    POINT cursor;
    // Polling the cursor against the whole window keeps the hover state while the mouse is over a
    // child window of the combo.
    GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    if (window.PtInRect(cursor))
    {
        if (!m_bHovering)
        {
            m_bHovering = TRUE;
            Invalidate();
        }
    }
    else
    {
        KillTimer(kHoverTimer);
        if (m_bHovering)
        {
            m_bHovering = FALSE;
            Invalidate();
        }
    }
}
