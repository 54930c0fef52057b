/*
 * Shows a pop-up sized to its text and takes the mouse capture, so the next mouse input comes here
 * first. Create must run before Show, which does nothing without a window and an owner. Show
 * paints the text once, directly, with no paint handler behind it. Input arrives through
 * PreTranslateMessage or the message map; the tip is hidden first and the input handed on after,
 * mouse messages through Forward and keys straight to the owner.
 */
#include "TopTip.h"

#include <windowsx.h>

#include <vector>

BEGIN_MESSAGE_MAP(XTopTip, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

namespace {

const wchar_t kClassName[] = L"XTopTip";
const int kLineHeight = 16;

// The tip's line break as page markup writes it: four characters.
std::vector<CString> SplitLines(const CString& strText)
{
    std::vector<CString> lines;
    int nStart = 0, nBreak;
    while ((nBreak = strText.Find(L"\\r\\n", nStart)) >= 0)
    {
        lines.push_back(strText.Mid(nStart, nBreak - nStart));
        // Skips the mark itself: found at index 2, the next line starts at 6.
        nStart = nBreak + 4;
    }
    // The rest is added even when empty, so there is at least one line and the tip is never 0
    // pixels high.
    lines.push_back(strText.Mid(nStart));
    return lines;
}

// The non-client twin of a button press; anything else is taken for a move.
UINT NonClientMessage(UINT message)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
        return WM_NCLBUTTONDOWN;
    case WM_RBUTTONDOWN:
        return WM_NCRBUTTONDOWN;
    case WM_MBUTTONDOWN:
        return WM_NCMBUTTONDOWN;
    default:
        return WM_NCMOUSEMOVE;
    }
}

} // namespace

XTopTip::XTopTip()
{
    WNDCLASSW wc = {};
    // The class is registered once per process; later tips find it here.
    if (!GetClassInfoW(AfxGetInstanceHandle(), kClassName, &wc))
    {
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hbrBackground = GetSysColorBrush(COLOR_INFOBK);
        wc.lpszClassName = kClassName;
        if (!RegisterClassW(&wc))
            AfxThrowResourceException();
    }
    m_defaultFont = LOGFONTW{};
    // A positive height is that of the character cell, so a line fits into kLineHeight. A font
    // passed to Show gets the same 16 pixels per line.
    m_defaultFont.lfHeight = 14;
    m_defaultFont.lfWeight = FW_NORMAL;
    m_defaultFont.lfCharSet = DEFAULT_CHARSET;
    m_defaultFont.lfQuality = PROOF_QUALITY;
    m_defaultFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcscpy(m_defaultFont.lfFaceName, L"Arial");
}

BOOL XTopTip::Create(CWnd* pOwner)
{
    // The window is created without a parent; the owner serves for coordinates and as a receiver
    // of input. It is a plain pointer, so the owner must live as long as the tip is used.
    m_pOwner = pOwner;
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, L"", WS_POPUP | WS_BORDER, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr);
}

