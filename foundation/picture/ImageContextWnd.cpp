/*
 * Turns a picture path into a display bitmap and then into the 24-bit rows of CImageBuffer.
 * LoadByImageContext calls DecodeToBitmap, which creates a hidden child window, has it open the
 * path, polls until the decode has ended and lets it render the result on the window colour. The
 * size travels with the bitmap as its stored dimension. The window and its image context must be
 * gone before COM is closed.
 */
#include "ImageContextWnd.h"

#include "AfxApp.h"
#include "ImageBuffer.h"
#include "ImageContext.h"
#include "ImageLimits.h"

#include <objbase.h>
#include <tchar.h>

#include <cstdlib>

namespace {
constexpr UINT kOwnedWindowId = 1765;
constexpr UINT kMainWindowId = 1;
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMilliseconds = 50;
} // namespace

BEGIN_MESSAGE_MAP(CImageContextWnd, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CImageContextWnd::CImageContextWnd() : m_pImageContext(nullptr), m_hPalette(nullptr), m_size{0, 0}
{
    // Seven characters and the terminator fill the eight of m_szUrlPrefix exactly; a longer prefix
    // needs a larger array.
    lstrcpy(m_szUrlPrefix, _T("file://"));
}

CImageContextWnd::~CImageContextWnd()
{
    if (m_pImageContext != nullptr)
        m_pImageContext->Release();
}

void CImageContextWnd::OnDestroy()
{
    if (m_pImageContext != nullptr)
    {
        m_pImageContext->Release();
        // Release deletes the object, so without this the destructor would release it a second
        // time. A null pointer also makes PollState report an end if the window is destroyed while
        // messages are served.
        m_pImageContext = nullptr;
    }
    CWnd::OnDestroy();
}

CString CImageContextWnd::BuildUrl(LPCTSTR lpszPath) const
{
    CString strUrl;
    if (_tcschr(lpszPath, _T(':')) == nullptr)
        strUrl = CString(m_szUrlPrefix) + AfxGetProgramDir() + lpszPath;
    else if (lpszPath[0] != 0 && lpszPath[1] == _T(':'))
        strUrl = CString(m_szUrlPrefix) + lpszPath;
    else
        strUrl = lpszPath;
    strUrl.Replace(_T('\\'), _T('/'));
    return strUrl;
}

HRESULT CImageContextWnd::OpenImage(LPCTSTR lpszPath)
{
    if (m_pImageContext == nullptr)
    {
        const HRESULT hr = CImageContext::Create(&m_pImageContext);
        if (FAILED(hr))
            return hr;
    }
    return m_pImageContext->Load(BuildUrl(lpszPath), 0);
}

int CImageContextWnd::PollState()
{
    if (m_pImageContext == nullptr)
        return 1;
    ULONG nState = 0;
    SIZE size = {0, 0};
    m_pImageContext->GetStateInfo(&nState, &size, TRUE);
    if ((nState & (CImageContext::kStateComplete | CImageContext::kStateError | CImageContext::kStateStopped)) == 0)
        return 0;
    m_pImageContext->GetPalette(&m_hPalette);
    // After a failed decode this is 0 by 0, which is how RenderToBitmap knows that there is
    // nothing to draw.
    m_size = size;
    return 1;
}

HBITMAP CImageContextWnd::RenderToBitmap()
{
    if (m_pImageContext == nullptr || m_size.cx <= 0 || m_size.cy <= 0)
        return nullptr;
    ScopedClientDC screen(nullptr);
    if (screen == nullptr)
        return nullptr;
    // Made from the screen context, because a fresh memory context holds a monochrome bitmap and
    // would give another one like it.
    ScopedGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, m_size.cx, m_size.cy));
    ScopedMemoryDC memory(screen);
    if (memory == nullptr || bitmap == nullptr)
        return nullptr;
    {
        ScopedSelect select(memory, bitmap);
        const RECT rect = {0, 0, m_size.cx, m_size.cy};
        ScopedGdiObject<HBRUSH> brush(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
        FillRect(memory, &rect, brush);
        SetMapMode(memory, MM_TEXT);
        HPALETTE hOldPalette = nullptr;
        if (m_hPalette != nullptr)
        {
            hOldPalette = SelectPalette(memory, m_hPalette, FALSE);
            RealizePalette(memory);
        }
        m_pImageContext->Draw(memory, &rect);
        if (hOldPalette != nullptr)
            SelectPalette(memory, hOldPalette, FALSE);
    }
    // Windows merely keeps these numbers with the bitmap; LoadByImageContext reads them back as
    // the size in pixels, so it depends on this call.
    SetBitmapDimensionEx(bitmap, m_size.cx, m_size.cy, nullptr);
    return bitmap.Release();
}

