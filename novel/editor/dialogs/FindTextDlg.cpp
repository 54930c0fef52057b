/*
 * Collects a search text with its options and sends them to a target window, which does the
 * searching. Both find commands first read the controls into the members, then pass the flags and
 * a pointer to the expanded text in a message. Cancelling only hides the dialog, so text and
 * options are still there when it is shown again.
 */
#include "FindTextDlg.h"

#include "EditMessages.h"
#include "Resource.h"
#include "SearchText.h"

#include <richedit.h>

BEGIN_MESSAGE_MAP(CFindTextDlg, CDialog)
    ON_BN_CLICKED(IDC_MARKUP_FIND_NEXT, OnFindNext)
    ON_BN_CLICKED(IDC_MARKUP_FIND_SPAN, OnFindSpan)
    ON_EN_CHANGE(IDC_MARKUP_FIND_TEXT, OnTextChange)
    ON_WM_SHOWWINDOW()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CFindTextDlg::CFindTextDlg() = default;
CFindTextDlg::~CFindTextDlg() = default;

void CFindTextDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_MARKUP_FIND_SPAN, m_btnSpan);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Control(pDX, IDC_MARKUP_FIND_NEXT, m_btnFind);
    DDX_Check(pDX, IDC_MARKUP_WHOLE_WORD, m_bWholeWord);
    DDX_Check(pDX, IDC_MARKUP_MATCH_CASE, m_bMatchCase);
    DDX_Text(pDX, IDC_MARKUP_FIND_TEXT, m_strFind);
}

BOOL CFindTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateFindButton();
    return TRUE;
}

WPARAM CFindTextDlg::GetFlags() const
{
    // Reads the members, not the check boxes, so UpdateData(TRUE) has to come first.
    return kFindAlways | (m_bWholeWord ? FR_WHOLEWORD : 0) | (m_bMatchCase ? FR_MATCHCASE : 0);
}

void CFindTextDlg::SetFindText(const CString& strText)
{
    m_strFind = strText;
    if (m_hWnd)
    {
        // MFC holds back control notifications during UpdateData, so OnTextChange does not run and
        // the button is updated here.
        UpdateData(FALSE);
        UpdateFindButton();
    }
}

void CFindTextDlg::UpdateFindButton()
{
    if (m_btnFind.m_hWnd)
        m_btnFind.EnableWindow(!m_strFind.IsEmpty());
}

void CFindTextDlg::OnFindNext()
{
    UpdateData(TRUE);
    if (m_strFind.IsEmpty() || !m_pTarget)
        return;
    const CString text = CSearchText::ExpandBreaks(m_strFind, L"\r");
    // The pointer leads into a local string, which holds because SendMessage returns only after
    // the target has handled it; a posted message would outlive the text.
    m_pTarget->SendMessage(UM_FIND_NEXT, GetFlags(), reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
}

void CFindTextDlg::OnOK()
{
    OnFindNext();
}

void CFindTextDlg::OnFindSpan()
{
    UpdateData(TRUE);
    if (m_strFind.IsEmpty() || !m_pTarget)
        return;
    // Without a * the plain search runs instead.
    if (m_strFind.Find(L'*') < 0)
    {
        OnFindNext();
        return;
    }
    const CString text = CSearchText::ExpandBreaks(m_strFind, L"\r");
    m_pTarget->SendMessage(UM_FIND_SPAN, GetFlags(), reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
}

void CFindTextDlg::OnTextChange()
{
    UpdateData(TRUE);
    UpdateFindButton();
}

void CFindTextDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (!bShow)
        return;
    UpdateFindButton();
    FocusFindText();
}

void CFindTextDlg::FocusFindText()
{
    CWnd* pEdit = GetDlgItem(IDC_MARKUP_FIND_TEXT);
    if (pEdit)
    {
        pEdit->SetFocus();
        pEdit->SendMessage(EM_SETSEL, m_strFind.GetLength(), m_strFind.GetLength());
    }
}

void CFindTextDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

void CFindTextDlg::OnPaint()
{
    CPaintDC dc(this);
    CWnd* pEdit = GetDlgItem(IDC_MARKUP_FIND_TEXT);
    if (!pEdit)
        return;
    // A light frame around the find field.
    CRect rect;
    pEdit->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // A field from 20 to 40 vertically gets a frame from 15 to 41: five pixels above, one below.
    rect.OffsetRect(0, -2);
    rect.InflateRect(2, 3);
    CPen pen(PS_SOLID, 1, RGB(160, 200, 255));
    CBrush brush(RGB(255, 255, 255));
    // Declared after the pen and brush, so these go out of scope before the GDI objects are
    // deleted.
    ScopedSelect selectPen(dc.GetSafeHdc(), pen.GetSafeHandle());
    ScopedSelect selectBrush(dc.GetSafeHdc(), brush.GetSafeHandle());
    dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
}
