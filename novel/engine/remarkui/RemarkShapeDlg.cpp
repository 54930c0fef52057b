/*
 * Edits a shape's style word: the word is unpacked into fields and controls when the dialog opens
 * and packed again on OK. Hollow, beneath and width travel through DoDataExchange, while the
 * transparency lives in the slider alone and is read from it. m_nSubtype changes only when OK
 * finds valid input.
 */
#include "RemarkShapeDlg.h"

#include "RemarkLineDlg.h"
#include "RemarkStyle.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CRemarkShapeDlg, CRemarkDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_PUB_REMARK_FILLED, OnRadio)
    ON_BN_CLICKED(IDC_PUB_REMARK_HOLLOW, OnRadio)
    ON_BN_CLICKED(IDC_PUB_REMARK_ABOVE, OnRadio)
    ON_BN_CLICKED(IDC_PUB_REMARK_BENEATH, OnRadio)
END_MESSAGE_MAP()

CRemarkShapeDlg::CRemarkShapeDlg(int nSubtype, CWnd* pParent)
    : CRemarkDialog(IDD_PUB_REMARK_SHAPE, pParent), m_nSubtype(nSubtype)
{
}

CRemarkShapeDlg::~CRemarkShapeDlg() = default;

BOOL CRemarkShapeDlg::OnInitDialog()
{
    // The fields must be set before the base call, which runs DoDataExchange to put them into the
    // controls.
    const ShapeStyle style = RemarkStyle::UnpackShape(m_nSubtype);
    m_nHollow = style.bHollow;
    m_nBeneath = style.bBeneath;
    m_nWidth = style.nWidth;
    CRemarkDialog::OnInitDialog();
    AddFrame(IDC_PUB_REMARK_WIDTH, 1, 3, 17);
    SendDlgItemMessage(IDC_PUB_REMARK_WIDTH_SPIN, UDM_SETRANGE32, RemarkStyle::kMinWidth, RemarkStyle::kMaxWidth);
    m_slider.SubclassDlgItem(IDC_PUB_REMARK_TRANSPARENCY, this);
    m_slider.SetRange(0, RemarkStyle::kMaxTransparency, TRUE);
    m_slider.SetPos(style.nTransparency);
    ShowTransparency(*this, style.nTransparency);
    EnableTransparency();
    return TRUE;
}

void CRemarkShapeDlg::DoDataExchange(CDataExchange* pDX)
{
    CRemarkDialog::DoDataExchange(pDX);
    // The value is the checked button's index in its group: 0 filled, 1 hollow.
    DDX_Radio(pDX, IDC_PUB_REMARK_FILLED, m_nHollow);
    DDX_Radio(pDX, IDC_PUB_REMARK_ABOVE, m_nBeneath);
    DDX_Text(pDX, IDC_PUB_REMARK_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, RemarkStyle::kMinWidth, RemarkStyle::kMaxWidth);
}

void CRemarkShapeDlg::EnableTransparency()
{
    // Asks the buttons themselves, as m_nHollow and m_nBeneath stay old until the next UpdateData.
    const BOOL bEnable = !IsDlgButtonChecked(IDC_PUB_REMARK_HOLLOW) && !IsDlgButtonChecked(IDC_PUB_REMARK_BENEATH);
    m_slider.EnableWindow(bEnable);
    GetDlgItem(IDC_PUB_REMARK_TRANSPARENCY_TEXT)->EnableWindow(bEnable);
}

void CRemarkShapeDlg::OnRadio()
{
    EnableTransparency();
}

void CRemarkShapeDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CRemarkDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    ShowTransparency(*this, m_slider.GetPos());
}

void CRemarkShapeDlg::OnOK()
{
    // A width outside 1 to 128 fails here; the dialog stays open with m_nSubtype untouched.
    if (!UpdateData(TRUE))
        return;
    ShapeStyle style;
    style.bHollow = m_nHollow == 1;
    style.bBeneath = m_nBeneath == 1;
    // A disabled slider still gives its position, so the transparency is kept for hollow shapes
    // too.
    style.nTransparency = m_slider.GetPos();
    style.nWidth = m_nWidth;
    m_nSubtype = RemarkStyle::PackShape(style);
    EndDialog(IDOK);
}
