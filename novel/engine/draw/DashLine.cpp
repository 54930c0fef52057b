/*
 * Draws lines in seven styles as a smooth line, a pair, a wave or a dashed path. For the dashed
 * styles MakeDashPattern turns style and width into alternating mark and gap lengths, and
 * CDashLine walks the line pixel by pixel, counting the current element down and emitting a line
 * or a move where it ends. The place in the pattern outlives LineTo, so joined segments keep one
 * rhythm until MoveTo restarts it. The walk is recorded as a path, which DrawPathOutline then
 * strokes.
 */
#include "DashLine.h"

#include "SuperDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const int kMaxLineWidth = 4096;
// Walks longer than this outside the clip box (widened by kClipMargin) are
// skipped arithmetically: off-page parts of hostile lines cost nothing.
const unsigned long long kSkipThreshold = 8192;
const long long kClipMargin = 8192;

int ClampWidth(int w)
{
    return std::min(std::max(w, 1), kMaxLineWidth);
}

} // namespace

// Width 1 gives dash 5, gap 2 and dot 1; width 3 gives 12, 6 and 1. The round caps used by
// DrawStyledLine add half a width to both ends of a mark, so a one-step dot shows as a round spot
// and a gap still leaves about one width open.
int MakeDashPattern(int nWidth, int nStyle, int* pCounts)
{
    const int w = ClampWidth(nWidth);
    const int dash = std::max(4 * w, 5), gap = 2 * w, dot = 1;
    switch (nStyle)
    {
    case 1:
        pCounts[0] = dash;
        pCounts[1] = gap;
        return 2;
    case 2:
        pCounts[0] = dot;
        pCounts[1] = gap;
        return 2;
    case 3:
        pCounts[0] = dash;
        pCounts[1] = gap;
        pCounts[2] = dot;
        pCounts[3] = gap;
        return 4;
    case 4:
        pCounts[0] = dash;
        pCounts[1] = gap;
        pCounts[2] = dot;
        pCounts[3] = gap;
        pCounts[4] = dot;
        pCounts[5] = gap;
        return 6;
    default:
        return 0;
    }
}

CDashLine::CDashLine(CDC* pTarget, int nStyle, int nWidth) : m_pTarget(pTarget)
{
    SetStyle(nStyle, nWidth);
}

void CDashLine::SetStyle(int nStyle, int nWidth)
{
    int counts[6];
    int n = MakeDashPattern(nWidth, nStyle, counts);
    if (n > 0)
        SetPattern(counts, n);
}

void CDashLine::SetPattern(const int* pCounts, int nNumber)
{
    m_pattern.clear();
    m_nPeriod = 0;
    for (int i = 0; pCounts && i < nNumber; ++i)
    {
        // A count of 0 would make the countdown in StepTo pass zero without stopping on it. The
        // minimum of 1 also keeps m_nPeriod above 0 for the modulo in SkipSteps.
        m_pattern.push_back(std::max(pCounts[i], 1));
        m_nPeriod += m_pattern.back();
    }
    m_nLength = static_cast<int>(m_pattern.size());
    Restart();
}

void CDashLine::Restart()
{
    m_nPosition = 0;
    if (m_nLength > 0)
        m_nRemaining = m_pattern[0];
}

void CDashLine::MoveTo(int x, int y)
{
    Restart();
    m_x = x;
    m_y = y;
    m_pTarget->MoveTo(x, y);
}

void CDashLine::LineTo(int x, int y)
{
    if (m_nLength > 0)
    {
        StepTo(x, y);
    }
    else
    {
        m_pTarget->LineTo(x, y);
        m_x = x;
        m_y = y;
    }
}

bool CDashLine::SkipSteps(unsigned long long q)
{
    if (q == 0)
        return false;
    if (q < static_cast<unsigned long long>(m_nRemaining))
    {
        m_nRemaining -= static_cast<int>(q);
        return false;
    }
    // The current element may be partly used up, so it is finished before whole periods are
    // dropped. With a fresh 5, 2 pattern and q = 12, 7 steps remain after the dash, the modulo
    // makes that 0, and the pattern stands at the start of a gap.
    q -= m_nRemaining;
    m_nPosition = (m_nPosition + 1) % m_nLength;
    m_nRemaining = m_pattern[m_nPosition];
    // Whole periods bring the pattern back to the same element.
    q %= static_cast<unsigned long long>(m_nPeriod);
    while (q >= static_cast<unsigned long long>(m_nRemaining))
    {
        q -= m_nRemaining;
        m_nPosition = (m_nPosition + 1) % m_nLength;
        m_nRemaining = m_pattern[m_nPosition];
        if (q == 0)
            return true;
    }
    m_nRemaining -= static_cast<int>(q);
    return q == 0;
}

