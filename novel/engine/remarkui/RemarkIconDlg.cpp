/*
 * Lays out nine icons with a radio button beside each and keeps the two in step. IconOrigin is the
 * one source of positions: painting, hit testing and the placing of the buttons all use it. While
 * the dialog is open the choice lives in the radio buttons; m_nIcon sets them at the start and
 * receives the choice on OK.
 */
#include "RemarkIconDlg.h"

#include "Resource.h"

BEGIN_MESSAGE_MAP(CRemarkIconDlg, CRemarkDialog)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// Rows are 26 apart and icons 24 high, so even with both edges included no two squares share a
// point.
const int kColumnX[3] = {8, 98, 188};
const int kRowY[3] = {8, 34, 60};
// Each icon's radio button stands right of it.
const int kButtonOffsetX = CRemarkIconDlg::kIconSize + 6;

} // namespace

CRemarkIconDlg::CRemarkIconDlg(int nIcon, const CString& strIconStrip, CWnd* pParent)
    : CRemarkDialog(IDD_PUB_REMARK_ICON, pParent), m_nIcon(nIcon), m_strIconStrip(strIconStrip)
{
}

CRemarkIconDlg::~CRemarkIconDlg() = default;

// Counts down the columns: icon 5 is column 1, row 2, at 98,60. nIcon must lie from 0 to 8, as the
// tables are not checked.
CPoint CRemarkIconDlg::IconOrigin(int nIcon)
{
    return CPoint(kColumnX[nIcon / 3], kRowY[nIcon % 3]);
}

int CRemarkIconDlg::IconAt(CPoint point)
{
    for (int n = 0; n < kIcons; ++n)
    {
        const CPoint origin = IconOrigin(n);
        if (point.x >= origin.x && point.x <= origin.x + kIconSize && point.y >= origin.y &&
            point.y <= origin.y + kIconSize)
            return n;
    }
    return -1;
}

BOOL CRemarkIconDlg::OnInitDialog()
{
    // A missing strip paints nothing, without a word: the buttons still
    // choose.
    if (!m_strIconStrip.IsEmpty() && ::GetFileAttributesW(m_strIconStrip) != INVALID_FILE_ATTRIBUTES)
        m_strip.Load(m_strIconStrip, this);
    // The base call runs DoDataExchange, which checks the button of m_nIcon.
    CRemarkDialog::OnInitDialog();
    for (int n = 0; n < kIcons; ++n)
    {
        // The nine button IDs must follow each other in icon order.
        CWnd* pButton = GetDlgItem(IDC_PUB_REMARK_ICON_FIRST + n);
        if (pButton == nullptr)
            continue;
        CRect rc;
        pButton->GetWindowRect(&rc);
        const CPoint origin = IconOrigin(n);
        // Centres the button on its icon: one 14 high starts 5 pixels below the icon's top.
        pButton->SetWindowPos(nullptr, origin.x + kButtonOffsetX, origin.y + (kIconSize - rc.Height()) / 2, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void CRemarkIconDlg::DoDataExchange(CDataExchange* pDX)
{
    CRemarkDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PUB_REMARK_ICON_FIRST, m_nIcon);
}

void CRemarkIconDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nIcon = IconAt(point);
    // Only the buttons change here; m_nIcon follows when OnOK reads them.
    if (nIcon >= 0)
        CheckRadioButton(IDC_PUB_REMARK_ICON_FIRST, IDC_PUB_REMARK_ICON_FIRST + kIcons - 1,
                         IDC_PUB_REMARK_ICON_FIRST + nIcon);
    CRemarkDialog::OnLButtonDown(nFlags, point);
}

void CRemarkIconDlg::PaintContents(CDC& dc)
{
    if (m_strip.IsEmpty())
        return;
    for (int n = 0; n < kIcons; ++n)
    {
        const CPoint origin = IconOrigin(n);
        // The icons lie side by side in the strip: icon 5 starts at x = 120.
        m_strip.DrawTransparent(dc.m_hDC, origin.x, origin.y, n * kIconSize, 0, kIconSize, kIconSize, 0, 0, 0, 0);
    }
}

void CRemarkIconDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}
