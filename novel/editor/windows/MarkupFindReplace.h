// Find and replace in a markup edit window's source pane: the two modeless
// dialogs, which send their texts to the window, and what the window does
// with them. The texts' rules are CSearchText's; this class moves the
// selection and tells the user when nothing is found.
#pragma once

#include "AfxWin.h"
#include "FindTextDlg.h"
#include "ReplaceTextDlg.h"

class CBookEditWnd;
class CBookRich;

class CMarkupFindReplace
{
public:
    explicit CMarkupFindReplace(CBookEditWnd& wnd) : m_wnd(wnd) {}

    // The dialogs, hidden, reporting to the window.
    void Create();
    void Destroy();

    // Shows a dialog with the selection as its find text (when it fits);
    // while either is shown, that one comes to the front with the focus.
    void ShowFind();
    void ShowReplace();

    // The dialogs' requests (the flags are the search's FR_ flags).
    void FindNext(WPARAM nFlags, LPCTSTR lpszFind);
    void FindSpan(WPARAM nFlags, LPCTSTR lpszSpan);
    void ReplaceNext(WPARAM nFlags);
    // bAnnounce: tell the count afterwards.
    void ReplaceAll(BOOL bAnnounce);
    // Replace all with these texts and no count message (a batch step);
    // FALSE when the user stopped it.
    BOOL ReplaceAllSilently(const CString& strFind, const CString& strReplacement);

private:
    CBookRich* Text() const;
    BOOL DialogShown() const;
    // The dialog that is shown, if any.
    CDialog* ShownDialog();
    // The shown dialog in front, active, its find field focused.
    void BringShownToFront();
    // The shown dialog back above the window that owns it (a box answered
    // meanwhile may have left it under it), without taking the focus.
    void KeepShownAbove();
    // Finds from the end of the selection and selects the match; 1 found.
    int FindAndSelect(WPARAM nFlags, const CString& strFind);
    void ReportNotFound();
    // Replace all with the replace dialog's texts; -1 when the user stopped
    // it (the text is as it was), else the count.
    int ReplaceAllNow();

    CBookEditWnd& m_wnd;
    CFindTextDlg m_dlgFind;
    CReplaceTextDlg m_dlgReplace;
};
