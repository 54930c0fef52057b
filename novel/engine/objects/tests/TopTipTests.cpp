/*
 * Drives a real tip window over a real owner window and checks when the tip shows, what hides it
 * and where the input goes afterwards. The fixture makes both windows for each test, ShowAt asks
 * for the tip, Send plays a message to it as a message loop would, and COwner records what
 * arrives. Recorded input is checked only after Pump has run, because it may have been posted. The
 * tests share the desktop's focus, mouse capture and window order, so each one starts from a
 * focused owner.
 */
#include "TopTip.h"

#include "Wait.h"

#include <windowsx.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Makes three passes with a 10 ms sleep after each, so messages posted slightly late are still
// taken. It ends after that, whether or not more are on their way.
void Pump()
{
    MSG msg;
    for (int i = 0; i < 3; ++i, Sleep(10))
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            // Messages for handles without a permanent CWnd, such as those of system windows, go
            // straight to dispatch. When PreTranslateMessage returns TRUE the message is used up,
            // and dispatching it too would deliver it twice.
            CWnd* pWnd = CWnd::FromHandlePermanent(msg.hwnd);
            if (pWnd && pWnd->PreTranslateMessage(&msg))
                continue;
            DispatchMessageW(&msg);
        }
}

// The page view: records the input that reaches it.
class COwner : public CWnd
{
public:
    struct Input
    {
        UINT message;
        WPARAM wParam;
        POINT point;
    };
    std::vector<Input> inputs;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // For WM_KEYDOWN the lParam holds the repeat count and key flags, so point is a position
        // only for the two mouse messages.
        if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_KEYDOWN)
            inputs.push_back({message, wParam, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TopTipTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A popup without a border has its client origin at its window corner, here (100, 100) on
        // the screen. The expected tip positions are built on that.
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"view", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                                     nullptr, nullptr));
        ASSERT_TRUE(m_tip.Create(&m_owner));
        SetForegroundWindow(m_owner.GetSafeHwnd());
        m_owner.SetFocus();
        Pump();
        // Creation and activation can bring mouse moves of their own; dropping them lets a test
        // count its input from zero.
        m_owner.inputs.clear();
    }
    void TearDown() override
    {
        m_tip.DestroyWindow();
        m_owner.DestroyWindow();
    }
    void ShowAt(int x, int y, LPCTSTR text = L"tip") { m_tip.Show(CRect(0, 0, 50, 50), text, CPoint(x, y)); }
    CRect TipRect()
    {
        CRect rc;
        m_tip.GetWindowRect(&rc);
        return rc;
    }
    // A message as the tip's queue gives it, through its pre-translation.
    void Send(UINT message, WPARAM wParam, POINT tipPoint)
    {
        MSG msg = {};
        msg.hwnd = m_tip.GetSafeHwnd();
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = MAKELPARAM(tipPoint.x, tipPoint.y);
        // The window procedure sees only what the pre-translation did not consume, the same rule
        // as in Pump.
        if (!m_tip.PreTranslateMessage(&msg))
            m_tip.SendMessage(message, wParam, msg.lParam);
        Pump();
    }

    COwner m_owner;
    XTopTip m_tip;
};

