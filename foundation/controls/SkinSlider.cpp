/*
 * Skins a native slider by reading the system thumb's rectangle on each paint and laying out two
 * channel strips and a child thumb window from it. OnPaint draws the channel and moves the thumb,
 * while mouse moves redraw the channel alone and refresh the tooltip. SetThumbBitmap needs an
 * existing slider window, and nothing is drawn until both it and SetChannelBitmaps have done their
 * work.
 */
#include "SkinSlider.h"

BEGIN_MESSAGE_MAP(CSkinSlider, CSliderCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CSkinSlider::CSkinSlider() = default;

CSkinSlider::~CSkinSlider()
{
    DeleteStrips();
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.DestroyWindow();
    if (m_thumb.GetSafeHwnd() != nullptr)
        m_thumb.DestroyWindow();
}

void CSkinSlider::DeleteStrips()
{
    // Strips are deleted only while the slider owns them; clearing the pointers and the flag
    // afterwards makes a repeated call harmless.
    if (m_bStripsOwned)
    {
        delete m_pFilledStrip;
        delete m_pRestStrip;
    }
    m_pFilledStrip = nullptr;
    m_pRestStrip = nullptr;
    m_bStripsOwned = FALSE;
}

void CSkinSlider::SetChannelBitmaps(UINT nRestId, UINT nFilledId)
{
    DeleteStrips();
    m_pRestStrip = new CBitmapStrip(nRestId, 0, 0);
    m_pFilledStrip = new CBitmapStrip(nFilledId, 0, 0);
    m_bStripsOwned = TRUE;
    // Before the window exists the strips are still made, but the control keeps whatever size it
    // is later created with.
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, m_pFilledStrip->GetWidth(), m_pFilledStrip->GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSkinSlider::SetThumbBitmap(UINT nBitmapId, UINT nFrameWidth, UINT nFrameHeight)
{
    if (m_thumb.GetSafeHwnd() != nullptr || nBitmapId == 0 || GetSafeHwnd() == nullptr)
        return;
    if (!m_thumb.Create(WS_CHILD | WS_VISIBLE, this, 0))
        return;
    m_thumb.SetBitmap(nBitmapId, nFrameWidth, nFrameHeight);
    m_thumb.m_bForwardMouse = TRUE;
    if (m_tooltip.Create(this))
    {
        // The thumb is a separate window that receives its own mouse messages, so it is registered
        // as a second tool. The callback text is a placeholder until UpdateTooltipText sets the
        // position below.
        m_tooltip.AddTool(this, LPSTR_TEXTCALLBACKW);
        m_tooltip.AddTool(&m_thumb, LPSTR_TEXTCALLBACKW);
        m_tooltip.SetDelayTime(100);
    }
    UpdateTooltipText();
}

void CSkinSlider::UpdateTooltipText()
{
    if (m_tooltip.GetSafeHwnd() == nullptr)
        return;
    CString text;
    text.Format(L"%d", GetPos());
    m_tooltip.UpdateTipText(text, this);
    if (m_thumb.GetSafeHwnd() != nullptr)
        m_tooltip.UpdateTipText(text, &m_thumb);
}

BOOL CSkinSlider::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip times its appearance from the mouse messages relayed here, before they are
    // dispatched.
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.RelayEvent(pMsg);
    return CSliderCtrl::PreTranslateMessage(pMsg);
}

CRect CSkinSlider::GetSkinThumbRect() const
{
    CRect thumbClient(0, 0, 0, 0);
    if (m_thumb.GetSafeHwnd() != nullptr)
        m_thumb.GetClientRect(&thumbClient);
    CRect native;
    GetThumbRect(&native);
    if (GetRangeMax() <= GetRangeMin())
    {
        // An empty range (no book) has no position to show; the control
        // would centre its thumb. It stands at the start of the channel,
        // where the first position of any range puts it.
        CRect channel;
        GetChannelRect(&channel);
        // Shifts the native rectangle so its centre lands on the channel start: with a centre at
        // 100 and channel.left at 8, it moves by -92.
        const CPoint centre = native.CenterPoint();
        if (GetStyle() & TBS_VERT)
            native.OffsetRect(0, channel.top - centre.y);
        else
            native.OffsetRect(channel.left - centre.x, 0);
    }
    CRect rect;
    if (GetStyle() & TBS_VERT)
    {
        rect.top = native.top + (thumbClient.Height() - native.Height()) / 2;
        rect.left = m_nThumbOffset;
    }
    else
    {
        rect.left = native.left + (thumbClient.Width() - native.Width()) / 2;
        rect.top = m_nThumbOffset;
    }
    rect.right = rect.left + thumbClient.Width();
    rect.bottom = rect.top + thumbClient.Height();
    return rect;
}

void CSkinSlider::Paint(CDC* pDC, BOOL bMoveThumb)
{
    if (m_thumb.GetSafeHwnd() == nullptr || m_pFilledStrip == nullptr || m_pRestStrip == nullptr)
        return;
    const CRect thumb = GetSkinThumbRect();
    CRect client;
    GetClientRect(&client);
    if (GetStyle() & TBS_VERT)
    {
        const int end = bMoveThumb ? thumb.bottom : thumb.top;
        if (end > 0 && client.Width() > 0)
            m_pFilledStrip->Blit(pDC, 0, 0, client.Width(), end, 0, 0);
        if (client.Height() > thumb.bottom && client.Width() > 0)
            m_pRestStrip->Blit(pDC, 0, thumb.bottom, client.Width(), client.Height() - thumb.bottom, 0, thumb.bottom);
    }
    else
    {
        // With the thumb at 40 to 60 in a client 200 wide, a moving paint fills 0 to 60 and a
        // channel-only paint fills 0 to 40, leaving the thumb's span untouched. The rest strip
        // covers 60 to 200 either way.
        const int end = bMoveThumb ? thumb.right : thumb.left;
        if (end > 0 && client.Height() > 0)
            m_pFilledStrip->Blit(pDC, 0, 0, end, client.Height(), 0, 0);
        if (client.Width() > thumb.right && client.Height() > 0)
            m_pRestStrip->Blit(pDC, thumb.right, 0, client.Width() - thumb.right, client.Height(), thumb.right, 0);
    }
    if (bMoveThumb)
    {
        m_thumb.SetWindowPos(nullptr, thumb.left, thumb.top, thumb.Width(), thumb.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
        m_thumb.Invalidate(TRUE);
    }
}

void CSkinSlider::OnPaint()
{
    // Constructing the paint DC validates the update region even when Paint returns early; without
    // it WM_PAINT would keep arriving.
    CPaintDC dc(this);
    Paint(&dc, TRUE);
}

BOOL CSkinSlider::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so no default fill flashes before the strips are drawn.
    return TRUE;
}

BOOL CSkinSlider::OnMouseWheel(UINT, short, CPoint)
{
    // Swallows the wheel without calling the base class, so it does not change the position.
    return TRUE;
}

void CSkinSlider::OnLButtonDown(UINT nFlags, CPoint point)
{
    CSliderCtrl::OnLButtonDown(nFlags, point);
}

void CSkinSlider::OnMouseMove(UINT nFlags, CPoint point)
{
    {
        // The inner block releases the client DC before the base handler runs.
        CClientDC dc(this);
        Paint(&dc, FALSE);
    }
    UpdateTooltipText();
    CSliderCtrl::OnMouseMove(nFlags, point);
}

void CSkinSlider::OnLButtonUp(UINT nFlags, CPoint point)
{
    Invalidate(TRUE);
    UpdateTooltipText();
    CSliderCtrl::OnLButtonUp(nFlags, point);
}

BOOL CSkinSlider::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hCursor == nullptr)
        return FALSE;
    ::SetCursor(m_hCursor);
    return TRUE;
}
