#pragma once

#include <windows.h>

#include <string>

// Picture decoder with the face of the HTML engine's image-context object:
// load a URL, query state and size, query the palette, draw, release. This
// one decodes synchronously through the Windows Imaging Component and only
// accepts "file://" URLs of local drive-letter paths.
class CImageContext
{
public:
    enum State : ULONG
    {
        kStateStopped = 0x00400000,
        kStateError = 0x00800000,
        kStateComplete = 0x01000000,
    };

    // Makes a new object; fails (negative) when the imaging component is
    // missing.
    static HRESULT Create(CImageContext** ppContext);

    // Decodes the picture the URL names. E_ACCESSDENIED for URLs that are not
    // local files; a file that cannot be decoded is reported by the state.
    HRESULT Load(LPCWSTR lpszUrl, DWORD dwFlags);
    HRESULT GetStateInfo(ULONG* pState, SIZE* pSize, BOOL bClearChanges) const;
    // Decoded pictures are true colour: never a palette.
    HRESULT GetPalette(HPALETTE* phPalette) const;
    // Paints the picture into the rectangle, blended by its alpha channel.
    HRESULT Draw(HDC hDC, const RECT* pRect) const;
    ULONG Release();

    // The local path, of any length, a "file://" URL names, or false when it
    // names none.
    static bool UrlToPath(LPCWSTR lpszUrl, std::wstring& path);

private:
    CImageContext() = default;
    ~CImageContext();
    CImageContext(const CImageContext&) = delete;
    CImageContext& operator=(const CImageContext&) = delete;

    struct IWICImagingFactory* m_pFactory = nullptr;
    ULONG m_nState = 0;
    SIZE m_size = {0, 0};
    BYTE* m_pBits = nullptr; // top-down premultiplied BGRA
};
