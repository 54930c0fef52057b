/*
 * Works out the preview's scroll bars and positions from plain numbers, without touching a window.
 * TargetOf and WheelTarget may give a position outside the range, which Clamp brings back in.
 */
#include "PreviewScroll.h"

CPreviewScroll::Bars CPreviewScroll::BarsFor(int nWidth, int nHeight, int nPageWidth, int nPageHeight, int nThickness)
{
    Bars bars = {false, false};
    if (nPageWidth > nWidth)
    {
        // A page too wide brings a horizontal bar, which takes height: a 110 x 90 page in a 100 x
        // 100 client with bars of 17 has 83 left for its 90, so it needs both.
        bars.vertical = nPageHeight > nHeight - nThickness;
        if (bars.vertical)
            nWidth -= nThickness;
        bars.horizontal = nPageWidth > nWidth;
    }
    else if (nPageHeight > nHeight)
    {
        bars.vertical = true;
        nWidth -= nThickness;
        bars.horizontal = nPageWidth > nWidth;
    }
    return bars;
}

bool CPreviewScroll::TargetOf(UINT nCode, UINT nThumb, int nPos, int nLow, int nHigh, int& nTarget)
{
    switch (nCode)
    {
    case SB_LINEUP:
        nTarget = nPos - kLineStep;
        return true;
    case SB_LINEDOWN:
        nTarget = nPos + kLineStep;
        return true;
    case SB_PAGEUP:
        nTarget = nPos - kPageStep;
        return true;
    case SB_PAGEDOWN:
        nTarget = nPos + kPageStep;
        return true;
    case SB_TOP:
        nTarget = nLow;
        return true;
    case SB_BOTTOM:
        nTarget = nHigh;
        return true;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nTarget = static_cast<int>(nThumb);
        return true;
    default:
        return false;
    }
}

int CPreviewScroll::Clamp(int nPos, int nLow, int nHigh)
{
    return nPos < nLow ? nLow : (nPos > nHigh ? nHigh : nPos);
}

int CPreviewScroll::WheelTarget(int nPos, short zDelta)
{
    // The sign alone counts, not the size of the turn.
    return nPos + (zDelta < 0 ? kWheelStep : -kWheelStep);
}

CString CPreviewScroll::CopyFolderOf(const CString& strPath)
{
    const int slash = strPath.ReverseFind(L'\\');
    return slash < 0 ? CString() : strPath.Left(slash + 1);
}

long CPreviewScroll::FilePositionOf(long nPos, const CString& strBefore)
{
    int breaks = 0;
    // For "ab\rc", position 3 has one CR before it and becomes 4 in the copy.
    for (int i = 0; i < strBefore.GetLength(); ++i)
        if (strBefore[i] == L'\r')
            ++breaks;
    return nPos + breaks;
}
