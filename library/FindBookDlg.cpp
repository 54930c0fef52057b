#include "FindBookDlg.h"

#include "Resource.h"

BEGIN_MESSAGE_MAP(CFindBookDlg, CDialog)
    ON_BN_CLICKED(IDC_SHELF_FIND_FIELDS, OnFieldSearch)
    ON_BN_CLICKED(IDC_SHELF_FIND_FULLTEXT, OnFullText)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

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
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    // The name box starts checked; a set bit checks a box, a clear one
    // leaves it as it was.
    CheckDlgButton(IDC_SHELF_FIND_NAME, BST_CHECKED);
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
    EnableFor(bFullText);
    return TRUE;
}

void CFindBookDlg::EnableFor(BOOL bFullText)
{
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
    CPaintDC dc(this);
    CWnd* pEdit = GetDlgItem(IDC_SHELF_FIND_WHAT);
    if (!pEdit)
        return;
    CRect rect;
    pEdit->GetWindowRect(&rect);
    ScreenToClient(&rect);
    rect.InflateRect(2, 2);
    dc.FillSolidRect(&rect, RGB(255, 255, 255));
    CBrush frame(RGB(200, 200, 200));
    dc.FrameRect(&rect, &frame);
}
