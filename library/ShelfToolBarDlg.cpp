#include "ShelfToolBarDlg.h"

#include "Resource.h"
#include "ShelfMessages.h"

BEGIN_MESSAGE_MAP(CShelfToolBarDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const COLORREF kBack = RGB(247, 245, 229);
const COLORREF kFindBack = RGB(242, 242, 245);

struct ButtonPlace
{
    UINT nID;
    UINT nBitmap;
    COLORREF crTransparent;
    int x;
    int cx;
    UINT nTip; // 0: none
};

const ButtonPlace kPlaces[CShelfToolBarDlg::kButtons] = {
    {ID_SHELF_PREV_PAGE, IDB_SHELF_PREVIOUS, kBack, 4, 36, IDS_SHELF_TIP_PREVIOUS},
    {ID_SHELF_NEXT_PAGE, IDB_SHELF_NEXT, kBack, 42, 36, IDS_SHELF_TIP_NEXT},
    {ID_SHELF_UP, IDB_SHELF_UP, kBack, 80, 60, 0},
    {ID_SHELF_ADD, IDB_SHELF_ADD, kBack, 145, 36, IDS_SHELF_TIP_ADD},
    {ID_SHELF_DELETE, IDB_SHELF_DELETE, kBack, 183, 36, IDS_SHELF_TIP_DELETE},
    {ID_SHELF_SETUP, IDB_SHELF_SETUP, kBack, 221, 36, IDS_SHELF_TIP_SETUP},
    {ID_SHELF_TREE, IDB_SHELF_TREE, kBack, 263, 60, 0},
    {ID_SHELF_MENU, IDB_SHELF_VIEWS, kBack, 330, 42, IDS_SHELF_TIP_VIEWS},
    {ID_SHELF_QUICK_FIND, IDB_SHELF_FIND, kFindBack, 507, 86, 0},
};

const UINT kViewMenus[3] = {IDM_SHELF_VIEWS_LIST, IDM_SHELF_VIEWS_COVERS, IDM_SHELF_VIEWS_DETAILS};

int IndexOf(UINT nID)
{
    for (int i = 0; i < CShelfToolBarDlg::kButtons; ++i)
        if (kPlaces[i].nID == nID)
            return i;
    return -1;
}

} // namespace

CShelfToolBarDlg::CShelfToolBarDlg() = default;

CShelfToolBarDlg::~CShelfToolBarDlg() = default;

BOOL CShelfToolBarDlg::CreateIn(CWnd* pBar)
{
    if (!pBar || !Create(IDD_SHELF_TOOLBAR, pBar))
        return FALSE;
    SetWindowPos(nullptr, 0, 0, 2000, 34, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    return TRUE;
}

CRoundButton& CShelfToolBarDlg::GetButton(UINT nID)
{
    const int i = IndexOf(nID);
    return m_buttons[i >= 0 ? i : 0];
}

BOOL CShelfToolBarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kButtons; ++i)
    {
        const ButtonPlace& p = kPlaces[i];
        SetUpButton(m_buttons[i], p.nID, p.nBitmap, p.crTransparent, p.x, p.cx, p.nTip);
    }
    m_editFind.SubclassDlgItem(IDC_SHELF_FIND_TEXT, this);
    m_editFind.MoveWindow(389, 11, 112, 16);
    SetMode(0);
    return TRUE;
}

