/*
 * Plays a movie or sound file in a control's window through a DirectShow filter graph. Properties
 * and methods arrive by dispatch id: setting the file name runs Open, which builds the graph, and
 * Run and Stop drive it. The graph reports by a posted window message, which WindowProc hands to
 * OnGraphEvents to repeat or end the play. The interface pointers are shared by the methods and
 * null while no file is open. Settings are kept in members, so they outlive a graph and apply to
 * the next file.
 */
#include <windows.h>
// The DirectShow headers would otherwise forbid the C string functions.
#define NO_DSHOW_STRSAFE
#include <dshow.h>
#include <commctrl.h>

#include "MovieControl.h"

#include <algorithm>
#include <cmath>

// {05589FA1-C356-11CE-BF01-00AA0055595A}
const CLSID CLSID_MovieControl = {0x05589fa1, 0xc356, 0x11ce, {0xbf, 0x01, 0x00, 0xaa, 0x00, 0x55, 0x59, 0x5a}};

namespace {
const UINT WM_GRAPH_EVENT = WM_APP + 0x31;
const UINT_PTR kBarTimer = 1;
const UINT kBarTimerMs = 250;
const int kBarHeight = 26;
const int kButtonWidth = 40;
const UINT kPlayButtonId = 1;
const UINT kTrackId = 2;
// The track's steps for the whole file, whatever its length.
const int kTrackRange = 1000;

// Takes the pointer by reference and clears it, so releasing the same member twice does nothing
// the second time.
template <class T>
void SafeRelease(T*& p)
{
    if (p)
    {
        p->Release();
        p = nullptr;
    }
}
// Whether the filter's (first) input is connected.
bool IsConnected(IBaseFilter* pFilter)
{
    IEnumPins* pEnum = nullptr;
    if (FAILED(pFilter->EnumPins(&pEnum)))
        return false;
    bool connected = false;
    IPin* pPin = nullptr;
    // Ends at the first connected pin. The pins and the peer come with a reference, which has to
    // be released here.
    while (!connected && pEnum->Next(1, &pPin, nullptr) == S_OK)
    {
        IPin* pPeer = nullptr;
        if (SUCCEEDED(pPin->ConnectedTo(&pPeer)) && pPeer)
        {
            connected = true;
            pPeer->Release();
        }
        pPin->Release();
    }
    pEnum->Release();
    return connected;
}
} // namespace

void RegisterMovieControl()
{
    AfxRegisterControlClass(CLSID_MovieControl, &CMovieControl::Create);
}

HRESULT CMovieControl::Create(IUnknown** ppUnk)
{
    if (!ppUnk)
        return E_POINTER;
    *ppUnk = static_cast<IDispatch*>(new CMovieControl);
    return S_OK;
}

