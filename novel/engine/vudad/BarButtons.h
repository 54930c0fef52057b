// The round picture buttons of the page views' bars in the host's dialog bar
// (the navigation bar and the countdown bar): their places, colours and tips.
#pragma once

#include "AfxDlg.h"
#include "RoundButton.h"

// The bars' own pictures are drawn on this colour.
const COLORREF kBarPictureBack = RGB(242, 241, 245);
// The page and full-screen pictures are the text reader's bar's, on magenta.
const COLORREF kTextBarPictureKey = RGB(255, 0, 255);

struct BarButtonPlace
{
    UINT nID;
    UINT nBitmap;
    COLORREF crKey; // the picture's transparent colour
    int x;
    int cx;
    UINT nTip; // 0: none
};

// Makes the bar's dialog from nTemplate inside the host's dialog bar, as wide
// as any bar and shown.
BOOL CreateBarIn(CDialog& bar, UINT nTemplate, CWnd* pDialogBar);
// The index of nID among count places, or -1.
int BarButtonIndex(const BarButtonPlace* pPlaces, int count, UINT nID);
// Takes over the bar's control of the place's id as a round button with the
// place's picture, the bars' colours, place and tool tip; returns the tip.
CString SetUpBarButton(CRoundButton& button, CWnd* pBar, const BarButtonPlace& place);
