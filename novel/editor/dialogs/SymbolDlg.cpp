/*
 * Shows one group of symbols at a time in a rich edit view and copies the selected ones into the
 * target control. The group texts are built once when the dialog opens, and choosing a group only
 * swaps the view's text. The view's selection notifications decide whether OK is enabled.
 */
#include "SymbolDlg.h"

#include "Resource.h"

namespace {

// Whether the face has a glyph for a character of the groups: a Latin face
// named by a language module would show every character as a box.
bool FaceShowsChinese(LPCTSTR lpszFace)
{
    HDC hdc = ::GetDC(nullptr);
    HFONT hFont = ::CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, lpszFace);
    // 0xFFFF is also what marks a missing glyph, so a failed call counts as a face without the
    // character.
    WORD glyph = 0xFFFF;
    {
        // The inner scope ends the selection before DeleteObject, which must not get a font still
        // selected in a DC.
        ScopedSelect select(hdc, hFont);
        ::GetGlyphIndicesW(hdc, L"\x554A", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    }
    ::DeleteObject(hFont);
    ::ReleaseDC(nullptr, hdc);
    return glyph != 0xFFFF;
}

} // namespace

BEGIN_MESSAGE_MAP(CSymbolDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_MARKUP_SYMBOL_GROUPS, OnGroupChosen)
    ON_NOTIFY(EN_SELCHANGE, IDC_MARKUP_SYMBOL_VIEW, OnViewSelChange)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSymbolDlg::CSymbolDlg(HMODULE hPublic, CRichEditCtrl* pTarget, CWnd* pParent)
    : CDialog(IDD_MARKUP_SYMBOL, pParent), m_hPublic(hPublic), m_pTarget(pTarget)
{
}

CSymbolDlg::~CSymbolDlg() = default;

void CSymbolDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_MARKUP_SYMBOL_VIEW, m_view);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Control(pDX, IDC_MARKUP_SYMBOL_GROUPS, m_comboGroups);
}

BOOL CSymbolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString face = L"\x5B8B\x4F53";
    if (m_hPublic)
    {
        // LoadString searches the current resource module, so the switch is limited to this block;
        // the group names below come from the program's own resources.
        ScopedResourceHandle resources(m_hPublic);
        CString fromModule;
        if (fromModule.LoadString(IDS_PUB_INPUT_FACE) && !fromModule.IsEmpty() && FaceShowsChinese(fromModule))
            face = fromModule;
    }
    m_font.CreateFont(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, face);
    m_view.SetFont(&m_font);
    // A rich edit control sends EN_SELCHANGE only when its event mask asks for it; without this OK
    // would stay disabled.
    m_view.SetEventMask(ENM_SELCHANGE);
    m_btnOK.EnableWindow(FALSE);

    for (int i = 0; i < CSymbolGroups::kGroups; ++i)
    {
        m_groups[i] = CSymbolGroups::Build(i);
        CString name;
        name.LoadString(IDS_MARKUP_SYMBOL_GROUP1 + i);
        // The combo index serves as the group index later, so the entries must keep this order,
        // and the name IDs must be consecutive.
        m_comboGroups.AddString(name);
    }
    m_comboGroups.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the first group is shown by hand.
    OnGroupChosen();
    return TRUE;
}

void CSymbolDlg::OnGroupChosen()
{
    const int group = m_comboGroups.GetCurSel();
    m_view.SetWindowText(group >= 0 && group < CSymbolGroups::kGroups ? m_groups[group] : CString());
}

void CSymbolDlg::OnViewSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    long start = 0, end = 0;
    m_view.GetSel(start, end);
    // A mere caret move also notifies, with start equal to end.
    m_btnOK.EnableWindow(end > start);
}

void CSymbolDlg::OnOK()
{
    // The dialog stays open, so the same characters can go in again.
    const CString selected = m_view.GetSelText();
    if (!selected.IsEmpty() && m_pTarget)
        m_pTarget->ReplaceSel(selected, TRUE);
}

void CSymbolDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    m_view.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // One pixel larger than the view on each side, so the outline shows around it as a border.
    rect.InflateRect(1, 1);
    CPen pen(PS_SOLID, 1, RGB(160, 200, 255));
    CBrush brush(RGB(247, 245, 229));
    // Declared after the pen and brush, the selections are undone before those are destroyed.
    ScopedSelect selectPen(dc.GetSafeHdc(), pen.GetSafeHandle());
    ScopedSelect selectBrush(dc.GetSafeHdc(), brush.GetSafeHandle());
    dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
}
