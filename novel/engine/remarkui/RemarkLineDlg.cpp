/*
 * Edits a packed subtype: OnInitDialog unpacks it into the combo, the width field and the slider,
 * and OnOK packs their values again. Until OK succeeds m_nSubtype keeps its old value, so
 * cancelling changes nothing. ShowTransparency refreshes the percentage beside the slider and is a
 * free function, so other dialogs can call it.
 */
#include "RemarkLineDlg.h"

#include "RemarkStyle.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CRemarkLineDlg, CRemarkDialog)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

void ShowTransparency(CWnd& dialog, int nPercent)
{
    CString strFormat, strText;
    strFormat.LoadString(IDS_PUB_REMARK_TRANSPARENCY);
    strText.Format(strFormat, nPercent);
    dialog.SetDlgItemText(IDC_PUB_REMARK_TRANSPARENCY_TEXT, strText + L"%");
}

CRemarkLineDlg::CRemarkLineDlg(int nSubtype, BOOL bArrow, CWnd* pParent)
    : CRemarkDialog(IDD_PUB_REMARK_LINE, pParent), m_nSubtype(nSubtype), m_bArrow(bArrow)
{
}

CRemarkLineDlg::~CRemarkLineDlg() = default;

BOOL CRemarkLineDlg::OnInitDialog()
{
    // The width must be in m_nWidth before the base call, which copies it into the edit field.
    const LineStyle style = RemarkStyle::UnpackLine(m_nSubtype);
    m_nWidth = style.nWidth;
    CRemarkDialog::OnInitDialog();
    AddFrame(IDC_PUB_REMARK_WIDTH, 1, 3, 17);

    m_combo.SetArrowMode(m_bArrow);
    m_combo.SubclassDlgItem(IDC_PUB_REMARK_LINE_STYLE, this);
    const int nItems = m_bArrow ? kArrowTypes : kLineStyles;
    for (int i = 0; i < nItems; ++i)
        m_combo.AddString(L"");
    // Index -1 is the selection field, which is lower than the rows of the list.
    m_combo.SetItemHeight(-1, kSelectionHeight);
    // A style beyond the offered items selects nothing: 6 is a line style, but there are only five
    // arrow types.
    m_combo.SetCurSel(style.nStyle < nItems ? style.nStyle : -1);

    SendDlgItemMessage(IDC_PUB_REMARK_WIDTH_SPIN, UDM_SETRANGE32, RemarkStyle::kMinWidth, RemarkStyle::kMaxWidth);
    m_slider.SubclassDlgItem(IDC_PUB_REMARK_TRANSPARENCY, this);
    m_slider.SetRange(0, RemarkStyle::kMaxTransparency, TRUE);
    m_slider.SetPos(style.nTransparency);
    ShowTransparency(*this, style.nTransparency);
    return TRUE;
}

void CRemarkLineDlg::DoDataExchange(CDataExchange* pDX)
{
    CRemarkDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PUB_REMARK_WIDTH, m_nWidth);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Zero and negative widths get their own message; Fail throws, so the range check below is not
    // reached for them.
    if (m_nWidth <= 0)
    {
        AfxMessageBox(IDS_PUB_REMARK_WIDTH_ERROR);
        pDX->Fail();
    }
    // The width's byte holds width - 1: a wider line would spill into the
    // transparency.
    DDV_MinMaxInt(pDX, m_nWidth, RemarkStyle::kMinWidth, RemarkStyle::kMaxWidth);
}

void CRemarkLineDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CRemarkDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    // Asks the slider itself, since nPos carries a position only for the thumb codes.
    ShowTransparency(*this, m_slider.GetPos());
}

void CRemarkLineDlg::OnOK()
{
    // A refused width keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    LineStyle style;
    // No selection shows a solid line: it is taken as one.
    style.nStyle = m_combo.GetCurSel() < 0 ? 0 : m_combo.GetCurSel();
    style.nWidth = m_nWidth;
    style.nTransparency = m_slider.GetPos();
    m_nSubtype = RemarkStyle::PackLine(style);
    EndDialog(IDOK);
}
