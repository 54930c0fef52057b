/*
 * Loads a picture from disk or memory into a 32-bit frame buffer and paints the window from it.
 * GIF data goes through GifDecoder and GifComposer, anything else through an IPicture object. Draw
 * renders a still picture at once, or starts a thread that loops over the frames. That thread and
 * the window's own methods share the buffer, so drawing into it and painting from it take
 * m_bufferLock. A load must succeed before Draw does anything, and UnLoad calls Stop before it
 * releases frames and buffers.
 */
#include "GifPicture.h"

#include "ImageLimits.h"

#include <ole2.h>
#include <olectl.h>

BEGIN_MESSAGE_MAP(CGifPicture, CStatic)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The longest file read whole into memory.
constexpr DWORD kMaxFileBytes = 64u * 1024 * 1024;

// COLORREF keeps red in the low byte, while the buffer keeps blue there: RGB(255, 128, 0) is
// 0x0080FF and becomes 0xFF8000.
uint32_t PixelOf(COLORREF colour)
{
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

} // namespace

CGifPicture::CGifPicture()
{
    // Manual reset: once set it stays set until Stop resets it, whenever the player gets to its
    // wait.
    m_hStopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

CGifPicture::~CGifPicture()
{
    UnLoad();
    if (m_hStopEvent)
        CloseHandle(m_hStopEvent);
}

BOOL CGifPicture::Load(LPCTSTR lpszPath)
{
    HANDLE hFile = CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    const DWORD dwSize = GetFileSize(hFile, nullptr);
    HGLOBAL hMem = nullptr;
    DWORD dwRead = 0;
    // An empty or oversized file leaves hMem null, and the steps below then fall through to FALSE
    // with the file handle closed.
    if (dwSize != INVALID_FILE_SIZE && dwSize > 0 && dwSize <= kMaxFileBytes)
        hMem = GlobalAlloc(GMEM_MOVEABLE, dwSize);
    void* pData = hMem ? GlobalLock(hMem) : nullptr;
    const BOOL bRead = pData && ReadFile(hFile, pData, dwSize, &dwRead, nullptr) && dwRead == dwSize;
    if (pData)
        GlobalUnlock(hMem);
    CloseHandle(hFile);
    const BOOL bLoaded = bRead && LoadFromMemory(hMem, dwSize);
    if (hMem)
        GlobalFree(hMem);
    return bLoaded;
}

BOOL CGifPicture::LoadFromMemory(HGLOBAL hMem, DWORD dwSize)
{
    // A failed load therefore leaves no earlier picture behind.
    UnLoad();
    const uint8_t* pData = static_cast<const uint8_t*>(GlobalLock(hMem));
    if (!pData)
        return FALSE;
    m_bIsGif = GifDecoder::IsGif(pData, dwSize);
    if (!m_bIsGif)
    {
        GlobalUnlock(hMem);
        return LoadPicture(hMem, dwSize);
    }
    const bool bDecoded = GifDecoder::Decode(pData, dwSize, m_image);
    GlobalUnlock(hMem);
    if (!bDecoded)
        return FALSE;
    m_nWidth = m_image.nWidth;
    m_nHeight = m_image.nHeight;
    m_crBackground = RGB(m_image.background >> 16, (m_image.background >> 8) & 0xFF, m_image.background & 0xFF);
    return PrepareBuffer(m_nWidth, m_nHeight);
}

// Any other format goes to the system's picture object, sized from its
// HIMETRIC extent at the screen's pixels per inch.
BOOL CGifPicture::LoadPicture(HGLOBAL hMem, DWORD dwSize)
{
    IStream* pStream = nullptr;
    // FALSE leaves the memory with the caller; Load frees it itself.
    if (FAILED(CreateStreamOnHGlobal(hMem, FALSE, &pStream)))
        return FALSE;
    const HRESULT hr =
        OleLoadPicture(pStream, static_cast<LONG>(dwSize), FALSE, IID_IPicture, reinterpret_cast<void**>(&m_pPicture));
    pStream->Release();
    if (FAILED(hr) || !m_pPicture)
    {
        m_pPicture = nullptr;
        return FALSE;
    }
    OLE_XSIZE_HIMETRIC cx = 0;
    OLE_YSIZE_HIMETRIC cy = 0;
    m_pPicture->get_Width(&cx);
    m_pPicture->get_Height(&cy);
    HDC hScreen = ::GetDC(m_hWnd);
    // HIMETRIC has 2540 units to the inch, so an extent of 5080 at 96 pixels per inch gives 192
    // pixels.
    m_nWidth = MulDiv(cx, GetDeviceCaps(hScreen, LOGPIXELSX), 2540);
    m_nHeight = MulDiv(cy, GetDeviceCaps(hScreen, LOGPIXELSY), 2540);
    ::ReleaseDC(m_hWnd, hScreen);
    if (m_nWidth <= 0 || m_nHeight <= 0 || ImageBlockBytes(4ll * m_nWidth, m_nHeight) == 0)
        return FALSE;
    return PrepareBuffer(m_nWidth, m_nHeight);
}

BOOL CGifPicture::PrepareBuffer(int nWidth, int nHeight)
{
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_frame.Create(nullptr, nWidth, nHeight, 32) != 0)
    {
        FreeBuffer();
        return FALSE;
    }
    m_pPixels = static_cast<uint32_t*>(m_frame.GetBits());
    m_pComposer.reset(new GifComposer(m_pPixels, nWidth, nHeight));
    m_crBackground = GetSysColor(COLOR_BTNFACE);
    m_pComposer->SetBackground(PixelOf(m_crBackground));
    m_pComposer->FillAll(PixelOf(GetSysColor(COLOR_MENU)));
    m_bReady = true;
    return TRUE;
}

