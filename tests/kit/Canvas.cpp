/*
 * Draws on and reads back pixels in memory, and turns them into picture files. Canvas writes
 * straight into the bits of its back buffer, so GDI's batched drawing has to be flushed before the
 * bits are touched. The free functions pass pictures around as vectors of 32-bit pixels, top row
 * first: ReadPixels and CopyPixels take them from a device context, WritePng and EncodePicture
 * encode them through WIC. DumpPng joins reading and writing, and SavePng uses it for the canvas.
 */
#include "Canvas.h"

#include <objbase.h>
#include <wincodec.h>

namespace testkit {

// DIB rows are padded to whole 32-bit units. At 24 bits a width of 3 needs 72 bits, so (72 + 31) /
// 32 = 3 units or 12 bytes, the last 3 of them padding.
Canvas::Canvas(int width, int height, int bitsPerPixel, COLORREF fill)
    : m_width(width), m_height(height), m_bpp(bitsPerPixel), m_stride(((width * bitsPerPixel + 31) / 32) * 4)
{
    m_buffer.Create(nullptr, width, height, bitsPerPixel);
    m_bits = static_cast<BYTE*>(m_buffer.GetBits());
    Fill(fill);
}

BYTE* Canvas::Bits() const
{
    GdiFlush();
    return m_bits;
}

void Canvas::Fill(COLORREF colour)
{
    GdiFlush();
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            Set(x, y, colour);
}

// Writes blue, green, red, the byte order of a DIB, and keeps the fourth byte 0. Neither the range
// of x and y is checked nor GDI flushed here: Fill flushes once for its whole loop, and other
// callers can do so through Bits.
void Canvas::Set(int x, int y, COLORREF colour)
{
    BYTE* p = m_bits + y * m_stride + x * (m_bpp / 8);
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
    if (m_bpp == 32)
        p[3] = 0;
}

COLORREF Canvas::At(int x, int y) const
{
    GdiFlush();
    const BYTE* p = m_bits + y * m_stride + x * (m_bpp / 8);
    return RGB(p[2], p[1], p[0]);
}

int Canvas::CountOther(COLORREF colour) const
{
    const RECT all = {0, 0, m_width, m_height};
    return CountOther(all, colour);
}

// The right and bottom edges are exclusive, and r must lie within the canvas, as At does not check
// its coordinates.
int Canvas::CountOther(const RECT& r, COLORREF colour) const
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += At(x, y) != colour;
    return n;
}

// Starts with an inside-out rectangle that the first differing pixel replaces: a lone one at (2,
// 5) gives {2, 5, 3, 6}. With none, the result stays {width, height, 0, 0}, which is empty but not
// all zeros.
RECT Canvas::InkBox(COLORREF colour) const
{
    RECT r = {m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (At(x, y) != colour)
            {
                r.left = x < r.left ? x : r.left;
                r.top = y < r.top ? y : r.top;
                r.right = x + 1 > r.right ? x + 1 : r.right;
                r.bottom = y + 1 > r.bottom ? y + 1 : r.bottom;
            }
    return r;
}

// Goes row by row, so (5, 0) is found before (0, 1).
POINT Canvas::Find(COLORREF colour) const
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (At(x, y) == colour)
                return {x, y};
    return {-1, -1};
}

bool Canvas::SavePng(const std::wstring& path) const
{
    return DumpPng(m_buffer.GetDC(), path);
}

