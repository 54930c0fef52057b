#include "TextBarDlg.h"

#include "Resource.h"

BEGIN_MESSAGE_MAP(CTextBarDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const COLORREF kBack = RGB(247, 245, 229);
const COLORREF kPictureKey = RGB(255, 0, 255);

struct ButtonPlace
{
    UINT nID;
    UINT nBitmap;
    int x;
    int cx;
    UINT nTip; // 0: none
};

const ButtonPlace kPlaces[CTextBarDlg::kButtons] = {
    {ID_NOVEL_PREVIOUS, IDB_TEXT_PREVIOUS, 4, 80, 0},
    {ID_NOVEL_NEXT, IDB_TEXT_NEXT, 86, 80, 0},
    {ID_TEXT_SETUP, IDB_TEXT_SETUP, 171, 32, IDS_TEXT_TIP_SETUP},
    {ID_TEXT_FONT, IDB_TEXT_FONT, 206, 32, IDS_TEXT_TIP_FONT},
    {ID_NOVEL_FULLSCREEN, IDB_TEXT_FULLSCREEN, 241, 32, IDS_TEXT_TIP_FULLSCREEN},
};

} // namespace

CTextBarDlg::CTextBarDlg() = default;

CTextBarDlg::~CTextBarDlg() = default;

BOOL CTextBarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kButtons; ++i)
    {
        const ButtonPlace& p = kPlaces[i];
        CRoundButton& button = m_buttons[i];
        button.SubclassDlgItem(p.nID, this);
        button.LoadBitmapImages(p.nBitmap, kPictureKey, p.nBitmap, kPictureKey);
        button.SetColor(HBC_BK_FOCUS, kBack, FALSE);
        button.SetColor(HBC_BK_NORMAL, kBack, FALSE);
        button.SetColor(HBC_BK_HOVER, RGB(255, 255, 233), FALSE);
        button.SetRounded(TRUE, FALSE);
        button.MoveWindow(p.x, 1, p.cx, 30);
        if (p.nTip != 0)
        {
            CString strTip;
            strTip.LoadString(p.nTip);
            button.SetTooltipText(strTip, TRUE);
        }
    }
    return TRUE;
}

BOOL CTextBarDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks go on to the host's bar as commands (without the control's
    // handle, so the button's own click handling runs once).
    const UINT nCode = HIWORD(wParam);
    if ((nCode == BN_CLICKED || nCode == 1) && GetParent())
        GetParent()->SendMessage(WM_COMMAND, wParam, 0);
    return CDialog::OnCommand(wParam, lParam);
}

// Enter and Escape do not end the toolbar.
void CTextBarDlg::OnOK() {}

void CTextBarDlg::OnCancel() {}

void CTextBarDlg::OnPaint()
{
    CPaintDC dc(this);
    // Rules between the page buttons and the others, and after the last.
    const COLORREF crRule = RGB(178, 182, 157), crWhite = RGB(255, 255, 255);
    for (int x : {168, 276})
    {
        dc.FillSolidRect(x, 1, 1, 30, crRule);
        dc.FillSolidRect(x + 1, 1, 1, 30, crWhite);
    }
}