void CDashLine::StepTo(int x, int y)
{
    const long long dx = static_cast<long long>(x) - m_x, dy = static_cast<long long>(y) - m_y;
    const bool mainY = std::llabs(dx) < std::llabs(dy);
    const unsigned long long n = static_cast<unsigned long long>(std::llabs(mainY ? dy : dx));
    const unsigned long long e = static_cast<unsigned long long>(std::llabs(mainY ? dx : dy));
    const int sMain = (mainY ? dy : dx) < 0 ? -1 : 1;
    const int sCross = (mainY ? dx : dy) < 0 ? -1 : 1;
    const long long main0 = mainY ? m_y : m_x, cross0 = mainY ? m_x : m_y;

    // The point after k steps: main0 + sMain k, cross0 + sCross floor(k e / n);
    // k e < 2^64 since both are below 2^32.
    auto crossAt = [&](unsigned long long k) { return cross0 + sCross * static_cast<long long>(n ? k * e / n : 0); };
    auto setPoint = [&](long long mainPos, long long crossPos) {
        m_x = static_cast<int>(mainY ? crossPos : mainPos);
        m_y = static_cast<int>(mainY ? mainPos : crossPos);
    };

    // Steps [kLo, kHi) are walked one by one; the others lie outside the
    // widened clip box and are skipped when there are many of them.
    unsigned long long kLo = 0, kHi = n;
    if (n > kSkipThreshold)
    {
        RECT clip{};
        bool empty = ::GetClipBox(m_pTarget->GetSafeHdc(), &clip) <= NULLREGION;
        const long long mainLo = (mainY ? clip.top : clip.left) - kClipMargin;
        const long long mainHi = (mainY ? clip.bottom : clip.right) + kClipMargin;
        const long long crossLo = (mainY ? clip.left : clip.top) - kClipMargin;
        const long long crossHi = (mainY ? clip.right : clip.bottom) + kClipMargin;
        // Step k (1..n) lands inside when both coordinates are in range.
        double lo = 1, hi = static_cast<double>(n);
        // Narrows lo..hi to the steps k at which a0 + slope k lies between vLo and vHi. Two steps
        // of slack on both sides absorb the rounding of the stepped line. With a slope of 0 the
        // coordinate is in range for the whole line or for none of it.
        auto limit = [&](double a0, double slope, double vLo, double vHi) {
            if (slope == 0)
            {
                if (a0 < vLo || a0 > vHi)
                    empty = true;
                return;
            }
            double k1 = (vLo - a0) / slope, k2 = (vHi - a0) / slope;
            if (k1 > k2)
                std::swap(k1, k2);
            lo = std::max(lo, k1 - 2);
            hi = std::min(hi, k2 + 2);
        };
        limit(static_cast<double>(main0), sMain, static_cast<double>(mainLo), static_cast<double>(mainHi));
        limit(static_cast<double>(cross0), sCross * static_cast<double>(e) / static_cast<double>(n),
              static_cast<double>(crossLo), static_cast<double>(crossHi));
        if (empty || lo > hi)
        {
            // Nothing is visible, yet the pattern still advances n steps so that a following
            // LineTo continues in phase.
            kLo = kHi = n;
        }
        else
        {
            kLo = static_cast<unsigned long long>(std::max(lo, 1.0)) - 1;
            kHi = std::min(static_cast<unsigned long long>(std::ceil(hi)), n);
            if (kLo <= kSkipThreshold)
                kLo = 0;
            if (n - kHi <= kSkipThreshold)
                kHi = n;
        }
    }

    if (kLo > 0)
    {
        SkipSteps(kLo);
        setPoint(main0 + sMain * static_cast<long long>(kLo), crossAt(kLo));
        // Inside a dash the visible rest starts here; inside a gap the loop makes its own move
        // when the gap ends.
        if (m_nPosition % 2 == 0)
            m_pTarget->MoveTo(m_x, m_y);
    }

    long long mainPos = main0 + sMain * static_cast<long long>(kLo);
    long long crossPos = crossAt(kLo);
    // Error term after kLo steps: n - (kLo e mod n).
    long long r = static_cast<long long>(n - (n ? kLo * e % n : 0));
    // With n = 5 and e = 2, r runs 5, 3, 1, then -1, which moves the cross position and makes r 4;
    // the next cross move comes at step 5. This agrees with crossAt, so a walk begun at kLo meets
    // the same pixels as a full one.
    for (unsigned long long k = kLo; k < kHi; ++k)
    {
        r -= static_cast<long long>(e);
        if (r <= 0)
        {
            crossPos += sCross;
            r += static_cast<long long>(n);
        }
        mainPos += sMain;
        if (--m_nRemaining == 0)
        {
            m_nPosition = (m_nPosition + 1) % m_nLength;
            m_nRemaining = m_pattern[m_nPosition];
            setPoint(mainPos, crossPos);
            // The index has already moved on: odd means a dash has just ended and is drawn, even
            // means a gap has ended.
            if (m_nPosition % 2 == 1)
                m_pTarget->LineTo(m_x, m_y);
            else
                m_pTarget->MoveTo(m_x, m_y);
            // The element ended exactly on the last point; the closing LineTo would add a segment
            // of zero length.
            if (k == n - 1)
                return;
        }
    }
    setPoint(mainPos, crossPos);

    if (kHi < n)
    {
        // Close the visible dash, then jump to the end.
        if (m_nPosition % 2 == 0)
            m_pTarget->LineTo(m_x, m_y);
        SkipSteps(n - kHi);
        m_x = x;
        m_y = y;
        if (m_nPosition % 2 == 0)
            m_pTarget->MoveTo(x, y);
        return;
    }
    if (m_nPosition % 2 == 0)
        m_pTarget->LineTo(m_x, m_y);
}

