#include "CountdownDlg.h"

#include <climits>

#include "Resource.h"

BEGIN_MESSAGE_MAP(CCountdownDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// The bars share their pictures, drawn on this colour.
const COLORREF kPictureBack = RGB(242, 241, 245);
// The page and full-screen pictures are the text reader\'s bar\'s, on magenta.
const COLORREF kTextBarKey = RGB(255, 0, 255);

struct ButtonPlace
{
    UINT nID;
    UINT nBitmap;
    COLORREF crKey; // the picture's transparent colour
    int x;
    int cx;
    UINT nTip; // 0: none
};

const ButtonPlace kPlaces[CCountdownDlg::kButtons] = {
    {ID_NOVEL_PREVIOUS, IDB_TEXT_PREVIOUS, kTextBarKey, 4, 80, 0},
    {ID_NOVEL_NEXT, IDB_TEXT_NEXT, kTextBarKey, 86, 80, 0},
    {ID_NOVEL_FULLSCREEN, IDB_TEXT_FULLSCREEN, kTextBarKey, 171, 32, IDS_TEXT_TIP_FULLSCREEN},
    {ID_COUNTDOWN_TIME, IDB_COUNTDOWN_CLOCK, kPictureBack, 226, 90, IDS_COUNTDOWN_TIP},
};

int IndexOf(UINT nID)
{
    for (int i = 0; i < CCountdownDlg::kButtons; ++i)
        if (kPlaces[i].nID == nID)
            return i;
    return -1;
}

} // namespace

CString FormatCountdown(int nSeconds)
{
    const int t = nSeconds < 0 ? 0 : nSeconds;
    CString strText;
    strText.Format(L"%02d:%02d:%02d", t / 3600, t % 3600 / 60, t % 60);
    return strText;
}

int CountdownSecondsOf(int nMinutes)
{
    if (nMinutes <= 0)
        return 0;
    return nMinutes > INT_MAX / 60 ? INT_MAX / 60 * 60 : nMinutes * 60;
}

CCountdownDlg::CCountdownDlg() = default;

CCountdownDlg::~CCountdownDlg() = default;

BOOL CCountdownDlg::CreateIn(CWnd* pBar)
{
    if (!pBar || !pBar->GetSafeHwnd() || !Create(IDD_COUNTDOWN, pBar))
        return FALSE;
    SetWindowPos(nullptr, 0, 0, 2000, 34, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    return TRUE;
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
    {
        const ButtonPlace& p = kPlaces[i];
        CRoundButton& button = m_buttons[i];
        button.SubclassDlgItem(p.nID, this);
        button.LoadBitmapImages(p.nBitmap, p.crKey, p.nBitmap, p.crKey);
        button.SetColor(HBC_BK_HOVER, RGB(255, 255, 233), FALSE);
        button.SetColor(HBC_FG_HOVER, RGB(0, 0, 255), FALSE);
        button.SetColor(HBC_BK_NORMAL, RGB(247, 245, 229), FALSE);
        button.SetColor(HBC_FG_NORMAL, RGB(80, 80, 80), FALSE);
        button.SetColor(HBC_BK_FOCUS, RGB(247, 245, 229), FALSE);
        button.SetColor(HBC_FG_FOCUS, RGB(0, 0, 0), FALSE);
        button.SetRounded(TRUE, FALSE);
        button.MoveWindow(p.x, 1, p.cx, 30);
        if (p.nTip != 0)
        {
            CString strTip;
            strTip.LoadString(p.nTip);
            button.SetTooltipText(strTip, TRUE);
        }
    }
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
    m_bRunning = SetTimer(kTimer, 1000, nullptr) != 0;
}

void CCountdownDlg::Stop()
{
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

BOOL CCountdownDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons' clicks go on to the host's bar as commands. The time
    // display shares its identifier with the time-up command: a click on it
    // is not passed on, only the count sends that command.
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nID != ID_COUNTDOWN_TIME && IndexOf(nID) >= 0 && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
    return CDialog::OnCommand(wParam, lParam);
}

void CCountdownDlg::OnOK() {}

void CCountdownDlg::OnCancel() {}

void CCountdownDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.FillSolidRect(168, 1, 1, 37, RGB(178, 182, 157));
    dc.FillSolidRect(169, 2, 1, 37, RGB(255, 255, 255));
}
