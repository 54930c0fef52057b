/*
 * Edits the face and the style word of a text note. Size and flags are unpacked before the
 * controls are filled, pass through DoDataExchange and are packed again on OK. The face goes its
 * own way: the system's fonts are enumerated into the combo, and the chosen entry is read back on
 * OK.
 */
#include "RemarkTextDlg.h"

#include "RemarkStyle.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CRemarkTextDlg, CRemarkDialog)
END_MESSAGE_MAP()

namespace {

struct FlagBox
{
    int nID;
    int nFlag;
};

const FlagBox kFlagBoxes[] = {
    {IDC_PUB_REMARK_BOLD, TNF_BOLD},   {IDC_PUB_REMARK_ITALIC, TNF_ITALIC}, {IDC_PUB_REMARK_UNDERLINE, TNF_UNDERLINE},
    {IDC_PUB_REMARK_FRAME, TNF_FRAME}, {IDC_PUB_REMARK_SHADED, TNF_SHADED}, {IDC_PUB_REMARK_FIT_HEIGHT, TNF_FIT_HEIGHT},
};

int CALLBACK AddFace(const LOGFONTW* pFont, const TEXTMETRICW*, DWORD nFontType, LPARAM lParam)
{
    auto* pCombo = reinterpret_cast<CComboBox*>(lParam);
    // The system reports a face once for each character set it supports, so a name already in the
    // list is skipped.
    if (CRemarkTextDlg::IsOfferedFace(*pFont, nFontType) && pCombo->FindStringExact(-1, pFont->lfFaceName) == CB_ERR)
        pCombo->AddString(pFont->lfFaceName);
    // Zero would end the enumeration.
    return 1;
}

} // namespace

CRemarkTextDlg::CRemarkTextDlg(int nSubtype, const CString& strFace, CWnd* pParent)
    : CRemarkDialog(IDD_PUB_REMARK_TEXT, pParent), m_nSubtype(nSubtype),
      m_strFace(strFace.IsEmpty() ? CString(L"Arial") : strFace)
{
}

CRemarkTextDlg::~CRemarkTextDlg() = default;

BOOL CRemarkTextDlg::IsOfferedFace(const LOGFONT& font, DWORD nFontType)
{
    return (nFontType & TRUETYPE_FONTTYPE) && font.lfCharSet != SYMBOL_CHARSET && font.lfFaceName[0] != L'@';
}

BOOL CRemarkTextDlg::OnInitDialog()
{
    const TextStyle style = RemarkStyle::UnpackText(m_nSubtype);
    m_nSize = style.nSize;
    m_nFlags = style.nFlags;
    CRemarkDialog::OnInitDialog();
    AddFrame(IDC_PUB_REMARK_SIZE, 1, 3, 16);
    SendDlgItemMessage(IDC_PUB_REMARK_SIZE_SPIN, UDM_SETRANGE32, RemarkStyle::kMinTextSize, RemarkStyle::kMaxTextSize);
    m_faces.SubclassDlgItem(IDC_PUB_REMARK_FACE, this);
    FillFaces();
    // A face that is not in the list leaves the combo without a selection; OnOK then keeps
    // m_strFace as it was.
    m_faces.SelectString(-1, m_strFace);
    return TRUE;
}

void CRemarkTextDlg::FillFaces()
{
    LOGFONT font = {};
    // With this character set and an empty face name the enumeration covers the fonts of all
    // character sets.
    font.lfCharSet = DEFAULT_CHARSET;
    ScopedClientDC dc(nullptr);
    ::EnumFontFamiliesExW(dc, &font, AddFace, reinterpret_cast<LPARAM>(&m_faces), 0);
}

void CRemarkTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CRemarkDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PUB_REMARK_SIZE, m_nSize);
    DDV_MinMaxInt(pDX, m_nSize, RemarkStyle::kMinTextSize, RemarkStyle::kMaxTextSize);
    for (const FlagBox& box : kFlagBoxes)
    {
        // Works in both directions: when filling, the box takes the bit and the flags stay the
        // same; when reading, DDX_Check overwrites nCheck and the bit follows it. Bits outside the
        // table are kept.
        int nCheck = (m_nFlags & box.nFlag) ? 1 : 0;
        DDX_Check(pDX, box.nID, nCheck);
        m_nFlags = nCheck ? (m_nFlags | box.nFlag) : (m_nFlags & ~box.nFlag);
    }
}

void CRemarkTextDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_faces.GetCurSel() >= 0)
        m_faces.GetLBText(m_faces.GetCurSel(), m_strFace);
    TextStyle style;
    style.nSize = m_nSize;
    style.nFlags = m_nFlags;
    m_nSubtype = RemarkStyle::PackText(style);
    EndDialog(IDOK);
}
