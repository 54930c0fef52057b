/*
 * Turns the raw values of a sheet into pixel geometry. Numbers and lists are parsed from text, the
 * grid keeps its WIDTH and HEIGHT lists as running sums, and a cell's index and merge counts are
 * looked up in those sums to give its rectangle. That rectangle then feeds the border and text
 * functions, which keep no state. Place gives rectangles only after a successful Set. Positions
 * are summed in long long and capped before they are narrowed to LONG.
 */
#include "TableSheet.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>

namespace {

// Cells lie on a page at most a few thousand pixels a side; sums of hostile
// widths are kept well inside int so that rectangles, pens and fills never
// overflow.
const long long kCoordinateCap = 1 << 24;
// Cell fonts larger than the largest page show nothing of use and cost the
// rasterizer the square of their size.
const int kMaxFontHeight = 4096;

long long Cap(long long v)
{
    return std::min(std::max(v, -kCoordinateCap), kCoordinateCap);
}

// A negative align leaves a remainder of 0, -1 or -2, and all of these fall back to left.
int HorizontalOf(int align)
{
    const int h = align % 3;
    return h == 1 || h == 2 ? h : 0;
}

// Values of 9 and up give 3 or more and fall back to top; align 8 gives 2, the bottom.
int VerticalOf(int align)
{
    const int v = align / 3;
    return v == 1 || v == 2 ? v : 0;
}

} // namespace

LOGFONTW TableCell::Font() const
{
    LOGFONTW lf = {};
    // Widened first, because the absolute value of INT_MIN does not fit an int.
    const long long height = std::llabs(static_cast<long long>(fontSize));
    lf.lfHeight = static_cast<LONG>(std::min<long long>(height, kMaxFontHeight));
    lf.lfWeight = weight;
    // The LOGFONT flags are single bytes, so a plain cast would turn 256 into 0; any nonzero value
    // means on.
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeOut ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    // wcsncpy writes no terminator when the name fills the count, hence the explicit zero after
    // it.
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return lf;
}

int ReadTableInteger(const wchar_t* text)
{
    if (!text)
        return 0;
    while (iswspace(*text))
        ++text;
    bool negative = false;
    if (*text == L'-' || *text == L'+')
        negative = *text++ == L'-';
    long long value = 0;
    // Holding the value at INT_MAX + 1 keeps long digit runs from overflowing and still lets
    // -2147483648 come out exactly; the positive side is cut to INT_MAX below.
    for (; *text >= L'0' && *text <= L'9'; ++text)
        value = std::min(value * 10 + (*text - L'0'), static_cast<long long>(INT_MAX) + 1);
    value = negative ? -value : std::min<long long>(value, INT_MAX);
    return static_cast<int>(value);
}

std::vector<int> ReadTableList(const wchar_t* text)
{
    std::vector<int> values;
    if (!text)
        return values;
    const wchar_t* item = text;
    for (const wchar_t* p = text;; ++p)
    {
        // The terminating zero closes the last item just as a comma does.
        if (*p != L',' && *p != 0)
            continue;
        const wchar_t* q = item;
        while (q < p && iswspace(*q))
            ++q;
        // Blank items add no value, so "1,,2, " gives 1 and 2.
        if (q < p)
            values.push_back(ReadTableInteger(std::wstring(q, p).c_str()));
        if (*p == 0)
            break;
        item = p + 1;
    }
    return values;
}

// ---------------------------------------------------------------- grid

bool CTableGrid::Set(long long cols, long long rows, const std::vector<int>& widths, const std::vector<int>& heights)
{
    // Emptied before the checks, so after a refused head CellCount is 0 and Place turns down each
    // index.
    m_cols = m_rows = 0;
    if (cols < 1 || rows < 1 || static_cast<long long>(widths.size()) != cols + 1 ||
        static_cast<long long>(heights.size()) != rows + 1)
        return false;
    // The first value of a list is never added: 0,50,80 becomes the sums 0, 50, 130.
    auto prefix = [](const std::vector<int>& values, std::vector<long long>& sums) {
        sums.assign(values.size(), 0);
        for (size_t k = 1; k < values.size(); ++k)
            sums[k] = sums[k - 1] + values[k];
    };
    prefix(widths, m_xPrefix);
    prefix(heights, m_yPrefix);
    m_cols = cols;
    m_rows = rows;
    return true;
}

