/*
 * Builds the input control for the dialog's kind at run time and carries the value from it to the
 * caller. OnCreate makes either an edit or one of two combos, and OnInitDialog then prepares the
 * filter's state and the hint. While the user types, OnEditChange passes the text through
 * FilterValueInput and writes back what it returns. OnOK turns the control's content into
 * m_strValue, m_nNumber or m_dDecimal, depending on the kind. A null window handle in m_edit marks
 * the list kinds throughout.
 */
#include "ValueInputDlg.h"

#include "Resource.h"

BEGIN_MESSAGE_MAP(CValueInputDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_EN_CHANGE(IDC_PUB_INPUT_EDIT, OnEditChange)
END_MESSAGE_MAP()

CValueInputDlg::CValueInputDlg(int nKind, LPCTSTR lpszCharsOrList, LPCTSTR lpszValue, CWnd* pParent)
    : CDialog(IDD_PUB_VALUE_INPUT, pParent), m_nKind(nKind), m_strCharsOrList(lpszCharsOrList), m_strValue(lpszValue)
{
}

CValueInputDlg::~CValueInputDlg() = default;

UINT CValueInputDlg::HintString(int nKind)
{
    switch (nKind)
    {
    case VIK_UPPER:
        return IDS_PUB_HINT_UPPER;
    case VIK_LOWER:
        return IDS_PUB_HINT_LOWER;
    case VIK_INTEGER:
    case VIK_INTEGER_ALT:
        return IDS_PUB_HINT_INTEGER;
    case VIK_DECIMAL:
        return IDS_PUB_HINT_DECIMAL;
    case VIK_FRACTION:
        return IDS_PUB_HINT_FRACTION;
    case VIK_CHOICE:
        return IDS_PUB_HINT_CHOICE;
    case VIK_CHOICES:
        return IDS_PUB_HINT_CHOICES;
    case VIK_MARK:
        return IDS_PUB_HINT_MARK;
    case VIK_TIME:
        return IDS_PUB_HINT_TIME;
    // Text and any unknown kind share this hint, just as IsEditValueKind counts an unknown kind as
    // an edit.
    default:
        return IDS_PUB_HINT_TEXT;
    }
}

void CValueInputDlg::CreateListControl(CFlatCombo& combo, BOOL bCheck, const CRect& rect)
{
    CRect listRect = rect;
    // A combo's rectangle includes its dropped list, so the extra 120 pixels are room for the
    // items and not a taller field.
    listRect.bottom += 120;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
    // The cast holds only because OnCreate passes m_checkCombo whenever bCheck is TRUE; a plain
    // CFlatCombo must not come with it.
    BOOL created = bCheck ? static_cast<CCheckCombo&>(combo).Create(style, listRect, this, IDC_PUB_INPUT_LIST)
                          : combo.Create(style, listRect, this, IDC_PUB_INPUT_LIST);
    if (!created)
        return;
    CString face;
    if (bCheck)
        face = L"Arial";
    else
        face.LoadString(IDS_PUB_INPUT_FACE);
    m_font.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH, face);
    // The control uses the font without owning it, so the font is a member that lasts as long as
    // the dialog.
    combo.SetFont(&m_font);
    // Index -1 sets the height of the closed field, index 0 that of the list's items.
    combo.SetItemHeight(-1, 16);
    combo.SetItemHeight(0, 16);
    CString list = m_strCharsOrList;
    // The marking list comes from the resources, and the caller's list is ignored.
    if (m_nKind == VIK_MARK)
        list.LoadString(IDS_PUB_MARK_LIST);
    int start = 0;
    // Splits at each bar: "A|B" finds bar 1 and adds "A", then searches from 2, finds none, adds
    // "B" and stops. An empty list still adds one empty item.
    for (;;)
    {
        int bar = list.Find(L'|', start);
        combo.AddString(bar < 0 ? list.Mid(start) : list.Mid(start, bar - start));
        if (bar < 0)
            break;
        start = bar + 1;
    }
    combo.SetCurSel(0);
}

