// Drawing objects and device contexts.
#pragma once

#include "AfxCore.h"
#include "AfxObject.h"

// Wraps GDI drawing objects and device contexts in non-copyable C++ classes. CGdiObject holds one
// handle, and the pen, brush, font, bitmap and palette classes add typed creation and a typed view
// of that same handle. CDC draws through one handle and queries through another, and its
// SelectObject overloads take the wrappers and return the earlier selection. The usual order is
// create, select, draw, then select the old object back before the new one is destroyed. Three
// derived contexts tie acquiring and releasing a window's context to their own lifetime.
class CWnd;

// Raised (thrown by value) when a drawing resource cannot be had.
class CResourceException
{
};
// A handler must name CResourceException or a reference to it; the usual MFC form,
// CResourceException*, would not match.
[[noreturn]] void AfxThrowResourceException();

// Base of the drawing-object wrappers; owns its handle unless detached.
class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)

public:
    // Null while nothing is held. The typed operators in the derived classes cast this value
    // without checking its kind, so a brush handle placed in a CPen would come out as an HPEN.
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    // The derived wrappers here declare no destructor of their own, so releasing their handles
    // rests on this one.
    ~CGdiObject() override;
    // Two wrappers around one handle would both try to delete it. Deleting the copy operations
    // also leaves no implicit move, so ownership passes through Detach and Attach.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const;

    // The result may be a temporary wrapper, so use it at once; don't store or delete it.
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Select the object out of every device context first, because GDI does not delete a pen or
    // brush that is still selected.
    BOOL DeleteObject();
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject();
    // nCount is the buffer size in bytes, and the result is the number of bytes stored, or 0 on
    // failure.
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;

protected:
    // Temporary wrapper of type T for h (the permanent object when one exists).
    template <class T>
    static T* FromHandleT(HGDIOBJ h);
};

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)

public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    // The style array counts only with PS_USERSTYLE, where dash and gap lengths alternate: {8, 4}
    // with nStyleCount 2 draws 8 units and skips 4. Other styles need the defaults, 0 and null.
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr);
    static CPen* FromHandle(HPEN hPen);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    // A width of 0 gives a one-pixel pen under any mapping. Dashed and dotted styles need a width
    // of 1 or less; a wider pen comes out solid.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const;
};

class CBitmap;

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)

public:
    CBrush() = default;
    // Being explicit stops a COLORREF, which is a plain integer, from turning into a brush
    // unnoticed.
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);
    explicit CBrush(CBitmap* pBitmap);
    static CBrush* FromHandle(HBRUSH hBrush);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    // Deleting the brush leaves the bitmap alone, so the bitmap still needs its own owner. A
    // monochrome pattern is drawn in the context's text and background colours.
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    BOOL CreateSysColorBrush(int nIndex);
    int GetLogBrush(LOGBRUSH* pLogBrush) const;
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)

public:
    static CFont* FromHandle(HFONT hFont);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    // A positive nHeight asks for a cell height, a negative one for a character height, and 0 for
    // a default. For 12 points at 96 dpi the character height is 12 * 96 / 72 = 16, passed as -16.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    int GetLogFont(LOGFONT* pLogFont) const;
};

class CDC;

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)

public:
    static CBitmap* FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    // From the current resource module (AfxGetResourceHandle()).
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadOEMBitmap(UINT nIDBitmap);
    // Each scan line in lpBits is padded to a 16-bit boundary: 17 pixels at one bit each need 3
    // bytes, so every line takes 4.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap);
    // Pass the window's or screen's context for a colour bitmap. A fresh memory context holds a
    // monochrome bitmap, so a bitmap made from it would be monochrome too.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const;
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
};

class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)

public:
    static CPalette* FromHandle(HPALETTE hPalette);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    BOOL CreateHalftonePalette(CDC* pDC);
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
    // Changed entries reach the display only when the palette is realized again.
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
};

// Device context. m_hDC receives output; m_hAttribDC answers queries (the
// same handle unless a derived class says otherwise).
class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)