void CGifPicture::FreeBuffer()
{
    // The composer goes first because it points into the bits m_frame owns.
    m_pComposer.reset();
    m_pPixels = nullptr;
    m_frame.Free();
}

void CGifPicture::UnLoad()
{
    // Must come first: the player reads the frames and the buffer released below.
    Stop();
    if (m_pPicture)
    {
        m_pPicture->Release();
        m_pPicture = nullptr;
    }
    m_image = GifImage();
    FreeBuffer();
    m_nWidth = m_nHeight = 0;
    m_nCurrentFrame = 0;
    m_bIsGif = m_bReady = false;
    m_crBackground = RGB(255, 255, 255);
}

BOOL CGifPicture::Draw()
{
    if (!m_bReady)
        return FALSE;
    if (IsAnimatedGif())
    {
        // The handle stays open until Stop closes it, so a second Draw does not start a second
        // player.
        if (m_hPlayer)
            return FALSE;
        // Created suspended so that m_hPlayer is set before Play runs.
        m_hPlayer = CreateThread(nullptr, 0, PlayerProc, this, CREATE_SUSPENDED, nullptr);
        if (m_hPlayer)
            ResumeThread(m_hPlayer);
        return FALSE;
    }
    if (m_bIsGif)
    {
        // One frame: at its own place on the logical screen.
        CSingleLock lock(&m_bufferLock, TRUE);
        m_pComposer->Show(m_image.frames[0]);
    }
    else
    {
        if (!m_pPicture)
            return FALSE;
        OLE_XSIZE_HIMETRIC cx = 0;
        OLE_YSIZE_HIMETRIC cy = 0;
        m_pPicture->get_Width(&cx);
        m_pPicture->get_Height(&cy);
        CSingleLock lock(&m_bufferLock, TRUE);
        // The picture's vertical axis runs upwards, so the source starts at cy with a height of
        // -cy to come out upright.
        if (FAILED(m_pPicture->Render(m_frame.GetDC(), 0, 0, m_nWidth, m_nHeight, 0, cy, cx, -cy, nullptr)))
            return FALSE;
    }
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return TRUE;
}