std::vector<DWORD> ReadPixels(HDC hdc, int& width, int& height)
{
    GdiFlush();
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(hdc, OBJ_BITMAP));
    BITMAP bm = {};
    // On failure bm stays zero, so the size is 0 by 0 and the result empty.
    GetObjectW(bitmap, sizeof(bm), &bm);
    width = bm.bmWidth;
    height = bm.bmHeight;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks for the top row first.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // Skipped for no pixels: given a null buffer, GetDIBits would only fill in the header.
    if (!pixels.empty())
        GetDIBits(hdc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

namespace {

// Releases a COM interface when the scope ends.
template <class T>
struct Held
{
    T* p = nullptr;
    ~Held()
    {
        if (p)
            p->Release();
    }
    // Gives creating functions the slot to fill. A pointer already in it is not released, so fill
    // each Held just once.
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

} // namespace

bool WritePng(const std::wstring& path, const std::vector<DWORD>& pixels, int width, int height)
{
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    // S_FALSE, for COM already set up on this thread, counts as success and needs its
    // CoUninitialize too. A thread set up in another mode makes the call fail, and then there is
    // nothing to balance.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    bool ok = false;
    {
        // The inner scope releases these interfaces before CoUninitialize runs.
        Held<IWICImagingFactory> factory;
        Held<IWICStream> stream;
        Held<IWICBitmapEncoder> encoder;
        Held<IWICBitmapFrameEncode> frame;
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(&factory))) &&
            SUCCEEDED(factory->CreateStream(&stream)) &&
            SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
            SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
            SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
            SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
            SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))))
        {
            WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
            // SetPixelFormat may put another format into its argument. The raw rows would not fit
            // that one, so it counts as failure.
            ok = SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGR &&
                 SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width) * 4,
                                              static_cast<UINT>(width) * static_cast<UINT>(height) * 4,
                                              reinterpret_cast<BYTE*>(const_cast<DWORD*>(pixels.data())))) &&
                 SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
        }
    }
    if (com)
        CoUninitialize();
    return ok;
}

// Encodes into a memory stream and copies the bytes out. WriteSource takes the pixels as a bitmap
// with a known format, so the encoder can convert them to one the container supports, where
// WritePng accepts its own format only.
std::string EncodePicture(const GUID& container, int width, int height, const std::vector<DWORD>& pixels)
{
    std::string result;
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return result;
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    {
        Held<IWICImagingFactory> factory;
        Held<IStream> stream;
        Held<IWICBitmapEncoder> encoder;
        Held<IWICBitmapFrameEncode> frame;
        Held<IWICBitmap> bitmap;
        const UINT bytes = static_cast<UINT>(pixels.size() * 4);
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(&factory))) &&
            SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
            SUCCEEDED(factory->CreateEncoder(container, nullptr, &encoder)) &&
            SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
            SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
            SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
            SUCCEEDED(factory->CreateBitmapFromMemory(static_cast<UINT>(width), static_cast<UINT>(height),
                                                      GUID_WICPixelFormat32bppBGRA, static_cast<UINT>(width) * 4, bytes,
                                                      reinterpret_cast<BYTE*>(const_cast<DWORD*>(pixels.data())),
                                                      &bitmap)) &&
            SUCCEEDED(frame->WriteSource(bitmap.p, nullptr)) && SUCCEEDED(frame->Commit()) &&
            SUCCEEDED(encoder->Commit()))
        {
            HGLOBAL global = nullptr;
            STATSTG stat = {};
            // The memory block can be larger than the stream, so the length comes from Stat. The
            // stream owns the block, which is why the bytes are copied before the scope ends.
            if (SUCCEEDED(GetHGlobalFromStream(stream.p, &global)) && SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)))
            {
                const char* p = static_cast<const char*>(GlobalLock(global));
                if (p)
                    result.assign(p, p + stat.cbSize.QuadPart);
                GlobalUnlock(global);
            }
        }
    }
    if (com)
        CoUninitialize();
    return result;
}

bool DumpPng(HDC hdc, const std::wstring& path)
{
    int width = 0, height = 0;
    const std::vector<DWORD> pixels = ReadPixels(hdc, width, height);
    return WritePng(path, pixels, width, height);
}

std::vector<DWORD> CopyPixels(HDC hdc, const RECT& rc)
{
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0)
        return {};
    CBackBuffer copy;
    if (copy.Create(hdc, width, height, 32) != 0)
        return {};
    BitBlt(copy.GetDC(), 0, 0, width, height, hdc, rc.left, rc.top, SRCCOPY);
    // The blit may still be batched, and the bits are read directly next.
    GdiFlush();
    const DWORD* pBits = static_cast<const DWORD*>(copy.GetBits());
    return std::vector<DWORD>(pBits, pBits + static_cast<size_t>(width) * static_cast<size_t>(height));
}

std::vector<DWORD> ShownPixels(HWND hWnd, const RECT& rc)
{
    // This context has its origin at the client area's top left corner, so rc is in client
    // coordinates.
    HDC hWindow = GetDC(hWnd);
    std::vector<DWORD> pixels = CopyPixels(hWindow, rc);
    ReleaseDC(hWnd, hWindow);
    return pixels;
}

} // namespace testkit
