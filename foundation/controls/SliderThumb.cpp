/*
 * Draws a thumb from a strip of frames and turns mouse messages into the frame shown. The hover,
 * leave and button handlers set m_nFrame and invalidate the window, and OnEraseBkgnd paints that
 * frame. Moves and button messages also go to the parent when m_bForwardMouse is set, while a
 * release sends WM_COMMAND in either case.
 */
#include "SliderThumb.h"

BEGIN_MESSAGE_MAP(CSliderThumb, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CSliderThumb::CSliderThumb() = default;

CSliderThumb::~CSliderThumb()
{
    if (m_bStripOwned)
        delete m_pStrip;
}

BOOL CSliderThumb::Create(DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    static LPCTSTR className =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                            static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    if (className == nullptr || *className == 0)
        return FALSE;
    return CWnd::Create(className, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CSliderThumb::SetBitmap(UINT nBitmapId, UINT nFrameWidth, UINT nFrameHeight)
{
    if (m_bStripOwned)
        delete m_pStrip;
    m_pStrip = new CBitmapStrip(nBitmapId, nFrameWidth, nFrameHeight);
    m_bStripOwned = TRUE;
    // Create makes an empty window and does not look at the strip, so only a strip set after
    // Create gives the thumb its size.
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, static_cast<int>(m_pStrip->GetFrameWidth()),
                     static_cast<int>(m_pStrip->GetFrameHeight()), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CSliderThumb::OnEraseBkgnd(CDC* pDC)
{
    if (m_pStrip != nullptr)
        m_pStrip->DrawFrame(pDC, static_cast<UINT>(m_nFrame));
    // TRUE tells Windows the background is done, so the class's black brush does not paint over
    // the frame. Since the picture is drawn here, the handlers must invalidate with erasing on.
    return TRUE;
}

void CSliderThumb::ForwardToParent(UINT message, UINT nFlags, CPoint point)
{
    if (!m_bForwardMouse)
        return;
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return;
    ::MapWindowPoints(m_hWnd, hParent, &point, 1);
    ::SendMessageW(hParent, message, nFlags, MAKELPARAM(point.x, point.y));
}

void CSliderThumb::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking)
    {
        // Hover is reported after 1 ms. The request is made once per visit: m_bTracking blocks
        // another until OnMouseLeave clears it, and a failed call leaves it FALSE, so the next
        // move tries again.
        TRACKMOUSEEVENT track = {sizeof(track), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        m_bTracking = ::TrackMouseEvent(&track);
    }
    ForwardToParent(WM_MOUSEMOVE, nFlags, point);
}

void CSliderThumb::OnMouseHover(UINT, CPoint)
{
    m_nFrame = FrameCount() > 1 ? 1 : 0;
    Invalidate(TRUE);
}

void CSliderThumb::OnMouseLeave()
{
    m_nFrame = 0;
    m_bTracking = FALSE;
    Invalidate(TRUE);
}

void CSliderThumb::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A strip without a pressed picture falls back to frame 0, so m_nFrame stays inside the strip.
    m_nFrame = FrameCount() > 2 ? 2 : 0;
    Invalidate(TRUE);
    ForwardToParent(WM_LBUTTONDOWN, nFlags, point);
}

void CSliderThumb::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_nFrame = FrameCount() > 1 ? 1 : 0;
    Invalidate(TRUE);
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::SendMessageW(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
    ForwardToParent(WM_LBUTTONUP, nFlags, point);
}

BOOL CSliderThumb::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hCursor == nullptr)
        return FALSE;
    ::SetCursor(m_hCursor);
    return TRUE;
}
