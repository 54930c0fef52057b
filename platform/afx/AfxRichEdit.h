// The rich-edit control (Rich Edit 2.0, window class "RichEdit20W") and the
// system colour dialog. The rich-edit library must be loaded before Create.
#pragma once

#include "AfxWnd.h"

#include <richedit.h>

class CRichEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRichEditCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Selection and text, in the control's characters (a line break is one).
    void GetSel(long& nStartChar, long& nEndChar) const;
    void SetSel(long nStartChar, long nEndChar);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    CString GetSelText() const;
    // The characters from nFirst up to nLast; 0 and nothing when the range is
    // empty. Returns the characters copied.
    int GetTextRange(int nFirst, int nLast, CString& refString) const;
    // Characters of the whole text, each line break counted once.
    long GetTextLength() const;
    // Replaces the selection (or the whole text) with RTF or plain bytes:
    // EM_SETTEXTEX with the given ST_ flags and code page.
    LRESULT SetTextEx(const char* pBytes, DWORD dwFlags, UINT nCodePage);
    // Position of lpszFind within the range, or -1 (EM_FINDTEXTEX; the match's
    // end in *pEnd when asked).
    long FindText(DWORD dwFlags, long nFrom, long nTo, LPCTSTR lpszFind, long* pEnd = nullptr) const;

    DWORD GetEventMask() const;
    DWORD SetEventMask(DWORD dwEventMask);
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void LimitText(long nChars = 0);
    void HideSelection(BOOL bHide, BOOL bPerm);
    DWORD GetDefaultCharFormat(CHARFORMAT2W& cf) const;
    BOOL SetCharFormat(DWORD dwScope, CHARFORMAT2W& cf);

    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    BOOL CanUndo() const;
    BOOL Undo();
    BOOL CanRedo() const;
    BOOL Redo();
    void EmptyUndoBuffer();
    BOOL CanPaste(UINT nFormat = 0) const;
    void Copy();
    void Cut();
    void Paste();

    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;
    long LineFromChar(long nIndex) const;
    int GetFirstVisibleLine() const;
    BOOL LineScroll(int nLines, int nChars = 0);
};

// The system colour dialog on one colour; the sixteen custom colours are
// kept for the process.
class CColorDialog
{
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    virtual ~CColorDialog();

    // IDOK when a colour was chosen, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORW m_cc;
};