// The window the decode's hidden window and device context belong to: the
// owner, else the main window of this module's application. A plug-in's
// application has none, so there a decode without an owner gives no picture.
static CWnd* DecodeParent(CWnd* pOwner)
{
    if (pOwner != nullptr)
        return pOwner;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr ? pApp->m_pMainWnd : nullptr;
}

HBITMAP CImageBuffer::DecodeToBitmap(LPCTSTR lpszPath, CWnd* pOwner)
{
    // A thread already initialised in this mode gives S_FALSE, which counts as success and must be
    // balanced by CoUninitialize; one in another COM mode gives a failure, which must not be.
    const HRESULT hrCom = CoInitialize(nullptr);
    HBITMAP hBitmap = nullptr;
    {
        CImageContextWnd wnd;
        CWnd* pParent = DecodeParent(pOwner);
        const CRect rect(0, 0, 100, 100);
        if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr &&
            wnd.Create(nullptr, _T("WndImgCtx"), WS_CHILD, rect, pParent,
                       pOwner != nullptr ? kOwnedWindowId : kMainWindowId) &&
            SUCCEEDED(wnd.OpenImage(lpszPath)))
        {
            // GetMessage sleeps until a message arrives; the timer wakes it about every 50
            // milliseconds, so the state is polled even when nothing else happens.
            wnd.SetTimer(kPollTimer, kPollMilliseconds);
            // Messages are served until the state says finished; a quit request
            // ends the waiting and is posted again.
            bool bFinished = wnd.PollState() != 0;
            while (!bFinished)
            {
                MSG msg;
                const BOOL bGot = GetMessage(&msg, nullptr, 0, 0);
                if (bGot == 0 || bGot == -1)
                {
                    PostQuitMessage(-1);
                    break;
                }
                // Polled before the dispatch, so the message that ends the waiting is still
                // delivered.
                bFinished = wnd.PollState() != 0;
                if (!AfxPreTranslateMessage(&msg))
                {
                    TranslateMessage(&msg);
                    DispatchMessage(&msg);
                }
            }
            if (bFinished)
                hBitmap = wnd.RenderToBitmap();
            wnd.KillTimer(kPollTimer);
        }
        if (wnd.GetSafeHwnd() != nullptr)
            wnd.DestroyWindow();
    }
    if (SUCCEEDED(hrCom))
        CoUninitialize();
    return hBitmap;
}

// Paths that would make the decoder fetch from elsewhere: UNC shares.
static bool IsSharePath(LPCTSTR lpszPath)
{
    return (lpszPath[0] == _T('\\') || lpszPath[0] == _T('/')) && (lpszPath[1] == _T('\\') || lpszPath[1] == _T('/'));
}

BYTE* CImageBuffer::LoadByImageContext(LPCTSTR lpszPath, CWnd* pOwner)
{
    Free();
    if (lpszPath == nullptr || lpszPath[0] == 0 || IsSharePath(lpszPath))
        return nullptr;
    ScopedGdiObject<HBITMAP> bitmap(DecodeToBitmap(lpszPath, pOwner));
    if (bitmap == nullptr)
        return nullptr;
    SIZE size = {0, 0};
    GetBitmapDimensionEx(bitmap, &size);
    Allocate(size.cx, size.cy);
    if (!IsEmpty())
    {
        BITMAPINFO info;
        FillHeader(info.bmiHeader);
        CWnd* pParent = DecodeParent(pOwner);
        HWND hWnd = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
        ScopedClientDC dc(hWnd);
        // GetDIBits needs a bitmap that is not selected into a device context; the inner block of
        // RenderToBitmap has already deselected it.
        if (dc == nullptr || GetDIBits(dc, bitmap, 0, m_nHeight, m_pPixels, &info, DIB_RGB_COLORS) == 0)
            Free();
    }
    return m_pPixels;
}
