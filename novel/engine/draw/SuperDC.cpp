/*
 * Draws text, lines, arrows and translucent shapes on a context it is given, doing its own
 * smoothing where GDI has none. SelectObject prepares a work bitmap sized for the font; the glyph
 * methods then fetch grey coverage, copy the page into that bitmap, blend the text colour and copy
 * the box back. Without a usable font selected first, they draw nothing. The glyph cache, its
 * current table and the coverage buffer are shared between these calls. Lines and shapes do not
 * need the font state and limit their work to the clip box.
 */
#include "SuperDC.h"

#include "BufferBits.h"
#include "GlyphBlend.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Widths and tooth sizes beyond this cover any page; larger values from
// files are cut down so no loop or pen grows with them.
const int kMaxLineWidth = 4096;
// Sloped zig-zag lines with more teeth than this walk only the visible part.
const long long kMaxFullTeeth = 4096;

int ClampWidth(int w)
{
    return std::min(std::max(w, 1), kMaxLineWidth);
}
int ClampPercent(int p)
{
    return std::min(std::max(p, 0), 100);
}

// Computed points of shapes near the ends of the coordinate range stay in it.
int ToInt(long long v)
{
    return static_cast<int>(std::min<long long>(std::max<long long>(v, INT_MIN), INT_MAX));
}
// Converting a double outside the int range is undefined, so both ends are tested first. The
// negated comparison also catches NaN, which becomes INT_MIN.
int ToInt(double v)
{
    if (!(v > INT_MIN))
        return INT_MIN;
    return v < INT_MAX ? static_cast<int>(v) : INT_MAX;
}

// A pen made and selected for the lifetime of the object; the selection
// ends before the pen is deleted.
class ScopedPen
{
public:
    ScopedPen(HDC dc, int style, int width, COLORREF colour)
        : m_pen(CreatePen(style, width, colour)), m_select(dc, m_pen)
    {
    }

private:
    // Declared before m_select because members are destroyed in reverse order.
    ScopedGdiObject<HPEN> m_pen;
    ScopedSelect m_select;
};

// A top-down 24-bit DIB section in its own memory context.
class Dib24
{
public:
    Dib24(HDC compatible, int w, int h) : m_ok(m_buffer.Create(compatible, w, h, 24) == 0) {}

    bool ok() const { return m_ok; }
    BYTE* row(int y) const
    {
        return static_cast<BYTE*>(m_buffer.GetBits()) + static_cast<ptrdiff_t>(y) * m_buffer.GetStride();
    }
    HDC dc() const { return m_buffer.GetDC(); }

private:
    // Declared before m_ok, whose initialiser calls Create on it; the other order would use the
    // buffer before it is constructed.
    CBackBuffer m_buffer;
    bool m_ok;
};

// Bits per pixel of the work bitmaps: that of the bitmap in the context
// (or the device), 32 when neither is 24 or 32.
int ContextBitsPerPixel(HDC dc)
{
    BITMAP bm{};
    HGDIOBJ bmp = GetCurrentObject(dc, OBJ_BITMAP);
    if (bmp && ::GetObject(bmp, sizeof(bm), &bm) && (bm.bmBitsPixel == 24 || bm.bmBitsPixel == 32))
        return bm.bmBitsPixel;
    int bpp = GetDeviceCaps(dc, BITSPIXEL);
    return bpp == 24 ? 24 : 32;
}

void FillBlack(HDC dc, int x, int y, int w, int h)
{
    RECT rc = {x, y, x + w, y + h};
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

} // namespace

CSuperDC::CSuperDC(HDC hDC)
{
    if (!hDC)
        AfxThrowResourceException();
    Attach(hDC);
}

// Detach lets go of the handle that the constructor attached, so the context stays with the
// caller.
CSuperDC::~CSuperDC()
{
    ReleaseWork();
    Detach();
}

// Returns the requested value even when it is out of range and ignored. The table pointer is
// dropped because the quality is part of the cache key; the glyphs of the former quality stay
// cached.
int CSuperDC::SetTextQuality(int nQuality)
{
    if (nQuality >= 0 && nQuality <= 3 && nQuality != m_nTextQuality)
    {
        m_nTextQuality = nQuality;
        m_pGlyphTable = nullptr;
    }
    return nQuality;
}

void CSuperDC::ReleaseWork()
{
    ReleaseGlyphContext();
    ReleaseLargeContext();
}

void CSuperDC::ReleaseGlyphContext()
{
    m_glyph.Free();
    m_nGlyphBpp = 0;
}

// The original font goes back into the context first: GDI cannot delete a font that is still
// selected. This also serves as the cleanup for a half-built large context, where no old font has
// been recorded yet.
void CSuperDC::ReleaseLargeContext()
{
    if (m_large.IsValid() && m_hLargeFontOld)
        ::SelectObject(m_large.GetDC(), m_hLargeFontOld);
    m_large.Free();
    m_hLargeFontOld = nullptr;
    m_largeFont.DeleteObject();
}

bool CSuperDC::BuildGlyphContext(int bpp)
{
    if (m_glyph.Create(m_hDC, m_nWorkWidth, m_nWorkHeight, bpp, CDibSection::BOTTOM_UP) != 0)
    {
        ReleaseGlyphContext();
        return false;
    }
    // Kept in bytes per pixel, while the parameter is in bits.
    m_nGlyphBpp = bpp / 8;
    return true;
}

