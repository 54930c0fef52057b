#pragma once

#include <windows.h>

#include "PictureFault.h"

class CWnd;
class CPaintDC;
class CString;

// A 24-bit picture in memory: rows bottom-up, pixels blue, green, red, each
// row filled up with zero bytes to a multiple of 4 bytes. Wherever a member
// takes three colour components, the first is blue, then green, then red.
class CImageBuffer
{
public:
    CImageBuffer();
    ~CImageBuffer();
    CImageBuffer(const CImageBuffer&) = delete;
    CImageBuffer& operator=(const CImageBuffer&) = delete;

    // Loads a picture file: drive-letter paths ending in JPG or BMP through
    // the file readers, other local files through the image context. Paths
    // that are not local files are refused. Returns the pixels or null.
    BYTE* Load(LPCTSTR lpszPath, CWnd* pOwner = nullptr);
    // Loads as Load does, but shows no box of the file readers' own: what
    // kept the file from giving a picture is put into fault instead, so that
    // the caller tells the reader in words naming the file as the reader
    // knows it. (A picture the image context cannot decode shows no box
    // either way and leaves PICTURE_FAULT_NONE.)
    BYTE* LoadQuietly(LPCTSTR lpszPath, CWnd* pOwner, PictureFault& fault);
    BYTE* LoadJpeg(LPCTSTR lpszPath);
    BYTE* LoadBmp(LPCTSTR lpszPath);
    BYTE* LoadByImageContext(LPCTSTR lpszPath, CWnd* pOwner);
    // Decodes a picture through a hidden image-context window into a bitmap.
    HBITMAP DecodeToBitmap(LPCTSTR lpszPath, CWnd* pOwner);

    // Stretches the source rectangle (from the top left; 0 sizes take the
    // rest of the picture) to (x, y, nWidth, nHeight) (0 sizes take the
    // source size). Returns the rows drawn, 0 when empty.
    int Draw(HDC hDC, int x, int y, int nWidth = 0, int nHeight = 0, int nSrcX = 0, int nSrcY = 0, int nSrcWidth = 0,
             int nSrcHeight = 0) const;
    int Draw(CPaintDC* pDC, int x, int y, int nWidth = 0, int nHeight = 0, int nSrcX = 0, int nSrcY = 0,
             int nSrcWidth = 0, int nSrcHeight = 0) const;

    // Adds the picture to the screen minus (c0, c1, c2); c1 or c2 of -1 take
    // c0. Returns nonzero when drawn.
    int DrawBlend(HDC hDC, int x, int y, int c0, int c1, int c2) const;
    int DrawBlend(HDC hDC, int x, int y, int nSrcX, int nSrcY, int nWidth, int nHeight, int c0, int c1, int c2) const;

    // Draws with pixels within the tolerance of the key colour left out; a key
    // green or red of -1 takes the key blue. The colour word holds red in bits
    // 0-7, green in 8-15, blue in 16-23.
    void DrawTransparent(HDC hDC, int x, int y, int nSrcX, int nSrcY, int nWidth, int nHeight, int nKeyBlue,
                         int nKeyGreen, int nKeyRed, int nTolerance) const;
    void DrawTransparent(HDC hDC, int x, int y, int nKeyBlue, int nKeyGreen, int nKeyRed, int nTolerance) const;
    void DrawTransparent(HDC hDC, int x, int y, COLORREF crKey, int nTolerance) const;
    // Mixes the whole picture with the screen, keeping nScreenPercent (0 to
    // 100, clamped) of the screen.
    void DrawTranslucent(HDC hDC, int x, int y, int nScreenPercent) const;

    void Resize(int nWidth, int nHeight);
    void Allocate(int nWidth, int nHeight);
    void ReadFromDC(HDC hDC, int x, int y);

    void RotateLeft();
    void RotateRight();
    void Rotate180();
    void Mirror();
    void Flip();
    void ConvertToGray();

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    BYTE* GetPixels() const { return m_pPixels; }
    int GetRowBytes() const { return (m_nWidth * 24 + 31) / 32 * 4; }
    bool IsEmpty() const { return m_pPixels == nullptr || m_nWidth <= 0 || m_nHeight <= 0; }

private:
    void Free();
    void FillHeader(BITMAPINFOHEADER& header) const;
    // Rebuilds the picture at the new size with each new pixel (X, Y) taken
    // from the old pixel map(X, Y); top-down coordinates.
    template <class Map>
    void Remap(int nNewWidth, int nNewHeight, Map map);

    // The file readers' box, or the fault for LoadQuietly's caller.
    void Report(PictureFault fault, LPCTSTR lpszPath, const CString& strText, LPCTSTR lpszWords,
                LPCTSTR lpszCaption = nullptr, UINT nIcon = MB_ICONWARNING);

    int m_nWidth;
    int m_nHeight;
    BYTE* m_pPixels;
    // Set during LoadQuietly.
    PictureFault* m_pFault = nullptr;
};
