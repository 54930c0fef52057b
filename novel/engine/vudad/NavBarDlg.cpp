#include "NavBarDlg.h"

#include "Resource.h"

BEGIN_MESSAGE_MAP(CNavBarDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The bars' pictures are drawn on this colour, which shows as transparent.
const COLORREF kPictureBack = RGB(242, 241, 245);
// The page and full-screen pictures are the text reader\'s bar\'s, on magenta.
const COLORREF kTextBarKey = RGB(255, 0, 255);

struct ButtonPlace
{
    UINT nID;
    UINT nBitmap;
    COLORREF crKey; // the picture's transparent colour
    int x;
    int cx;
    UINT nTip; // 0: none
};

const ButtonPlace kPlaces[CNavBarDlg::kButtons] = {
    {ID_NOVEL_PREVIOUS, IDB_TEXT_PREVIOUS, kTextBarKey, 4, 80, 0},
    {ID_NOVEL_NEXT, IDB_TEXT_NEXT, kTextBarKey, 86, 80, 0},
    {ID_NOVEL_REMARK, IDB_NAV_REMARK, kPictureBack, 171, 32, IDS_NAV_REMARK_TIP},
    {ID_NOVEL_FULLSCREEN, IDB_TEXT_FULLSCREEN, kTextBarKey, 205, 32, IDS_TEXT_TIP_FULLSCREEN},
    {ID_NOVEL_FIND, IDB_NAV_FIND, kPictureBack, 364, 86, 0},
};

int IndexOf(UINT nID)
{
    for (int i = 0; i < CNavBarDlg::kButtons; ++i)
        if (kPlaces[i].nID == nID)
            return i;
    return -1;
}

} // namespace

CNavBarDlg::CNavBarDlg() = default;

CNavBarDlg::~CNavBarDlg() = default;

BOOL CNavBarDlg::CreateIn(CWnd* pBar)
{
    if (!pBar || !pBar->GetSafeHwnd() || !Create(IDD_NAV_BAR, pBar))
        return FALSE;
    SetWindowPos(nullptr, 0, 0, 2000, 34, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    return TRUE;
}

CRoundButton& CNavBarDlg::GetButton(UINT nID)
{
    const int i = IndexOf(nID);
    return m_buttons[i >= 0 ? i : 0];
}

BOOL CNavBarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kButtons; ++i)
    {
        const ButtonPlace& p = kPlaces[i];
        CRoundButton& button = m_buttons[i];
        button.SubclassDlgItem(p.nID, this);
        button.LoadBitmapImages(p.nBitmap, p.crKey, p.nBitmap, p.crKey);
        button.SetColor(HBC_BK_HOVER, RGB(255, 255, 233), FALSE);
        button.SetColor(HBC_FG_HOVER, RGB(0, 0, 255), FALSE);
        button.SetColor(HBC_BK_NORMAL, RGB(247, 245, 229), FALSE);
        button.SetColor(HBC_FG_NORMAL, RGB(80, 80, 80), FALSE);
        button.SetColor(HBC_BK_FOCUS, RGB(247, 245, 229), FALSE);
        button.SetColor(HBC_FG_FOCUS, RGB(0, 0, 0), FALSE);
        button.SetRounded(TRUE, FALSE);
        button.MoveWindow(p.x, 1, p.cx, 30);
        if (p.nTip != 0)
        {
            CString strTip;
            strTip.LoadString(p.nTip);
            button.SetTooltipText(strTip, TRUE);
            if (p.nID == ID_NOVEL_REMARK)
                m_strRemarkTip = strTip;
        }
    }
    m_editFind.SubclassDlgItem(IDC_NOVEL_SEARCH_FIELD, this);
    m_editFind.MoveWindow(247, 11, 108, 16);
    return TRUE;
}

void CNavBarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NOVEL_SEARCH_FIELD, m_strFind);
}

void CNavBarDlg::SetRemarkTip(LPCTSTR lpszText)
{
    m_strRemarkTip = lpszText ? lpszText : L"";
    if (GetSafeHwnd())
        GetButton(ID_NOVEL_REMARK).SetTooltipText(m_strRemarkTip, TRUE);
}

CString CNavBarDlg::GetSearchText()
{
    if (GetSafeHwnd())
        UpdateData(TRUE);
    return m_strFind;
}

BOOL CNavBarDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons' clicks go on to the host's bar as commands (without the
    // control's handle, so the button's own click handling runs once).
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && IndexOf(nID) >= 0 && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
    return CDialog::OnCommand(wParam, lParam);
}

void CNavBarDlg::OnOK()
{
    // A host that offers its keys to the page view has run the find
    // already; this is the road of hosts that do not.
    if (::GetFocus() == m_editFind.GetSafeHwnd() && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_NOVEL_FIND, BN_CLICKED), 0);
}

void CNavBarDlg::OnCancel() {}

void CNavBarDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.FillSolidRect(246, 5, 358 - 246, 29 - 5, RGB(255, 255, 255));
    auto line = [&](int x, int y0, int y1, COLORREF cr) { dc.FillSolidRect(x, y0, 1, y1 - y0, cr); };
    const COLORREF crRule = RGB(178, 182, 157), crWhite = RGB(255, 255, 255);
    line(168, 1, 38, crRule);
    line(239, 1, 38, crRule);
    line(169, 2, 39, crWhite);
    line(240, 1, 38, crWhite);
    CBrush frame(RGB(185, 205, 255));
    CRect rcFind(245, 4, 359, 30);
    dc.FrameRect(&rcFind, &frame);
}
