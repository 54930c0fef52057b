// The markup source pane: a Rich Edit 2.0 control with the editor's
// background, no length limit and selection events.
//
// A whole new text (an opened file, a replace-all, a clean-up command) goes
// into a fresh control window that takes the place of the old one: Wine's
// control empties itself in time growing faster than the square of its line
// count, while a fresh one streams a text in, and an old one is destroyed, in
// time growing with its length. The C++ object stays; only its window is
// new. Undo takes such a replacement back through the text that was there
// before, which this object keeps (the new window has no history of its
// own), so EM_UNDO, EM_CANUNDO and Ctrl+Z reach both the control's own
// steps and these.
#pragma once

#include "AfxRichEdit.h"
#include "RichStreamIn.h"

#include <string>
#include <vector>

class CBookRich : public CRichEditCtrl
{
    DECLARE_DYNAMIC(CBookRich)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr COLORREF kBackground = RGB(255, 255, 233);
    // Whole texts kept for undo: the oldest goes beyond this many.
    static constexpr size_t kMaxUndoTexts = 8;
    // A paste or an insert of this many lines or more, and at least a
    // quarter of the lines already there, goes in the way a whole text does
    // (a fresh control streamed in pieces, the old text kept for undo): put
    // in place of the selection, each of its lines costs the control undo
    // records and a layout of their own, and 200,000 short lines took
    // seconds and 700 MB more than an open of them.
    static constexpr size_t kLargeInsertBreaks = 2000;

    CBookRich();
    ~CBookRich() override;

    // Loads the rich-edit library once for the process; FALSE when it
    // cannot be loaded or the window cannot be made.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Replaces the whole text, without an undo step (the history goes); the
    // modify flag stays as it was. FALSE when the user cancelled a long load,
    // the text holds a line longer than the pane takes (the user is told) or
    // it could not be put in: the old text is then in place.
    virtual BOOL SetText(LPCTSTR lpszText);
    // Undoes the last edit; whether there was one.
    virtual BOOL UndoEdit();
    // Puts a new whole text in place as one edit that undo takes back; sets
    // the modify flag. FALSE as SetText.
    BOOL ReplaceAllText(LPCTSTR lpszText);

    // The whole text, line breaks as CR LF.
    CString GetWholeText() const;
    void SetBackground(COLORREF crBackground);

protected:
    // The pieces that put this text into a fresh control (none for an empty
    // text); FALSE when they cannot be made (nothing is then changed).
    virtual BOOL MakePieces(LPCTSTR lpszText, std::vector<std::string>& pieces, CRichStreamIn::Format& format);
    // Called after a whole text came in, with the text (the colouring pane
    // turns its change events on).
    virtual void OnWholeTextSet(LPCTSTR lpszText);
    // The control's own undo and redo, past the handlers below.
    BOOL OwnCanUndo() { return DefWindowProc(EM_CANUNDO, 0, 0) != 0; }
    BOOL OwnCanRedo() { return DefWindowProc(EM_CANREDO, 0, 0) != 0; }

    afx_msg LRESULT OnUndoMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCanUndoMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRedoMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCanRedoMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEmptyUndoMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReplaceSelMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPasteMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

private:
    // Whether pText may replace the selection: FALSE (and the user told)
    // when it would make a line longer than the pane takes.
    BOOL MayInsert(LPCWSTR pText, size_t nLength);
    // The same for a key: a beep and a word to the edit window's status
    // line instead of a box.
    BOOL MayKey(const CHARRANGE& range, LPCWSTR pText, size_t nLength);
    // The longest line once pText replaces the range.
    size_t LongestLineAfter(const CHARRANGE& range, LPCWSTR pText, size_t nLength);
    CHARRANGE RangeOfDeleteKey(UINT nChar, BOOL bControl);
    BOOL IsLargeInsert(LPCWSTR pText, size_t nLength);
    // pText in place of the selection through a whole new text, the caret
    // after it; FALSE as ReplaceAllText.
    BOOL InsertAsWholeText(LPCWSTR pText, size_t nLength);
    // Where a position of the control (a line break counted as one) lies
    // in its whole text.
    static size_t OffsetInWholeText(LPCWSTR pText, size_t nLength, long nPosition);
    // Characters in the control, a line break counted as one.
    long TextLength();
    // The whole text in a fresh window that takes this one's place; FALSE
    // (and the old window kept) when cancelled or refused.
    BOOL PutWholeText(LPCTSTR lpszText);
    // Whole-text undo and redo: the text that goes is kept for the other.
    BOOL UndoWholeText();
    BOOL RedoWholeText();

    COLORREF m_crBackground = kBackground;
    std::vector<CString> m_undoTexts;
    std::vector<CString> m_redoTexts;
};
