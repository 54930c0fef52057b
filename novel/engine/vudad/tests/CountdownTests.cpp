// The countdown bar: its display, the count once a second, time up sent
// once and only by the count, and its clicks passed on to the host's bar.
#include <gtest/gtest.h>

#include <climits>

#include "CountdownDlg.h"
#include "NovelApp.h"
#include "Pump.h"
#include "Resource.h"

namespace {

// Negative input is treated as no time at all, both when seconds are formatted and when minutes
// become seconds. The hours are not cut to two digits: 360000 seconds divided by 3600 gives 100,
// shown in full.
TEST(CountdownText, ShowsHoursMinutesAndSeconds)
{
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"00:00:00"}, {59, L"00:00:59"}, {5400, L"01:30:00"}, {360000, L"100:00:00"}, {-3, L"00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.second), FormatCountdown(c.first)) << c.first;
    // The top limit is the largest whole number of minutes whose seconds fit in an int: INT_MAX /
    // 60 is 35791394, times 60 is 2147483640. Multiplying INT_MAX by 60 directly would overflow.
    const std::pair<int, int> limits[] = {{0, 0}, {-5, 0}, {90, 5400}, {INT_MAX, INT_MAX / 60 * 60}};
    for (const auto& l : limits)
        EXPECT_EQ(l.second, CountdownSecondsOf(l.first)) << l.first;
}

class CTestCountdown : public CCountdownDlg
{
public:
    // Lets a test jump close to the end of the count instead of waiting out a whole minute.
    void SetRemaining(int nSeconds) { m_nRemaining = nSeconds; }
};

// The host's dialog bar: records the commands it gets.
class CRecordingBar : public CWnd
{
public:
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the base class handles it, so a command counts even when nothing deals
        // with it.
        m_commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

class Countdown : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { AfxGetNovelApp().Start(); }

    // Each window is the parent of the next, so the order is host, bar, countdown. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(
            m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 200, nullptr, nullptr));
        ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 36, m_host.m_hWnd,
                                   nullptr));
        ASSERT_TRUE(m_count.CreateIn(&m_bar));
    }

    void TearDown() override
    {
        m_count.DestroyWindow();
        // The bar is a child of the host, and Windows destroys it along with the host.
        m_host.DestroyWindow();
    }

    // Sent, not posted, so the handler has run when this returns. It also works with the timer
    // stopped, which is how a late tick is imitated.
    void Tick() { m_count.SendMessage(WM_TIMER, CCountdownDlg::kTimer, 0); }
    // Whether timer 1 was running (it is stopped by asking).
    bool TimerWasRunning() { return ::KillTimer(m_count.m_hWnd, CCountdownDlg::kTimer) != FALSE; }

    CWnd m_host;
    CRecordingBar m_bar;
    CTestCountdown m_count;
};

TEST_F(Countdown, ShowsTheLimitOrThatThereIsNone)
{
    EXPECT_EQ(CString(L"01:00:00"), m_count.GetDisplayText()); // an hour when made
    m_count.SetMinutes(90);
    EXPECT_EQ(CString(L"01:30:00"), m_count.GetDisplayText());
    m_count.SetMinutes(6000);
    EXPECT_EQ(CString(L"100:00:00"), m_count.GetDisplayText());

    CString strNone;
    strNone.LoadString(IDS_COUNTDOWN_TIP);
    // An absent string resource would leave both sides of the later comparison empty and prove
    // nothing.
    ASSERT_FALSE(strNone.IsEmpty());
    for (int minutes : {0, -1, INT_MIN})
    {
        m_count.SetMinutes(minutes);
        EXPECT_EQ(strNone, m_count.GetDisplayText()) << minutes;
        // Without a limit, starting sets no timer, and even a stray tick must not report time up.
        m_count.Start();
        EXPECT_FALSE(TimerWasRunning()) << minutes;
        Tick();
        EXPECT_TRUE(m_bar.m_commands.empty()) << minutes;
    }
}

