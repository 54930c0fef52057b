/*
 * Runs find and replace on the source pane for two modeless dialogs that are created once, hidden,
 * and then shown one at a time. Single steps work on the control: they search from the end of the
 * selection and select the match, so the selection is the only memory of where a search has got
 * to. Replace all works on a copy of the whole text instead and puts it back in one go. The
 * replacement texts live in the replace dialog's fields, which the batch path fills too.
 */
#include "MarkupFindReplace.h"

#include "BookEditWnd.h"
#include "Resource.h"
#include "SearchText.h"
#include "TextEdits.h"

namespace {

// The longest selections that become the dialogs' find texts.
const int kMaxFindSelection = 127;
const int kMaxReplaceSelection = 63;

} // namespace

CBookRich* CMarkupFindReplace::Text() const
{
    return m_wnd.GetTextCtrl();
}

void CMarkupFindReplace::Create()
{
    if (m_dlgFind.Create(IDD_MARKUP_FIND, &m_wnd))
    {
        m_dlgFind.SetTarget(&m_wnd);
        m_dlgFind.CenterWindow();
    }
    if (m_dlgReplace.Create(IDD_MARKUP_REPLACE, &m_wnd))
    {
        m_dlgReplace.SetTarget(&m_wnd);
        m_dlgReplace.CenterWindow();
    }
}

void CMarkupFindReplace::Destroy()
{
    if (m_dlgFind.m_hWnd)
        m_dlgFind.DestroyWindow();
    if (m_dlgReplace.m_hWnd)
        m_dlgReplace.DestroyWindow();
}

BOOL CMarkupFindReplace::DialogShown() const
{
    return m_dlgFind.IsWindowVisible() || m_dlgReplace.IsWindowVisible();
}

CDialog* CMarkupFindReplace::ShownDialog()
{
    if (m_dlgFind.m_hWnd && m_dlgFind.IsWindowVisible())
        return &m_dlgFind;
    if (m_dlgReplace.m_hWnd && m_dlgReplace.IsWindowVisible())
        return &m_dlgReplace;
    return nullptr;
}

void CMarkupFindReplace::BringShownToFront()
{
    CDialog* pShown = ShownDialog();
    if (!pShown)
        return;
    // Raised first: activation alone may leave it under the frame a while.
    KeepShownAbove();
    ::SetForegroundWindow(pShown->m_hWnd);
    if (pShown == &m_dlgFind)
        m_dlgFind.FocusFindText();
    else
        m_dlgReplace.FocusFindText();
}

