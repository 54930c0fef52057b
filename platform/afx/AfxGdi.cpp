/*
 * Wraps GDI handles and device contexts in objects and keeps maps from handle to object, so that a
 * raw handle leads back to its wrapper. Attach enters an object as the permanent wrapper, Detach
 * takes it out and hands the handle over, and FromHandle answers the permanent wrapper or a
 * temporary one that does not own the handle. The creation methods pass the system's result
 * through Attach, so a failed creation comes back as FALSE. In CDC, drawing goes to m_hDC, while
 * queries for colours, modes and text metrics mostly ask m_hAttribDC.
 */
#include "AfxWin.h"
#include "AfxHandleMap.h"

namespace {

// The map is made on first use, so a global pen or brush whose constructor attaches a handle finds
// it ready, whatever the order in which the units start.
afx_detail::HandleMap<HGDIOBJ, CGdiObject>& GdiMap()
{
    static afx_detail::HandleMap<HGDIOBJ, CGdiObject> map;
    return map;
}

// One map holds both permanent and temporary wrappers here, since FromHandle makes plain CDC
// objects only. GDI objects need a map of temporaries for each wrapper type.
afx_detail::HandleMap<HDC, CDC>& DcMap()
{
    static afx_detail::HandleMap<HDC, CDC> map;
    return map;
}

// Temporaries of one wrapper type; a handle may be wrapped once per type.
template <class T>
afx_detail::HandleMap<HGDIOBJ, T>& TempGdiMap()
{
    // The initializer runs once per type and registers the cleanup along with the map. The cleanup
    // fetches the map by calling TempGdiMap again, which works because it runs later, when the
    // static is already set.
    static afx_detail::HandleMap<HGDIOBJ, T>* map = [] {
        auto* m = new afx_detail::HandleMap<HGDIOBJ, T>;
        afx_detail::RegisterTempCleanup([] {
            TempGdiMap<T>().DeleteTemporaries([](T* p) {
                // The handle belongs to someone else. Without this line the destructor of
                // CGdiObject would delete the system object along with the temporary wrapper.
                p->m_hObject = nullptr;
                delete p;
            });
        });
        return m;
    }();
    return *map;
}

void ReleaseTempDC(CDC* p)
{
    // Clears the handles first, because ~CDC would otherwise delete a device context that the
    // wrapper merely borrowed.
    p->m_hDC = p->m_hAttribDC = nullptr;
    delete p;
}

} // namespace

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

void AfxThrowResourceException()
{
    // Thrown by value, so a handler has to catch the object or a reference to it, not a pointer.
    throw CResourceException();
}

// ---------------------------------------------------------------- CGdiObject

template <class T>
T* CGdiObject::FromHandleT(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    // The permanent wrapper is used only if it has the wanted type. A pen handle attached to a
    // plain CGdiObject fails the cast to CPen, and a temporary CPen is answered instead.
    // Temporaries are deleted by the registered cleanup, so callers should not store the result.
    if (CGdiObject* p = GdiMap().LookupPermanent(h))
        if (T* t = dynamic_cast<T*>(p))
            return t;
    return TempGdiMap<T>().LookupTemporary(h, [](HGDIOBJ handle) {
        T* t = new T;
        t->m_hObject = handle;
        return t;
    });
}