// The 4W x 4H context is made on the first supplementary character after a
// font selection: most pages never need it.
bool CSuperDC::BuildLargeContext()
{
    if (m_large.IsValid())
        return true;
    if (!m_glyph.IsValid())
        return false;
    LOGFONT lf = m_workFont;
    lf.lfHeight *= 4;
    lf.lfWidth *= 4;
    if (!m_largeFont.CreateFontIndirect(&lf))
        return false;
    if (m_large.Create(m_hDC, 4 * m_nWorkWidth, 4 * m_nWorkHeight, m_nGlyphBpp * 8, CDibSection::BOTTOM_UP) != 0)
    {
        ReleaseLargeContext();
        return false;
    }
    // Text is drawn here in colour value 1 on black, so that DownsampleCoverage can add up pixels
    // and get the number of covered samples in a block. A brighter text colour would push nearly
    // every touched block to full coverage.
    m_hLargeFontOld = ::SelectObject(m_large.GetDC(), m_largeFont.m_hObject);
    ::SetTextColor(m_large.GetDC(), RGB(1, 1, 1));
    ::SetBkMode(m_large.GetDC(), TRANSPARENT);
    return true;
}

// Prepares the work area before the real selection and keeps as much as it can. The same
// description keeps everything; another font with the same area and pixel depth keeps the glyph
// bitmap but drops the large context and the table pointer; another area rebuilds the bitmap. With
// a null or unreadable font the work state stays as it was and only the base selection is made.
CFont* CSuperDC::SelectObject(CFont* pFont)
{
    LOGFONT lf{};
    if (pFont && pFont->m_hObject && pFont->GetLogFont(&lf))
    {
        draw::GlyphWork g = draw::ComputeGlyphWork(lf.lfHeight, lf.lfWidth);
        m_nCellWidth = g.cellWidth;
        m_nCharHeight = g.charHeight;
        int bpp = ContextBitsPerPixel(m_hDC);
        // Compared before the work sizes are overwritten below. A bitmap that could not be created
        // earlier is not valid and so is tried again here.
        bool sameArea = m_glyph.IsValid() && g.usable && g.width == m_nWorkWidth && g.height == m_nWorkHeight &&
                        bpp / 8 == m_nGlyphBpp;
        bool sameFont = sameArea && std::memcmp(&lf, &m_workFont, sizeof lf) == 0;
        m_nWorkWidth = g.width;
        m_nWorkHeight = g.height;
        if (!sameFont)
        {
            // The glyph context depends only on the area: kept when it fits.
            ReleaseLargeContext();
            if (!sameArea)
            {
                ReleaseGlyphContext();
                if (g.usable)
                {
                    // One byte per pixel of the work area. It receives GDI's glyph data, and
                    // DrawSurrogatePair fills it exactly with width x height levels.
                    m_coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
                    BuildGlyphContext(bpp);
                }
            }
            m_workFont = lf;
            m_pGlyphTable = nullptr;
        }
    }
    CFont* previous = CDC::SelectObject(pFont);
    // Read after the selection, so that FetchGlyph can tell whether another font has since been
    // put into the context by other means.
    m_hWorkFontHandle = ::GetCurrentObject(m_hAttribDC, OBJ_FONT);
    return previous;
}

// An error gives an empty box, which the callers treat as nothing visible.
RECT CSuperDC::ClipBox() const
{
    RECT rc{};
    if (::GetClipBox(m_hDC, &rc) == ERROR)
        rc = RECT{};
    return rc;
}

namespace {

// Cached glyph levels above this are dropped all at once.
const size_t kMaxCacheBytes = 16u << 20;

} // namespace

// Returns the coverage levels of a character and fills gm, or returns null when there is nothing
// to blend, as for a space. The pointer leads into the cache or into m_coverage, so it has to be
// used before the next fetch, which may clear the one or overwrite the other.
const BYTE* CSuperDC::FetchGlyph(WCHAR ch, GLYPHMETRICS* gm)
{
    if (!m_glyph.IsValid() || draw::GlyphLevels(m_nTextQuality) == 0)
        return nullptr;
    // The cache serves only the font selected through this context.
    const bool cached = ::GetCurrentObject(m_hAttribDC, OBJ_FONT) == m_hWorkFontHandle;
    if (cached)
    {
        // The size is checked even when a table is at hand. Clearing the cache destroys the table
        // that m_pGlyphTable points to, so the pointer is set anew right after.
        if (!m_pGlyphTable || m_nCacheBytes > kMaxCacheBytes)
        {
            if (m_nCacheBytes > kMaxCacheBytes)
            {
                m_glyphCache.clear();
                m_nCacheBytes = 0;
            }
            // The raw bytes of the description plus a quality digit form the key: fonts that
            // differ in any field get separate tables.
            std::string key(reinterpret_cast<const char*>(&m_workFont), sizeof m_workFont);
            key += static_cast<char>('0' + m_nTextQuality);
            m_pGlyphTable = &m_glyphCache[key];
        }
        auto it = m_pGlyphTable->find(ch);
        if (it != m_pGlyphTable->end())
        {
            *gm = it->second.gm;
            return it->second.levels.empty() ? nullptr : it->second.levels.data();
        }
    }
    static const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    DWORD capacity = static_cast<DWORD>(m_coverage.size());
    DWORD n = ::GetGlyphOutlineW(m_hAttribDC, ch, draw::GlyphFormat(m_nTextQuality), gm, capacity, m_coverage.data(),
                                 &identity);
    // The reply must hold every padded row of the box.
    bool ok = n != GDI_ERROR && n != 0 && n <= capacity &&
              static_cast<unsigned long long>((gm->gmBlackBoxX + 3) & ~3u) * gm->gmBlackBoxY <= n;
    if (!cached)
        return ok ? m_coverage.data() : nullptr;
    // Blank and failed glyphs are stored too, with empty levels, so that GDI is not asked for them
    // again.
    CachedGlyph& entry = (*m_pGlyphTable)[ch];
    entry.gm = *gm;
    if (ok)
        entry.levels.assign(m_coverage.begin(), m_coverage.begin() + n);
    m_nCacheBytes += sizeof(CachedGlyph) + entry.levels.size();
    return ok ? entry.levels.data() : nullptr;
}