void CShelfToolBarDlg::SetUpButton(CRoundButton& button, UINT nID, UINT nBitmap, COLORREF crTransparent, int x, int cx,
                                   UINT nTip)
{
    button.SubclassDlgItem(nID, this);
    button.LoadBitmapImages(nBitmap, crTransparent, nBitmap, crTransparent);
    button.SetColor(HBC_BK_FOCUS, kBack, FALSE);
    button.SetColor(HBC_BK_NORMAL, kBack, FALSE);
    button.SetColor(HBC_BK_HOVER, RGB(255, 255, 233), FALSE);
    button.SetColor(HBC_FG_FOCUS, RGB(0, 0, 0), FALSE);
    button.SetColor(HBC_FG_NORMAL, RGB(80, 80, 80), FALSE);
    button.SetColor(HBC_FG_HOVER, RGB(0, 0, 255), FALSE);
    button.SetRounded(TRUE, FALSE);
    button.MoveWindow(x, 1, cx, 30);
    if (nTip != 0)
    {
        CString strTip;
        strTip.LoadString(nTip);
        button.SetTooltipText(strTip, TRUE);
    }
}

void CShelfToolBarDlg::SetViewMenu(int nMode)
{
    CRoundButton& button = GetButton(ID_SHELF_MENU);
    // No menu pictures: the size and mask are given but unused without a toolbar.
    button.SetDropDownMenu(kViewMenus[nMode], this, CDrawnMenu::OPTION_FLAT, 0, 16, 16, RGB(255, 0, 255), TRUE);
    button.SetMenuCallback(this, UM_SHELF_MENU_OPENING, 0);
}

void CShelfToolBarDlg::SetMode(int nMode)
{
    if (nMode < 0 || nMode > 2)
        return;
    m_nMode = nMode;
    if (GetSafeHwnd())
        SetViewMenu(nMode);
    if (nMode == 0)
    {
        m_pager.SetPageCount(0);
        if (GetSafeHwnd())
        {
            GetButton(ID_SHELF_PREV_PAGE).EnableWindow(FALSE);
            GetButton(ID_SHELF_NEXT_PAGE).EnableWindow(FALSE);
        }
        return;
    }
    SetCurrentPage(m_pager.GetCurrentPage());
    EnablePageButtons();
}

void CShelfToolBarDlg::SetPageCount(int nCount)
{
    m_pager.SetPageCount(nCount);
    EnablePageButtons();
}

void CShelfToolBarDlg::SetCurrentPage(int nPage)
{
    m_pager.SetCurrentPage(nPage);
    EnablePageButtons();
}

void CShelfToolBarDlg::EnablePageButtons()
{
    if (!GetSafeHwnd() || m_nMode == 0)
        return;
    GetButton(ID_SHELF_PREV_PAGE).EnableWindow(m_pager.CanGoBack());
    GetButton(ID_SHELF_NEXT_PAGE).EnableWindow(m_pager.CanGoOn());
}

CString CShelfToolBarDlg::GetSearchText()
{
    CString strText;
    if (m_editFind.GetSafeHwnd())
        m_editFind.GetWindowText(strText);
    return strText;
}

BOOL CShelfToolBarDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks and menu commands go on to the host's bar as commands (without
    // the control's handle, so the button's own click handling runs once).
    const UINT nCode = HIWORD(wParam);
    if ((nCode == BN_CLICKED || nCode == 1) && GetParent())
        GetParent()->SendMessage(WM_COMMAND, wParam, lParam != 0 ? 0 : lParam);
    return CDialog::OnCommand(wParam, lParam);
}

// Enter and Escape in the search field do not end the toolbar.
void CShelfToolBarDlg::OnOK() {}

void CShelfToolBarDlg::OnCancel() {}

void CShelfToolBarDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.FillSolidRect(389, 5, 112, 24, RGB(255, 255, 255));
    auto line = [&](int x, int y0, int y1, COLORREF cr) { dc.FillSolidRect(x, y0, 1, y1 - y0, cr); };
    const COLORREF crRule = RGB(178, 182, 157), crWhite = RGB(255, 255, 255);
    for (int x : {142, 259, 326})
        line(x, 1, 38, crRule);
    line(133, 2, 39, crWhite);
    line(260, 1, 38, crWhite);
    line(327, 1, 38, crWhite);
    CBrush frame(RGB(185, 205, 255));
    CRect rcFind(388, 4, 503, 31);
    dc.FrameRect(&rcFind, &frame);
}
