// The movie control on the system's DirectShow: sound and video files
// written by the tests, real windows, real graphs.
#include "AfxWin.h"
#include "Canvas.h"
#include "MediaFiles.h"
#include "MovieControl.h"
#include "Pump.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testkit::Pump;
using testkit::PumpUntil;

class MovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterMovieControl();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"movie", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                  nullptr));
    }
    void TearDown() override { host.DestroyWindow(); }

    // As a page makes its player: auto start, own size, bar, play count, file last.
    bool MakePlayer(CWnd& ctrl, const std::wstring& file, long autoStart, long showControls, long playCount = 1)
    {
        if (!ctrl.CreateControl(CLSID_MovieControl, nullptr, WS_VISIBLE, CRect(10, 10, 110, 110), &host, 1254))
            return false;
        ctrl.SetProperty(kMovieAutoStart, autoStart);
        ctrl.SetProperty(kMovieWindowSize, 0);
        ctrl.SetProperty(kMovieShowControls, showControls);
        ctrl.SetProperty(kMoviePlayCount, playCount);
        return SUCCEEDED(ctrl.SetProperty(kMovieFileName, file.c_str()));
    }

    static double Position(CWnd& ctrl)
    {
        COleVariant v;
        ctrl.GetProperty(kMovieCurrentPosition, v);
        return v.AsDouble();
    }

    // Whether the position moves (on, or back to a repeat's start) within a
    // tenth of a second. False is a check that something does NOT happen:
    // the fixed time is one in which a playing file would move.
    static bool Moving(CWnd& ctrl)
    {
        double before = Position(ctrl);
        Pump(120);
        return std::fabs(Position(ctrl) - before) > 0.02;
    }

    static COLORREF ScreenPixel(CWnd& wnd, int x, int y)
    {
        POINT pt = {x, y};
        ::ClientToScreen(wnd.m_hWnd, &pt);
        // Copied out of the screen: reading a pixel of the screen itself gives black here.
        testkit::Canvas one(1, 1);
        HDC screen = ::GetDC(nullptr);
        ::BitBlt(one.Dc(), 0, 0, 1, 1, screen, pt.x, pt.y, SRCCOPY);
        ::ReleaseDC(nullptr, screen);
        return one.At(0, 0);
    }

    CWnd host;
    testkit::TempFolder folder{L"movie"};
};

TEST_F(MovieTest, AWaveFileRunsFromTheCurrentPositionToTheSelectionEnd)
{
    const std::wstring wav = folder / L"tone.wav";
    ASSERT_TRUE(testkit::WriteBytes(wav, mediatest::MakeWave(3.0)));
    CWnd ctrl;
    ASSERT_TRUE(MakePlayer(ctrl, wav, 0, 1));
    Pump(300); // that it does NOT start: a fixed time in which it would have moved
    EXPECT_LT(Position(ctrl), 0.01) << "no auto start";

    // What a play link does: stop, position and selection, run.
    EXPECT_EQ(ctrl.InvokeMethod(kMovieStop), S_OK);
    EXPECT_EQ(ctrl.SetProperty(kMovieCurrentPosition, 1.0), S_OK);
    EXPECT_EQ(ctrl.SetProperty(kMovieSelectionStart, 1.0), S_OK);
    EXPECT_EQ(ctrl.SetProperty(kMovieSelectionEnd, 1.5), S_OK);
    EXPECT_EQ(ctrl.InvokeMethod(kMovieRun), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return Position(ctrl) > 1.1; }, testkit::kWaitMs));
    EXPECT_LT(Position(ctrl), 1.5);
    // Until it has come to rest near the end: a player that runs on past the
    // selection end never rests there, and the checks below catch it.
    PumpUntil([&] { return Position(ctrl) >= 1.45 && !Moving(ctrl); });
    EXPECT_NEAR(Position(ctrl), 1.5, 0.05);
    EXPECT_FALSE(Moving(ctrl));
}

TEST_F(MovieTest, ThePlayCountRepeatsTheSelection)
{
    const std::wstring wav = folder / L"short.wav";
    ASSERT_TRUE(testkit::WriteBytes(wav, mediatest::MakeWave(0.4)));
    struct Case
    {
        long playCount;
        bool repeats;
    } cases[] = {{1, false}, {4, true}};
    for (const Case& c : cases)
    {
        CWnd ctrl;
        ASSERT_TRUE(MakePlayer(ctrl, wav, 1, 0, c.playCount));
        // A repeat takes the position back to the selection's start; after
        // the last one the play stops at the end of the file.
        int backs = 0;
        double last = 0.0;
        EXPECT_TRUE(PumpUntil([&] {
            const double now = Position(ctrl);
            backs += now < last - 0.1 ? 1 : 0;
            last = now;
            return now > 0.35 && !Moving(ctrl);
        })) << "play count "
            << c.playCount << " ends";
        EXPECT_EQ(c.repeats, backs > 0) << "play count " << c.playCount << ": " << backs << " repeats seen";
        ctrl.DestroyWindow();
    }
}

