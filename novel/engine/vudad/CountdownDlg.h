// The test papers' strip in the host's dialog bar: previous and next page,
// full screen, and the remaining time, counted down once a second. When the
// time is up it sends the time-up command to the host's bar, which routes it
// to the page view like any of its buttons.
#pragma once

#include "BarDialog.h"

// The display text of a time in seconds: hours, minutes and seconds, two
// digits at least each.
CString FormatCountdown(int nSeconds);
// The seconds of a time limit in minutes: none for 0 or less, and no more
// than the counter holds.
int CountdownSecondsOf(int nMinutes);

class CCountdownDlg : public CBarDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kButtons = 4;
    static constexpr UINT_PTR kTimer = 1;

    CCountdownDlg();
    ~CCountdownDlg() override;

    // Made from its template as a child of the host's dialog bar, 2000 x 34
    // where it lies, and shown; FALSE when it cannot be made.
    BOOL CreateIn(CWnd* pBar);
    // The time limit; it shows until the count starts.
    void SetMinutes(int nMinutes);
    // Counts down from the limit, once a second; without a limit nothing runs.
    void Start();
    // Nothing is left; the count stops.
    void Stop();
    int GetTotal() const { return m_nTotal; }
    int GetRemaining() const { return m_nRemaining; }
    CString GetDisplayText() const;
    CRoundButton& GetButton(UINT nID);

protected:
    BOOL OnInitDialog() override;
    // The buttons' clicks go on to the host's bar; a click on the time
    // display does not.
    bool PassesOn(WPARAM wParam) const override;
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void ShowTime(int nSeconds);

    CRoundButton m_buttons[kButtons];
    CFont m_timeFont;
    int m_nTotal = 3600;
    int m_nRemaining = 3600;
    BOOL m_bRunning = FALSE;
};