CMovieControl::CMovieControl()
{
    // The graph lives on this thread; balanced in the destructor.
    m_bComInitialized = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

CMovieControl::~CMovieControl()
{
    // The graph's library must not be unloaded while a graph is alive.
    CloseGraph();
    // CoInitializeEx also succeeds when COM is already up on the thread, and that success needs
    // its own CoUninitialize; a failure must not be balanced.
    if (m_bComInitialized)
        ::CoUninitialize();
}

// ---------------------------------------------------------------- dispatch

HRESULT CMovieControl::PutProperty(DISPID dispid, const VARIANT& value)
{
    long n = 0;
    double d = 0.0;
    switch (dispid)
    {
    case kMovieFileName:
    {
        CString strFile;
        if (!ToString(value, &strFile))
            return DISP_E_TYPEMISMATCH;
        return Open(strFile);
    }
    case kMovieCurrentPosition:
        if (!ToDouble(value, &d))
            return DISP_E_TYPEMISMATCH;
        SetPosition(d);
        return S_OK;
    case kMovieSelectionStart:
        if (!ToDouble(value, &d))
            return DISP_E_TYPEMISMATCH;
        // Does not move the position; it is used when a play starts over.
        m_dSelectionStart = std::max(0.0, d);
        return S_OK;
    case kMovieSelectionEnd:
        if (!ToDouble(value, &d))
            return DISP_E_TYPEMISMATCH;
        m_dSelectionEnd = d;
        ApplySelectionEnd();
        return S_OK;
    case kMoviePlayCount:
    case kMovieShowControls:
    case kMovieWindowSize:
    // Read in Open alone, so it has to be set before the file name to have an effect on that file.
    case kMovieAutoStart:
        if (!ToLong(value, &n))
            return DISP_E_TYPEMISMATCH;
        break;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
    if (dispid == kMoviePlayCount)
        m_nPlayCount = n;
    else if (dispid == kMovieShowControls)
    {
        m_nShowControls = n;
        ShowControls();
        FitWindow();
    }
    else if (dispid == kMovieWindowSize)
    {
        m_nWindowSize = n;
        FitWindow();
    }
    else
        m_nAutoStart = n;
    return S_OK;
}

HRESULT CMovieControl::GetProperty(DISPID dispid, VARIANT* pResult)
{
    switch (dispid)
    {
    case kMovieFileName:
        // After a failed Open this is still the requested name, as closing the graph does not
        // clear it.
        SetResult(pResult, static_cast<LPCWSTR>(m_strFile));
        return S_OK;
    case kMovieCurrentPosition:
        SetResult(pResult, GetPosition());
        return S_OK;
    case kMovieSelectionStart:
        SetResult(pResult, m_dSelectionStart);
        return S_OK;
    case kMovieSelectionEnd:
        SetResult(pResult, m_dSelectionEnd);
        return S_OK;
    case kMoviePlayCount:
        SetResult(pResult, m_nPlayCount);
        return S_OK;
    case kMovieShowControls:
        SetResult(pResult, m_nShowControls);
        return S_OK;
    case kMovieWindowSize:
        SetResult(pResult, m_nWindowSize);
        return S_OK;
    case kMovieAutoStart:
        SetResult(pResult, m_nAutoStart);
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CMovieControl::CallMethod(DISPID dispid, const std::vector<VARIANT>& args, VARIANT*)
{
    if (dispid != kMovieRun && dispid != kMovieStop)
        return DISP_E_MEMBERNOTFOUND;
    if (!args.empty())
        return DISP_E_BADPARAMCOUNT;
    if (dispid == kMovieStop)
    {
        Stop();
        return S_OK;
    }
    // A call from outside begins a new series of plays; the repeats within a series are started in
    // OnGraphEvents.
    m_nPlaysDone = 0;
    return Run();
}

// ---------------------------------------------------------------- the graph

HRESULT CMovieControl::Open(const CString& strFile)
{
    // The old file goes first, so a failed Open leaves the control without a graph rather than
    // with the old movie.
    CloseGraph();
    m_strFile = strFile;
    m_nPlaysDone = 0;
    if (strFile.IsEmpty())
        return S_OK;
    HRESULT hr = ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                    reinterpret_cast<void**>(&m_pGraph));
    // The GDI video renderer is offered first: the mixing renderers need
    // Direct3D, which a machine without a graphics card lacks.
    IBaseFilter* pRenderer = nullptr;
    if (SUCCEEDED(hr) && SUCCEEDED(::CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER,
                                                      IID_IBaseFilter, reinterpret_cast<void**>(&pRenderer))))
        m_pGraph->AddFilter(pRenderer, L"Video Renderer");
    if (SUCCEEDED(hr))
        hr = m_pGraph->RenderFile(strFile, nullptr);
    // Whether the renderer is used shows once RenderFile has connected the filters. The local
    // reference can go in either case, as the graph holds its own.
    if (pRenderer)
    {
        if (SUCCEEDED(hr) && !IsConnected(pRenderer))
            m_pGraph->RemoveFilter(pRenderer); // a sound has no picture
        pRenderer->Release();
    }
    // These three interfaces are required: if one is missing, the whole graph is closed again. The
    // video window further down is optional.
    if (SUCCEEDED(hr))
        hr = m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pControl));
    if (SUCCEEDED(hr))
        hr = m_pGraph->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&m_pPosition));
    if (SUCCEEDED(hr))
        hr = m_pGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_pEvents));
    if (FAILED(hr))
    {
        CloseGraph();
        return hr;
    }
    // For a graph opened before the window exists, OnWindowCreated does this.
    if (m_hWnd)
        m_pEvents->SetNotifyWindow(reinterpret_cast<OAHWND>(m_hWnd), WM_GRAPH_EVENT, 0);

    // A file without a picture has a video window interface that fails.
    long lVisible = 0;
    if (SUCCEEDED(m_pGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&m_pVideo))) &&
        FAILED(m_pVideo->get_Visible(&lVisible)))
        SafeRelease(m_pVideo);
    if (m_pVideo)
    {
        IBasicVideo* pBasic = nullptr;
        if (SUCCEEDED(m_pGraph->QueryInterface(IID_IBasicVideo, reinterpret_cast<void**>(&pBasic))))
        {
            long w = 0, h = 0;
            if (SUCCEEDED(pBasic->GetVideoSize(&w, &h)))
                m_videoSize = {w, h};
            pBasic->Release();
        }
        if (m_hWnd)
        {
            // Puts the video inside the control's window; the drain sends the video's mouse and
            // keyboard messages there as well.
            m_pVideo->put_Owner(reinterpret_cast<OAHWND>(m_hWnd));
            m_pVideo->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
            m_pVideo->put_MessageDrain(reinterpret_cast<OAHWND>(m_hWnd));
        }
    }
    ApplySelectionEnd();
    FitWindow();
    // FitWindow returns early for a sound, so the bar is laid out here.
    LayOut();
    UpdateBar();
    if (m_nAutoStart)
        return Run();
    return S_OK;
}