public:
    HDC m_hDC = nullptr;
    // The HDC conversion returns m_hDC alone, so a query made through it bypasses this handle.
    // Code that sets one handle directly must consider the other.
    HDC m_hAttribDC = nullptr;

    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const;
    static CDC* FromHandle(HDC hDC);
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL DeleteDC();
    // The new context starts with a 1x1 monochrome bitmap, so select a real bitmap before drawing.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    CWnd* GetWindow() const;

    int SaveDC();
    // Takes a value returned by SaveDC, or -1 for the latest save. Going back to an older level
    // drops the newer ones: after saves 1, 2 and 3, RestoreDC(1) discards all three.
    BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    // Selection. Only the font overload is virtual: derived contexts rebuild
    // their glyph work buffers when a font is selected.
    CGdiObject* SelectStockObject(int nIndex);
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    // The overload is chosen by static type, so a font passed as CGdiObject* or as a raw handle
    // does not pick this one. A derived class that overrides it hides the other overloads unless
    // it adds a using-declaration.
    virtual CFont* SelectObject(CFont* pFont);
    // A bitmap can be selected only into a memory context, and into one context at a time.
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();

    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;

    // Attributes.
    COLORREF GetBkColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    int GetBkMode() const;
    int SetBkMode(int nBkMode);
    COLORREF GetTextColor() const;
    COLORREF SetTextColor(COLORREF crColor);
    int GetROP2() const;
    int SetROP2(int nDrawMode);
    int SetStretchBltMode(int nStretchMode);
    int GetStretchBltMode() const;
    int SetPolyFillMode(int nPolyFillMode);
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const;
    int SetTextCharacterExtra(int nCharExtra);
    int SetMapMode(int nMapMode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point);
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    // Takes logical units, while SetViewportOrg takes device units. In MM_TEXT, device = logical -
    // window origin + viewport origin: 50 - 20 + 100 = 130.
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point);
    CPoint GetWindowOrg() const;
    BOOL DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    BOOL LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    COLORREF GetNearestColor(COLORREF crColor) const;

    // Clipping.
    int GetClipBox(LPRECT lpRect) const;
    int SelectClipRgn(HRGN hRgn);
    // Can only shrink the clip region; to widen it again, select a new region or restore a saved
    // state.
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT lpRect) const;

    // Lines and shapes.
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point);
    // The end point is not drawn: from (0,0) to (10,0) sets x 0 to 9, yet the current position
    // becomes (10,0).
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Polyline(const POINT* lpPoints, int nCount);
    // Needs three points per curve plus a start, so two curves take 7. PolyBezierTo starts at the
    // current position and takes 6.
    BOOL PolyBezier(const POINT* lpPoints, int nCount);
    BOOL PolyBezierTo(const POINT* lpPoints, int nCount);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    // lpPolyCounts has nCount entries whose sum is the number of points read: {3, 4} with nCount 2
    // reads 7.
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL RoundRect(LPCRECT lpRect, POINT point);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    // Takes a size, not a second corner: (10, 10, 20, 20) spans 10 to 29, while FillRect on a
    // rectangle with those four values spans 10 to 19.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    // Drawn by XOR, so a second call with the same rectangle erases it.
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon);
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE, int nTextLen = 0,
                   HBRUSH hBrush = nullptr);

    // Pixels and blocks.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const;
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor);
    BOOL SetPixelV(int x, int y, COLORREF crColor);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap, int xMask,
                 int yMask, DWORD dwRop);
    // crColor is the boundary at which filling stops, not the fill colour, which comes from the
    // current brush.
    BOOL FloodFill(int x, int y, COLORREF crColor);
    BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType);

    // Text.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths);
    // With DT_CALCRECT it draws nothing and resizes lpRect to fit the text.
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const;
    int GetTextFace(CString& rString) const;
    // lpBuffer needs nLastChar - nFirstChar + 1 entries, so 'A' to 'Z' takes 26.
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const;
    DWORD GetGlyphOutline(UINT nChar, UINT nFormat, LPGLYPHMETRICS lpgm, DWORD cbBuffer, LPVOID lpBuffer,
                          const MAT2* lpmat2) const;
    DWORD GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const;

    // Paths.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL FlattenPath();
    BOOL WidenPath();
    // Stroking or filling consumes the path, so use StrokeAndFillPath when both are wanted.
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();
    int GetPath(LPPOINT lpPoints, LPBYTE lpTypes, int nCount) const;
    BOOL SelectClipPath(int nMode);
    float GetMiterLimit() const;
    BOOL SetMiterLimit(float fMiterLimit);
};

// BeginPaint/EndPaint for a window's WM_PAINT.
class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)

public:
    PAINTSTRUCT m_ps{};
    explicit CPaintDC(CWnd* pWnd);
    // Runs before the CDC destructor, while m_ps and m_hWnd still exist for EndPaint.
    ~CPaintDC() override;

protected:
    HWND m_hWnd;
};

// GetDC/ReleaseDC of a window's client area (the screen for a null window).
class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)

public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// GetWindowDC/ReleaseDC of a whole window (the screen for a null window).
class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)

public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    // Has no default value, so a constructor must set it; the release call needs the same window
    // the context came from.
    HWND m_hWnd;
};

// Shows the hourglass while it lives.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Handling messages can let WM_SETCURSOR replace the hourglass while the object still lives;
    // this shows it again.
    void Restore();

private:
    HCURSOR m_hPrevious;
};
