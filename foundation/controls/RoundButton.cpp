/*
 * Paints a hovered or pressed button as a single filled, framed shape and passes the normal state
 * to the base class; DrawBorder adds nothing, as the pen in DrawBackground already outlines the
 * shape in that state.
 */
#include "RoundButton.h"

CRoundButton::CRoundButton() = default;

DWORD CRoundButton::SetRounded(BOOL bRounded, BOOL bRepaint)
{
    m_bRounded = bRounded;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return 0;
}

DWORD CRoundButton::DrawBackground(CDC* pDC, CRect* pRect)
{
    if (!m_bHovering && !m_bPressed)
        return CHoverButton::DrawBackground(pDC, pRect);
    CBrush brush(m_crColors[HBC_BK_HOVER]);
    CPen pen(PS_SOLID, 1, RGB(198, 202, 177));
    ScopedSelect selectBrush(pDC->m_hDC, brush.m_hObject);
    ScopedSelect selectPen(pDC->m_hDC, pen.m_hObject);
    if (m_bRounded)
        pDC->RoundRect(pRect, CPoint(4, 4));
    else
        pDC->Rectangle(pRect);
    return 0;
}

DWORD CRoundButton::DrawBorder(CDC*, CRect*)
{
    return 0;
}