// Also clears up a half-built graph, hence the tests. Events are switched off and the video window
// is hidden and taken from its owner before anything is released, as it could otherwise go on
// sending messages to a window that is being destroyed.
void CMovieControl::CloseGraph()
{
    if (m_pControl)
        m_pControl->Stop();
    if (m_pEvents)
        m_pEvents->SetNotifyWindow(0, 0, 0);
    if (m_pVideo)
    {
        m_pVideo->put_Visible(OAFALSE);
        m_pVideo->put_MessageDrain(0);
        m_pVideo->put_Owner(0);
    }
    SafeRelease(m_pVideo);
    SafeRelease(m_pEvents);
    SafeRelease(m_pPosition);
    SafeRelease(m_pControl);
    SafeRelease(m_pGraph);
    m_videoSize = {0, 0};
    m_bRunning = FALSE;
}

HRESULT CMovieControl::Run()
{
    if (!m_pControl)
        return E_UNEXPECTED;
    // A play that ended stays at its end; the next starts the selection again.
    REFTIME stop = 0.0;
    // The margin of 1 ms catches a position just short of the end: with a stop time of 10 s,
    // 9.9995 counts as ended. From an earlier position the play simply goes on.
    if (m_pPosition && SUCCEEDED(m_pPosition->get_StopTime(&stop)) && GetPosition() >= stop - 0.001)
        SetPosition(m_dSelectionStart);
    HRESULT hr = m_pControl->Run();
    // Run may return S_FALSE while the filters are still getting ready; that counts as running and
    // is passed on as S_OK.
    m_bRunning = SUCCEEDED(hr);
    UpdateBar();
    return SUCCEEDED(hr) ? S_OK : hr;
}

void CMovieControl::Stop()
{
    if (!m_pControl)
        return;
    // Read before stopping and set again afterwards, so that the next Run goes on from here.
    double pos = GetPosition();
    m_pControl->Stop();
    SetPosition(pos);
    m_bRunning = FALSE;
    UpdateBar();
}

void CMovieControl::SetPosition(double seconds)
{
    if (m_pPosition)
        m_pPosition->put_CurrentPosition(std::max(0.0, seconds));
}

// 0 also stands for no graph or a failed query, so callers cannot tell these from the start of the
// file.
double CMovieControl::GetPosition() const
{
    REFTIME pos = 0.0;
    if (!m_pPosition || FAILED(m_pPosition->get_CurrentPosition(&pos)))
        return 0.0;
    return pos;
}

void CMovieControl::ApplySelectionEnd()
{
    if (!m_pPosition)
        return;
    REFTIME duration = 0.0;
    m_pPosition->get_Duration(&duration);
    // With a duration of 5 s, an end of 3 stops at 3, an end of 8 at 5, and an end of 0 or less at
    // 5. If the duration is unknown, an end of 8 is taken as it is; with neither, the stop time is
    // left alone.
    double stop =
        m_dSelectionEnd > 0.0 ? std::min(m_dSelectionEnd, duration > 0.0 ? duration : m_dSelectionEnd) : duration;
    if (stop > 0.0)
        m_pPosition->put_StopTime(stop);
}