TEST_F(TopTipTest, ShowsBesideTheMouseOneLineForEachMarkupBreak)
{
    struct Case
    {
        LPCTSTR text;
        // Each line is 16 pixels high, so three lines give 48. The doubled backslashes put a
        // literal backslash, r, backslash, n into the text, and that is the break; a real carriage
        // return and line feed adds no line, hence 16 for the last case.
        int height;
    } cases[] = {{L"one", 16}, {L"one\\r\\ntwo", 32}, {L"a\\r\\nb\\r\\nc", 48}, {L"real\r\nbreak", 16}};
    for (const Case& c : cases)
    {
        ShowAt(20, 30, c.text);
        EXPECT_TRUE(m_tip.IsWindowVisible()) << c.text;
        const CRect rc = TipRect();
        EXPECT_EQ(rc.Height(), c.height) << c.text;
        // The tip stands 14 pixels right of the given point and level with it: the point (20, 30)
        // in the view gives (134, 130) on the screen.
        EXPECT_EQ(rc.TopLeft(), CPoint(100 + 20 + 14, 100 + 30)) << c.text;
        EXPECT_EQ(GetCapture(), m_tip.GetSafeHwnd());
        m_tip.Hide();
        EXPECT_FALSE(m_tip.IsWindowVisible());
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(TopTipTest, ChangesNothingForAnEmptyAreaWhileShownOrWithoutFocus)
{
    // Left and right are both 5, so the area has no width although it is 35 high.
    m_tip.Show(CRect(5, 5, 5, 40), L"tip", CPoint(20, 30));
    EXPECT_FALSE(m_tip.IsWindowVisible());
    ShowAt(20, 30, L"tip");
    const CRect first = TipRect();
    ShowAt(60, 60, L"a\\r\\nb");
    EXPECT_EQ(TipRect(), first);
    // Hidden first, so that the next Show is refused for the missing focus and not because a tip
    // is already up.
    m_tip.Hide();
    ::SetFocus(nullptr);
    ShowAt(20, 30, L"tip");
    EXPECT_FALSE(m_tip.IsWindowVisible());
}

TEST_F(TopTipTest, AMoveHidesItAndReachesTheViewWhereTheMouseIs)
{
    ShowAt(20, 30);
    Send(WM_MOUSEMOVE, 0, {5, 3});
    EXPECT_FALSE(m_tip.IsShown());
    EXPECT_FALSE(m_tip.IsWindowVisible());
    // Converted through the screen because the two windows have different origins. If the tip's
    // client area starts at its corner (134, 130), the point (5, 3) is (139, 133) on the screen
    // and (39, 33) in the view.
    POINT expected = {5, 3};
    ::ClientToScreen(m_tip.GetSafeHwnd(), &expected);
    ::ScreenToClient(m_owner.GetSafeHwnd(), &expected);
    ASSERT_EQ(m_owner.inputs.size(), 1u);
    EXPECT_EQ(m_owner.inputs[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(CPoint(m_owner.inputs[0].point), CPoint(expected));
}

TEST_F(TopTipTest, AClickOrAKeyHidesItAndReachesTheView)
{
    ShowAt(20, 30);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, {2, 2});
    EXPECT_FALSE(m_tip.IsWindowVisible());
    // The input list is not cleared between the two halves, so the click stays entry 0 and the key
    // becomes entry 1.
    ShowAt(20, 30);
    Send(WM_KEYDOWN, VK_NEXT, {0, 0});
    EXPECT_FALSE(m_tip.IsWindowVisible());
    ASSERT_EQ(m_owner.inputs.size(), 2u);
    EXPECT_EQ(m_owner.inputs[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(m_owner.inputs[1].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(m_owner.inputs[1].wParam, static_cast<WPARAM>(VK_NEXT));
}

TEST_F(TopTipTest, LosingTheCaptureHidesIt)
{
    ShowAt(20, 30);
    // Taking the capture away makes the system send WM_CAPTURECHANGED to the window that held it.
    m_owner.SetCapture();
    Pump();
    EXPECT_FALSE(m_tip.IsShown());
    EXPECT_FALSE(m_tip.IsWindowVisible());
    ReleaseCapture();
}

// Atomic because the other thread's window procedure counts while the test's thread reads.
std::atomic<int> s_received{0};

LRESULT CALLBACK OtherThreadProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    // Moves also come from the system when windows appear; clicks only from a sender.
    if (m == WM_LBUTTONDOWN || m == WM_NCLBUTTONDOWN)
        ++s_received;
    return DefWindowProcW(h, m, w, l);
}

// A topmost window of another thread over the view: input is never posted to it.
TEST_F(TopTipTest, HandsNothingToAWindowOfAnotherThread)
{
    // Shared with the thread, which may outlive a test that gave up on it.
    struct Other
    {
        std::atomic<bool> made{false};
        std::atomic<HWND> hWnd{nullptr};
    };
    const auto shared = std::make_shared<Other>();
    std::thread other([shared] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = OtherThreadProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OtherThreadWindow";
        RegisterClassW(&wc);
        // Covers (0, 0) to (800, 600), and so the whole view and the tip. It must not activate,
        // since the tip shows only while the view has the focus.
        HWND h = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP, 0, 0, 800, 600,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        if (h)
            ShowWindow(h, SW_SHOWNOACTIVATE);
        // The handle is stored before the flag, so whoever sees made set reads the final handle,
        // with null meaning failure.
        shared->hWnd = h;
        shared->made = true;
        if (!h)
            return;
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        DestroyWindow(h);
    });
    if (!testkit::WaitUntil([&] { return shared->made.load(); }))
    {
        // Joining could wait forever here, and destroying a thread that is still joinable ends the
        // process.
        other.detach();
        FAIL() << "the other thread made no window";
    }
    const HWND hOther = shared->hWnd;
    if (!hOther)
    {
        other.join();
        FAIL() << "the other thread's window could not be made";
    }
    SetForegroundWindow(m_owner.GetSafeHwnd());
    m_owner.SetFocus();
    Pump();
    ShowAt(20, 30);
    // Kept for later instead of asserted at once: a failed ASSERT returns from the test, which
    // must not happen before the thread is joined.
    const bool bShown = m_tip.IsShown();
    POINT at = {3, 3};
    ::ClientToScreen(m_tip.GetSafeHwnd(), &at);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, {3, 3});
    // Looked up after the click has hidden the tip, so it finds the window that lay beneath.
    const HWND hUnder = ::WindowFromPoint(at);
    // Anything the click put into the other thread's queue is taken there
    // before the quit posted after it: once the thread has ended, nothing
    // more can arrive.
    PostThreadMessageW(GetWindowThreadProcessId(hOther, nullptr), WM_QUIT, 0, 0);
    other.join();
    ASSERT_TRUE(bShown);
    EXPECT_EQ(hUnder, hOther) << "the other window was not under the tip";
    EXPECT_EQ(s_received, 0);
    EXPECT_FALSE(m_tip.IsWindowVisible());
}

} // namespace