TEST_F(MovieTest, TheBarsButtonPlaysAndStopsAndItsSliderFollowsThePosition)
{
    const std::wstring wav = folder / L"tone.wav";
    ASSERT_TRUE(testkit::WriteBytes(wav, mediatest::MakeWave(3.0)));
    CWnd bare, ctrl;
    ASSERT_TRUE(MakePlayer(bare, wav, 0, 0));
    EXPECT_EQ(::GetWindow(bare.m_hWnd, GW_CHILD), nullptr) << "no bar without the setting";
    ASSERT_TRUE(MakePlayer(ctrl, wav, 0, 1));
    HWND button = ::FindWindowExW(ctrl.m_hWnd, nullptr, L"Button", nullptr);
    HWND slider = ::FindWindowExW(ctrl.m_hWnd, nullptr, TRACKBAR_CLASSW, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(slider, nullptr);

    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return Position(ctrl) > 0.6; }, testkit::kWaitMs));
    EXPECT_GT(::SendMessageW(slider, TBM_GETPOS, 0, 0), 100) << "a fifth of the way, of 1000";
    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !Moving(ctrl); })) << "the second click stops it";
}

TEST_F(MovieTest, AFileItCannotPlayIsRefusedAndLeavesNoGraph)
{
    const std::wstring bad = folder / L"bad.wav";
    ASSERT_TRUE(testkit::WriteBytes(bad, "RIFF\x10\0\0\0WAVEjunkjunkjunk"));
    const std::wstring names[] = {bad, folder / L"missing.avi"};
    for (const std::wstring& name : names)
    {
        CWnd ctrl;
        ASSERT_TRUE(ctrl.CreateControl(CLSID_MovieControl, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), &host, 1));
        ctrl.SetProperty(kMovieAutoStart, 1);
        EXPECT_TRUE(FAILED(ctrl.SetProperty(kMovieFileName, name.c_str())));
        EXPECT_TRUE(FAILED(ctrl.InvokeMethod(kMovieRun)));
        EXPECT_EQ(ctrl.InvokeMethod(kMovieStop), S_OK);
        EXPECT_EQ(Position(ctrl), 0.0);
    }
}

TEST_F(MovieTest, DestroyingItWhilePlayingIsClean)
{
    const std::wstring wav = folder / L"tone.wav";
    const std::wstring avi = folder / L"red.avi";
    ASSERT_TRUE(testkit::WriteBytes(wav, mediatest::MakeWave(3.0)));
    ASSERT_TRUE(testkit::WriteBytes(avi, mediatest::MakeAvi(32, 24, 10, std::vector<COLORREF>(30, RGB(255, 0, 0)))));
    for (const std::wstring& file : {wav, avi})
    {
        CWnd ctrl;
        ASSERT_TRUE(MakePlayer(ctrl, file, 1, 1));
        ASSERT_TRUE(PumpUntil([&] { return Position(ctrl) > 0.1; }, testkit::kWaitMs));
        EXPECT_TRUE(ctrl.DestroyWindow());
        Pump(100);
    }
    // The second player of the test program's life and its exit run on after it.
    CWnd again;
    ASSERT_TRUE(MakePlayer(again, wav, 1, 0));
    EXPECT_TRUE(PumpUntil([&] { return Position(again) > 0.1; }, testkit::kWaitMs));
}

TEST_F(MovieTest, AVideoShowsItsFramesInTheControlAtItsOwnSize)
{
    std::vector<COLORREF> frames(10, RGB(255, 0, 0));
    frames.resize(20, RGB(0, 0, 255));
    const std::wstring avi = folder / L"frames.avi";
    ASSERT_TRUE(testkit::WriteBytes(avi, mediatest::MakeAvi(64, 48, 10, frames)));
    CWnd ctrl;
    ASSERT_TRUE(MakePlayer(ctrl, avi, 0, 1));
    CRect rc;
    ctrl.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 64);
    EXPECT_GT(rc.Height(), 48) << "the bar goes under the picture";

    struct Case
    {
        double position;
        COLORREF colour;
    } cases[] = {{0.0, RGB(255, 0, 0)}, {1.5, RGB(0, 0, 255)}};
    for (const Case& c : cases)
    {
        ctrl.InvokeMethod(kMovieStop);
        ctrl.SetProperty(kMovieCurrentPosition, c.position);
        ASSERT_EQ(ctrl.InvokeMethod(kMovieRun), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(ctrl, 32, 24) == c.colour; }, testkit::kWaitMs))
            << "at " << c.position << " s the picture is " << std::hex << ScreenPixel(ctrl, 32, 24);
    }
}

} // namespace