void DrawPathOutline(CDC& dc, DWORD nWidth, int bRound, const COLORREF& crColor)
{
    const DWORD style =
        bRound ? (PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND) : (PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER);
    LOGBRUSH lb = {BS_SOLID, crColor, 0};
    ScopedGdiObject<HPEN> pen(
        ::ExtCreatePen(style, std::min<DWORD>(std::max<DWORD>(nWidth, 1), kMaxLineWidth), &lb, 0, nullptr));
    HDC hdc = dc.GetSafeHdc();
    ScopedSelect select(hdc, pen);
    ::StrokePath(hdc);
}

void DrawStyledLine(CSuperDC& dc, int x1, int y1, int x2, int y2, int nStyle, int nWidth, COLORREF crColor)
{
    const int w = ClampWidth(nWidth);
    switch (nStyle)
    {
    case 0:
        dc.DrawSmoothLine(x1, y1, x2, y2, w, crColor);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    {
        // Between BeginPath and EndPath the moves and lines are recorded instead of drawn, so one
        // stroke renders all the dashes.
        dc.BeginPath();
        CDashLine dash(&dc, nStyle, w);
        dash.MoveTo(x1, y1);
        dash.LineTo(x2, y2);
        dc.EndPath();
        DrawPathOutline(dc, static_cast<DWORD>(w), 1, crColor);
        break;
    }
    case 5:
    {
        dc.DrawSmoothLine(x1, y1, x2, y2, w, crColor);
        // The second stroke is moved across the main direction by twice the width: with w = 3 a
        // flat line is repeated 6 units lower, leaving about 3 units open. A line at exactly 45
        // degrees counts as steep and moves right.
        const bool flat = std::llabs(static_cast<long long>(x2) - x1) > std::llabs(static_cast<long long>(y2) - y1);
        const long long dx = flat ? 0 : 2 * w, dy = flat ? 2 * w : 0;
        auto shifted = [](long long v) {
            return static_cast<int>(std::min<long long>(std::max<long long>(v, INT_MIN), INT_MAX));
        };
        dc.DrawSmoothLine(shifted(x1 + dx), shifted(y1 + dy), shifted(x2 + dx), shifted(y2 + dy), w, crColor);
        break;
    }
    case 6:
        dc.DrawWaveLine(x1, y1, x2, y2, w + 4, w, crColor);
        break;
    default:
        // A style this engine does not know is not guessed at: no line.
        break;
    }
}
