/*
 * Shows the search options as check boxes and buttons and turns them back into one word of bits.
 * OnInitDialog spreads m_nOptions over the controls and OnOK gathers them again, so m_strText and
 * m_nOptions carry the data in both directions. The choice between field and full-text search
 * decides through EnableFor which controls can be used. OnPaint draws the frames around the edit
 * box and the two hidden group boxes.
 */
#include "FindBookDlg.h"

#include "AfxScoped.h"
#include "Resource.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CFindBookDlg, CDialog)
    ON_BN_CLICKED(IDC_SHELF_FIND_FIELDS, OnFieldSearch)
    ON_BN_CLICKED(IDC_SHELF_FIND_FULLTEXT, OnFullText)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const COLORREF kFrame = RGB(200, 200, 200);

// Loading, enabling and saving all run over this table, so a field's box and bit are paired in one
// place.
const struct
{
    UINT nID;
    int nBit;
} kFieldBoxes[] = {
    {IDC_SHELF_FIND_NAME, CFindBookDlg::FIND_NAME},
    {IDC_SHELF_FIND_AUTHOR, CFindBookDlg::FIND_AUTHOR},
    {IDC_SHELF_FIND_KEYWORD, CFindBookDlg::FIND_KEYWORD},
    {IDC_SHELF_FIND_BRIEF, CFindBookDlg::FIND_BRIEF},
};

} // namespace

CFindBookDlg::CFindBookDlg(int nOptions, CWnd* pParent) : CDialog(IDD_SHELF_FIND, pParent), m_nOptions(nOptions) {}

BOOL CFindBookDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The buttons exist only once the dialog window does, so they are attached here and not in the
    // constructor.
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    // The name box starts checked; a set bit checks a box, a clear one
    // leaves it as it was.
    CheckDlgButton(IDC_SHELF_FIND_NAME, BST_CHECKED);
    // Options 20 (4 + 16) open with author and brief checked, and name as well.
    for (const auto& box : kFieldBoxes)
        if (m_nOptions & box.nBit)
            CheckDlgButton(box.nID, BST_CHECKED);
    const BOOL bFullText = (m_nOptions & FIND_FULLTEXT) != 0;
    // The groups' identifiers interleave, so each choice is set by itself.
    const BOOL bCount = (m_nOptions & FIND_COUNT) != 0;
    CheckDlgButton(IDC_SHELF_FIND_FIELDS, bFullText ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_SHELF_FIND_FULLTEXT, bFullText ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SHELF_FIND_ONE, bCount ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_SHELF_FIND_COUNT, bCount ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_SHELF_FIND_WHAT, m_strText);
    // Setting a check from code sends no click message, so the handlers below do not run and the
    // controls are enabled here.
    EnableFor(bFullText);
    // The group boxes only place the frames the dialog draws in its own
    // colour; their captions are drawn with them.
    for (UINT nID : {IDC_SHELF_FIND_WHERE_GROUP, IDC_SHELF_FIND_TEXT_GROUP})
        if (CWnd* pGroup = GetDlgItem(nID))
            pGroup->ShowWindow(SW_HIDE);
    return TRUE;
}

void CFindBookDlg::EnableFor(BOOL bFullText)
{
    // Disabling a box leaves its check mark, so the fields come back as they were when the user
    // returns to field search.
    for (const auto& box : kFieldBoxes)
        if (CWnd* pBox = GetDlgItem(box.nID))
            pBox->EnableWindow(!bFullText);
    for (UINT nID : {IDC_SHELF_FIND_ONE, IDC_SHELF_FIND_COUNT})
        if (CWnd* pChoice = GetDlgItem(nID))
            pChoice->EnableWindow(bFullText);
}

void CFindBookDlg::OnFieldSearch()
{
    EnableFor(FALSE);
}

void CFindBookDlg::OnFullText()
{
    EnableFor(TRUE);
}

void CFindBookDlg::OnOK()
{
    GetDlgItemText(IDC_SHELF_FIND_WHAT, m_strText);
    // Disabled controls are read too: full text with the name box and the count choice checked
    // gives 1 + 2 + 32 = 35.
    int nOptions = 0;
    if (IsDlgButtonChecked(IDC_SHELF_FIND_FULLTEXT) == BST_CHECKED)
        nOptions |= FIND_FULLTEXT;
    for (const auto& box : kFieldBoxes)
        if (IsDlgButtonChecked(box.nID) == BST_CHECKED)
            nOptions |= box.nBit;
    if (IsDlgButtonChecked(IDC_SHELF_FIND_COUNT) == BST_CHECKED)
        nOptions |= FIND_COUNT;
    m_nOptions = nOptions;
    EndDialog(IDOK);
}

void CFindBookDlg::OnPaint()
{
    // Made before the early return, because it is what validates the window; without it Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    CWnd* pEdit = GetDlgItem(IDC_SHELF_FIND_WHAT);
    if (!pEdit)
        return;
    CRect rect;
    pEdit->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Two pixels on each side leave a white margin and a line outside the edit control: 10 to 110
    // becomes 8 to 112.
    rect.InflateRect(2, 2);
    dc.FillSolidRect(&rect, RGB(255, 255, 255));
    CBrush frame(RGB(200, 200, 200));
    dc.FrameRect(&rect, &frame);
    for (UINT nID : {IDC_SHELF_FIND_WHERE_GROUP, IDC_SHELF_FIND_TEXT_GROUP})
        PaintGroupFrame(dc, nID);
}

void CFindBookDlg::PaintGroupFrame(CDC& dc, UINT nID)
{
    CWnd* pGroup = GetDlgItem(nID);
    if (!pGroup)
        return;
    CRect rect;
    pGroup->GetWindowRect(&rect);
    ScreenToClient(&rect);
    CString strCaption;
    pGroup->GetWindowText(strCaption);
    CFont* pFont = GetFont();
    const ScopedSelect font(dc.GetSafeHdc(), pFont ? pFont->GetSafeHandle() : nullptr);
    // A space stands in for an empty caption to give a line height, so the frame's top sits at the
    // same depth either way.
    const CSize size = dc.GetTextExtent(strCaption.IsEmpty() ? CString(L" ") : strCaption);
    // The frame's top runs through the middle of the caption and leaves
    // room for it.
    const int yTop = rect.top + size.cy / 2;
    // With left at 10 and a caption 40 wide, the line stops at 16, the text runs from 18 to 58,
    // and the line resumes at 60. Without a caption both ends are at left and the line is
    // unbroken.
    const int xGapFrom = strCaption.IsEmpty() ? rect.left : rect.left + 6;
    const int xGapTo = strCaption.IsEmpty() ? rect.left : rect.left + 10 + size.cx;
    dc.FillSolidRect(rect.left, yTop, xGapFrom - rect.left + 1, 1, kFrame);
    // A caption wider than the box would make this width negative.
    dc.FillSolidRect(xGapTo, yTop, std::max<int>(0, rect.right - xGapTo), 1, kFrame);
    dc.FillSolidRect(rect.left, yTop, 1, rect.bottom - yTop, kFrame);
    dc.FillSolidRect(rect.right - 1, yTop, 1, rect.bottom - yTop, kFrame);
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, kFrame);
    if (!strCaption.IsEmpty())
    {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        dc.TextOut(rect.left + 8, rect.top, strCaption);
    }
}