// Blends one glyph box in the work bitmap and copies it to the page at left, top. The callers have
// to make sure that the box fits the bitmap, since the blend writes to memory without a bounds
// check. In opaque mode the background colour fills just the glyph's box, not the whole character
// cell.
void CSuperDC::PutGlyph(int left, int top, const GLYPHMETRICS& gm, const BYTE* levels, bool rotated)
{
    const int bw = static_cast<int>(gm.gmBlackBoxX), bh = static_cast<int>(gm.gmBlackBoxY);
    const int boxW = rotated ? bh : bw, boxH = rotated ? bw : bh;
    const int stride = draw::DibStride(m_nWorkWidth, m_nGlyphBpp * 8);
    // Box row r lies in bitmap row H - 1 - r counted from the bottom.
    BYTE* topRow = static_cast<BYTE*>(m_glyph.GetBits()) + static_cast<ptrdiff_t>(m_nWorkHeight - 1) * stride;
    if (::GetBkMode(m_hAttribDC) == TRANSPARENT)
    {
        ::BitBlt(m_glyph.GetDC(), 0, 0, boxW, boxH, m_hDC, left, top, SRCCOPY);
        ::GdiFlush();
    }
    else
    {
        ::GdiFlush();
        draw::FillBox(topRow, -stride, m_nGlyphBpp, boxW, boxH, ::GetBkColor(m_hAttribDC));
    }
    // GDI pads glyph rows to 4 bytes: a box 13 pixels wide has rows 16 bytes apart.
    draw::BlendCoverage(topRow, -stride, m_nGlyphBpp, levels, (bw + 3) & ~3, bw, bh, rotated,
                        draw::GlyphLevels(m_nTextQuality), ::GetTextColor(m_hAttribDC));
    ::BitBlt(m_hDC, left, top, boxW, boxH, m_glyph.GetDC(), 0, 0, SRCCOPY);
}

void CSuperDC::DrawGlyph(int x, int y, WCHAR ch)
{
    GLYPHMETRICS gm{};
    const BYTE* levels = FetchGlyph(ch, &gm);
    if (!levels)
        return;
    if (static_cast<int>(gm.gmBlackBoxX) > m_nWorkWidth || static_cast<int>(gm.gmBlackBoxY) > m_nWorkHeight)
        return;
    // For a character height of 16 the work height is 32 and the baseline lies 16 - 2 = 14 below
    // y. The glyph origin is measured upwards from the baseline and is therefore subtracted.
    int baseline = y + draw::BaselineOffset(m_nWorkHeight);
    PutGlyph(x + gm.gmptGlyphOrigin.x, baseline - gm.gmptGlyphOrigin.y, gm, levels, false);
}

void CSuperDC::DrawGlyphRotated(int x, int y, WCHAR ch)
{
    GLYPHMETRICS gm{};
    const BYTE* levels = FetchGlyph(ch, &gm);
    if (!levels)
        return;
    const int bw = static_cast<int>(gm.gmBlackBoxX), bh = static_cast<int>(gm.gmBlackBoxY);
    // The turned box is bh wide and bw high, so each side is checked against the other dimension
    // of the work area.
    if (bw > m_nWorkHeight || bh > m_nWorkWidth)
        return;
    // The baseline is now a vertical line near the left side, 2 pixels in for a work height of 32.
    // The top of the glyph points right, so its distance from the baseline gives the right edge of
    // the box, and taking off bh gives the left. The glyph's horizontal bearing moves it down the
    // page.
    int baseline = x + m_nWorkHeight / 12;
    PutGlyph(baseline + gm.gmptGlyphOrigin.y - bh, y + gm.gmptGlyphOrigin.x, gm, levels, true);
}