void CMovieControl::OnGraphEvents()
{
    if (!m_pEvents)
        return;
    long code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    bool complete = false;
    // One message can stand for several events, so the queue is emptied, with a timeout of 0 so as
    // not to block the window. The parameters of each event have to be freed.
    while (m_pEvents && m_pEvents->GetEvent(&code, &p1, &p2, 0) == S_OK)
    {
        m_pEvents->FreeEventParams(code, p1, p2);
        if (code == EC_COMPLETE)
            complete = true;
    }
    // A completion still queued when Stop was called must not start another play.
    if (!complete || !m_bRunning)
        return;
    // With a play count of 3, the first two completions start over and the third stops. A count of
    // 0 or less plays once.
    if (++m_nPlaysDone < std::max(1L, m_nPlayCount))
    {
        // Goes to the graph directly, since the control's own Stop would restore the old position
        // and mark the play as ended.
        m_pControl->Stop();
        SetPosition(m_dSelectionStart);
        m_pControl->Run();
        return;
    }
    Stop();
}

// ---------------------------------------------------------------- the window

void CMovieControl::OnWindowCreated()
{
    // ShowControls does nothing without a window, so a bar asked for earlier is made now.
    ShowControls();
    if (m_pEvents)
        m_pEvents->SetNotifyWindow(reinterpret_cast<OAHWND>(m_hWnd), WM_GRAPH_EVENT, 0);
    LayOut();
}

void CMovieControl::OnWindowDestroyed()
{
    ::KillTimer(m_hWnd, kBarTimer);
    // The graph posts to this window, so it has to go along with it. The bar's windows are
    // destroyed with their parent, and clearing their handles is enough.
    CloseGraph();
    m_hPlayButton = nullptr;
    m_hTrack = nullptr;
}

// The window takes the size the size property asks of the picture, plus
// the bar; a sound keeps the size it was given.
void CMovieControl::FitWindow()
{
    if (!m_hWnd || !m_pVideo || m_videoSize.cx <= 0 || m_videoSize.cy <= 0)
        return;
    // Size 0 and values outside 1 to 4 keep the video's own size.
    double scale = 1.0;
    if (m_nWindowSize == 1)
        scale = 2.0;
    else if (m_nWindowSize >= 2 && m_nWindowSize <= 4)
    {
        // On a 1920 x 1080 screen, size 3 gives a box of 960 x 540. A 640 x 480 video has the
        // ratios 1.5 and 1.125; the smaller one keeps it inside, at 720 x 540, and the bar makes
        // the window 566 high.
        static const double kScreenShare[] = {0.25, 0.5, 0.7071};
        double share = kScreenShare[m_nWindowSize - 2];
        double sx = ::GetSystemMetrics(SM_CXSCREEN) * share / m_videoSize.cx;
        double sy = ::GetSystemMetrics(SM_CYSCREEN) * share / m_videoSize.cy;
        scale = std::min(sx, sy);
    }
    int cx = static_cast<int>(std::lround(m_videoSize.cx * scale));
    int cy = static_cast<int>(std::lround(m_videoSize.cy * scale)) + (m_nShowControls ? kBarHeight : 0);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
}

void CMovieControl::LayOut()
{
    if (!m_hWnd)
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    int bar = m_nShowControls ? kBarHeight : 0;
    // A client area of 320 x 266 with the bar leaves 240 rows for the video, then a button 40 wide
    // and a track of 280. The maximum keeps the height from going negative in a window lower than
    // the bar.
    int videoBottom = std::max(0L, rc.bottom - bar);
    if (m_pVideo)
        m_pVideo->SetWindowPosition(0, 0, rc.right, videoBottom);
    if (m_hPlayButton)
        ::MoveWindow(m_hPlayButton, 0, videoBottom, kButtonWidth, bar, TRUE);
    if (m_hTrack)
        ::MoveWindow(m_hTrack, kButtonWidth, videoBottom, std::max(0L, rc.right - kButtonWidth), bar, TRUE);
}

