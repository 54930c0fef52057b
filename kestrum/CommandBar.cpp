#include "CommandBar.h"

#include "Resource.h"

BEGIN_MESSAGE_MAP(CCommandBar, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const COLORREF kBack = RGB(247, 245, 229);
const COLORREF kWhite = RGB(255, 255, 255);

} // namespace

CCommandBar::CCommandBar() : CDialog(IDD_KESTRUM_COMMANDBAR) {}

BOOL CCommandBar::Create(CWnd* pParent)
{
    if (!CDialog::Create(IDD_KESTRUM_COMMANDBAR, pParent))
        return FALSE;
    SetWindowPos(nullptr, 0, 0, 2000, 32, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CCommandBar::SetUpButton(CRoundButton& button, UINT nId, UINT nIdBitmap, int x)
{
    button.SubclassDlgItem(nId, this);
    button.MoveWindow(x, 1, 70, 30, FALSE);
    button.LoadBitmapImages(nIdBitmap, kWhite, nIdBitmap, kWhite);
    button.SetColor(HBC_BK_NORMAL, kBack, FALSE);
    button.SetColor(HBC_BK_FOCUS, kBack, FALSE);
    button.SetColor(HBC_BK_HOVER, RGB(255, 255, 233), FALSE);
    button.SetColor(HBC_FG_NORMAL, RGB(80, 80, 80), FALSE);
    button.SetColor(HBC_FG_HOVER, RGB(0, 0, 255), FALSE);
    button.SetColor(HBC_FG_FOCUS, RGB(0, 0, 0), FALSE);
    button.SetRounded(TRUE, FALSE);
}

BOOL CCommandBar::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpButton(m_btnMake, ID_KESTRUM_MAKE_BOOK, IDB_KESTRUM_MAKE, 4);
    SetUpButton(m_btnUnpack, ID_KESTRUM_UNPACK_BOOK, IDB_KESTRUM_UNPACK, 76);
    return TRUE;
}

BOOL CCommandBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The dialog bar passes it to the frame, which routes it.
    GetParent()->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

void CCommandBar::OnPaint()
{
    CPaintDC dc(this);
    CPen line(PS_SOLID, 1, RGB(178, 182, 157));
    CPen white(PS_SOLID, 1, kWhite);
    {
        ScopedSelect pen(dc.m_hDC, line.GetSafeHandle());
        dc.MoveTo(148, 1);
        dc.LineTo(148, 38);
    }
    ScopedSelect pen(dc.m_hDC, white.GetSafeHandle());
    dc.MoveTo(149, 2);
    dc.LineTo(149, 39);
}
