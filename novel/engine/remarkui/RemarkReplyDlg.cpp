/*
 * Shows a note with its replies and appends new ones under the local user's name. Each click on
 * the reply button changes m_strNote at once, shows the note again and empties the box for the
 * next reply. A caller therefore looks at m_bReplied, not at the button that closed the dialog, to
 * learn whether the note changed.
 */
#include "RemarkReplyDlg.h"

#include "RemarkNote.h"
#include "Resource.h"

#include <ctime>

BEGIN_MESSAGE_MAP(CRemarkReplyDlg, CRemarkDialog)
    ON_BN_CLICKED(IDC_PUB_REMARK_REPLY, OnReply)
END_MESSAGE_MAP()

CRemarkReplyDlg::CRemarkReplyDlg(const CString& strNote, const CString& strAuthor, int nTime, CWnd* pParent)
    : CRemarkDialog(IDD_PUB_REMARK_REPLY, pParent), m_strNote(strNote), m_strAuthor(strAuthor), m_nTime(nTime)
{
}

CRemarkReplyDlg::~CRemarkReplyDlg() = default;

BOOL CRemarkReplyDlg::OnInitDialog()
{
    CRemarkDialog::OnInitDialog();
    m_btnReply.SubclassDlgItem(IDC_PUB_REMARK_REPLY, this);
    // Read once here: the replies and the second heading use the same name.
    m_strUser = RemarkNote::LocalUserName();
    AddFrame(IDC_PUB_REMARK_NOTE_SHOWN, 1, 2);
    AddFrame(IDC_PUB_REMARK_REPLY_EDIT, 1, 2);
    ShowNote();
    GotoDlgCtrl(GetDlgItem(IDC_PUB_REMARK_REPLY_EDIT));
    return FALSE;
}

void CRemarkReplyDlg::ShowNote()
{
    SetDlgItemText(IDC_PUB_REMARK_NOTE_SHOWN, RemarkNote::ForDisplay(m_strNote));
}

void CRemarkReplyDlg::OnReply()
{
    CString strReply;
    GetDlgItemText(IDC_PUB_REMARK_REPLY_EDIT, strReply);
    m_strNote = RemarkNote::AppendReply(m_strNote, m_strUser, static_cast<int>(time(nullptr)), strReply);
    SetDlgItemText(IDC_PUB_REMARK_REPLY_EDIT, L"");
    ShowNote();
    m_bReplied = TRUE;
    GotoDlgCtrl(GetDlgItem(IDC_PUB_REMARK_REPLY_EDIT));
}

void CRemarkReplyDlg::PaintContents(CDC& dc)
{
    PaintHeading(dc, IDS_PUB_REMARK_NOTE_HEAD, m_strAuthor, m_nTime, 3, 118, 120);
    // The second heading takes its place from the frame of the shown note, starting 3 below it.
    const CRect rcShown = FrameRect(IDC_PUB_REMARK_NOTE_SHOWN, 0, 0);
    PaintHeading(dc, IDS_PUB_REMARK_REPLY_HEAD, m_strUser, 0, rcShown.bottom + 3, rcShown.right, -1);
}