void CMovieControl::ShowControls()
{
    if (!m_hWnd)
        return;
    // The button's handle stands for button, track and timer, which are made and removed together,
    // so a repeated call creates nothing twice. They start without a size; LayOut gives them one.
    if (m_nShowControls && !m_hPlayButton)
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        HINSTANCE hInst = AfxGetInstanceHandle();
        m_hPlayButton =
            ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kPlayButtonId)), hInst, nullptr);
        m_hTrack =
            ::CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_NOTICKS, 0, 0, 0, 0,
                              m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTrackId)), hInst, nullptr);
        ::SendMessageW(m_hTrack, TBM_SETRANGE, FALSE, MAKELPARAM(0, kTrackRange));
        ::SetTimer(m_hWnd, kBarTimer, kBarTimerMs, nullptr);
    }
    else if (!m_nShowControls && m_hPlayButton)
    {
        ::KillTimer(m_hWnd, kBarTimer);
        ::DestroyWindow(m_hPlayButton);
        ::DestroyWindow(m_hTrack);
        m_hPlayButton = nullptr;
        m_hTrack = nullptr;
    }
    LayOut();
}

void CMovieControl::UpdateBar()
{
    if (!m_hTrack)
        return;
    ::InvalidateRect(m_hPlayButton, nullptr, FALSE);
    // Not while the user drags the thumb.
    if (::GetCapture() == m_hTrack)
        return;
    REFTIME duration = 0.0;
    if (m_pPosition)
        m_pPosition->get_Duration(&duration);
    // 30 s into 120 s puts the thumb at 250. An unknown duration leaves it at 0 instead of
    // dividing by zero.
    int pos = duration > 0.0 ? static_cast<int>(GetPosition() / duration * kTrackRange) : 0;
    ::SendMessageW(m_hTrack, TBM_SETPOS, TRUE, std::clamp(pos, 0, kTrackRange));
}

void CMovieControl::OnBarCommand()
{
    // Follows the control's own flag, the same one that chooses the button's picture.
    if (m_bRunning)
        Stop();
    else
    {
        m_nPlaysDone = 0;
        Run();
    }
}

void CMovieControl::OnSeek()
{
    REFTIME duration = 0.0;
    if (!m_pPosition || FAILED(m_pPosition->get_Duration(&duration)))
        return;
    // The reverse of UpdateBar: thumb 250 in a file of 120 s seeks to 30 s. The track covers the
    // whole file, not just the selection.
    LRESULT pos = ::SendMessageW(m_hTrack, TBM_GETPOS, 0, 0);
    SetPosition(duration * static_cast<double>(pos) / kTrackRange);
}

LRESULT CMovieControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_GRAPH_EVENT:
        OnGraphEvents();
        return 0;
    case WM_SIZE:
        LayOut();
        return 0;
    case WM_TIMER:
        if (wParam == kBarTimer)
            UpdateBar();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kPlayButtonId && HIWORD(wParam) == BN_CLICKED)
            OnBarCommand();
        return 0;
    case WM_HSCROLL:
        // TB_ENDTRACK follows messages that have already moved the position, so it needs no
        // further seek.
        if (reinterpret_cast<HWND>(lParam) == m_hTrack && LOWORD(wParam) != TB_ENDTRACK)
            OnSeek();
        return 0;
    case WM_DRAWITEM:
    {
        // Play is a triangle, stop (while playing) a square.
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        RECT rc = dis->rcItem;
        ::FillRect(dis->hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        ::DrawEdge(dis->hDC, &rc, (dis->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
        // System brushes and stock pens are not deleted, but the button's device context has to
        // get its old objects back. The null pen leaves the shapes without an outline.
        HGDIOBJ oldBrush = ::SelectObject(dis->hDC, ::GetSysColorBrush(COLOR_BTNTEXT));
        HGDIOBJ oldPen = ::SelectObject(dis->hDC, ::GetStockObject(NULL_PEN));
        if (m_bRunning)
            ::Rectangle(dis->hDC, cx - 5, cy - 5, cx + 6, cy + 6);
        else
        {
            POINT tri[] = {{cx - 4, cy - 6}, {cx + 6, cy}, {cx - 4, cy + 6}};
            ::Polygon(dis->hDC, tri, 3);
        }
        ::SelectObject(dis->hDC, oldPen);
        ::SelectObject(dis->hDC, oldBrush);
        return TRUE;
    }
    // Reports the background as erased, since WM_PAINT fills it; erasing first would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        RECT video = rc;
        // The strip at the bottom is left to the button and the track.
        if (m_nShowControls)
            video.bottom = std::max(0L, rc.bottom - kBarHeight);
        ::FillRect(hdc, &video, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    }
    return CControlObject::WindowProc(message, wParam, lParam);
}
