// Dashed lines walked pixel by pixel into a path, the line styles 0 to 6
// and the round-pen path outline.
#pragma once

#include "AfxGdi.h"

#include <vector>

class CSuperDC;

// Fills counts (room for 6) with the dash pattern of a style 1 to 4 for a pen
// of the given width; returns the number of elements (0 for other styles).
int MakeDashPattern(int nWidth, int nStyle, int* pCounts);

// Emits move and line segments on a target context whenever a dash or a gap
// of its pattern ends; without a pattern it draws plain lines.
class CDashLine
{
public:
    CDashLine(CDC* pTarget, int nStyle, int nWidth);
    ~CDashLine() = default;
    CDashLine(const CDashLine&) = delete;
    CDashLine& operator=(const CDashLine&) = delete;

    void SetStyle(int nStyle, int nWidth);
    // Copies the counts (each at least 1); a number of 0 removes the pattern.
    void SetPattern(const int* pCounts, int nNumber);
    void Restart();
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

protected:
    void StepTo(int x, int y);
    // Advances the pattern by q steps without emitting anything; returns
    // whether an element ended on the last of them.
    bool SkipSteps(unsigned long long q);

    CDC* m_pTarget;
    int m_nPosition = 0;
    int m_nLength = 0;
    int m_nRemaining = 0;
    std::vector<int> m_pattern;
    long long m_nPeriod = 0; // sum of the counts
    int m_x = 0;
    int m_y = 0;
};

// Strokes the context's current path with a geometric pen of the width and
// colour: round ends and joins when bRound is nonzero, else flat and mitred.
void DrawPathOutline(CDC& dc, DWORD nWidth, int bRound, const COLORREF& crColor);

// Draws a line in a line style: 0 solid, 1 dashed, 2 dotted, 3 dash-dot,
// 4 dash-dot-dot, 5 double, 6 zig-zag; any other style draws nothing.
void DrawStyledLine(CSuperDC& dc, int x1, int y1, int x2, int y2, int nStyle, int nWidth, COLORREF crColor);
