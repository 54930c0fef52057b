/*
 * Runs a countdown on a window timer and shows it as the caption of a bar button. SetMinutes sets
 * the limit, Start copies it to m_nRemaining and sets the timer, and OnTimer takes off one second
 * per tick until it reports to the parent window. m_bRunning tells a live count from leftover
 * ticks. The limit outlives a count, so Start can run it again.
 */
#include "CountdownDlg.h"

#include <climits>

#include "BarButtons.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CCountdownDlg, CBarDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// Row order is also the order of m_buttons, since one index serves both. The numbers are left edge
// and width: the next-page button at 86 is 80 wide and ends at 166, which leaves room for the rule
// OnPaint draws at 168.
const BarButtonPlace kPlaces[CCountdownDlg::kButtons] = {
    {ID_NOVEL_PREVIOUS, IDB_TEXT_PREVIOUS, kTextBarPictureKey, 4, 80, 0},
    {ID_NOVEL_NEXT, IDB_TEXT_NEXT, kTextBarPictureKey, 86, 80, 0},
    {ID_NOVEL_FULLSCREEN, IDB_TEXT_FULLSCREEN, kTextBarPictureKey, 171, 32, IDS_TEXT_TIP_FULLSCREEN},
    {ID_COUNTDOWN_TIME, IDB_COUNTDOWN_CLOCK, kBarPictureBack, 226, 90, IDS_COUNTDOWN_TIP},
};

int IndexOf(UINT nID)
{
    return CBarDialog::PlaceIndex(kPlaces, CCountdownDlg::kButtons, nID);
}

} // namespace

CString FormatCountdown(int nSeconds)
{
    const int t = nSeconds < 0 ? 0 : nSeconds;
    CString strText;
    // 3725 seconds give 01:02:05. Hours do not wrap at a day: 360000 seconds give 100:00:00.
    strText.Format(L"%02d:%02d:%02d", t / 3600, t % 3600 / 60, t % 60);
    return strText;
}

int CountdownSecondsOf(int nMinutes)
{
    if (nMinutes <= 0)
        return 0;
    // The limit is tested before multiplying, as the product could overflow; the highest result is
    // 35791394 * 60 = 2147483640.
    return nMinutes > INT_MAX / 60 ? INT_MAX / 60 * 60 : nMinutes * 60;
}

CCountdownDlg::CCountdownDlg() = default;

CCountdownDlg::~CCountdownDlg() = default;

BOOL CCountdownDlg::CreateIn(CWnd* pBar)
{
    return CBarDialog::CreateIn(IDD_COUNTDOWN, pBar);
}

CRoundButton& CCountdownDlg::GetButton(UINT nID)
{
    const int i = IndexOf(nID);
    return m_buttons[i >= 0 ? i : 0];
}

BOOL CCountdownDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kButtons; ++i)
        SetUpButton(m_buttons[i], kPlaces[i]);
    m_timeFont.CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          PROOF_QUALITY, FF_SWISS | VARIABLE_PITCH, L"Arial");
    GetButton(ID_COUNTDOWN_TIME).SetFont(&m_timeFont);
    ShowTime(m_nTotal);
    return TRUE;
}

void CCountdownDlg::ShowTime(int nSeconds)
{
    if (!GetSafeHwnd())
        return;
    CString strText;
    if (m_nTotal == 0)
        strText.LoadString(IDS_COUNTDOWN_TIP);
    else
        strText = FormatCountdown(nSeconds);
    GetButton(ID_COUNTDOWN_TIME).SetWindowText(strText);
}

CString CCountdownDlg::GetDisplayText() const
{
    CString strText;
    if (const HWND hTime = GetSafeHwnd() ? ::GetDlgItem(m_hWnd, ID_COUNTDOWN_TIME) : nullptr)
    {
        const int n = ::GetWindowTextLengthW(hTime);
        ::GetWindowTextW(hTime, strText.GetBuffer(n + 1), n + 1);
        strText.ReleaseBuffer();
    }
    return strText;
}

void CCountdownDlg::SetMinutes(int nMinutes)
{
    m_nTotal = m_nRemaining = CountdownSecondsOf(nMinutes);
    ShowTime(m_nTotal);
}

void CCountdownDlg::Start()
{
    m_nRemaining = m_nTotal;
    if (m_nTotal == 0 || !GetSafeHwnd())
        return;
    // Setting a timer whose identifier is already in use replaces it, so a second Start leaves one
    // timer, not two.
    m_bRunning = SetTimer(kTimer, 1000, nullptr) != 0;
}

void CCountdownDlg::Stop()
{
    // The caption keeps the last time shown, because ShowTime is not called here.
    m_nRemaining = 0;
    m_bRunning = FALSE;
    if (GetSafeHwnd())
        KillTimer(kTimer);
}

void CCountdownDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimer)
        return;
    // A tick already in the queue when the count stopped does nothing: the
    // time is up once.
    if (m_nTotal == 0 || !m_bRunning)
    {
        KillTimer(kTimer);
        return;
    }
    --m_nRemaining;
    if (m_nRemaining <= 0)
    {
        // The count is closed before the message goes out: SendMessage returns only when the
        // parent has handled it, and a message box opened there would let further ticks in.
        m_nRemaining = 0;
        m_bRunning = FALSE;
        KillTimer(kTimer);
        ShowTime(0);
        if (GetParent())
            GetParent()->SendMessage(WM_COMMAND, ID_COUNTDOWN_TIME, 0);
        return;
    }
    ShowTime(m_nRemaining);
}

bool CCountdownDlg::PassesOn(WPARAM wParam) const
{
    // The time display shares its identifier with the time-up command: a
    // click on it is not passed on, only the count sends that command.
    const UINT nID = LOWORD(wParam);
    return HIWORD(wParam) == BN_CLICKED && nID != ID_COUNTDOWN_TIME && IndexOf(nID) >= 0;
}

void CCountdownDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawRulePair(dc, 168);
}