// Draws the pair four times too large, reduces each 4 x 4 block to one level and blends the result
// like a glyph. The scale has 16 levels whatever the text quality is. The page is copied in first
// in either background mode, so the background colour is not used here.
void CSuperDC::DrawSurrogatePair(int x, int y, WCHAR high, WCHAR low)
{
    if (!BuildLargeContext())
        return;
    const int W = m_nWorkWidth, H = m_nWorkHeight;
    // The large bitmap is reused, so the previous character is wiped before the new one is drawn.
    FillBlack(m_large.GetDC(), 0, 0, 4 * W, 4 * H);
    const WCHAR pair[2] = {high, low};
    ::ExtTextOutW(m_large.GetDC(), 0, 0, 0, nullptr, pair, 2, nullptr);
    ::GdiFlush();
    const int largeStride = draw::DibStride(4 * W, m_nGlyphBpp * 8);
    const BYTE* largeTop =
        static_cast<const BYTE*>(m_large.GetBits()) + static_cast<ptrdiff_t>(4 * H - 1) * largeStride;
    draw::DownsampleCoverage(largeTop, -largeStride, m_nGlyphBpp, W, H, m_coverage.data());

    const int stride = draw::DibStride(W, m_nGlyphBpp * 8);
    BYTE* topRow = static_cast<BYTE*>(m_glyph.GetBits()) + static_cast<ptrdiff_t>(H - 1) * stride;
    ::BitBlt(m_glyph.GetDC(), 0, 0, W, H, m_hDC, x, y, SRCCOPY);
    ::GdiFlush();
    draw::BlendCoverage(topRow, -stride, m_nGlyphBpp, m_coverage.data(), W, W, H, false, 16,
                        ::GetTextColor(m_hAttribDC));
    ::BitBlt(m_hDC, x, y, W, H, m_glyph.GetDC(), 0, 0, SRCCOPY);
}

void CSuperDC::DrawTextRotated(int x, int y, LPCTSTR lpszText, int nCount)
{
    LOGFONT lf{};
    HGDIOBJ current = ::GetCurrentObject(m_hAttribDC, OBJ_FONT);
    if (!current || !::GetObject(current, sizeof lf, &lf))
        return;
    // Escapement counts tenths of a degree anticlockwise, so 2700 makes the text run down the
    // page. The letters' tops then point right, and the start is moved right by the font height to
    // keep the column beside x.
    lf.lfEscapement = 2700;
    CFont turned;
    if (!turned.CreateFontIndirect(&lf))
        return;
    ScopedFont font(*this, &turned);
    TextOut(x + std::abs(lf.lfHeight), y, lpszText, nCount);
}

// Lines along an axis go to a pen. A sloped line is drawn as one run per step of its longer axis:
// width - 1 solid pixels between two edge pixels that share one pixel's worth of ink. The end with
// the larger main coordinate is left out, whichever end the caller named first.
void CSuperDC::DrawSmoothLine(int x1, int y1, int x2, int y2, int nWidth, COLORREF crColor)
{
    const int width = ClampWidth(nWidth);
    if (x1 == x2 || y1 == y2)
    {
        ScopedPen pen(m_hDC, PS_SOLID, width, crColor);
        ::MoveToEx(m_hDC, x1, y1, nullptr);
        ::LineTo(m_hDC, x2, y2);
        return;
    }
    // Stepping along the longer axis keeps the slope within -1 to 1, so neighbouring runs touch
    // and the line has no holes.
    const bool vertical = std::llabs(static_cast<long long>(y2) - y1) >= std::llabs(static_cast<long long>(x2) - x1);
    long long m1 = vertical ? y1 : x1, m2 = vertical ? y2 : x2;
    long long p1 = vertical ? x1 : y1, p2 = vertical ? x2 : y2;
    if (m1 > m2)
    {
        std::swap(m1, m2);
        std::swap(p1, p2);
    }
    const double slope = static_cast<double>(p2 - p1) / static_cast<double>(m2 - m1);

    // Pixels outside the clip box would not change: walk only the visible part.
    const RECT clip = ClipBox();
    const long long mainLo = vertical ? clip.top : clip.left;
    const long long mainHi = vertical ? clip.bottom : clip.right;
    const long long crossLo = vertical ? clip.left : clip.top;
    const long long crossHi = vertical ? clip.right : clip.bottom;
    const int penR = GetRValue(crColor), penG = GetGValue(crColor), penB = GetBValue(crColor);

    auto put = [&](long long m, long long c, COLORREF colour) {
        if (c >= crossLo && c < crossHi)
        {
            if (vertical)
                ::SetPixelV(m_hDC, static_cast<int>(c), static_cast<int>(m), colour);
            else
                ::SetPixelV(m_hDC, static_cast<int>(m), static_cast<int>(c), colour);
        }
    };
    // The solid middle of a row in one fill rather than pixel by pixel; the
    // fill covers whole pixels only when logical units are pixels.
    const bool bPixelUnits = ::GetMapMode(m_hDC) == MM_TEXT && ::GetGraphicsMode(m_hDC) == GM_COMPATIBLE;
    // The opaque fill below paints with the background colour, so that is set to the pen colour
    // for the loop and put back after it.
    const COLORREF crOldBk = ::SetBkColor(m_hDC, crColor);
    auto fillRun = [&](long long m, long long cFrom, long long cTo) {
        if (cFrom >= cTo)
            return;
        if (!bPixelUnits)
        {
            for (long long c = cFrom; c < cTo; ++c)
                put(m, c, crColor);
            return;
        }
        const int m0 = static_cast<int>(m), c0 = static_cast<int>(cFrom), c1 = static_cast<int>(cTo);
        const RECT rc = vertical ? RECT{c0, m0, c1, m0 + 1} : RECT{m0, c0, m0 + 1, c1};
        ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    };
    auto get = [&](long long m, long long c) {
        return vertical ? ::GetPixel(m_hDC, static_cast<int>(c), static_cast<int>(m))
                        : ::GetPixel(m_hDC, static_cast<int>(m), static_cast<int>(c));
    };

    for (long long m = std::max(m1, mainLo); m < std::min(m2, mainHi); ++m)
    {
        // Computed from the line's start each time rather than added up, so a walk that begins at
        // the clip edge gives the same pixels as a full one.
        const double p = static_cast<double>(p1) + slope * static_cast<double>(m - m1);
        const double fb = std::floor(p);
        const long long b = static_cast<long long>(fb);
        if (b >= crossHi || b + width < crossLo)
            continue;
        // With p = 10.25 and width 3, f is 25: pixel 10 gets 75 percent pen colour, 11 and 12 are
        // solid, and 13 gets 25 percent.
        const int f = static_cast<int>((p - fb) * 100);
        COLORREF page = get(m, b);
        // GetPixel fails outside the clipping region, so the other edge is tried. If both fail,
        // the pen colour stands in for the page and the edges come out solid.
        if (page == CLR_INVALID)
            page = get(m, b + width);
        if (page == CLR_INVALID)
            page = crColor;
        const int r = (GetRValue(page) * f + penR * (100 - f)) / 100;
        const int g = (GetGValue(page) * f + penG * (100 - f)) / 100;
        const int bl = (GetBValue(page) * f + penB * (100 - f)) / 100;
        put(m, b, RGB(r, g, bl));
        fillRun(m, std::max(b + 1, crossLo), std::min(b + width, crossHi));
        // The far edge takes what the near one left: with page 200, pen 0 and f = 25 the near
        // pixel is 50 and this one 150. Taking the difference keeps the sum exact despite the
        // division.
        put(m, b + width, RGB(GetRValue(page) + penR - r, GetGValue(page) + penG - g, GetBValue(page) + penB - bl));
    }
    ::SetBkColor(m_hDC, crOldBk);
}

