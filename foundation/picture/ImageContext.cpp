/*
 * Decodes the first frame of a local picture through the Windows Imaging Component and paints it
 * with its alpha. Create hands out an object holding the imaging factory, Load turns the URL into
 * a path and fills the pixel block, size and state, and the query and draw methods read what Load
 * left. A failed decode shows in the state, not in Load's result. COM has to be initialised on the
 * thread before Create and stay so until Release.
 */
#include "ImageContext.h"

#include "AfxBackBuffer.h"
#include "ImageLimits.h"

#include <wincodec.h>

#include <cstdlib>
#include <cwchar>
#include <new>

namespace {
template <class T>
void ReleaseInterface(T*& p)
{
    if (p != nullptr)
        p->Release();
    p = nullptr;
}
} // namespace

HRESULT CImageContext::Create(CImageContext** ppContext)
{
    *ppContext = nullptr;
    IWICImagingFactory* pFactory = nullptr;
    const HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                        reinterpret_cast<void**>(&pFactory));
    if (FAILED(hr))
        return hr;
    CImageContext* pContext = new (std::nothrow) CImageContext;
    if (pContext == nullptr)
    {
        pFactory->Release();
        return E_OUTOFMEMORY;
    }
    pContext->m_pFactory = pFactory;
    *ppContext = pContext;
    return S_OK;
}

CImageContext::~CImageContext()
{
    free(m_pBits);
    ReleaseInterface(m_pFactory);
}

ULONG CImageContext::Release()
{
    // There is no reference count: one call ends the object, so the holder must drop its pointer
    // afterwards.
    delete this;
    return 0;
}

bool CImageContext::UrlToPath(LPCWSTR lpszUrl, std::wstring& path)
{
    static const WCHAR szPrefix[] = L"file://";
    const size_t nPrefix = wcslen(szPrefix);
    path.clear();
    if (lpszUrl == nullptr || _wcsnicmp(lpszUrl, szPrefix, nPrefix) != 0)
        return false;
    LPCWSTR p = lpszUrl + nPrefix;
    // Only a drive letter, a colon and a separator: no hosts, no shares.
    const bool bDrive = iswalpha(p[0]) && p[1] == L':' && (p[2] == L'/' || p[2] == L'\\');
    if (!bDrive)
        return false;
    path = p;
    for (WCHAR& ch : path)
        if (ch == L'/')
            ch = L'\\';
    return true;
}

HRESULT CImageContext::Load(LPCWSTR lpszUrl, DWORD /*dwFlags*/)
{
    std::wstring path;
    if (!UrlToPath(lpszUrl, path))
        return E_ACCESSDENIED;

    free(m_pBits);
    m_pBits = nullptr;
    m_size = {0, 0};
    // The error state stands from here on, so the failures below need not set it. A refused URL
    // has returned earlier and leaves the former picture and state in place.
    m_nState = kStateError;

    IWICBitmapDecoder* pDecoder = nullptr;
    IWICBitmapFrameDecode* pFrame = nullptr;
    IWICFormatConverter* pConverter = nullptr;
    UINT nWidth = 0, nHeight = 0;
    HRESULT hr = m_pFactory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                       WICDecodeMetadataCacheOnDemand, &pDecoder);
    if (SUCCEEDED(hr))
        hr = pDecoder->GetFrame(0, &pFrame);
    if (SUCCEEDED(hr))
        hr = pFrame->GetSize(&nWidth, &nHeight);
    size_t nBytes = 0;
    if (SUCCEEDED(hr))
    {
        // The size must pass both as 24-bit rows and as 4-byte pixels: 9000 by 9000 makes
        // 243,000,000 bytes at 24 bits but 324,000,000 here, over the cap of 268,435,456, and is
        // refused. The cap also keeps the count within the UINT that CopyPixels takes.
        nBytes = ImageSizeAllowed(nWidth, nHeight) ? ImageBlockBytes(4ll * nWidth, nHeight) : 0;
        if (nBytes == 0)
            hr = E_OUTOFMEMORY;
    }
    if (SUCCEEDED(hr))
        hr = m_pFactory->CreateFormatConverter(&pConverter);
    if (SUCCEEDED(hr))
        hr = pConverter->Initialize(pFrame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                    WICBitmapPaletteTypeCustom);
    BYTE* pBits = SUCCEEDED(hr) ? static_cast<BYTE*>(malloc(nBytes)) : nullptr;
    if (SUCCEEDED(hr) && pBits == nullptr)
        hr = E_OUTOFMEMORY;
    if (SUCCEEDED(hr))
        hr = pConverter->CopyPixels(nullptr, 4 * nWidth, static_cast<UINT>(nBytes), pBits);
    if (SUCCEEDED(hr))
    {
        m_pBits = pBits;
        m_size = {static_cast<LONG>(nWidth), static_cast<LONG>(nHeight)};
        m_nState = kStateComplete;
    }
    else
    {
        free(pBits);
    }
    ReleaseInterface(pConverter);
    ReleaseInterface(pFrame);
    ReleaseInterface(pDecoder);
    return S_OK;
}

HRESULT CImageContext::GetStateInfo(ULONG* pState, SIZE* pSize, BOOL /*bClearChanges*/) const
{
    if (pState != nullptr)
        *pState = m_nState;
    if (pSize != nullptr)
        *pSize = m_size;
    return S_OK;
}

HRESULT CImageContext::GetPalette(HPALETTE* phPalette) const
{
    *phPalette = nullptr;
    return S_OK;
}

HRESULT CImageContext::Draw(HDC hDC, const RECT* pRect) const
{
    if (m_pBits == nullptr || hDC == nullptr || pRect == nullptr)
        return E_FAIL;
    CBackBuffer section;
    if (section.Create(hDC, m_size.cx, m_size.cy, 32) != 0)
        return E_OUTOFMEMORY;
    memcpy(section.GetBits(), m_pBits, static_cast<size_t>(m_size.cx) * m_size.cy * 4);
    // AC_SRC_ALPHA expects colours already multiplied by their alpha, which the PBGRA conversion
    // in Load provides; the 255 adds no further fading.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return GdiAlphaBlend(hDC, pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top,
                         section.GetDC(), 0, 0, m_size.cx, m_size.cy, blend)
               ? S_OK
               : E_FAIL;
}
