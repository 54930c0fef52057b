#include "WorkProgress.h"

#include "Resource.h"

#include <commctrl.h>

namespace {

// Too early to judge how long the load will take before this.
const DWORD kJudgeAfterMs = 300;
// A load expected to take this long shows its progress.
const DWORD kLongMs = 2000;
// The bar's steps.
const int kBarSteps = 1000;
// The dialog's messages are run at most this often.
const DWORD kPumpMs = 30;

} // namespace

BEGIN_MESSAGE_MAP(CWorkProgress, CDialog)
END_MESSAGE_MAP()

CWorkProgress::CWorkProgress(CWnd* pNear) : CDialog(IDD_MARKUP_PROGRESS, nullptr), m_dwStart(::GetTickCount())
{
    if (pNear && pNear->GetSafeHwnd())
        m_hOwner = ::GetAncestor(pNear->GetSafeHwnd(), GA_ROOT);
}

CWorkProgress::~CWorkProgress()
{
    if (m_bOwnerDisabled)
        ::EnableWindow(m_hOwner, TRUE);
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CWorkProgress::ShouldShow(DWORD dwElapsedMs, size_t nDone, size_t nTotal)
{
    if (dwElapsedMs >= kLongMs)
        return TRUE;
    if (dwElapsedMs < kJudgeAfterMs || nTotal == 0)
        return FALSE;
    if (nDone == 0)
        return TRUE;
    const double expected = static_cast<double>(dwElapsedMs) * static_cast<double>(nTotal) / static_cast<double>(nDone);
    return expected > kLongMs;
}

BOOL CWorkProgress::Continue(size_t nDone, size_t nTotal)
{
    if (m_bCancelled)
        return FALSE;
    const DWORD now = ::GetTickCount();
    if (!m_bShown)
    {
        if (!ShouldShow(now - m_dwStart, nDone, nTotal))
            return TRUE;
        Show();
    }
    if (now - m_dwLastPump < kPumpMs && nDone < nTotal)
        return TRUE;
    m_dwLastPump = now;
    if (GetSafeHwnd() && nTotal > 0)
        SendDlgItemMessage(IDC_MARKUP_PROGRESS_BAR, PBM_SETPOS,
                           static_cast<WPARAM>(static_cast<double>(nDone) * kBarSteps / static_cast<double>(nTotal)), 0);
    RunOwnMessages();
    return !m_bCancelled;
}

void CWorkProgress::Show()
{
    m_bShown = TRUE;
    if (!Create(IDD_MARKUP_PROGRESS, m_hOwner ? CWnd::FromHandle(m_hOwner) : nullptr))
        return;
    CenterWindow();
    ShowWindow(SW_SHOW);
    // The frame stays as it is until the load ends or is cancelled.
    if (m_hOwner && ::IsWindowEnabled(m_hOwner))
    {
        ::EnableWindow(m_hOwner, FALSE);
        m_bOwnerDisabled = TRUE;
    }
    UpdateWindow();
}

BOOL CWorkProgress::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendDlgItemMessage(IDC_MARKUP_PROGRESS_BAR, PBM_SETRANGE32, 0, kBarSteps);
    return TRUE;
}

void CWorkProgress::OnCancel()
{
    m_bCancelled = TRUE;
}

// The load runs inside the control: only the progress window's own
// messages run meanwhile, so nothing else can reach the text.
void CWorkProgress::RunOwnMessages()
{
    if (!GetSafeHwnd())
        return;
    MSG msg;
    while (::PeekMessageW(&msg, m_hWnd, 0, 0, PM_REMOVE))
    {
        if (!IsDialogMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}