CGdiObject::~CGdiObject()
{
    // Deletes the system object still held. A wrapper that merely borrowed its handle has to call
    // Detach before it goes.
    DeleteObject();
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    // The volatile copy keeps the null test alive: without it the compiler may assume that this is
    // never null and drop the test.
    const CGdiObject* volatile self = this;
    return self ? self->m_hObject : nullptr;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return FromHandleT<CGdiObject>(hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (!hObject)
        return FALSE;
    // The old handle is let go, not deleted. Call DeleteObject first when the old system object
    // should go too.
    if (m_hObject)
        Detach();
    m_hObject = hObject;
    GdiMap().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    // From here on the caller owns the handle and has to delete it or attach it elsewhere.
    HGDIOBJ h = m_hObject;
    if (h)
        GdiMap().RemovePermanent(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach runs before the system call, so the map entry is gone before the system can give the
    // same handle value to a new object.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects belong to the system; the delete in the destructor does them no harm.
    return Attach(::GetStockObject(nIndex));
}

BOOL CGdiObject::UnrealizeObject()
{
    return ::UnrealizeObject(m_hObject);
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectW(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return static_cast<UINT>(::GetObjectType(m_hObject));
}

// ---------------------------------------------------------------- pens, brushes

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // A constructor has no result to report, so a failed creation shows as a null m_hObject. The
    // same holds for the other creating constructors.
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}

CPen* CPen::FromHandle(HPEN hPen)
{
    return FromHandleT<CPen>(hPen);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
                                 static_cast<DWORD>(nStyleCount), lpStyle));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen)
{
    return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return GetObject(sizeof(LOGPEN), pLogPen);
}

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    CreateHatchBrush(nIndex, crColor);
}

CBrush::CBrush(CBitmap* pBitmap)
{
    CreatePatternBrush(pBitmap);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return FromHandleT<CBrush>(hBrush);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    // A null bitmap answers FALSE without a call to the system.
    return pBitmap ? Attach(::CreatePatternBrush(*pBitmap)) : FALSE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // This is the system's own shared brush for the colour, not a new one made for this object.
    return Attach(::GetSysColorBrush(nIndex));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return GetObject(sizeof(LOGBRUSH), pLogBrush);
}

// ---------------------------------------------------------------- fonts, bitmaps, palettes

CFont* CFont::FromHandle(HFONT hFont)
{
    return FromHandleT<CFont>(hFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(::CreateFontIndirectW(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return GetObject(sizeof(LOGFONT), pLogFont);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return FromHandleT<CBitmap>(hBitmap);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    // Packs the number into a name pointer and goes on to the overload below, which searches the
    // current resource module.
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    // A null module asks for the system's predefined bitmaps instead of the program's resources.
    return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCE(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    return Attach(::CreateBitmapIndirect(lpBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // The colour format comes from what pDC holds. A fresh memory DC holds a monochrome bitmap, so
    // pass the window's DC, not the memory DC, to get a colour bitmap.
    return pDC ? Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight)) : FALSE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(sizeof(BITMAP), pBitMap);
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return static_cast<DWORD>(::SetBitmapBits(*this, dwCount, lpBits));
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return static_cast<DWORD>(::GetBitmapBits(*this, static_cast<LONG>(dwCount), lpBits));
}

CPalette* CPalette::FromHandle(HPALETTE hPalette)
{
    return FromHandleT<CPalette>(hPalette);
}

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette)
{
    return Attach(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return pDC ? Attach(::CreateHalftonePalette(pDC->m_hDC)) : FALSE;
}

int CPalette::GetEntryCount() const
{
    // For a palette the system writes just a 16-bit entry count, not a structure. A failed call
    // answers 0.
    WORD n = 0;
    return ::GetObjectW(m_hObject, sizeof(n), &n) ? n : 0;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    return ::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

// ---------------------------------------------------------------- CDC

CDC::~CDC()
{
    // Reached with a handle only when this object still owns one. The window DC classes below
    // detach in their own destructors, which run before this one, because their handles must be
    // released and not deleted.
    if (m_hDC)
        ::DeleteDC(Detach());
}

HDC CDC::GetSafeHdc() const
{
    const CDC* volatile self = this;
    return self ? self->m_hDC : nullptr;
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (!hDC)
        return nullptr;
    if (CDC* p = DcMap().LookupPermanent(hDC))
        return p;
    // Registers the cleanup on the first call that needs a temporary, and just once, since a
    // static is initialized a single time.
    static const bool registered = [] {
        afx_detail::RegisterTempCleanup([] { DcMap().DeleteTemporaries(ReleaseTempDC); });
        return true;
    }();
    (void)registered;
    return DcMap().LookupTemporary(hDC, [](HDC h) {
        CDC* p = new CDC;
        // Sets the handles directly instead of through Attach, which would enter the temporary as
        // the permanent wrapper.
        p->m_hDC = p->m_hAttribDC = h;
        return p;
    });
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC)
        return FALSE;
    if (m_hDC)
        Detach();
    // Output and attribute handle start out the same, so queries answer for the context that is
    // drawn to.
    m_hDC = m_hAttribDC = hDC;
    DcMap().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h)
        DcMap().RemovePermanent(h, this);
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // Without a pDC the new memory context is compatible with the screen.
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEW*>(lpInitData)));
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int nSavedDC)
{
    return ::RestoreDC(m_hDC, nSavedDC);
}
int CDC::GetDeviceCaps(int nIndex) const
{
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ h = ::GetStockObject(nIndex);
    // Answers the object that was selected before, so that the caller can select it back.
    return h ? CGdiObject::FromHandle(::SelectObject(m_hDC, h)) : nullptr;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // The answer is the pen selected before, often a temporary wrapper. Select it back before the
    // new pen is destroyed, as a pen still selected into a context cannot be properly deleted. A
    // null pPen changes nothing and answers nullptr. The overloads for brushes, fonts and bitmaps
    // work alike.
    return pPen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return pBrush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return pFont ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    // The system accepts a bitmap only in a memory DC, and in one DC at a time; otherwise the
    // answer is nullptr.
    return pBitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->m_hObject))) : nullptr;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return pObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject)) : nullptr;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    // Works on raw handles: no wrapper is made, and the result can be passed straight back to this
    // overload.
    return hObject ? ::SelectObject(m_hDC, hObject) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    if (!pPalette)
        return nullptr;
    // Selecting alone does not map the colours; RealizePalette has to follow before drawing.
    return CPalette::FromHandle(::SelectPalette(m_hDC, *pPalette, bForceBackground));
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}

