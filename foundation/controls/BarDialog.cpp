/*
 * Creates a toolbar strip as a child dialog, dresses its buttons from a table of places and
 * forwards their commands to the parent window. CreateIn must succeed before SetUpButton, which
 * subclasses controls that exist only then. The drawing helpers are static and keep no state.
 */
#include "BarDialog.h"

BEGIN_MESSAGE_MAP(CBarDialog, CDialog)
END_MESSAGE_MAP()

BOOL CBarDialog::CreateIn(UINT nTemplate, CWnd* pDialogBar, int nHeight)
{
    if (!pDialogBar || !pDialogBar->GetSafeHwnd() || !Create(nTemplate, pDialogBar))
        return FALSE;
    // SWP_NOMOVE makes the two zeros ignored, so only the size changes.
    SetWindowPos(nullptr, 0, 0, kWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    return TRUE;
}

int CBarDialog::PlaceIndex(const BarButtonPlace* pPlaces, int count, UINT nID)
{
    for (int i = 0; i < count; ++i)
        if (pPlaces[i].nID == nID)
            return i;
    return -1;
}

CString CBarDialog::SetUpButton(CRoundButton& button, const BarButtonPlace& place)
{
    button.SubclassDlgItem(place.nID, this);
    button.LoadBitmapImages(place.nBitmap, place.crKey, place.nBitmap, place.crKey);
    button.SetColor(HBC_BK_HOVER, RGB(255, 255, 233), FALSE);
    button.SetColor(HBC_FG_HOVER, RGB(0, 0, 255), FALSE);
    button.SetColor(HBC_BK_NORMAL, kFace, FALSE);
    button.SetColor(HBC_FG_NORMAL, RGB(80, 80, 80), FALSE);
    button.SetColor(HBC_BK_FOCUS, kFace, FALSE);
    button.SetColor(HBC_FG_FOCUS, RGB(0, 0, 0), FALSE);
    button.SetRounded(TRUE, FALSE);
    button.MoveWindow(place.x, 1, place.cx, 30);
    CString strTip;
    if (place.nTip != 0)
    {
        strTip.LoadString(place.nTip);
        button.SetTooltipText(strTip, TRUE);
    }
    return strTip;
}

bool CBarDialog::PassesOn(WPARAM wParam) const
{
    const UINT nCode = HIWORD(wParam);
    // Windows sends 1 as the notification code of an accelerator; other notifications stay within
    // the bar.
    return nCode == BN_CLICKED || nCode == 1;
}

BOOL CBarDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (PassesOn(wParam) && GetParent())
        GetParent()->SendMessage(WM_COMMAND, wParam, 0);
    return CDialog::OnCommand(wParam, lParam);
}

void CBarDialog::DrawRule(CDC& dc, int x, int y0, int y1, COLORREF crColour)
{
    // The end row is left out: 1 to 38 fills 37 rows, 1 to 37. FillSolidRect also changes the
    // background colour of the device context.
    dc.FillSolidRect(x, y0, 1, y1 - y0, crColour);
}

void CBarDialog::DrawRulePair(CDC& dc, int x)
{
    DrawRule(dc, x, 1, 38, kRule);
    DrawRule(dc, x + 1, 2, 39, kRuleLight);
}

void CBarDialog::DrawFindField(CDC& dc, const CRect& rcField, const CRect& rcFrame)
{
    dc.FillSolidRect(&rcField, kRuleLight);
    CBrush frame(kFieldFrame);
    dc.FrameRect(&rcFrame, &frame);
}
