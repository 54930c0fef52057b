// A top-down DIB section of 24 or 32 bits per pixel selected into a memory
// context: something to draw on and read the pixels of, and pictures of
// back buffers for a human to look at.
#pragma once

#include "AfxBackBuffer.h"

#include <windows.h>

#include <string>
#include <vector>

namespace testkit {

class Canvas
{
public:
    Canvas(int width, int height, int bitsPerPixel = 32, COLORREF fill = RGB(255, 255, 255));
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_buffer.GetDC(); }
    HBITMAP Bitmap() const { return m_buffer.GetBitmap(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bpp; }
    int Stride() const { return m_stride; }
    // The rows, top row first; GDI's pending drawing is flushed first.
    BYTE* Bits() const;

    void Fill(COLORREF colour);
    void Set(int x, int y, COLORREF colour);
    COLORREF At(int x, int y) const;

    // Pixels of the whole canvas (or of r) that differ from colour.
    int CountOther(COLORREF colour) const;
    int CountOther(const RECT& r, COLORREF colour) const;
    // Pixels of exactly that colour.
    int Count(COLORREF colour) const { return m_width * m_height - CountOther(colour); }
    // Bounding box of the pixels that differ from colour (empty when none).
    RECT InkBox(COLORREF colour) const;
    // Top-left-most pixel of that colour, or (-1, -1).
    POINT Find(COLORREF colour) const;

    bool SavePng(const std::wstring& path) const;

private:
    int m_width, m_height, m_bpp, m_stride;
    CBackBuffer m_buffer;
    BYTE* m_bits = nullptr;
};

// The bitmap selected into hdc as 32-bit top-down pixels (0x00RRGGBB).
std::vector<DWORD> ReadPixels(HDC hdc, int& width, int& height);
// Writes 32-bit top-down pixels as a PNG file; false on failure.
bool WritePng(const std::wstring& path, const std::vector<DWORD>& pixels, int width, int height);
// A picture of the bitmap selected into hdc (a back buffer, say).
bool DumpPng(HDC hdc, const std::wstring& path);
// A picture file of 32-bit top-down pixels (blue, green, red, alpha in
// memory) in the imaging component's container format (PNG, GIF, JPEG...);
// empty when the component cannot write it.
std::string EncodePicture(const GUID& container, int width, int height, const std::vector<DWORD>& pixels);
// The rectangle rc of a device context (a window's or the screen's) as
// 32-bit top-down pixels (0x00RRGGBB).
std::vector<DWORD> CopyPixels(HDC hdc, const RECT& rc);
// What a window shows in rc of its client area, read back from the screen
// as 32-bit top-down pixels (0x00RRGGBB).
std::vector<DWORD> ShownPixels(HWND hWnd, const RECT& rc);

} // namespace testkit