CPen* CDC::GetCurrentPen() const
{
    // The context keeps the pen selected; the wrapper answered here may be a temporary one and
    // gives no ownership.
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}
CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}
CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hAttribDC);
}
COLORREF CDC::SetBkColor(COLORREF crColor)
{
    // Like the other setters of colours and modes, this answers the previous value, which the
    // caller can use to put the state back.
    return ::SetBkColor(m_hDC, crColor);
}
int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hAttribDC);
}
int CDC::SetBkMode(int nBkMode)
{
    return ::SetBkMode(m_hDC, nBkMode);
}
COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hAttribDC);
}
COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return ::SetTextColor(m_hDC, crColor);
}
int CDC::GetROP2() const
{
    return ::GetROP2(m_hAttribDC);
}
int CDC::SetROP2(int nDrawMode)
{
    return ::SetROP2(m_hDC, nDrawMode);
}
int CDC::SetStretchBltMode(int nStretchMode)
{
    return ::SetStretchBltMode(m_hDC, nStretchMode);
}
int CDC::GetStretchBltMode() const
{
    return ::GetStretchBltMode(m_hAttribDC);
}
int CDC::SetPolyFillMode(int nPolyFillMode)
{
    return ::SetPolyFillMode(m_hDC, nPolyFillMode);
}
UINT CDC::SetTextAlign(UINT nFlags)
{
    return ::SetTextAlign(m_hDC, nFlags);
}
UINT CDC::GetTextAlign() const
{
    return ::GetTextAlign(m_hAttribDC);
}
int CDC::SetTextCharacterExtra(int nCharExtra)
{
    return ::SetTextCharacterExtra(m_hDC, nCharExtra);
}
int CDC::SetMapMode(int nMapMode)
{
    return ::SetMapMode(m_hDC, nMapMode);
}
int CDC::GetMapMode() const
{
    return ::GetMapMode(m_hAttribDC);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    // Receives the origin from before the change. It starts as 0,0, so a failed call answers 0,0,
    // which cannot be told from a real origin at zero.
    POINT pt{};
    ::SetViewportOrgEx(m_hDC, x, y, &pt);
    return CPoint(pt);
}
CPoint CDC::SetViewportOrg(POINT point)
{
    return SetViewportOrg(point.x, point.y);
}
CPoint CDC::GetViewportOrg() const
{
    POINT pt{};
    ::GetViewportOrgEx(m_hAttribDC, &pt);
    return CPoint(pt);
}
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt{};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &pt);
    return CPoint(pt);
}
CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt{};
    ::SetWindowOrgEx(m_hDC, x, y, &pt);
    return CPoint(pt);
}
CPoint CDC::SetWindowOrg(POINT point)
{
    return SetWindowOrg(point.x, point.y);
}
CPoint CDC::GetWindowOrg() const
{
    POINT pt{};
    ::GetWindowOrgEx(m_hAttribDC, &pt);
    return CPoint(pt);
}
BOOL CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    // Converts the points in place, with the mapping of the attribute context.
    return ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}
