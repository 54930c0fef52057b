// The movie control's sound reaches the sound device: the test prefix's
// device writes what is played to the file OVK_SOUND_CAPTURE names.
#include "AfxWin.h"
#include "MediaFiles.h"
#include "MovieControl.h"
#include "Pump.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The capture file as this program sees the host's path.
std::wstring CapturePath()
{
    const char* unixPath = std::getenv("OVK_SOUND_CAPTURE");
    if (!unixPath)
        return std::wstring();
    std::wstring path = L"Z:" + testkit::Wide(unixPath);
    for (wchar_t& ch : path)
        ch = ch == L'/' ? L'\\' : ch;
    return path;
}

size_t LoudBytes(const std::string& pcm)
{
    size_t n = 0;
    for (char b : pcm)
        n += (b != 0 && b != -1) ? 1 : 0;
    return n;
}

TEST(MovieSound, AWaveFileIsHeard)
{
    const std::wstring capture = CapturePath();
    ASSERT_FALSE(capture.empty());
    ::DeleteFileW(capture.c_str());
    testkit::TempFolder folder(L"moviesound");
    const std::wstring wav = folder / L"tone.wav";
    ASSERT_TRUE(testkit::WriteBytes(wav, mediatest::MakeWave(1.0, 12000)));

    RegisterMovieControl();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"sound", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CWnd ctrl;
    ASSERT_TRUE(ctrl.CreateControl(CLSID_MovieControl, nullptr, 0, CRect(0, 0, 100, 30), &host, 1254));
    ctrl.SetProperty(kMovieAutoStart, 1);
    ctrl.SetProperty(kMoviePlayCount, 1);
    ASSERT_EQ(ctrl.SetProperty(kMovieFileName, wav.c_str()), S_OK);
    // Played to its end.
    EXPECT_TRUE(testkit::PumpUntil([&] {
        COleVariant position;
        ctrl.GetProperty(kMovieCurrentPosition, position);
        return position.AsDouble() >= 0.95;
    }));
    ctrl.DestroyWindow();
    host.DestroyWindow();
    EXPECT_GT(LoudBytes(testkit::ReadBytes(capture)), 10000u);
}

} // namespace
