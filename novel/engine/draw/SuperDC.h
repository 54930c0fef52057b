// The page engine's drawing context over a back buffer: smoothed text drawn
// glyph by glyph, turned characters, smooth, zig-zag and arrow lines,
// rubber-band shapes and translucent fills.
#pragma once

#include "AfxBackBuffer.h"
#include "AfxGdi.h"

#include <string>
#include <unordered_map>
#include <vector>

class CSuperDC : public CDC
{
public:
    // Attaches hDC (not owned). A null handle throws the resource exception.
    explicit CSuperDC(HDC hDC);
    ~CSuperDC() override;

    // 0 system text; 1, 2, 3 glyph outlines with 5, 17, 65 grey levels.
    int SetTextQuality(int nQuality);
    int GetTextQuality() const { return m_nTextQuality; }

    // Rebuilds the glyph work buffers for the font, then selects it.
    CFont* SelectObject(CFont* pFont) override;
    using CDC::SelectObject;

    // A font selected for a scope through SelectObject above (a plain
    // ScopedSelect would leave the glyph work buffers on the old font), the
    // previous one put back the same way at the end of the scope.
    class ScopedFont
    {
    public:
        ScopedFont(CSuperDC& dc, CFont* pFont) : m_dc(dc), m_pPrevious(dc.SelectObject(pFont)) {}
        ~ScopedFont() { m_dc.SelectObject(m_pPrevious); }
        ScopedFont(const ScopedFont&) = delete;
        ScopedFont& operator=(const ScopedFont&) = delete;

    private:
        CSuperDC& m_dc;
        CFont* m_pPrevious;
    };

    void DrawGlyph(int x, int y, WCHAR ch);
    void DrawGlyphRotated(int x, int y, WCHAR ch);
    void DrawSurrogatePair(int x, int y, WCHAR high, WCHAR low);
    void DrawTextRotated(int x, int y, LPCTSTR lpszText, int nCount);

    void DrawSmoothLine(int x1, int y1, int x2, int y2, int nWidth, COLORREF crColor);
    void DrawWaveLine(int x1, int y1, int x2, int y2, int nTooth, int nWidth, COLORREF crColor);
    void DrawArrow(int x1, int y1, int x2, int y2, int nType, int nWidth, COLORREF crColor);

    void DrawXorEllipse(LPCRECT lpRect);
    void DrawXorRect(LPCRECT lpRect);
    void DrawXorLine(int x1, int y1, int x2, int y2);

    // nKeep: percentage of the page colour kept (0 to 100).
    void FillTranslucentRect(LPCRECT lpRect, COLORREF crColor, int nKeep);
    void FillTranslucentEllipse(LPCRECT lpRect, COLORREF crColor, int nKeep, int nBrushStyle, int nPenWidth);

    void DrawSelectionFrame(int x1, int y1, int x2, int y2, BOOL bHandles);
    void DrawEndHandles(int x1, int y1, int x2, int y2);

    int m_nTextQuality = 3;
    int m_nWorkWidth = 0;  // W, a multiple of 4
    int m_nWorkHeight = 0; // H
    int m_nCellWidth = 0;  // advance of a full-width character
    int m_nCharHeight = 0; // vertical advance in vertical writing

protected:
    void ReleaseWork();
    void ReleaseGlyphContext();
    void ReleaseLargeContext();
    bool BuildGlyphContext(int bitsPerPixel);
    bool BuildLargeContext();
    // The glyph's metrics and levels (rows padded to 4 bytes) for the
    // current font and quality, from the cache or the system.
    const BYTE* FetchGlyph(WCHAR ch, GLYPHMETRICS* gm);
    // Blends the glyph's levels into the page with its box at (left, top).
    void PutGlyph(int left, int top, const GLYPHMETRICS& gm, const BYTE* levels, bool rotated);
    // The attached context's clip box in device pixels.
    RECT ClipBox() const;
    // Calls fn(piece) for each rectangle of the clip region that rc meets,
    // cut to rc (once, with rc cut to the box, for a simple clip).
    template <class Fn>
    void ForEachVisiblePiece(const RECT& rc, Fn fn) const;

    // Bottom-up work sections: one glyph cell, and four times as large for
    // the characters drawn by the system and scaled down.
    CBackBuffer m_glyph;
    int m_nGlyphBpp = 0; // bytes per pixel of the work bitmaps

    CBackBuffer m_large;
    CFont m_largeFont;
    HGDIOBJ m_hLargeFontOld = nullptr;
    LOGFONT m_workFont{}; // description the work buffers were built for

    std::vector<BYTE> m_coverage;        // W x H bytes
    HGDIOBJ m_hWorkFontHandle = nullptr; // font selected through SelectObject

    // Glyphs already asked of the system, per font description and quality.
    struct CachedGlyph
    {
        GLYPHMETRICS gm;
        std::vector<BYTE> levels; // empty: nothing to draw
    };
    using GlyphTable = std::unordered_map<WCHAR, CachedGlyph>;
    std::unordered_map<std::string, GlyphTable> m_glyphCache;
    GlyphTable* m_pGlyphTable = nullptr; // table of the current font and quality
    size_t m_nCacheBytes = 0;
};
