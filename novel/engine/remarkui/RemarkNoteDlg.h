#pragma once

#include "RemarkDialog.h"

// Edits the visible text of a remark's note; the replies after it are kept.
class CRemarkNoteDlg : public CRemarkDialog
{
    DECLARE_MESSAGE_MAP()

public:
    // strNote is the whole note, replies included.
    CRemarkNoteDlg(const CString& strNote, const CString& strAuthor, int nTime, CWnd* pParent = nullptr);
    ~CRemarkNoteDlg() override;

    // After OK: the edited text followed by the replies.
    CString m_strNote;
    CString m_strAuthor;
    int m_nTime;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Enter in the note box starts a new line rather than closing.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PaintContents(CDC& dc) override;
};