// Along an axis the teeth are a plain polyline; on a slope they are smooth lines turned 45 degrees
// to either side of the direction. The last tooth is completed even when it runs past the end
// point, so the wave can be up to nearly one period longer than the line.
void CSuperDC::DrawWaveLine(int x1, int y1, int x2, int y2, int nTooth, int nWidth, COLORREF crColor)
{
    const long long t = ClampWidth(nTooth);
    const int width = ClampWidth(nWidth);
    ScopedPen pen(m_hDC, PS_SOLID, width, crColor);
    // Teeth wholly outside the clip box (widened by a tooth and the pen) are skipped.
    RECT clip = ClipBox();
    const long long margin = 2 * t + width + 2;
    const long long left = clip.left - margin, right = clip.right + margin;
    const long long top = clip.top - margin, bottom = clip.bottom + margin;

    if (y1 == y2 || x1 == x2)
    {
        const bool horizontal = y1 == y2;
        long long a = horizontal ? x1 : y1, b = horizontal ? x2 : y2;
        const long long fixed = horizontal ? y1 : x1;
        if (a > b)
            std::swap(a, b);
        const long long lo = horizontal ? left : top, hi = horizontal ? right : bottom;
        const long long fixedLo = horizontal ? top : left, fixedHi = horizontal ? bottom : right;
        if (fixed < fixedLo || fixed > fixedHi)
            return;
        // Skips whole periods so that the visible teeth stay where a full walk would put them:
        // with t = 5, a = 0 and lo = 33 the wave starts at 30.
        if (a < lo)
            a += (lo - a) / (2 * t) * (2 * t);
        const long long end = std::min(b, hi);
        auto point = [&](long long along, long long across, bool move) {
            int px = ToInt(horizontal ? along : fixed - across);
            int py = ToInt(horizontal ? fixed - across : along);
            if (move)
                ::MoveToEx(m_hDC, px, py, nullptr);
            else
                ::LineTo(m_hDC, px, py);
        };
        point(a, 0, true);
        for (long long c = a; c < end; c += 2 * t)
        {
            point(c + t, t, false);
            point(c + 2 * t, 0, false);
        }
        return;
    }

    // The loops below run while cx is less than x2, so the line has to go from left to right.
    if (x1 > x2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double k =
        static_cast<double>(static_cast<long long>(y2) - y1) / static_cast<double>(static_cast<long long>(x2) - x1);
    const double o = static_cast<double>(t) / std::sqrt(k * k + 1);
    // A tooth is the step (b, a) followed by (a, -b). With t = 5 and slope 0.75, o is 4, a is 7
    // and b is 1: the steps (1, 7) and (7, -1) add up to (8, 6), which lies on the line and is 2t
    // long, and the tip between them is t away from it.
    const double a = o + k * o, b = o - k * o;
    double cx = x1, cy = y1;
    // A period (two steps) moves by (2o, 2ko); very long lines start at the
    // first period that reaches the clip box and stop after the last.
    const double teeth = (static_cast<double>(x2) - x1) / (2 * o);
    if (teeth > static_cast<double>(kMaxFullTeeth))
    {
        // The visible range in periods, taken from x and from y. The slope is not 0 here, since
        // level lines were handled above, but it may be negative, in which case the y limits
        // change places.
        double sLo = (left - cx) / (2 * o), sHi = (right - cx) / (2 * o);
        double yLo = (top - cy) / (2 * k * o), yHi = (bottom - cy) / (2 * k * o);
        if (yLo > yHi)
            std::swap(yLo, yHi);
        sLo = std::max({sLo, yLo, 0.0});
        sHi = std::min(sHi, yHi);
        if (sHi < sLo)
            return;
        // A whole number of periods, so the shortened walk starts on the line and in phase. The
        // stop lies one period beyond the last visible one.
        const double s = std::floor(sLo);
        cx += 2 * o * s;
        cy += 2 * k * o * s;
        const double xStop = std::min(static_cast<double>(x2), x1 + 2 * o * (std::floor(sHi) + 1));
        while (cx < xStop)
        {
            DrawSmoothLine(ToInt(cx), ToInt(cy), ToInt(cx + b), ToInt(cy + a), width, crColor);
            cx += b;
            cy += a;
            DrawSmoothLine(ToInt(cx), ToInt(cy), ToInt(cx + a), ToInt(cy - b), width, crColor);
            cx += a;
            cy -= b;
        }
        return;
    }
    while (cx < x2)
    {
        DrawSmoothLine(ToInt(cx), ToInt(cy), ToInt(cx + b), ToInt(cy + a), width, crColor);
        cx += b;
        cy += a;
        DrawSmoothLine(ToInt(cx), ToInt(cy), ToInt(cx + a), ToInt(cy - b), width, crColor);
        cx += a;
        cy -= b;
    }
}

// Types 0 and 3 have a head at the end, 1 and 4 at both ends pointing outwards, and 2 at both ends
// pointing the same way; 3 and 4 are closed triangles. Any other type gives a bare line.
void CSuperDC::DrawArrow(int x1, int y1, int x2, int y2, int nType, int nWidth, COLORREF crColor)
{
    const int width = ClampWidth(nWidth);
    const int s = width + 6;
    ScopedPen pen(m_hDC, PS_SOLID, width, crColor);
    const bool vertical = x1 == x2 && y1 != y2;
    // Sorts the ends left to right, or top to bottom for a vertical line. A single head therefore
    // sits at the right or lower end, regardless of the order in which the caller gave the points.
    if (vertical ? y1 > y2 : x1 > x2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const bool endHead = nType >= 0 && nType <= 4;
    const bool closed = nType == 3 || nType == 4;
    const bool startHead = nType == 1 || nType == 2 || nType == 4;

    if (y1 == y2 || vertical)
    {
        auto line = [&](int ax, int ay, int bx, int by) {
            ::MoveToEx(m_hDC, ax, ay, nullptr);
            ::LineTo(m_hDC, bx, by);
        };
        auto triangle = [&](POINT tip, POINT p, POINT q) {
            const POINT pts[4] = {tip, p, q, tip};
            ::Polyline(m_hDC, pts, 4);
        };
        line(x1, y1, x2, y2);
        // Points of a head at 'tip', its strokes going back by 'dir' x s along the line.
        auto headPoints = [&](long long tx, long long ty, int dir, POINT* p, POINT* q) {
            if (vertical)
            {
                *p = POINT{ToInt(tx - s), ToInt(ty - dir * s)};
                *q = POINT{ToInt(tx + s), ToInt(ty - dir * s)};
            }
            else
            {
                *p = POINT{ToInt(tx - dir * s), ToInt(ty - s)};
                *q = POINT{ToInt(tx - dir * s), ToInt(ty + s)};
            }
        };
        POINT p, q;
        if (endHead)
        {
            // For a level line of width 2 ending at (100, 50), s is 8 and the strokes go to (92,
            // 42) and (92, 58).
            headPoints(x2, y2, 1, &p, &q);
            if (closed)
            {
                triangle(POINT{x2, y2}, p, q);
            }
            else
            {
                line(x2, y2, p.x, p.y);
                line(x2, y2, q.x, q.y);
            }
        }
        if (startHead)
        {
            // Outward heads point back; type 2 strokes point the same way as the end head.
            headPoints(x1, y1, nType == 2 ? 1 : -1, &p, &q);
            if (closed)
            {
                triangle(POINT{x1, y1}, p, q);
            }
            else
            {
                line(x1, y1, p.x, p.y);
                line(x1, y1, q.x, q.y);
            }
        }
        return;
    }

    const double k =
        static_cast<double>(static_cast<long long>(y2) - y1) / static_cast<double>(static_cast<long long>(x2) - x1);
    const double f = s / std::sqrt(k * k + 1);
    // The strokes lie 45 degrees to either side of the line. With s = 10 and slope 0.75, f is 8, l
    // is 2 and m is 14, so they go from the end tip by (-2, -14) and (-14, 2). The outward head at
    // the start uses the same offsets with their signs turned.
    const int l = static_cast<int>(f * (1 - k));
    const int m = static_cast<int>(f * (1 + k));
    DrawSmoothLine(x1, y1, x2, y2, width, crColor);
    auto head = [&](int tx, int ty, int px, int py, int qx, int qy) {
        DrawSmoothLine(tx, ty, px, py, width, crColor);
        if (closed)
        {
            DrawSmoothLine(px, py, qx, qy, width, crColor);
            DrawSmoothLine(qx, qy, tx, ty, width, crColor);
        }
        else
        {
            DrawSmoothLine(tx, ty, qx, qy, width, crColor);
        }
    };
    const long long X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
    if (endHead)
        head(x2, y2, ToInt(X2 - l), ToInt(Y2 - m), ToInt(X2 - m), ToInt(Y2 + l));
    if (nType == 2)
        head(x1, y1, ToInt(X1 - l), ToInt(Y1 - m), ToInt(X1 - m), ToInt(Y1 + l));
    else if (startHead)
        head(x1, y1, ToInt(X1 + m), ToInt(Y1 - l), ToInt(X1 + l), ToInt(Y1 + m));
}

// White under XOR inverts the pixels below, so a second call with the same rectangle removes the
// outline again. The hollow brush leaves the inside alone.
void CSuperDC::DrawXorEllipse(LPCRECT lpRect)
{
    int rop = ::SetROP2(m_hDC, R2_XORPEN);
    int bk = ::SetBkMode(m_hDC, TRANSPARENT);
    {
        ScopedSelect brush(m_hDC, ::GetStockObject(NULL_BRUSH));
        ScopedPen pen(m_hDC, PS_SOLID, 1, RGB(255, 255, 255));
        ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    ::SetROP2(m_hDC, rop);
    ::SetBkMode(m_hDC, bk);
}

void CSuperDC::DrawXorRect(LPCRECT lpRect)
{
    int rop = ::SetROP2(m_hDC, R2_XORPEN);
    int bk = ::SetBkMode(m_hDC, TRANSPARENT);
    {
        // Four lines are drawn instead of a rectangle. LineTo leaves out its end pixel, so a
        // corner belongs to the line that starts there and is not inverted twice, which would
        // cancel it.
        ScopedSelect brush(m_hDC, ::GetStockObject(NULL_BRUSH));
        ScopedPen pen(m_hDC, PS_DOT, 1, RGB(255, 255, 255));
        ::MoveToEx(m_hDC, lpRect->left, lpRect->top, nullptr);
        ::LineTo(m_hDC, lpRect->right, lpRect->top);
        ::LineTo(m_hDC, lpRect->right, lpRect->bottom);
        ::LineTo(m_hDC, lpRect->left, lpRect->bottom);
        ::LineTo(m_hDC, lpRect->left, lpRect->top);
    }
    ::SetROP2(m_hDC, rop);
    ::SetBkMode(m_hDC, bk);
}

// Like the other XOR shapes, it is erased by repeating the call. The transparent mode set here
// keeps the gaps of the dotted pen from being painted.
void CSuperDC::DrawXorLine(int x1, int y1, int x2, int y2)
{
    int rop = ::SetROP2(m_hDC, R2_XORPEN);
    int bk = ::SetBkMode(m_hDC, TRANSPARENT);
    {
        ScopedSelect brush(m_hDC, ::GetStockObject(NULL_BRUSH));
        ScopedPen pen(m_hDC, PS_DOT, 1, RGB(255, 255, 255));
        ::MoveToEx(m_hDC, x1, y1, nullptr);
        ::LineTo(m_hDC, x2, y2);
    }
    ::SetROP2(m_hDC, rop);
    ::SetBkMode(m_hDC, bk);
}

namespace {

// The part of r inside the clip box; empty when nothing is visible.
RECT VisiblePart(const RECT& r, const RECT& clip)
{
    RECT v{};
    if (!::IntersectRect(&v, &r, &clip))
        v = RECT{};
    return v;
}

} // namespace

// Mixes a colour into the visible part of a rectangle, keeping nKeep percent of the page. Keeping
// 70 percent of a page byte of 200 under a colour byte of 100 gives 140 + 30 = 170. The two shares
// together cannot exceed 255.
void CSuperDC::FillTranslucentRect(LPCRECT lpRect, COLORREF crColor, int nKeep)
{
    const RECT v = VisiblePart(*lpRect, ClipBox());
    const int w = v.right - v.left, h = v.bottom - v.top;
    if (w <= 0 || h <= 0)
        return;
    const int p = ClampPercent(nKeep);
    const int cb = (100 - p) * GetBValue(crColor) / 100;
    const int cg = (100 - p) * GetGValue(crColor) / 100;
    const int cr = (100 - p) * GetRValue(crColor) / 100;
    auto blendRow = [&](BYTE* px, int nPixels, int nStep) {
        for (int x = 0; x < nPixels; ++x, px += nStep)
        {
            px[0] = static_cast<BYTE>(p * px[0] / 100 + cb);
            px[1] = static_cast<BYTE>(p * px[1] / 100 + cg);
            px[2] = static_cast<BYTE>(p * px[2] / 100 + cr);
        }
    };
    // In the buffer's own pixels, one pass over each visible piece: no work
    // bitmap and no copies, which cost far more than the blend.
    const CBufferBits buffer(m_hDC);
    // Writing to memory bypasses GDI's clipping, so the rectangle is split into the pieces the
    // clip region allows. The fallback below needs no such split, because its final BitBlt is
    // clipped by GDI.
    if (buffer.Ok())
    {
        ::GdiFlush();
        ForEachVisiblePiece(v, [&](const RECT& r) {
            if (!buffer.Holds(r))
                return;
            for (int y = r.top; y < r.bottom; ++y)
                blendRow(buffer.Pixel(r.left, y), r.right - r.left, buffer.BytesPerPixel());
        });
        return;
    }
    Dib24 page(m_hDC, w, h);
    if (!page.ok())
        return;
    ::BitBlt(page.dc(), 0, 0, w, h, m_hDC, v.left, v.top, SRCCOPY);
    ::GdiFlush();
    for (int y = 0; y < h; ++y)
        blendRow(page.row(y), w, 3);
    ::BitBlt(m_hDC, v.left, v.top, w, h, page.dc(), 0, 0, SRCCOPY);
}

// Calls fn with the parts of rc inside the clip region. A simple region equals its box; a complex
// one is read as a list of rectangles, which do not overlap, so no pixel is blended twice. The
// list is in device units and rc in logical ones: FillTranslucentRect gets here after CBufferBits
// has found the two to be the same.
template <class Fn>
void CSuperDC::ForEachVisiblePiece(const RECT& rc, Fn fn) const
{
    RECT box{};
    const int nKind = ::GetClipBox(m_hDC, &box);
    if (nKind == SIMPLEREGION)
    {
        fn(VisiblePart(rc, box));
        return;
    }
    if (nKind != COMPLEXREGION)
        return;
    ScopedGdiObject<HRGN> region(::CreateRectRgn(0, 0, 0, 0));
    if (!region || ::GetClipRgn(m_hDC, region) != 1)
        return;
    // The first call asks for the size, the second fills a buffer of that size.
    const DWORD nBytes = ::GetRegionData(region, 0, nullptr);
    std::vector<BYTE> data(nBytes);
    auto* pData = reinterpret_cast<RGNDATA*>(data.data());
    if (nBytes < sizeof(RGNDATAHEADER) || ::GetRegionData(region, nBytes, pData) != nBytes)
        return;
    const RECT* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    for (DWORD i = 0; i < pData->rdh.nCount; ++i)
    {
        const RECT piece = VisiblePart(rc, pRects[i]);
        if (piece.right > piece.left && piece.bottom > piece.top)
            fn(piece);
    }
}

// Draws the ellipse in white on a black mask and blends the colour wherever the mask is set.
// Outline and interior share one mask, so pixels covered by both are tinted once. A hatched brush
// tints just its lines, and a hollow one just the outline.
void CSuperDC::FillTranslucentEllipse(LPCRECT lpRect, COLORREF crColor, int nKeep, int nBrushStyle, int nPenWidth)
{
    const RECT v = VisiblePart(*lpRect, ClipBox());
    const int w = v.right - v.left, h = v.bottom - v.top;
    if (w <= 0 || h <= 0)
        return;
    const int p = ClampPercent(nKeep);
    const int pen = ClampWidth(nPenWidth);
    Dib24 page(m_hDC, w, h), mask(m_hDC, w, h);
    if (!page.ok() || !mask.ok())
        return;
    ::BitBlt(page.dc(), 0, 0, w, h, m_hDC, v.left, v.top, SRCCOPY);

    // The mask: the ellipse of the whole rectangle, seen through the visible part.
    FillBlack(mask.dc(), 0, 0, w, h);
    {
        LOGBRUSH lb = {static_cast<UINT>(nBrushStyle), RGB(255, 255, 255), 0};
        ScopedGdiObject<HBRUSH> maskBrush(nBrushStyle == BS_SOLID ? ::CreateSolidBrush(RGB(255, 255, 255))
                                                                  : ::CreateBrushIndirect(&lb));
        ScopedPen maskPen(mask.dc(), PS_SOLID, pen, RGB(255, 255, 255));
        ScopedSelect brush(mask.dc(), maskBrush ? static_cast<HGDIOBJ>(maskBrush) : ::GetStockObject(NULL_BRUSH));
        // The ellipse keeps its full size and is shifted instead: with 20 pixels cut off on the
        // left, ox is -20. Insetting by half the pen keeps a wide outline within the rectangle.
        const int ox = lpRect->left - v.left, oy = lpRect->top - v.top;
        ::Ellipse(mask.dc(), ox + pen / 2, oy + pen / 2, lpRect->right - v.left - pen / 2,
                  lpRect->bottom - v.top - pen / 2);
    }
    ::GdiFlush();

    const BYTE c[3] = {GetBValue(crColor), GetGValue(crColor), GetRValue(crColor)};
    for (int y = 0; y < h; ++y)
    {
        BYTE* px = page.row(y);
        const BYTE* mk = mask.row(y);
        // Counts bytes, three to a pixel, and stops before the row's padding. The mask is white or
        // black, so the three bytes of a pixel agree and i % 3 picks the colour channel.
        for (int i = 0; i < 3 * w; ++i)
        {
            if (mk[i])
                px[i] = static_cast<BYTE>(p * px[i] / 100 + (100 - p) * c[i % 3] / 100);
        }
    }
    ::BitBlt(m_hDC, v.left, v.top, w, h, page.dc(), 0, 0, SRCCOPY);
}

// The corners may come in any order. The frame is hollow, so what it surrounds stays visible, and
// the eight handles sit on the corners and edge middles.
void CSuperDC::DrawSelectionFrame(int x1, int y1, int x2, int y2, BOOL bHandles)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    {
        ScopedPen pen(m_hDC, PS_SOLID, 1, RGB(0, 0, 0));
        ScopedSelect brush(m_hDC, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(m_hDC, x1, y1, x2, y2);
    }
    if (!bHandles)
        return;
    const int mx = x1 + (x2 - x1) / 2, my = y1 + (y2 - y1) / 2;
    const POINT centres[8] = {{x1, y1}, {mx, y1}, {x2, y1}, {x2, my}, {x2, y2}, {mx, y2}, {x1, y2}, {x1, my}};
    for (const POINT& c : centres)
        FillBlack(m_hDC, c.x - 3, c.y - 3, 6, 6);
}

// Uses the same 6 x 6 squares as the selection frame, centred on the two ends; their order does
// not matter.
void CSuperDC::DrawEndHandles(int x1, int y1, int x2, int y2)
{
    FillBlack(m_hDC, x1 - 3, y1 - 3, 6, 6);
    FillBlack(m_hDC, x2 - 3, y2 - 3, 6, 6);
}
