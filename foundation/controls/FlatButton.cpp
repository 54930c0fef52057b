/*
 * Paints a push button itself: outline, gradient face, coloured frame and then the text. Mouse
 * messages only set the hover state and invalidate the button; DrawItem works out the focus and
 * emphasis flags on each paint, and DrawFace and DrawFrame read all of these from the members. The
 * flags must therefore be set before those two are called. The pens are made once in the
 * constructor and reused for each paint.
 */
#include "FlatButton.h"

namespace {

const COLORREF kHover = RGB(255, 255, 170);

} // namespace

BEGIN_MESSAGE_MAP(CFlatButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CFlatButton::CFlatButton()
{
    m_penOutline.CreatePen(PS_INSIDEFRAME, 1, RGB(0, 60, 116));
    m_penHoverLeft.CreatePen(PS_INSIDEFRAME, 3, kHover);
    m_penHoverRight.CreatePen(PS_INSIDEFRAME, 3, kHover);
    m_penHoverTop.CreatePen(PS_INSIDEFRAME, 2, kHover);
    m_penHoverBottom.CreatePen(PS_INSIDEFRAME, 2, kHover);
    m_penFocusLeft.CreatePen(PS_INSIDEFRAME, 3, RGB(153, 198, 252));
    m_penFocusRight.CreatePen(PS_INSIDEFRAME, 3, RGB(162, 189, 252));
    m_penFocusTop.CreatePen(PS_INSIDEFRAME, 2, RGB(162, 201, 255));
    m_penFocusBottom.CreatePen(PS_INSIDEFRAME, 2, RGB(162, 201, 255));
}

CFlatButton::~CFlatButton() = default;

void CFlatButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // Without the owner-draw style Windows would paint the button itself and DrawItem would not be
    // called.
    ModifyStyle(0, BS_OWNERDRAW);
}

void CFlatButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking)
    {
        // One request gives one hover, after 1 ms of rest, and one leave message. The flag stops
        // each move from asking again; a failed request leaves it 0, so the next move retries.
        TRACKMOUSEEVENT track = {sizeof(track), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        m_bTracking = ::TrackMouseEvent(&track);
    }
    CButton::OnMouseMove(nFlags, point);
}

void CFlatButton::OnMouseHover(UINT, CPoint)
{
    m_bHovering = TRUE;
    Invalidate(TRUE);
}

void CFlatButton::OnMouseLeave()
{
    m_bHovering = FALSE;
    m_bTracking = FALSE;
    Invalidate(FALSE);
}

int CFlatButton::GradientIndex(int y, int nFaceHeight)
{
    // Avoids a division by zero. Otherwise row 7 of a face 21 high gives 7 * 63 / 21 = 21, and the
    // clamp keeps the result inside the 64 brushes.
    if (nFaceHeight <= 0)
        return 63;
    int i = y * 63 / nFaceHeight;
    return i < 0 ? 0 : i > 63 ? 63 : i;
}

COLORREF CFlatButton::GradientColor(int i, BOOL bHovering, BOOL bEmphasised)
{
    // For i = 60 the idle colour is 235, 235, 243, or 235, 235, 240 when emphasised; hovering
    // gives 240, 240, 243, or 240, 240, 235 when emphasised.
    int redGreen, blue;
    if (bHovering)
    {
        redGreen = 255 - i / 4;
        blue = bEmphasised ? 255 - i / 3 : 255 - i / 5;
    }
    else
    {
        redGreen = 255 - i / 3;
        blue = bEmphasised ? 255 - i / 4 : 255 - i / 5;
    }
    return RGB(redGreen, redGreen, blue);
}

void CFlatButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const int saved = pDC->SaveDC();

    wchar_t text[260] = {};
    ::GetWindowTextW(m_hWnd, text, 260);

    CRect item = lpDIS->rcItem;
    {
        ScopedSelect outline(pDC->m_hDC, m_penOutline.m_hObject);
        pDC->RoundRect(&item, CPoint(5, 5));
    }

    const UINT state = lpDIS->itemState;
    m_bFocused = (state & ODS_FOCUS) != 0;
    m_bEmphasised = m_bFocused || (state & ODS_SELECTED) || (state & ODS_DEFAULT);

    CRect face = item;
    face.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    DrawFace(pDC, &face);
    if (m_bHovering || m_bFocused)
        DrawFrame(pDC, &face);

    CString measured = text;
    // The prefix character is drawn as an underline, not as a character, so it must not widen the
    // measured text.
    measured.Remove(L'&');
    CSize size = pDC->GetTextExtent(measured);
    int x = (face.left + face.right) / 2 - size.cx / 2;
    int y = (face.top + face.bottom) / 2 - size.cy / 2;
    if (state & ODS_SELECTED)
    {
        // A pressed button shifts its text one pixel right and down.
        ++x;
        ++y;
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawState(CPoint(x, y), CSize(0, 0), text,
                   DST_PREFIXTEXT | ((state & ODS_DISABLED) ? DSS_DISABLED : DSS_NORMAL), TRUE, 0,
                   static_cast<HBRUSH>(nullptr));
    pDC->RestoreDC(saved);
}

void CFlatButton::DrawFace(CDC* pDC, CRect* pRect)
{
    CBrush brushes[64];
    for (int i = 0; i < 64; ++i)
        brushes[i].CreateSolidBrush(GradientColor(i, m_bHovering, m_bEmphasised));
    const int h = pRect->Height();
    const int w = pRect->Width();
    for (int y = pRect->top; y <= h + 1; ++y)
    {
        CRect row(pRect->left, y, w + 2, y + 1);
        pDC->FillRect(&row, &brushes[GradientIndex(y, h)]);
    }
}

void CFlatButton::DrawFrame(CDC* pDC, CRect* pRect)
{
    // Hovering wins over focus: a focused button under the mouse gets the hover pens and no dotted
    // focus rectangle.
    const bool focusSet = m_bFocused && !m_bHovering;
    CPen* left = focusSet ? &m_penFocusLeft : &m_penHoverLeft;
    CPen* right = focusSet ? &m_penFocusRight : &m_penHoverRight;
    CPen* top = focusSet ? &m_penFocusTop : &m_penHoverTop;
    CPen* bottom = focusSet ? &m_penFocusBottom : &m_penHoverBottom;
    // MoveTo and LineTo change the context's current position, which is put back after the last
    // side.
    CPoint oldPos = pDC->GetCurrentPosition();
    {
        ScopedSelect pen(pDC->m_hDC, left->m_hObject);
        pDC->MoveTo(pRect->left, pRect->bottom - 1);
        pDC->LineTo(pRect->left, pRect->top + 1);
    }
    {
        ScopedSelect pen(pDC->m_hDC, right->m_hObject);
        pDC->MoveTo(pRect->right - 1, pRect->bottom - 1);
        pDC->LineTo(pRect->right - 1, pRect->top);
    }
    {
        ScopedSelect pen(pDC->m_hDC, top->m_hObject);
        pDC->MoveTo(pRect->left - 1, pRect->top);
        pDC->LineTo(pRect->right - 1, pRect->top);
    }
    {
        ScopedSelect pen(pDC->m_hDC, bottom->m_hObject);
        pDC->MoveTo(pRect->left, pRect->bottom);
        pDC->LineTo(pRect->right - 1, pRect->bottom);
    }
    pDC->MoveTo(oldPos);
    if (focusSet)
        pDC->DrawFocusRect(pRect);
}