TEST_F(Countdown, CountsDownOnceASecondAndTheTimeIsUpOnce)
{
    m_count.SetMinutes(1);
    m_count.Start();
    // The real timer: a second later one second is gone.
    EXPECT_TRUE(testkit::PumpUntil([&] { return m_count.GetRemaining() == 59; }));
    EXPECT_EQ(CString(L"00:00:59"), m_count.GetDisplayText());

    // The real timer is still running, but its messages wait in the queue while the test sends its
    // own ticks, so the steps below count exactly two seconds.
    m_count.SetRemaining(2);
    Tick();
    EXPECT_EQ(CString(L"00:00:01"), m_count.GetDisplayText());
    EXPECT_TRUE(m_bar.m_commands.empty());
    Tick();
    EXPECT_EQ(CString(L"00:00:00"), m_count.GetDisplayText());
    EXPECT_EQ((std::vector<UINT>{ID_COUNTDOWN_TIME}), m_bar.m_commands);
    EXPECT_FALSE(TimerWasRunning());
    // A tick that was already queued changes nothing.
    Tick();
    Tick();
    EXPECT_EQ((std::vector<UINT>{ID_COUNTDOWN_TIME}), m_bar.m_commands);
    EXPECT_EQ(0, m_count.GetRemaining());
}

TEST_F(Countdown, StopEndsTheCountWithoutTimeUp)
{
    m_count.SetMinutes(2);
    m_count.Start();
    EXPECT_EQ(120, m_count.GetRemaining());
    // The remaining time drops to 0 as it does at the end of a count, yet a tick that finds it
    // there sends nothing.
    m_count.Stop();
    EXPECT_EQ(0, m_count.GetRemaining());
    EXPECT_FALSE(TimerWasRunning());
    Tick();
    EXPECT_TRUE(m_bar.m_commands.empty());
    // Started again, it counts from the limit.
    m_count.Start();
    EXPECT_EQ(120, m_count.GetRemaining());
    Tick();
    EXPECT_EQ(119, m_count.GetRemaining());
}

TEST_F(Countdown, ClicksGoToTheHostsBarButTheTimeDisplaysDoesNot)
{
    // Builds the message a real button sends its parent: the control's ID, the click code and the
    // control's window.
    auto click = [&](UINT nID) {
        m_count.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(m_count.m_hWnd, static_cast<int>(nID))));
    };
    // The time display shares its ID with the time-up command. Passing its click on would tell the
    // host that the time had run out, so it must be missing from the record below.
    for (UINT nID : {UINT(ID_NOVEL_PREVIOUS), UINT(ID_COUNTDOWN_TIME), UINT(ID_NOVEL_NEXT), UINT(ID_NOVEL_FULLSCREEN)})
        click(nID);
    EXPECT_EQ((std::vector<UINT>{ID_NOVEL_PREVIOUS, ID_NOVEL_NEXT, ID_NOVEL_FULLSCREEN}), m_bar.m_commands);

    // Enter and Escape leave the bar up.
    m_count.SendMessage(WM_COMMAND, IDOK, 0);
    m_count.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(m_count.m_hWnd));
    // Ending a modeless dialog hides its window without destroying it, so being visible is checked
    // as well as being a window.
    EXPECT_TRUE(m_count.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(3u, m_bar.m_commands.size());

    CRect rc;
    m_count.GetWindowRect(&rc);
    // The size is fixed and does not follow the parent, which is only 600 wide here.
    EXPECT_EQ(CSize(2000, 34), rc.Size());
    CRect time;
    ::GetWindowRect(::GetDlgItem(m_count.m_hWnd, ID_COUNTDOWN_TIME), &time);
    m_count.ScreenToClient(&time);
    EXPECT_EQ(CRect(226, 1, 316, 31), time);
}

} // namespace
