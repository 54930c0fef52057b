// The Flash control in a real window: a movie written by the test, drawn
// at its pixels, played at its rate; damaged movies show only the background.
#include "AfxWin.h"
#include "BoxCapture.h"
#include "Canvas.h"
#include "FlashControl.h"
#include "Pump.h"
#include "SwfWriter.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <psapi.h>

namespace {

using swftest::SwfWriter;
using testkit::Pump;
using testkit::PumpUntil;

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kPaper = RGB(247, 245, 229);

class FlashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFlashControl();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"flash", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                  nullptr));
    }
    void TearDown() override { host.DestroyWindow(); }

    // As a page shows a movie: menu, movie, background colour.
    HRESULT Show(CWnd& ctrl, const std::wstring& file, long background = -1)
    {
        if (!ctrl.CreateControl(CLSID_FlashControl, nullptr, WS_VISIBLE, CRect(20, 20, 120, 100), &host, 1255))
            return E_FAIL;
        ctrl.SetProperty(kFlashMenu, 1);
        HRESULT hr = ctrl.InvokeMethod(kFlashLoadMovie, {0, file.c_str()});
        if (background >= 0)
            ctrl.SetProperty(kFlashBackgroundColor, background);
        return hr;
    }

    // The control's pixel as it paints it.
    static COLORREF Pixel(CWnd& wnd, int x, int y)
    {
        testkit::Canvas picture(100, 80);
        ::SendMessageW(wnd.m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT);
        return picture.At(x, y);
    }

    std::wstring Write(const std::string& bytes)
    {
        std::wstring path = folder / (L"movie" + std::to_wstring(++files) + L".swf");
        EXPECT_TRUE(testkit::WriteBytes(path, bytes));
        return path;
    }

    static SIZE_T PeakWorkingSet()
    {
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof(counters);
        ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
        return counters.PeakWorkingSetSize;
    }

    CWnd host;
    testkit::TempFolder folder{L"flash"};
    int files = 0;
};

TEST_F(FlashTest, ShowsTheMoviesShapesAtTheirPixelsOnItsBackground)
{
    SwfWriter w(100, 80, 12);
    w.Background(RGB(0, 255, 0));
    w.Rectangle(1, 10, 10, 30, 20, kRed);
    w.Place(1, 1);
    w.ShowFrame();
    struct Case
    {
        bool compressed;
        long background;
        COLORREF expected;
    } cases[] = {{false, -1, RGB(0, 255, 0)}, {true, 0xF7F5E5, kPaper}};
    for (const Case& c : cases)
    {
        CWnd ctrl;
        ASSERT_EQ(Show(ctrl, Write(w.Bytes(c.compressed)), c.background), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return Pixel(ctrl, 10, 10) == kRed; }, testkit::kWaitMs));
        EXPECT_EQ(Pixel(ctrl, 39, 29), kRed);
        EXPECT_EQ(Pixel(ctrl, 40, 29), c.expected);
        EXPECT_EQ(Pixel(ctrl, 9, 10), c.expected);
        EXPECT_EQ(Pixel(ctrl, 99, 79), c.expected);
        ctrl.DestroyWindow();
    }
}

TEST_F(FlashTest, FramesAdvanceAtTheMoviesRateLoopAndAStopActionStops)
{
    // Looping: red, then blue, then red again. Stopping: red, then blue for good.
    SwfWriter loop(100, 80, 10);
    loop.Rectangle(1, 0, 0, 100, 80, kRed);
    loop.Rectangle(2, 0, 0, 100, 80, kBlue);
    loop.Place(1, 1);
    loop.ShowFrame();
    loop.Remove(1);
    loop.Place(1, 2);
    loop.ShowFrame();
    SwfWriter stop = loop;
    stop.Actions({swftest::kStop});
    stop.ShowFrame(); // frame 2 stops on blue

    CWnd looping;
    ASSERT_EQ(Show(looping, Write(loop.Bytes())), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return Pixel(looping, 50, 40) == kRed; }, testkit::kWaitMs));
    EXPECT_TRUE(PumpUntil([&] { return Pixel(looping, 50, 40) == kBlue; }, testkit::kWaitMs));
    DWORD blueAt = ::GetTickCount();
    EXPECT_TRUE(PumpUntil([&] { return Pixel(looping, 50, 40) == kRed; }, testkit::kWaitMs));
    EXPECT_GE(::GetTickCount() - blueAt, 60u) << "ten frames a second";
    looping.DestroyWindow();

    CWnd stopping;
    ASSERT_EQ(Show(stopping, Write(stop.Bytes(true))), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return Pixel(stopping, 50, 40) == kBlue; }, testkit::kWaitMs));
    Pump(600); // that it does NOT go on: a fixed time of several frames
    EXPECT_EQ(Pixel(stopping, 50, 40), kBlue);
}

TEST_F(FlashTest, ADamagedOrMissingMovieShowsOnlyTheBackground)
{
    SwfWriter w(100, 80, 12);
    w.Rectangle(1, 0, 0, 100, 80, kRed);
    w.Place(1, 1);
    w.ShowFrame();
    const std::string good = w.Bytes(true);
    const std::wstring files[] = {Write(good.substr(0, good.size() - 10)), Write("FWS\x08\xff\xff\xff\xff"),
                                  Write(std::string(3000, '\xff')), folder / L"missing.swf"};
    for (const std::wstring& file : files)
    {
        CWnd ctrl;
        EXPECT_TRUE(FAILED(Show(ctrl, file, 0xF7F5E5)));
        PumpUntil([&] { return Pixel(ctrl, 50, 40) == kPaper; });
        EXPECT_EQ(Pixel(ctrl, 50, 40), kPaper);
        ctrl.DestroyWindow();
    }
    // The control goes on working after it: a good movie in the same control.
    CWnd ctrl;
    EXPECT_TRUE(FAILED(Show(ctrl, files[0])));
    ASSERT_EQ(ctrl.InvokeMethod(kFlashLoadMovie, {0, Write(good).c_str()}), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return Pixel(ctrl, 50, 40) == kRed; }, testkit::kWaitMs));
}

// A page may ask for a movie far larger than the screen: the control draws
// only the part that shows, and nothing escapes its window procedure.
TEST_F(FlashTest, AWindowLargerThanTheScreenCostsOnlyWhatShows)
{
    SwfWriter w(100, 80, 12);
    w.Rectangle(1, 0, 0, 100, 80, kRed);
    w.Place(1, 1);
    w.ShowFrame();
    const std::wstring file = Write(w.Bytes(true));
    const CRect rects[] = {CRect(0, 0, 8000, 8000), CRect(-100000, -100000, 100000, 100000)};
    for (const CRect& rc : rects)
    {
        testkit::BoxCapture boxes;
        const SIZE_T before = PeakWorkingSet();
        CWnd ctrl;
        ASSERT_TRUE(ctrl.CreateControl(CLSID_FlashControl, nullptr, WS_VISIBLE, rc, &host, 1255));
        ASSERT_EQ(ctrl.InvokeMethod(kFlashLoadMovie, {0, file.c_str()}), S_OK);
        ctrl.SetProperty(kFlashBackgroundColor, 0xF7F5E5);
        ::RedrawWindow(ctrl.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The stage is centred in the window: its corner shows the background.
        EXPECT_EQ(Pixel(ctrl, 5, 5), kPaper) << rc.left;
        EXPECT_LT(PeakWorkingSet() - before, SIZE_T(64) << 20) << rc.left;
        EXPECT_TRUE(boxes.Boxes().empty()) << rc.left;
        ctrl.DestroyWindow();
    }
}

} // namespace