BOOL CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    return ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}
COLORREF CDC::GetNearestColor(COLORREF crColor) const
{
    return ::GetNearestColor(m_hAttribDC, crColor);
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    return ::GetClipBox(m_hDC, lpRect);
}
int CDC::SelectClipRgn(HRGN hRgn)
{
    // The system takes a copy of the region, so the caller still owns hRgn. A null region removes
    // the clipping.
    return ::SelectClipRgn(m_hDC, hRgn);
}
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}
int CDC::IntersectClipRect(LPCRECT r)
{
    return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom);
}
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}
int CDC::ExcludeClipRect(LPCRECT r)
{
    return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom);
}
BOOL CDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hDC, x, y);
}
BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    return ::RectVisible(m_hDC, lpRect);
}

CPoint CDC::GetCurrentPosition() const
{
    POINT pt{};
    ::GetCurrentPositionEx(m_hAttribDC, &pt);
    return CPoint(pt);
}
CPoint CDC::MoveTo(int x, int y)
{
    // Receives the position from before the move, so a caller can return to it.
    POINT pt{};
    ::MoveToEx(m_hDC, x, y, &pt);
    return CPoint(pt);
}
CPoint CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}
BOOL CDC::LineTo(int x, int y)
{
    // The end point itself is not drawn: from 0,0 to 10,0 a one-pixel pen paints x = 0 to 9. The
    // current position still moves to 10,0, so the next line joins without a gap.
    return ::LineTo(m_hDC, x, y);
}
BOOL CDC::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Arc(LPCRECT r, POINT s, POINT e)
{
    return ::Arc(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y);
}
BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // Unlike Arc, this first draws a line from the current position to the start of the arc and
    // leaves the position at its end.
    return ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return ::Polyline(m_hDC, lpPoints, nCount);
}
BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
    // The first curve takes four points and each further one three, as it starts where the last
    // ended: two curves need 7 points. PolyBezierTo starts at the current position and needs 6 for
    // the same two.
    return ::PolyBezier(m_hDC, lpPoints, static_cast<DWORD>(nCount));
}
BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount)
{
    return ::PolyBezierTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
}
BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    return ::Polygon(m_hDC, lpPoints, nCount);
}
BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
{
    // lpPolyCounts holds nCount entries and lpPoints their sum: counts of 4 and 3 mean seven
    // points, a quadrangle followed by a triangle.
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}
BOOL CDC::Rectangle(LPCRECT r)
{
    return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom);
}
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}
BOOL CDC::RoundRect(LPCRECT r, POINT p)
{
    // p is not a position: it gives the width and height of the ellipse that rounds the corners.
    return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, p.x, p.y);
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}
BOOL CDC::Ellipse(LPCRECT r)
{
    return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom);
}
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (pBrush)
        ::FillRect(m_hDC, lpRect, *pBrush);
}
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (pBrush)
        ::FrameRect(m_hDC, lpRect, *pBrush);
}
// Inverting the same rectangle a second time brings the old pixels back.
void CDC::InvertRect(LPCRECT lpRect)
{
    ::InvertRect(m_hDC, lpRect);
}

