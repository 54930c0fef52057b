// The cells of a table file and the grid of one sheet: where each cell
// lies, which borders it draws and where its text starts. Nothing here
// draws; the painter does.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Longest face name a cell keeps, in units.
const int kTableFaceUnits = 32;

// One CELL element; the members hold the value an element left out means.
struct TableCell
{
    int type = 1;   // below 0: the cell keeps its place but is not drawn
    int border = 0; // six 4-bit codes: left, right, top, bottom, two diagonals
    int align = 4;  // mod 3: left, centred, right; / 3: top, middle, bottom
    int uniteCols = 0;
    int uniteRows = 0;
    COLORREF backColor = RGB(255, 255, 255);
    COLORREF fontColor = RGB(0, 0, 0);
    std::wstring text;
    std::wstring face = L"Arial";
    int fontSize = 16; // its absolute value is the height in pixels
    int weight = 400;
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;

    // The cell font: height |fontSize| (within the page), default character
    // set, proof quality, variable-pitch swiss.
    LOGFONTW Font() const;
};

// A table element's integer: the leading decimal number, 0 when none,
// clamped to the int range.
int ReadTableInteger(const wchar_t* text);
// A comma-separated list of integers; blank items are left out.
std::vector<int> ReadTableList(const wchar_t* text);

// The grid a sheet's HEAD gives: COLS x ROWS cells, column k (from 1) as
// wide as WIDTH value k, row k as high as HEIGHT value k.
class CTableGrid
{
public:
    // False when the values give no grid: COLS or ROWS below 1, or a list
    // that does not hold exactly COLS + 1 or ROWS + 1 values.
    bool Set(long long cols, long long rows, const std::vector<int>& widths, const std::vector<int>& heights);
    long long CellCount() const { return m_cols * m_rows; }
    // The rectangle of cell n (from 0, row by row) with the table's corner at
    // (x, y), merged columns and rows included; false past the grid.
    bool Place(long long n, const TableCell& cell, int x, int y, RECT& rect) const;

private:
    // Offset of value `to` from value `from` along an axis: the sum of the
    // values from + 1 .. to, kept within what a page coordinate can be.
    static long long Span(const std::vector<long long>& prefix, long long from, long long to);

    long long m_cols = 0;
    long long m_rows = 0;
    std::vector<long long> m_xPrefix; // [k] = WIDTH values 1..k summed
    std::vector<long long> m_yPrefix;
};

// How one of a cell's six border codes is drawn.
enum TableBorderEdge
{
    TBE_LEFT,
    TBE_RIGHT,
    TBE_TOP,
    TBE_BOTTOM,
    TBE_DIAGONAL_DOWN, // top-left to bottom-right
    TBE_DIAGONAL_UP,   // bottom-left to top-right
    TBE_EDGES
};

struct BorderStroke
{
    bool dashed;
    int width;     // pen width in pixels
    int dashStyle; // 1 to 4 when dashed
    POINT from;
    POINT to;
};

// The code of an edge taken from a BORDER value.
int BorderCode(int border, int edge);
// The stroke a border code draws on that edge of the cell rectangle; false
// for the codes that draw nothing (0, 12 to 15).
bool BorderStrokeOf(int code, int edge, const RECT& cell, BorderStroke& stroke);

// Where a text of the given extent starts in a box for an ALIGN value.
POINT AlignedTextOrigin(int align, const RECT& box, SIZE extent);
// DrawText flags of an ALIGN value (one line).
UINT AlignDrawTextFlags(int align);
