/*
 * Puts page, remark, full-screen and find commands on a bar beside a search field. Clicks on the
 * buttons are let through by PassesOn, while OnOK sends the find command itself for Enter in the
 * field. The command carries no text, so whoever handles it fetches the words with GetSearchText.
 */
#include "NavBarDlg.h"

#include "BarButtons.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CNavBarDlg, CBarDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const BarButtonPlace kPlaces[CNavBarDlg::kButtons] = {
    {ID_NOVEL_PREVIOUS, IDB_TEXT_PREVIOUS, kTextBarPictureKey, 4, 80, 0},
    {ID_NOVEL_NEXT, IDB_TEXT_NEXT, kTextBarPictureKey, 86, 80, 0},
    {ID_NOVEL_REMARK, IDB_NAV_REMARK, kBarPictureBack, 171, 32, IDS_NAV_REMARK_TIP},
    {ID_NOVEL_FULLSCREEN, IDB_TEXT_FULLSCREEN, kTextBarPictureKey, 205, 32, IDS_TEXT_TIP_FULLSCREEN},
    {ID_NOVEL_FIND, IDB_NAV_FIND, kBarPictureBack, 364, 86, 0},
};

int IndexOf(UINT nID)
{
    return CBarDialog::PlaceIndex(kPlaces, CNavBarDlg::kButtons, nID);
}

} // namespace

CNavBarDlg::CNavBarDlg() = default;

CNavBarDlg::~CNavBarDlg() = default;

BOOL CNavBarDlg::CreateIn(CWnd* pBar)
{
    return CBarDialog::CreateIn(IDD_NAV_BAR, pBar);
}

CRoundButton& CNavBarDlg::GetButton(UINT nID)
{
    const int i = IndexOf(nID);
    // An identifier that is not in kPlaces yields the first button, not an error.
    return m_buttons[i >= 0 ? i : 0];
}

BOOL CNavBarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kButtons; ++i)
    {
        const CString strTip = SetUpButton(m_buttons[i], kPlaces[i]);
        // The text set up here replaces a tip given before the window existed, so SetRemarkTip
        // must follow CreateIn to last.
        if (kPlaces[i].nID == ID_NOVEL_REMARK)
            m_strRemarkTip = strTip;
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
    // UpdateData runs DoDataExchange, which copies the field into m_strFind; without a window the
    // last copy is returned.
    if (GetSafeHwnd())
        UpdateData(TRUE);
    return m_strFind;
}

bool CNavBarDlg::PassesOn(WPARAM wParam) const
{
    return HIWORD(wParam) == BN_CLICKED && IndexOf(LOWORD(wParam)) >= 0;
}

// The base class is not called, since CDialog::OnOK would end the dialog and hide the bar.
void CNavBarDlg::OnOK()
{
    // A host that offers its keys to the page view has run the find
    // already; this is the road of hosts that do not.
    if (::GetFocus() == m_editFind.GetSafeHwnd() && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_NOVEL_FIND, BN_CLICKED), 0);
}

void CNavBarDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawFindField(dc, CRect(246, 5, 358, 29), CRect(245, 4, 359, 30));
    DrawRulePair(dc, 168);
    // This pair stands between the full-screen button, which ends at 205 + 32 = 237, and the
    // field's frame at 245.
    DrawRule(dc, 239, 1, 38, kRule);
    DrawRule(dc, 240, 1, 38, kRuleLight);
}
