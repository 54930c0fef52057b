// What the edit window does with its own scroll bars while the page preview
// shows in place of the source, apart from the window so that it is tested
// without a screen: which bars a page needs, where a bar's request or the
// wheel moves it, and where the source's caret lies in the copy the
// preview reads.
#pragma once

#include "AfxCore.h"

class CPreviewScroll
{
public:
    static const int kLineStep = 10;
    static const int kPageStep = 30;
    static const int kWheelStep = 4;

    struct Bars
    {
        bool horizontal;
        bool vertical;
    };
    // The bars a page of nPageWidth x nPageHeight needs in a client of
    // nWidth x nHeight measured without bars, nThickness being a bar's:
    // one bar narrows the room the other direction has.
    static Bars BarsFor(int nWidth, int nHeight, int nPageWidth, int nPageHeight, int nThickness);

    // The position a scroll bar's request (SB_ code; the line, page and end
    // codes are the same numbers for both bars) asks for from nPos, before
    // it is kept inside the bar's range; false for a request that moves
    // nothing.
    static bool TargetOf(UINT nCode, UINT nThumb, int nPos, int nLow, int nHigh, int& nTarget);
    static int Clamp(int nPos, int nLow, int nHigh);
    // One turn of the wheel moves the page a few pixels, down for a turn
    // towards the reader.
    static int WheelTarget(int nPos, short zDelta);

    // The folder the preview's copy is written to, so the page's pictures
    // are found: the path up to its last backslash, empty without one.
    static CString CopyFolderOf(const CString& strPath);
    // The position in the copy of the source's position nPos, strBefore
    // being the control's text before it: the file has CR LF where the
    // control has one break.
    static long FilePositionOf(long nPos, const CString& strBefore);
};
