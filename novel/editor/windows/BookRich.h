// The markup source pane: a Rich Edit 2.0 control with the editor's
// background, no length limit and selection events.
#pragma once

#include "AfxRichEdit.h"

class CBookRich : public CRichEditCtrl
{
    DECLARE_DYNAMIC(CBookRich)

public:
    static constexpr COLORREF kBackground = RGB(255, 255, 233);

    CBookRich();
    ~CBookRich() override;

    // Loads the rich-edit library once for the process; FALSE when it
    // cannot be loaded or the window cannot be made.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Replaces the whole text.
    virtual void SetText(LPCTSTR lpszText);
    // Undoes the last edit; whether there was one.
    virtual BOOL UndoEdit();
    // Puts a new whole text in place as one edit that undo takes back.
    virtual void ReplaceAllText(LPCTSTR lpszText);

    // The whole text, line breaks as CR LF.
    CString GetWholeText() const;
};