// The previous background colour is put back, so later text output is not affected by the fill.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // ExtTextOut with an opaque rectangle fills without a brush.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Turns a size into corners: 10,20 with size 30 by 40 becomes 10,20 to 40,60, the right and
    // bottom edges not included.
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, clrTopLeft, clrBottomRight);
}

// Draws a frame one pixel thick. For 10 by 5 at 0,0 the top line covers x = 0 to 8 and the left
// line y = 0 to 3, while the right column x = 9 and the bottom row y = 4 run their full length.
// The top right and bottom left corners thus take the second colour.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    // The rectangle is not const because BF_ADJUST in nFlags makes the system shrink it to the
    // space inside the edge.
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}
// Drawn by exclusive or, so a second call with the same rectangle erases the focus mark.
void CDC::DrawFocusRect(LPCRECT lpRect)
{
    ::DrawFocusRect(m_hDC, lpRect);
}
BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}
BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return ::DrawIcon(m_hDC, x, y, hIcon);
}
BOOL CDC::DrawIcon(POINT point, HICON hIcon)
{
    return DrawIcon(point.x, point.y, hIcon);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    // The image type is added here; callers pass just the state flags, such as DSS_DISABLED.
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen, HBRUSH hBrush)
{
    // With nTextLen 0 the system counts the characters itself, so the text must then end in a
    // zero. With bPrefixText an ampersand underlines the character after it.
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText), static_cast<WPARAM>(nTextLen), pt.x,
                        pt.y, size.cx, size.cy, nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}
COLORREF CDC::GetPixel(POINT point) const
{
    return GetPixel(point.x, point.y);
}
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    return ::SetPixel(m_hDC, x, y, crColor);
}
COLORREF CDC::SetPixel(POINT point, COLORREF crColor)
{
    return SetPixel(point.x, point.y, crColor);
}
BOOL CDC::SetPixelV(int x, int y, COLORREF crColor)
{
    // Answers success only, not the colour actually set, which spares the system reading it back.
    return ::SetPixelV(m_hDC, x, y, crColor);
}
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source is passed on as a null handle, which suits operations that use no source, such
    // as BLACKNESS.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
}
BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                  int xMask, int yMask, DWORD dwRop)
{
    // The mask has to be a monochrome bitmap; its bits choose between the two raster operations
    // packed into dwRop.
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, maskBitmap, xMask,
                     yMask, dwRop);
}
BOOL CDC::FloodFill(int x, int y, COLORREF crColor)
{
    // Here crColor is the border at which the fill stops. ExtFloodFill can also fill an area that
    // has crColor itself, as nFillType says.
    return ::FloodFill(m_hDC, x, y, crColor);
}
BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType)
{
    return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}
BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, static_cast<LPCTSTR>(str), str.GetLength());
}
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, static_cast<LPCTSTR>(str), static_cast<UINT>(str.GetLength()),
                      lpDxWidths);
}
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // With DT_CALCRECT in nFormat nothing is drawn; the system writes the needed size into lpRect
    // instead.
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(static_cast<LPCTSTR>(str), str.GetLength(), lpRect, nFormat);
}
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    // Stays 0 by 0 when the call fails. This measures on the attribute context;
    // GetOutputTextExtent does the same on the context drawn to.
    SIZE size{};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return CSize(size);
}
CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(static_cast<LPCTSTR>(str), str.GetLength());
}
CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size{};
    ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
    return CSize(size);
}
CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent(static_cast<LPCTSTR>(str), str.GetLength());
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return ::GetTextMetricsW(m_hAttribDC, lpMetrics);
}
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return ::GetTextMetricsW(m_hDC, lpMetrics);
}
int CDC::GetTextFace(CString& rString) const
{
    // Zeroed first, so rString becomes empty when the call fails. Longer face names are cut to
    // fit, with room kept for the closing zero.
    WCHAR face[LF_FACESIZE] = {};
    int n = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, face);
    rString = face;
    return n;
}
BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    // Both ends of the range count, so lpBuffer needs nLastChar - nFirstChar + 1 integers: 26 for
    // A to Z.
    return ::GetCharWidth32W(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}