void CGifPicture::Stop()
{
    m_bPlaying = false;
    // The flag is set before the event, so a player woken from its delay already sees the request.
    m_bStopRequested = true;
    if (m_hStopEvent)
        SetEvent(m_hStopEvent);
    if (m_hPlayer)
    {
        // The player checks the request after every frame and every delay, so
        // this returns at once; the frames must outlive the thread. A player
        // that does not end in time is let go rather than hang the page: it
        // belongs to an ended run and leaves at its next check.
        ++m_nRun;
        WaitForSingleObject(m_hPlayer, kStopWaitMs);
        CloseHandle(m_hPlayer);
        m_hPlayer = nullptr;
    }
    if (m_hStopEvent)
        ResetEvent(m_hStopEvent);
    m_bStopRequested = false;
}

void CGifPicture::SetBkColor(COLORREF colour)
{
    // Each load sets the background anew in PrepareBuffer, so a colour has to be set after
    // loading. The fill wipes what was drawn, and a still picture needs Draw again.
    if (!m_bReady)
        return;
    CSingleLock lock(&m_bufferLock, TRUE);
    m_crBackground = colour;
    m_pComposer->SetBackground(PixelOf(colour));
    m_pComposer->FillAll(PixelOf(colour));
}

DWORD WINAPI CGifPicture::PlayerProc(LPVOID pParam)
{
    static_cast<CGifPicture*>(pParam)->Play();
    return 0;
}

void CGifPicture::Play()
{
    m_bPlaying = true;
    const int nRun = m_nRun;
    auto stopped = [this, nRun] { return m_bStopRequested || m_nRun != nRun; };
    const size_t nFrames = m_image.frames.size();
    // A restart goes on from the frame where the last run stopped.
    DisposeFrame(m_image.frames[m_nCurrentFrame]);
    while (!stopped())
    {
        const GifFrame& frame = m_image.frames[m_nCurrentFrame];
        ShowFrame(frame);
        if (stopped())
            break;
        // Waiting on the event instead of sleeping lets Stop cut a long delay short. A stop here
        // leaves the frame undisposed and the index unchanged, for the next run to dispose of
        // first.
        WaitForSingleObject(m_hStopEvent, GifComposer::DelayMs(frame));
        if (stopped())
            break;
        CSingleLock lock(&m_bufferLock, TRUE);
        m_pComposer->Dispose(frame);
        if (static_cast<size_t>(m_nCurrentFrame + 1) < nFrames)
            ++m_nCurrentFrame;
        else
        {
            // After the last frame the whole screen is cleared, so leftovers of one round do not
            // show in the next.
            m_nCurrentFrame = 0;
            m_pComposer->FillAll(m_pComposer->GetBackground());
        }
    }
    m_bPlaying = false;
}

void CGifPicture::ShowFrame(const GifFrame& frame)
{
    {
        CSingleLock lock(&m_bufferLock, TRUE);
        m_pComposer->Show(frame);
    }
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CGifPicture::DisposeFrame(const GifFrame& frame)
{
    CSingleLock lock(&m_bufferLock, TRUE);
    m_pComposer->Dispose(frame);
}

void CGifPicture::OnPaint()
{
    // Created even when nothing is ready, since it validates the window; otherwise WM_PAINT would
    // keep coming.
    CPaintDC dc(this);
    if (!m_bReady)
        return;
    CSingleLock lock(&m_bufferLock, TRUE);
    BitBlt(dc.m_hDC, 0, 0, m_nWidth, m_nHeight, m_frame.GetDC(), 0, 0, SRCCOPY);
}

void CGifPicture::OnDestroy()
{
    // Stopped while the window still exists, as the player invalidates it through m_hWnd.
    Stop();
    CStatic::OnDestroy();
}