void CMarkupFindReplace::KeepShownAbove()
{
    // Under the frame a shown dialog would be out of sight while the
    // commands take it as open.
    if (CDialog* pShown = ShownDialog())
        ::SetWindowPos(pShown->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMarkupFindReplace::ShowFind()
{
    if (!Text())
        return;
    if (DialogShown())
    {
        BringShownToFront();
        return;
    }
    // With no selection, or one over the limit, the dialog keeps the find text it had.
    const CString selected = Text()->GetSelText();
    if (selected.GetLength() >= 1 && selected.GetLength() <= kMaxFindSelection)
        m_dlgFind.SetFindText(selected);
    m_dlgFind.ShowWindow(SW_SHOW);
}

void CMarkupFindReplace::ShowReplace()
{
    if (!Text())
        return;
    if (DialogShown())
    {
        BringShownToFront();
        return;
    }
    const CString selected = Text()->GetSelText();
    if (selected.GetLength() >= 1 && selected.GetLength() <= kMaxReplaceSelection)
        m_dlgReplace.SetFindText(selected);
    m_dlgReplace.ShowWindow(SW_SHOW);
}

void CMarkupFindReplace::ReportNotFound()
{
    CString text;
    text.LoadString(IDS_MARKUP_NOT_FOUND);
    AfxMessageBox(text, MB_OK);
}

int CMarkupFindReplace::FindAndSelect(WPARAM nFlags, const CString& strFind)
{
    CBookRich* pText = Text();
    long start = 0, end = 0;
    pText->GetSel(start, end);
    // The cut text is both searched for and measured, so the selection fits the match: 5
    // characters found at 40 select 40 to 45.
    const CString what = strFind.Left(CSearchText::kMaxFind);
    // Starting at the selection's end makes a repeated call move on past the current match. The
    // search runs to the end of the text and does not wrap round.
    const long at = pText->FindText(static_cast<DWORD>(nFlags), end, -1, what);
    if (at < 0)
    {
        ReportNotFound();
        return 0;
    }
    pText->SetSel(at, at + what.GetLength());
    return 1;
}

void CMarkupFindReplace::FindNext(WPARAM nFlags, LPCTSTR lpszFind)
{
    if (!Text() || !lpszFind)
        return;
    FindAndSelect(nFlags, lpszFind);
    Text()->SetFocus();
    KeepShownAbove();
}

void CMarkupFindReplace::FindSpan(WPARAM nFlags, LPCTSTR lpszSpan)
{
    CBookRich* pText = Text();
    if (!pText || !lpszSpan)
        return;
    // A text that does not split into two parts is searched for as one plain text.
    CString a, b;
    if (!CSearchText::SplitSpan(lpszSpan, a, b))
        a = CString(lpszSpan).Left(CSearchText::kMaxFind);
    long start = 0, end = 0;
    pText->GetSel(start, end);
    // The span logic sees the control only through this callback, which searches from a given
    // position with the dialog's flags.
    const CSearchText::Span span = CSearchText::FindSpan(
        [pText, nFlags](long from, const CString& what) {
            return pText->FindText(static_cast<DWORD>(nFlags), from, -1, what);
        },
        end, a, b);
    if (span.nStart < 0)
        ReportNotFound();
    else
        pText->SetSel(span.nStart, span.nEnd);
    pText->SetFocus();
    KeepShownAbove();
}

void CMarkupFindReplace::ReplaceNext(WPARAM nFlags)
{
    CBookRich* pText = Text();
    if (!pText)
        return;
    // The control holds a line break as a single \r, so the texts use that here; ReplaceAllNow
    // works on the whole text, where a break is \r\n.
    const CString find = CSearchText::ExpandBreaks(m_dlgReplace.GetFindText(), L"\r");
    // Only a selection that already matches is replaced. The first request therefore just finds a
    // match, and the next one replaces it and finds the one after. The caret then stands behind
    // the inserted text, so the search does not look inside it.
    if (CSearchText::SelectionMatches(pText->GetSelText(), find, (nFlags & FR_MATCHCASE) != 0))
        pText->ReplaceSel(CSearchText::ExpandBreaks(m_dlgReplace.GetReplacement(), L"\r"), TRUE);
    FindAndSelect(nFlags, find);
    pText->SetFocus();
    KeepShownAbove();
}

void CMarkupFindReplace::ReplaceAll(BOOL bAnnounce)
{
    if (!Text())
        return;
    const int count = ReplaceAllNow();
    // A count of 0 is announced as well; only a stopped replacement, -1, passes without a message.
    if (count >= 0 && bAnnounce)
    {
        CString text;
        text.Format(IDS_MARKUP_REPLACED, count);
        AfxMessageBox(text, MB_OK);
    }
    KeepShownAbove();
}

BOOL CMarkupFindReplace::ReplaceAllSilently(const CString& strFind, const CString& strReplacement)
{
    // ReplaceAllNow reads its texts from the dialog, so they are put there first and stay there
    // afterwards. With no pane there is nothing to stop, which counts as success.
    m_dlgReplace.SetFindText(strFind);
    m_dlgReplace.SetReplacement(strReplacement);
    return !Text() || ReplaceAllNow() >= 0;
}

int CMarkupFindReplace::ReplaceAllNow()
{
    CBookRich* pText = Text();
    long start = 0, end = 0;
    // Selection and scroll position are noted before the text is exchanged, since that loses both.
    pText->GetSel(start, end);
    const int firstLine = pText->GetFirstVisibleLine();
    CString text = pText->GetWholeText();
    const CString find = CSearchText::ExpandBreaks(m_dlgReplace.GetFindText(), L"\r\n");
    const CString replacement = CSearchText::ExpandBreaks(m_dlgReplace.GetReplacement(), L"\r\n");

    CWaitCursor wait;
    // The global function is meant, not the member of the same name. It edits the copy, so with no
    // match the control's text is left alone.
    int count = ::ReplaceAll(text, find, replacement);
    if (count > 0 && !pText->ReplaceAllText(text))
        count = -1;
    pText->SetFocus();
    pText->SetSel(0, 0);
    pText->LineScroll(firstLine - pText->GetFirstVisibleLine());
    pText->SetSel(start, end);
    return count;
}