DWORD CDC::GetGlyphOutline(UINT nChar, UINT nFormat, LPGLYPHMETRICS lpgm, DWORD cbBuffer, LPVOID lpBuffer,
                           const MAT2* lpmat2) const
{
    // A call with no buffer and size 0 answers the number of bytes needed, so callers ask twice:
    // once for the size, once for the data. GetFontData is used the same way.
    return ::GetGlyphOutlineW(m_hAttribDC, nChar, nFormat, lpgm, cbBuffer, lpBuffer, lpmat2);
}
DWORD CDC::GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const
{
    return ::GetFontData(m_hAttribDC, dwTable, dwOffset, lpData, cbData);
}

BOOL CDC::BeginPath()
{
    // From here until EndPath the drawing calls are recorded as a path and not shown. The path can
    // be stroked, filled or made a clip region only after EndPath.
    return ::BeginPath(m_hDC);
}
BOOL CDC::EndPath()
{
    return ::EndPath(m_hDC);
}
BOOL CDC::AbortPath()
{
    return ::AbortPath(m_hDC);
}
BOOL CDC::CloseFigure()
{
    // Draws the line back to the start of the figure and joins the two ends, which a LineTo to the
    // same point would not do.
    return ::CloseFigure(m_hDC);
}
BOOL CDC::FlattenPath()
{
    return ::FlattenPath(m_hDC);
}
BOOL CDC::WidenPath()
{
    return ::WidenPath(m_hDC);
}
BOOL CDC::StrokePath()
{
    return ::StrokePath(m_hDC);
}
BOOL CDC::FillPath()
{
    return ::FillPath(m_hDC);
}
BOOL CDC::StrokeAndFillPath()
{
    // Stroking or filling uses up the path, so StrokePath followed by FillPath would find nothing
    // left to fill; this call does both at once.
    return ::StrokeAndFillPath(m_hDC);
}
int CDC::GetPath(LPPOINT lpPoints, LPBYTE lpTypes, int nCount) const
{
    // With nCount 0 the answer is the number of points in the path, which gives the size for both
    // arrays.
    return ::GetPath(m_hDC, lpPoints, lpTypes, nCount);
}
BOOL CDC::SelectClipPath(int nMode)
{
    return ::SelectClipPath(m_hDC, nMode);
}
float CDC::GetMiterLimit() const
{
    FLOAT f = 0;
    ::GetMiterLimit(m_hDC, &f);
    return f;
}
BOOL CDC::SetMiterLimit(float fMiterLimit)
{
    return ::SetMiterLimit(m_hDC, fMiterLimit, nullptr);
}

// ---------------------------------------------------------------- window DCs

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // BeginPaint also marks the window's update region as painted, so this class belongs in the
    // handling of WM_PAINT.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // Empties the wrapper before ~CDC runs, which would otherwise call DeleteDC on it. EndPaint
    // finds the context in m_ps.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // When m_hWnd is null the system answers a context for the whole screen.
    Attach(::GetDC(m_hWnd));
}

// Detach takes the context out of the map and leaves ~CDC nothing to delete; the handle goes back
// to the system by ReleaseDC.
CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // Covers the whole window with its caption and borders, so 0,0 is the corner of the window and
    // not of the client area.
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

// ---------------------------------------------------------------- CWaitCursor

CWaitCursor::CWaitCursor() : m_hPrevious(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}

CWaitCursor::~CWaitCursor()
{
    Restore();
}

// Puts back the cursor from before the wait cursor, or the arrow if there was none. It may be
// called early to end the wait display; the destructor then sets the same cursor once more.
void CWaitCursor::Restore()
{
    ::SetCursor(m_hPrevious ? m_hPrevious : ::LoadCursorW(nullptr, IDC_ARROW));
}
