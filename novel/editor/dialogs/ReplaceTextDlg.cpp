/*
 * Turns the dialog's controls into messages to the target window. Each action handler pulls the
 * fields, stops on an empty find text or a missing target, adds both texts to the combo histories
 * and sends one message. Find next carries its text along, while the replace messages do not, so
 * the target has to fetch the texts through the getters. The buttons follow m_strFind and must be
 * refreshed whenever it changes.
 */
#include "ReplaceTextDlg.h"

#include "EditMessages.h"
#include "Resource.h"
#include "SearchText.h"

#include <richedit.h>

BEGIN_MESSAGE_MAP(CReplaceTextDlg, CDialog)
    ON_BN_CLICKED(IDC_MARKUP_FIND_NEXT, OnFindNext)
    ON_BN_CLICKED(IDC_MARKUP_REPLACE, OnOK)
    ON_BN_CLICKED(IDC_MARKUP_REPLACE_ALL, OnReplaceAll)
    ON_CBN_EDITCHANGE(IDC_MARKUP_FIND_TEXT, OnFindEdited)
    ON_CBN_SELCHANGE(IDC_MARKUP_FIND_TEXT, OnFindChosen)
    ON_CBN_SELCHANGE(IDC_MARKUP_REPLACE_TEXT, OnReplacementChosen)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CReplaceTextDlg::CReplaceTextDlg() = default;
CReplaceTextDlg::~CReplaceTextDlg() = default;

void CReplaceTextDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Control(pDX, IDC_MARKUP_REPLACE, m_btnReplace);
    DDX_Control(pDX, IDC_MARKUP_REPLACE_ALL, m_btnReplaceAll);
    DDX_Control(pDX, IDC_MARKUP_FIND_NEXT, m_btnFind);
    DDX_Control(pDX, IDC_MARKUP_REPLACE_TEXT, m_comboReplace);
    DDX_Control(pDX, IDC_MARKUP_FIND_TEXT, m_comboFind);
    DDX_Check(pDX, IDC_MARKUP_WHOLE_WORD, m_bWholeWord);
    DDX_Check(pDX, IDC_MARKUP_MATCH_CASE, m_bMatchCase);
    DDX_Text(pDX, IDC_MARKUP_FIND_TEXT, m_strFind);
    DDX_Text(pDX, IDC_MARKUP_REPLACE_TEXT, m_strReplace);
}

BOOL CReplaceTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateButtons();
    return TRUE;
}

WPARAM CReplaceTextDlg::GetFlags() const
{
    // Uses the check box values of the last transfer, so the handlers call UpdateData(TRUE) before
    // asking for the flags.
    return kFindAlways | (m_bWholeWord ? FR_WHOLEWORD : 0) | (m_bMatchCase ? FR_MATCHCASE : 0);
}

void CReplaceTextDlg::SetReplacement(const CString& strText)
{
    m_strReplace = strText;
    // Before the window exists only the member is set; the base OnInitDialog later moves it into
    // the control.
    if (m_hWnd)
        UpdateData(FALSE);
}

void CReplaceTextDlg::SetFindText(const CString& strText)
{
    m_strFind = strText;
    if (m_hWnd)
    {
        UpdateData(FALSE);
        UpdateButtons();
    }
}

void CReplaceTextDlg::UpdateButtons()
{
    const BOOL any = !m_strFind.IsEmpty();
    // A button has no window until DDX_Control has attached it, and is skipped until then.
    for (CWnd* pButton :
         {static_cast<CWnd*>(&m_btnFind), static_cast<CWnd*>(&m_btnReplace), static_cast<CWnd*>(&m_btnReplaceAll)})
        if (pButton->m_hWnd)
            pButton->EnableWindow(any);
}

void CReplaceTextDlg::RememberTexts()
{
    // Case-sensitive: "Font" and "font" are two entries.
    auto remember = [](CComboBox& combo, const CString& text) {
        // The entries are compared one by one because the combo's own FindStringExact ignores
        // case.
        for (int i = 0; i < combo.GetCount(); ++i)
        {
            CString entry;
            combo.GetLBText(i, entry);
            if (entry == text)
                return;
        }
        combo.AddString(text);
    };
    remember(m_comboFind, m_strFind);
    remember(m_comboReplace, m_strReplace);
}

void CReplaceTextDlg::OnFindNext()
{
    UpdateData(TRUE);
    if (m_strFind.IsEmpty() || !m_pTarget)
        return;
    RememberTexts();
    const CString text = CSearchText::ExpandBreaks(m_strFind, L"\r");
    // SendMessage returns only after the target has handled the message, so the pointer into the
    // local string is valid for that long and no longer.
    m_pTarget->SendMessage(UM_FIND_NEXT, GetFlags(), reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
}

// The base OnOK is not called, since it would end the dialog; it stays open for the next
// replacement.
void CReplaceTextDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_strFind.IsEmpty() || !m_pTarget)
        return;
    RememberTexts();
    m_pTarget->SendMessage(UM_REPLACE_NEXT, GetFlags(), 0);
}

void CReplaceTextDlg::OnReplaceAll()
{
    UpdateData(TRUE);
    if (m_strFind.IsEmpty() || !m_pTarget)
        return;
    RememberTexts();
    INT32 tell = 1;
    m_pTarget->SendMessage(UM_REPLACE_ALL, GetFlags(), reinterpret_cast<LPARAM>(&tell));
}

void CReplaceTextDlg::OnFindEdited()
{
    UpdateData(TRUE);
    UpdateButtons();
}

void CReplaceTextDlg::OnFindChosen()
{
    const int chosen = m_comboFind.GetCurSel();
    if (chosen >= 0)
    {
        UpdateData(TRUE);
        // The edit field does not show the new choice yet when CBN_SELCHANGE arrives, so the text
        // is taken from the list.
        m_comboFind.GetLBText(chosen, m_strFind);
        UpdateData(FALSE);
    }
    UpdateButtons();
}

void CReplaceTextDlg::OnReplacementChosen()
{
    const int chosen = m_comboReplace.GetCurSel();
    if (chosen < 0)
        return;
    // Pulls the other fields first: UpdateData(FALSE) below writes every member back and would
    // otherwise undo a change not yet read.
    UpdateData(TRUE);
    m_comboReplace.GetLBText(chosen, m_strReplace);
    UpdateData(FALSE);
}

void CReplaceTextDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (!bShow)
        return;
    UpdateData(TRUE);
    UpdateButtons();
    FocusFindText();
}

// Hides the window instead of destroying it, which keeps the texts and histories for the next
// time.
void CReplaceTextDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}
