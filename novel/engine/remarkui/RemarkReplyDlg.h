#pragma once

#include "RemarkDialog.h"

// Shows a remark's note with its replies and adds replies of this user.
class CRemarkReplyDlg : public CRemarkDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CRemarkReplyDlg(const CString& strNote, const CString& strAuthor, int nTime, CWnd* pParent = nullptr);
    ~CRemarkReplyDlg() override;

    // The whole note, with the replies added while the dialog was open.
    CString m_strNote;
    CString m_strAuthor;
    int m_nTime;
    // Set once a reply was added; the note is then to be kept, whatever
    // button closed the dialog.
    BOOL m_bReplied = FALSE;

protected:
    BOOL OnInitDialog() override;
    void PaintContents(CDC& dc) override;
    void ShowNote();

    afx_msg void OnReply();

    CFlatButton m_btnReply;
    CString m_strUser;
};
