// The text clean-up commands of an edit window: each takes the window's text
// control, works out the new text and puts it in place as one edit that
// undo takes back.
#pragma once

#include "AfxWin.h"

#include <string>
#include <vector>

class CBookEditWnd;

class CTextCommands
{
public:
    explicit CTextCommands(CBookEditWnd& wnd);

    static BOOL Handles(UINT nID);
    // Runs command nID as chosen from the menu; FALSE when it is none of these.
    BOOL Run(UINT nID);
    // Re-pairing double bytes needs an encoding other than UTF-16 or UTF-8
    // and a selection.
    BOOL CanRealign() const;

private:
    BOOL RunsOnChineseText() const;
    CString WholeText() const;
    // The new text in place; the selection and the scroll position kept.
    // FALSE when the user stopped it (the text is as it was).
    BOOL ReplaceWholeText(const CString& strText);
    void StripHtml();
    BOOL AskJoin();
    void FinishJoin(const CString& strText);
    void AppendFiles(CString& strText, const std::vector<std::wstring>& paths);
    void JoinNumbered();
    void JoinFolder();
    void JoinFiles();
    void InsertFile();
    void Realign();
    void RunBatch();

    CBookEditWnd& m_wnd;
    // The user stopped the last command's replacement: a batch stops too.
    BOOL m_bStopped = FALSE;
};
