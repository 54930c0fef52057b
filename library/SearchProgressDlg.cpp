#include "SearchProgressDlg.h"

#include "Resource.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CSearchProgressDlg, CDialog)
END_MESSAGE_MAP()

CSearchProgressDlg::CSearchProgressDlg() : CDialog(IDD_SHELF_PROGRESS, nullptr) {}

BOOL CSearchProgressDlg::CreateModeless()
{
    return Create(IDD_SHELF_PROGRESS, nullptr);
}

BOOL CSearchProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_bar.SubclassDlgItem(IDC_SHELF_PROGRESS_BAR, this);
    return TRUE;
}

void CSearchProgressDlg::Reset()
{
    m_nPos = 0;
    m_nUpper = 0;
    m_nShownAt = 0;
    m_bRunning = TRUE;
    if (m_bar.GetSafeHwnd())
    {
        m_bar.SetRange32(0, 0);
        m_bar.SetPos(0);
    }
}

void CSearchProgressDlg::SetRange(int nUpper)
{
    m_nUpper = std::max(0, nUpper);
    if (m_bar.GetSafeHwnd())
        m_bar.SetRange32(0, m_nUpper);
}

void CSearchProgressDlg::Step(const CString& strBook)
{
    // The counter shows the book just done; the bar never reaches its end
    // before the search does.
    m_nPos = std::max(0, std::min(m_nPos + 1, m_nUpper - 1));
    CString strCount;
    strCount.Format(L"%d/%d", m_nPos + 1, m_nUpper);
    if (!GetSafeHwnd())
        return;
    // Drawing the dialog costs more than looking at a book by its fields,
    // and as much as reading a book whole when the machine is busy: it is
    // shown after the first book, the last, and then a few times a second.
    const ULONGLONG nNow = ::GetTickCount64();
    const BOOL bFirst = m_nShownAt == 0;
    if (!bFirst && m_nPos + 1 < m_nUpper && nNow - m_nShownAt < kShowEveryMs)
        return;
    m_nShownAt = nNow ? nNow : 1;
    SetDlgItemText(IDC_SHELF_PROGRESS_BOOK, strBook);
    SetDlgItemText(IDC_SHELF_PROGRESS_COUNT, strCount);
    m_bar.SetPos(m_nPos);
    UpdateWindow();
}

void CSearchProgressDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
    m_bRunning = FALSE;
}
