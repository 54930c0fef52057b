/*
 * Creates bar dialogs and dresses their buttons from BarButtonPlace records, so a bar is described
 * by a table. SetUpBarButton takes over a control the template has made, so it can run no earlier
 * than the bar's OnInitDialog.
 */
#include "BarButtons.h"

BOOL CreateBarIn(CDialog& bar, UINT nTemplate, CWnd* pDialogBar)
{
    if (!pDialogBar || !pDialogBar->GetSafeHwnd() || !bar.Create(nTemplate, pDialogBar))
        return FALSE;
    // SWP_NOMOVE makes the two zeros count for nothing: the bar stays where it was created and
    // just its size changes.
    bar.SetWindowPos(nullptr, 0, 0, 2000, 34, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    bar.ShowWindow(SW_SHOW);
    return TRUE;
}

int BarButtonIndex(const BarButtonPlace* pPlaces, int count, UINT nID)
{
    for (int i = 0; i < count; ++i)
        if (pPlaces[i].nID == nID)
            return i;
    return -1;
}

CString SetUpBarButton(CRoundButton& button, CWnd* pBar, const BarButtonPlace& place)
{
    button.SubclassDlgItem(place.nID, pBar);
    button.LoadBitmapImages(place.nBitmap, place.crKey, place.nBitmap, place.crKey);
    button.SetColor(HBC_BK_HOVER, RGB(255, 255, 233), FALSE);
    button.SetColor(HBC_FG_HOVER, RGB(0, 0, 255), FALSE);
    button.SetColor(HBC_BK_NORMAL, RGB(247, 245, 229), FALSE);
    button.SetColor(HBC_FG_NORMAL, RGB(80, 80, 80), FALSE);
    button.SetColor(HBC_BK_FOCUS, RGB(247, 245, 229), FALSE);
    button.SetColor(HBC_FG_FOCUS, RGB(0, 0, 0), FALSE);
    button.SetRounded(TRUE, FALSE);
    button.MoveWindow(place.x, 1, place.cx, 30);
    CString strTip;
    // An nTip of 0 means no tooltip, and the caller gets an empty string.
    if (place.nTip != 0)
    {
        strTip.LoadString(place.nTip);
        button.SetTooltipText(strTip, TRUE);
    }
    return strTip;
}