// Runs before the template's own controls exist, which is why the hint is placed later, in
// OnInitDialog. m_bMultiLine and m_bPassword must be set before the dialog is shown, as they are
// read here.
int CValueInputDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    int result = CDialog::OnCreate(lpCreateStruct);
    if (result == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // The field stands under its hint (PlaceHint), 28 pixels high.
    CRect rect(client.left + 16, client.top + kFieldTop, client.right - 16, client.top + kFieldTop + 28);
    if (m_nKind == VIK_CHOICE || m_nKind == VIK_MARK)
    {
        CreateListControl(m_combo, FALSE, rect);
    }
    else if (m_nKind == VIK_CHOICES)
    {
        CreateListControl(m_checkCombo, TRUE, rect);
    }
    else
    {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
        if (m_bMultiLine)
        {
            style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
            rect.bottom += 60;
        }
        else
        {
            style |= ES_AUTOHSCROLL;
            if (m_bPassword)
                style |= ES_PASSWORD;
        }
        if (m_edit.Create(style, rect, this, IDC_PUB_INPUT_EDIT))
        {
            CString face;
            face.LoadString(IDS_PUB_INPUT_FACE);
            m_font.CreateFont(m_bMultiLine ? 14 : 24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
            m_edit.SetFont(&m_font);
            // Setting the text can raise EN_CHANGE, and the allowed set and last accepted text are
            // not ready until OnInitDialog, so the filter is held off.
            m_bFiltering = TRUE;
            m_edit.SetWindowText(m_strValue);
            m_bFiltering = FALSE;
            // With the whole text selected, the first key typed replaces the initial value.
            m_edit.SetSel(0, -1);
        }
    }
    return result;
}

// The hint asks for the value ("Enter the text:", "Choose one:"): it reads
// as the field's label, in the band above it, clear of the frame painted
// around an edit.
void CValueInputDlg::PlaceHint()
{
    CWnd* pHint = GetDlgItem(IDC_PUB_INPUT_HINT);
    if (!pHint)
        return;
    CRect client;
    GetClientRect(&client);
    // The band is 30 - 4 - 8 = 18 pixels high and ends at 26, one above the frame that OnPaint
    // starts at 27.
    pHint->MoveWindow(client.left + 16, client.top + kHintTop, client.Width() - 32, kFieldTop - 4 - kHintTop);
}

BOOL CValueInputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strAllowed = IsEditValueKind(m_nKind) ? ValueInputAllowed(m_nKind, m_strCharsOrList) : CString();
    m_strHint.LoadString(HintString(m_nKind));
    SetDlgItemText(IDC_PUB_INPUT_HINT, m_strHint);
    PlaceHint();
    // The initial value counts as accepted without a check, so a refused first keystroke brings it
    // back.
    m_strLastAccepted = m_strValue;
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    if (m_edit.GetSafeHwnd() != nullptr)
    {
        m_edit.SetFocus();
        // FALSE keeps the focus just set; TRUE would let the dialog manager move it to the first
        // tab stop.
        return FALSE;
    }
    return TRUE;
}

void CValueInputDlg::OnEditChange()
{
    if (m_bFiltering || m_edit.GetSafeHwnd() == nullptr)
        return;
    int start = 0, end = 0;
    m_edit.GetSel(start, end);
    CString text;
    m_edit.GetWindowText(text);
    ValueInputChange change;
    if (!FilterValueInput(m_nKind, m_strAllowed, text, end, m_strLastAccepted, change))
        return;
    if (change.bAccepted)
        m_strLastAccepted = change.strText;
    // SetWindowText below raises EN_CHANGE again, and without this flag the handler would filter
    // its own output.
    m_bFiltering = TRUE;
    if (text != change.strText)
    {
        // A refused or completed text: the caret alone, so typing goes on.
        m_edit.SetWindowText(change.strText);
        start = change.nCaret;
    }
    // An untouched text keeps its selection, cut to the new caret; a rewritten one has start equal
    // to the caret, so nothing is selected.
    m_edit.SetSel(start < change.nCaret ? start : change.nCaret, change.nCaret);
    m_bFiltering = FALSE;
}

// The letter comes from the item's position, not its text: items 0 and 2 checked give "AC".
CString CValueInputDlg::CheckedLetters(const CCheckCombo& combo)
{
    CString letters;
    const int count = combo.GetCount();
    for (int i = 0; i < count; ++i)
        if (combo.GetCheck(i))
            letters += static_cast<wchar_t>(L'A' + i);
    return letters;
}

void CValueInputDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.GetWindowText(m_strValue);
    switch (m_nKind)
    {
    case VIK_CHOICE:
        // With nothing selected the index is negative, and the value stays empty.
        m_nNumber = m_combo.GetCurSel();
        m_strValue.Empty();
        if (m_nNumber >= 0)
            m_combo.GetLBText(m_nNumber, m_strValue);
        break;
    case VIK_CHOICES:
        m_strValue = CheckedLetters(m_checkCombo);
        break;
    // Only the index is returned for a mark; m_strValue keeps the text the caller passed in.
    case VIK_MARK:
        m_nNumber = m_combo.GetCurSel();
        break;
    default:
        ConvertValueInput(m_nKind, m_strValue, m_nNumber, m_dDecimal);
        break;
    }
    CDialog::OnOK();
}

void CValueInputDlg::OnCancel()
{
    // A caller that looks only at the text sees an empty value after cancelling. The numbers are
    // left as they were.
    m_strValue.Empty();
    CDialog::OnCancel();
}

void CValueInputDlg::OnPaint()
{
    // Constructed before the early return because it validates the window; otherwise WM_PAINT
    // would keep coming for the list kinds.
    CPaintDC dc(this);
    if (m_edit.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_edit.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // An edit with its top at 30 gets a frame with its top at 30 - 1 - 2 = 27.
    rect.OffsetRect(0, -1);
    rect.InflateRect(2, 2);
    CPen pen(PS_SOLID, 1, RGB(160, 200, 255));
    CBrush white(RGB(255, 255, 255));
    // Declared after the pen, the brush and the DC, the two selections end before any of those is
    // destroyed.
    ScopedSelect selectPen(dc.m_hDC, pen.m_hObject);
    ScopedSelect selectBrush(dc.m_hDC, white.m_hObject);
    dc.Rectangle(&rect);
}
