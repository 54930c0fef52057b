/*
 * Builds a toolbar from a table of buttons and keeps its page buttons in step with a pager.
 * SetMode changes the drop-down menu and, for mode 0, empties the pager; SetPageCount and
 * SetCurrentPage update the pager and then refresh the buttons. These calls also work before the
 * window exists, because the controls are touched only once there is a window handle.
 */
#include "ShelfToolBarDlg.h"

#include "Resource.h"
#include "ShelfMessages.h"

BEGIN_MESSAGE_MAP(CShelfToolBarDlg, CBarDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const COLORREF kBack = CBarDialog::kFace;
const COLORREF kFindBack = RGB(242, 242, 245);

// Row i sets up m_buttons[i], and IndexOf searches the same table, so the rows and the button
// array must keep one order.
const BarButtonPlace kPlaces[CShelfToolBarDlg::kButtons] = {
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

// Indexed by view mode; SetMode lets through 0 to 2 only.
const UINT kViewMenus[3] = {IDM_SHELF_VIEWS_LIST, IDM_SHELF_VIEWS_COVERS, IDM_SHELF_VIEWS_DETAILS};

int IndexOf(UINT nID)
{
    return CBarDialog::PlaceIndex(kPlaces, CShelfToolBarDlg::kButtons, nID);
}

} // namespace

CShelfToolBarDlg::CShelfToolBarDlg() = default;

CShelfToolBarDlg::~CShelfToolBarDlg() = default;

BOOL CShelfToolBarDlg::CreateIn(CWnd* pBar)
{
    return CBarDialog::CreateIn(IDD_SHELF_TOOLBAR, pBar);
}

CRoundButton& CShelfToolBarDlg::GetButton(UINT nID)
{
    const int i = IndexOf(nID);
    // An ID that is not in the table gives the first button, since a reference has to name some
    // button.
    return m_buttons[i >= 0 ? i : 0];
}

BOOL CShelfToolBarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kButtons; ++i)
        SetUpButton(m_buttons[i], kPlaces[i]);
    m_editFind.SubclassDlgItem(IDC_SHELF_FIND_TEXT, this);
    m_editFind.MoveWindow(389, 11, 112, 16);
    // Resets the mode and the pager, so a mode or page count set before the window was created has
    // to be set again.
    SetMode(0);
    return TRUE;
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
        // A count of 0 also takes the current page back to 0. The buttons are disabled directly
        // below because EnablePageButtons does nothing in mode 0.
        m_pager.SetPageCount(0);
        if (GetSafeHwnd())
        {
            GetButton(ID_SHELF_PREV_PAGE).EnableWindow(FALSE);
            GetButton(ID_SHELF_NEXT_PAGE).EnableWindow(FALSE);
        }
        return;
    }
    // After mode 0 the pager has no pages, so both buttons stay disabled until SetPageCount brings
    // a count.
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
    // Of 3 pages, page 0 enables just the next button, page 1 both, and page 2 just the previous
    // one.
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

void CShelfToolBarDlg::OnPaint()
{
    CPaintDC dc(this);
    // The field surrounds the edit control that OnInitDialog places at 389, 112 wide, so its right
    // edge is 501 too; move them together.
    DrawFindField(dc, CRect(389, 5, 501, 29), CRect(388, 4, 503, 31));
    for (int x : {142, 259, 326})
        DrawRule(dc, x, 1, 38, kRule);
    DrawRule(dc, 133, 2, 39, kRuleLight);
    DrawRule(dc, 260, 1, 38, kRuleLight);
    DrawRule(dc, 327, 1, 38, kRuleLight);
}
