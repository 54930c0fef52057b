/*
 * Ties a movie, its player and its renderer to one window. LoadMovie reads the file into m_movie,
 * restarts m_player on it and sets a timer; a timer message lets the player advance and
 * invalidates the window when Tick asks for it. Painting renders the player's display list over
 * Background() into m_pixels and copies that to the device context. The player is handed the
 * address of m_movie, so the movie is replaced in place and the player has to be restarted after
 * each load.
 */
#include "FlashControl.h"

#include <algorithm>
#include <cmath>

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
const CLSID CLSID_FlashControl = {0xd27cdb6e, 0xae6d, 0x11cf, {0x96, 0xb8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {
const UINT_PTR kFrameTimer = 1;
// Rates outside these bounds are taken as the nearest.
const double kMinFrameRate = 1.0;
const double kMaxFrameRate = 100.0;
// Pixels rendered at a time while painting (4 MiB).
const int kMaxBandPixels = 1 << 20;
} // namespace

void RegisterFlashControl()
{
    AfxRegisterControlClass(CLSID_FlashControl, &CFlashControl::Create);
}

HRESULT CFlashControl::Create(IUnknown** ppUnk)
{
    if (!ppUnk)
        return E_POINTER;
    *ppUnk = static_cast<IDispatch*>(new CFlashControl);
    return S_OK;
}

HRESULT CFlashControl::PutProperty(DISPID dispid, const VARIANT& value)
{
    long n = 0;
    // The identifier is tested before the value, so an unknown member is reported as such whatever
    // type its value has.
    if (dispid != kFlashBackgroundColor && dispid != kFlashMenu)
        return DISP_E_MEMBERNOTFOUND;
    if (!ToLong(value, &n))
        return DISP_E_TYPEMISMATCH;
    if (dispid == kFlashMenu)
        m_nMenu = n;
    else
    {
        // Negative values are all stored as -1; the others lose their top byte, so 0x01336699 is
        // kept as 0x336699.
        m_nBackground = n < 0 ? -1 : (n & 0xFFFFFF);
        if (m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    return S_OK;
}

HRESULT CFlashControl::GetProperty(DISPID dispid, VARIANT* pResult)
{
    if (dispid == kFlashBackgroundColor)
        SetResult(pResult, m_nBackground);
    else if (dispid == kFlashMenu)
        SetResult(pResult, m_nMenu);
    else
        return DISP_E_MEMBERNOTFOUND;
    return S_OK;
}

HRESULT CFlashControl::CallMethod(DISPID dispid, const std::vector<VARIANT>& args, VARIANT*)
{
    if (dispid != kFlashLoadMovie)
        return DISP_E_MEMBERNOTFOUND;
    if (args.size() != 2)
        return DISP_E_BADPARAMCOUNT;
    long layer = 0;
    CString strFile;
    if (!ToLong(args[0], &layer) || !ToString(args[1], &strFile))
        return DISP_E_TYPEMISMATCH;
    return LoadMovie(layer, strFile);
}

HRESULT CFlashControl::LoadMovie(long layer, const CString& strFile)
{
    if (layer != 0)
        return E_INVALIDARG; // only one movie is played
    // The timer stops first, so that a failed load or a movie of one frame leaves none running.
    if (m_hWnd)
        ::KillTimer(m_hWnd, kFrameTimer);
    SwfLoadResult result = m_movie.LoadFile(strFile);
    // The player starts over even when the load failed: the movie is empty then, and the old
    // display list must not be drawn with it.
    m_player.Start(&m_movie);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    if (result != SwfLoadResult::kOk)
        return E_FAIL;
    StartTimer();
    return S_OK;
}

void CFlashControl::StartTimer()
{
    if (!m_hWnd || m_movie.Frames().size() < 2)
        return;
    // The delay is in whole milliseconds: 12 frames a second gives 83, and a rate of 0 counts as 1
    // and gives 1000.
    double rate = std::clamp(m_movie.FrameRate(), kMinFrameRate, kMaxFrameRate);
    ::SetTimer(m_hWnd, kFrameTimer, static_cast<UINT>(std::lround(1000.0 / rate)), nullptr);
}

SwfRgba CFlashControl::Background() const
{
    // A colour set by the page wins over the movie's own, and white is the last resort.
    if (m_nBackground >= 0)
    {
        SwfRgba c;
        // Red is the high byte here, the reverse of a COLORREF.
        c.r = static_cast<uint8_t>(m_nBackground >> 16);
        c.g = static_cast<uint8_t>(m_nBackground >> 8);
        c.b = static_cast<uint8_t>(m_nBackground);
        return c;
    }
    if (m_movie.HasBackground())
        return m_movie.Background();
    SwfRgba white;
    white.r = white.g = white.b = 255;
    return white;
}

void CFlashControl::Paint(HDC hdc)
{
    // Only what shows is drawn: a window far larger than the screen (a page
    // may ask for one) costs no more than its visible part, and that part is
    // drawn in bands of bounded size.
    RECT client, clip, part;
    ::GetClientRect(m_hWnd, &client);
    // IntersectRect returns zero for an empty result, so below this line width is at least 1 and
    // can divide.
    if (::GetClipBox(hdc, &clip) == ERROR || !::IntersectRect(&part, &client, &clip))
        return;
    const int width = part.right - part.left;
    // At 1920 pixels across this gives 546 rows, so a part 1080 high takes two bands, of 546 and
    // 534 rows. A part wider than the limit still gets one row at a time.
    const int rowsPerBand = std::max(1, kMaxBandPixels / width);
    for (int top = part.top; top < part.bottom; top += rowsPerBand)
    {
        const RECT band = {part.left, top, part.right, std::min<int>(top + rowsPerBand, part.bottom)};
        const int height = band.bottom - band.top;
        m_pixels.resize(static_cast<size_t>(width) * height);
        m_renderer.Render(m_movie, m_player.DisplayList(), Background(), m_pixels.data(), client.right, client.bottom,
                          band);
        // Rows of 32-bit pixels need no padding, so the packed m_pixels already has the layout of
        // the DIB.
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = width;
        bmi.bmiHeader.biHeight = -height; // top row first
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        ::SetDIBitsToDevice(hdc, band.left, band.top, width, height, 0, 0, 0, height, m_pixels.data(), &bmi,
                            DIB_RGB_COLORS);
    }
}

void CFlashControl::OnWindowDestroyed()
{
    ::KillTimer(m_hWnd, kFrameTimer);
}

LRESULT CFlashControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_TIMER:
        if (wParam == kFrameTimer)
        {
            if (m_player.Tick())
                ::InvalidateRect(m_hWnd, nullptr, FALSE);
            // A stopped player needs no more ticks; LoadMovie sets the timer again.
            if (!m_player.IsPlaying())
                ::KillTimer(m_hWnd, kFrameTimer);
        }
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the visible part, background included, so erasing first would only flicker.
        return 1;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        Paint(hdc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    // The frame is rendered for the client size, so a resize can change pixels everywhere, not
    // just in the uncovered strip.
    case WM_SIZE:
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    }
    return CControlObject::WindowProc(message, wParam, lParam);
}