long long CTableGrid::Span(const std::vector<long long>& prefix, long long from, long long to)
{
    return prefix[static_cast<size_t>(to)] - prefix[static_cast<size_t>(from)];
}

bool CTableGrid::Place(long long n, const TableCell& cell, int x, int y, RECT& rect) const
{
    if (n < 0 || n >= CellCount())
        return false;
    // With 2 columns, cell 3 is row 1, column 1. For widths 0,50,80 and x 10 it runs from 60 to
    // 140.
    const long long r = n / m_cols, c = n % m_cols;
    // Merged columns reach at most the last column, merged rows the last row.
    const long long lastCol = std::min(c + 1 + std::max(cell.uniteCols, 0), m_cols);
    const long long lastRow = std::min(r + 1 + std::max(cell.uniteRows, 0), m_rows);
    const long long left = Cap(x + Span(m_xPrefix, 0, c));
    const long long top = Cap(y + Span(m_yPrefix, 0, r));
    const long long width = Span(m_xPrefix, c, lastCol);
    const long long height = Span(m_yPrefix, r, lastRow);
    rect.left = static_cast<LONG>(left);
    rect.top = static_cast<LONG>(top);
    rect.right = static_cast<LONG>(Cap(left + width));
    rect.bottom = static_cast<LONG>(Cap(top + height));
    return true;
}

// ---------------------------------------------------------------- borders

int BorderCode(int border, int edge)
{
    // The unsigned shift brings in zeros for a negative BORDER value.
    return static_cast<int>((static_cast<unsigned>(border) >> (4 * edge)) & 15u);
}

bool BorderStrokeOf(int code, int edge, const RECT& cell, BorderStroke& stroke)
{
    const LONG L = cell.left, T = cell.top, R = cell.right, B = cell.bottom;
    if (code >= 1 && code <= 3)
    {
        // The line is centred on its end points, so a and b move it inward. Width 3 gives a = b =
        // 1, and a left edge at 10 is centred on 11 and covers 10 to 12.
        const int w = code, a = w / 2, b = (w - 1) / 2;
        const POINT ends[TBE_EDGES][2] = {
            {{L + a, T}, {L + a, B - b}}, {{R - b, T}, {R - b, B - b}}, {{L, T + a}, {R - b, T + a}},
            {{L, B - b}, {R - b, B - b}}, {{L + a, T}, {R - b, B - b}}, {{L + a, B - b}, {R - b, T}},
        };
        stroke = {false, w, 0, ends[edge][0], ends[edge][1]};
        return true;
    }
    if (code >= 4 && code <= 11)
    {
        // Codes 4 to 7 are one pixel wide, 8 to 11 two, each group running through styles 1 to 4:
        // code 9 gives width 2, style 2.
        const int g = code < 8 ? 1 : 2, style = (code - 4) % 4 + 1;
        const LONG R2 = R - g, B2 = B - g;
        const POINT ends[TBE_EDGES][2] = {
            {{L, T}, {L, B2}},   {{R2, T}, {R2, B2}}, {{L, T}, {R2, T}},
            {{L, B2}, {R2, B2}}, {{L, T}, {R2, B2}},  {{L, B2}, {R2, T}},
        };
        stroke = {true, g, style, ends[edge][0], ends[edge][1]};
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- text

POINT AlignedTextOrigin(int align, const RECT& box, SIZE extent)
{
    // Negative when the text is larger than the box; centred text then starts before the box's
    // edge.
    const long long w = static_cast<long long>(box.right) - box.left - extent.cx;
    const long long h = static_cast<long long>(box.bottom) - box.top - extent.cy;
    const long long dx[3] = {0, w / 2, w};
    const long long dy[3] = {0, h / 2, h};
    return POINT{static_cast<LONG>(Cap(box.left + dx[HorizontalOf(align)])),
                 static_cast<LONG>(Cap(box.top + dy[VerticalOf(align)]))};
}

UINT AlignDrawTextFlags(int align)
{
    // DrawText heeds DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE.
    static const UINT kHorizontal[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    static const UINT kVertical[3] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    // A cell's '&' is a character of its text, not a mnemonic mark.
    return DT_SINGLELINE | DT_NOPREFIX | kHorizontal[HorizontalOf(align)] | kVertical[VerticalOf(align)];
}
