/*
 * Edits just the part of a note that stands before its first reply separator. The edit box is
 * filled with that part, and OK joins what the box then holds to the replies still in m_strNote.
 * Until OK the member keeps the whole note unchanged, so closing the dialog another way loses
 * nothing.
 */
#include "RemarkNoteDlg.h"

#include "RemarkNote.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CRemarkNoteDlg, CRemarkDialog)
END_MESSAGE_MAP()

CRemarkNoteDlg::CRemarkNoteDlg(const CString& strNote, const CString& strAuthor, int nTime, CWnd* pParent)
    : CRemarkDialog(IDD_PUB_REMARK_NOTE, pParent), m_strNote(strNote), m_strAuthor(strAuthor), m_nTime(nTime)
{
}

CRemarkNoteDlg::~CRemarkNoteDlg() = default;

BOOL CRemarkNoteDlg::OnInitDialog()
{
    CRemarkDialog::OnInitDialog();
    AddFrame(IDC_PUB_REMARK_NOTE_EDIT, 1, 2);
    const int nSeparator = m_strNote.Find(RemarkNote::kReplySeparator);
    SetDlgItemText(IDC_PUB_REMARK_NOTE_EDIT, nSeparator < 0 ? m_strNote : m_strNote.Left(nSeparator));
    GotoDlgCtrl(GetDlgItem(IDC_PUB_REMARK_NOTE_EDIT));
    // FALSE because the focus was just set; TRUE would let the system move it to its own first
    // control.
    return FALSE;
}

BOOL CRemarkNoteDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
    {
        CWnd* pEdit = GetDlgItem(IDC_PUB_REMARK_NOTE_EDIT);
        if (pEdit != nullptr && pMsg->hwnd == pEdit->m_hWnd)
        {
            pMsg->message = WM_CHAR;
            // Passed to the base class, Enter could press the default button; as a line feed
            // character it reaches the edit box.
            pMsg->wParam = L'\n';
            return FALSE;
        }
    }
    return CRemarkDialog::PreTranslateMessage(pMsg);
}

void CRemarkNoteDlg::OnOK()
{
    CString strVisible;
    GetDlgItemText(IDC_PUB_REMARK_NOTE_EDIT, strVisible);
    m_strNote = RemarkNote::JoinReplies(strVisible, m_strNote);
    CRemarkDialog::OnOK();
}

void CRemarkNoteDlg::PaintContents(CDC& dc)
{
    PaintHeading(dc, IDS_PUB_REMARK_NOTE_HEAD, m_strAuthor, m_nTime, 3, 188, 190);
}