void XTopTip::Show(const RECT& rcArea, LPCTSTR lpszText, POINT point, const LOGFONTW* pFont)
{
    if (IsRectEmpty(&rcArea) || !m_hWnd || !m_pOwner)
        return;
    // In the background (no focus in this thread) a tip would stay up over
    // other programs.
    if (::IsWindowVisible(m_hWnd) || !::GetFocus())
        return;
    ::ClientToScreen(m_pOwner->GetSafeHwnd(), &point);
    ScopedClientDC hDC(m_hWnd);
    // Destroyed in reverse order: the selection ends before the font goes, and the font before the
    // DC.
    ScopedGdiObject<HFONT> font(CreateFontIndirectW(pFont ? pFont : &m_defaultFont));
    ScopedSelect selectFont(hDC, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(hDC, &metrics);
    const std::vector<CString> lines = SplitLines(lpszText ? lpszText : L"");
    int nWidest = 0;
    for (const CString& line : lines)
    {
        SIZE size = {};
        GetTextExtentPoint32W(hDC, line, line.GetLength(), &size);
        nWidest = size.cx > nWidest ? size.cx : nWidest;
    }
    const int nHeight = kLineHeight * static_cast<int>(lines.size());
    ::SetWindowPos(m_hWnd, HWND_TOP, point.x + 14, point.y, nWidest + metrics.tmOverhang + 5, nHeight,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Read back after sizing, since the border makes the client area smaller than the window.
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    {
        const ScopedGdiObject<HBRUSH> fill(CreateSolidBrush(RGB(255, 255, 100)));
        FillRect(hDC, &rcClient, fill);
    }
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, RGB(0, 0, 155));
    for (size_t i = 0; i < lines.size(); ++i)
        TextOutW(hDC, 2, kLineHeight * static_cast<int>(i), lines[i], lines[i].GetLength());
    ::SetCapture(m_hWnd);
    m_bShown = TRUE;
}

void XTopTip::Hide()
{
    if (!m_hWnd)
        return;
    // Cleared first: releasing the capture comes back as a capture change.
    m_bShown = FALSE;
    // Another window may have taken the capture meanwhile; that one is left alone.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::ShowWindow(m_hWnd, SW_HIDE);
}

void XTopTip::Forward(UINT message, WPARAM wParam, POINT point)
{
    ::ClientToScreen(m_hWnd, &point);
    HWND hTarget = ::WindowFromPoint(point);
    // If the point still finds the tip itself, the owner gets the input.
    if (!hTarget || hTarget == m_hWnd)
        hTarget = m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr;
    // Asking another thread's window for its hit code could wait on that
    // thread, and input is not ours to hand to another program.
    if (!hTarget || GetWindowThreadProcessId(hTarget, nullptr) != GetCurrentThreadId())
        return;
    // Sent rather than posted because the answer decides the form of the message; the hit test
    // takes screen coordinates.
    const LRESULT nHit = ::SendMessageW(hTarget, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    // The client form carries key flags and client coordinates, the non-client form the hit code
    // and screen coordinates.
    if (nHit == HTCLIENT)
    {
        ::ScreenToClient(hTarget, &point);
        ::PostMessageW(hTarget, message, wParam, MAKELPARAM(point.x, point.y));
    }
    else
        ::PostMessageW(hTarget, NonClientMessage(message), static_cast<WPARAM>(nHit), MAKELPARAM(point.x, point.y));
}

void XTopTip::OnMouseMove(UINT nFlags, CPoint point)
{
    // A capture reports moves that did not happen (a window appearing under
    // a still mouse); only a new position counts.
    static POINT s_last = {-1, -1};
    if (point.x == s_last.x && point.y == s_last.y)
        return;
    s_last = point;
    Hide();
    Forward(WM_MOUSEMOVE, nFlags, point);
}

void XTopTip::OnLButtonDown(UINT nFlags, CPoint point)
{
    Hide();
    Forward(WM_LBUTTONDOWN, nFlags, point);
}

LRESULT XTopTip::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    // lParam is the window gaining the capture.
    if (m_bShown && reinterpret_cast<HWND>(lParam) != m_hWnd)
        Hide();
    return 0;
}

BOOL XTopTip::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd != m_hWnd)
        return CWnd::PreTranslateMessage(pMsg);
    switch (pMsg->message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        // Keys go to the owner, wherever the mouse is.
        if (m_pOwner)
            ::PostMessageW(m_pOwner->GetSafeHwnd(), pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        Hide();
        Forward(pMsg->message, pMsg->wParam, POINT{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)});
        return TRUE;
    default:
        // Once this thread has lost the focus, any other message to the tip hides it and is
        // swallowed.
        if (::GetFocus())
            return CWnd::PreTranslateMessage(pMsg);
        Hide();
        return TRUE;
    }
}
