#include "GifPicture.h"
#include "GifWriter.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

namespace {

const std::vector<uint32_t> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

GifFrameSpec Solid(int left, int top, int width, int height, uint8_t index, int delay)
{
    GifFrameSpec f;
    f.nLeft = left;
    f.nTop = top;
    f.nWidth = width;
    f.nHeight = height;
    f.nDelay = delay;
    f.indices.assign(static_cast<size_t>(width) * height, index);
    return f;
}

HGLOBAL ToGlobal(const std::vector<uint8_t>& bytes)
{
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(GlobalLock(hMem), bytes.data(), bytes.size());
    GlobalUnlock(hMem);
    return hMem;
}

void Pump(int milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    do
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        Sleep(5);
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

// Runs until the condition holds or the time is up.
bool PumpUntil(std::function<bool()> done, int milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    while (!done())
    {
        if (static_cast<int>(end - GetTickCount()) <= 0)
            return false;
        Pump(10);
    }
    return true;
}

std::set<DWORD> ThreadsOfThisProcess()
{
    std::set<DWORD> ids;
    HANDLE hSnap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL bMore = Thread32First(hSnap, &entry); bMore; bMore = Thread32Next(hSnap, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ids.insert(entry.th32ThreadID);
    CloseHandle(hSnap);
    return ids;
}

// A visible parent with the control as a child, as a page view holds it.
class GifPictureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"page", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_picture.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 20, 20), &m_parent));
    }
    void TearDown() override
    {
        m_picture.DestroyWindow();
        m_parent.DestroyWindow();
    }
    BOOL Load(const std::vector<uint8_t>& bytes)
    {
        HGLOBAL hMem = ToGlobal(bytes);
        const BOOL bLoaded = m_picture.LoadFromMemory(hMem, static_cast<DWORD>(bytes.size()));
        GlobalFree(hMem);
        return bLoaded;
    }
    // The colour on screen at a point of the control.
    COLORREF Pixel(int x, int y)
    {
        m_picture.UpdateWindow();
        HDC hDC = ::GetDC(m_picture.GetSafeHwnd());
        const COLORREF colour = GetPixel(hDC, x, y);
        ::ReleaseDC(m_picture.GetSafeHwnd(), hDC);
        return colour;
    }

    CWnd m_parent;
    CGifPicture m_picture;
};

TEST_F(GifPictureTest, PlaysEachFrameOnScreenInTurn)
{
    // Red, green, blue for 50 ms each over the whole 8 x 8 screen.
    GifWriter w(8, 8, kColours);
    for (uint8_t i = 0; i < 3; ++i)
        w.Frame(Solid(0, 0, 8, 8, i, 5));
    ASSERT_TRUE(Load(w.Finish()));
    EXPECT_TRUE(m_picture.IsAnimatedGif());
    m_picture.SetBkColor(RGB(0, 0, 0));
    EXPECT_FALSE(m_picture.Draw());
    // Each colour is seen on the window in play order, wrapping around.
    const COLORREF order[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0)};
    for (COLORREF colour : order)
        EXPECT_TRUE(PumpUntil([&] { return Pixel(4, 4) == colour; }, 2000)) << std::hex << colour;
    m_picture.Stop();
    const int frame = m_picture.GetCurrentFrame();
    Pump(150);
    EXPECT_EQ(m_picture.GetCurrentFrame(), frame) << "the player went on after Stop";
}

TEST_F(GifPictureTest, StopEndsALongFrameDelayAtOnce)
{
    // 100 s per frame.
    ASSERT_TRUE(
        Load(GifWriter(4, 4, kColours).Frame(Solid(0, 0, 4, 4, 0, 10000)).Frame(Solid(0, 0, 4, 4, 1, 10000)).Finish()));
    m_picture.Draw();
    EXPECT_TRUE(PumpUntil([&] { return Pixel(1, 1) == RGB(255, 0, 0); }, 2000));
    const auto start = std::chrono::steady_clock::now();
    m_picture.Stop();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    // Unloading while it plays again is safe.
    m_picture.Draw();
    Pump(50);
    m_picture.UnLoad();
    EXPECT_EQ(m_picture.GetSize(), CSize(0, 0));
}

TEST_F(GifPictureTest, PlayingAgainContinuesAtTheFrameWhereItStopped)
{
    // Red for 50 ms, then green and blue for 100 s each: stopped on green,
    // a restart shows green again, neither red (from the start) nor blue.
    GifWriter w(4, 4, kColours);
    w.Frame(Solid(0, 0, 4, 4, 0, 5)).Frame(Solid(0, 0, 4, 4, 1, 10000)).Frame(Solid(0, 0, 4, 4, 2, 10000));
    ASSERT_TRUE(Load(w.Finish()));
    m_picture.Draw();
    ASSERT_TRUE(PumpUntil([&] { return Pixel(1, 1) == RGB(0, 255, 0); }, 2000));
    m_picture.Stop();
    ASSERT_EQ(m_picture.GetCurrentFrame(), 1);
    m_picture.SetBkColor(RGB(0, 0, 0));
    ::InvalidateRect(m_picture.m_hWnd, nullptr, FALSE);
    ASSERT_EQ(Pixel(1, 1), RGB(0, 0, 0));
    m_picture.Draw();
    // Watched for 300 ms: a wrong restart shows red within 50 ms.
    bool bGreen = false;
    const DWORD end = GetTickCount() + 300;
    while (static_cast<int>(end - GetTickCount()) > 0)
    {
        const COLORREF colour = Pixel(1, 1);
        EXPECT_TRUE(colour == RGB(0, 0, 0) || colour == RGB(0, 255, 0)) << std::hex << colour;
        EXPECT_EQ(m_picture.GetCurrentFrame(), 1);
        bGreen = bGreen || colour == RGB(0, 255, 0);
        Pump(5);
    }
    EXPECT_TRUE(bGreen);
}

// A player that cannot end (here: suspended in a frame delay) holds a page
// change for at most the stop wait.
TEST_F(GifPictureTest, StopLetsAStuckPlayerGoAfterItsWait)
{
    ASSERT_TRUE(
        Load(GifWriter(4, 4, kColours).Frame(Solid(0, 0, 4, 4, 0, 10000)).Frame(Solid(0, 0, 4, 4, 1, 10000)).Finish()));
    const std::set<DWORD> before = ThreadsOfThisProcess();
    m_picture.Draw();
    ASSERT_TRUE(PumpUntil([&] { return Pixel(1, 1) == RGB(255, 0, 0); }, 2000));
    std::vector<HANDLE> players;
    for (DWORD id : ThreadsOfThisProcess())
        if (!before.count(id))
            if (HANDLE h = OpenThread(THREAD_SUSPEND_RESUME | THREAD_TERMINATE | SYNCHRONIZE, FALSE, id))
                players.push_back(h);
    ASSERT_EQ(players.size(), 1u);
    ASSERT_NE(SuspendThread(players[0]), static_cast<DWORD>(-1));

    // Stop runs beside the test so that a wait without end cannot hang it.
    HANDLE hDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const auto start = std::chrono::steady_clock::now();
    std::thread stopper([&] {
        m_picture.Stop();
        SetEvent(hDone);
    });
    const bool bReturned = WaitForSingleObject(hDone, CGifPicture::kStopWaitMs + 3000) == WAIT_OBJECT_0;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (!bReturned)
        ResumeThread(players[0]); // lets the old Stop finish
    stopper.join();
    EXPECT_TRUE(bReturned);
    EXPECT_GE(elapsed, std::chrono::milliseconds(CGifPicture::kStopWaitMs - 100));
    // The suspended player never runs again.
    TerminateThread(players[0], 0);
    WaitForSingleObject(players[0], 5000);
    CloseHandle(players[0]);
    CloseHandle(hDone);
}

TEST_F(GifPictureTest, DrawsAOneFrameGifOnceAtItsPlaceOnTheScreen)
{
    // A 2 x 2 green frame at (3, 1) of a 6 x 4 logical screen.
    ASSERT_TRUE(Load(GifWriter(6, 4, kColours).Frame(Solid(3, 1, 2, 2, 1, 0)).Finish()));
    EXPECT_FALSE(m_picture.IsAnimatedGif());
    EXPECT_EQ(m_picture.GetSize(), CSize(6, 4));
    m_picture.SetBkColor(RGB(0, 0, 0));
    EXPECT_TRUE(m_picture.Draw());
    CRect rc;
    m_picture.GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(6, 4));
    EXPECT_EQ(Pixel(3, 1), RGB(0, 255, 0));
    EXPECT_EQ(Pixel(4, 2), RGB(0, 255, 0));
    EXPECT_EQ(Pixel(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(5, 3), RGB(0, 0, 0));
}

TEST_F(GifPictureTest, DrawsAnotherFormatOnceAtItsSize)
{
    // A 5 x 3 bitmap file of one colour.
    const int w = 5, h = 3, row = 16;
    std::vector<uint8_t> bmp(54 + row * h, 0);
    auto put32 = [&](size_t at, uint32_t v) { memcpy(&bmp[at], &v, 4); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    bmp[26] = 1;
    bmp[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            bmp[54 + y * row + 3 * x] = 0x30;     // blue
            bmp[54 + y * row + 3 * x + 1] = 0x20; // green
            bmp[54 + y * row + 3 * x + 2] = 0x10; // red
        }
    ASSERT_TRUE(Load(bmp));
    EXPECT_FALSE(m_picture.IsAnimatedGif());
    EXPECT_EQ(m_picture.GetSize(), CSize(w, h));
    EXPECT_TRUE(m_picture.Draw());
    EXPECT_EQ(Pixel(4, 2), RGB(0x10, 0x20, 0x30));
}

TEST_F(GifPictureTest, RefusesWhatIsNoPicture)
{
    const std::vector<uint8_t> cases[] = {
        {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x3B},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'},
    };
    for (const auto& bytes : cases)
    {
        EXPECT_FALSE(Load(bytes));
        EXPECT_FALSE(m_picture.Draw());
    }
    EXPECT_FALSE(m_picture.Load(L"C:\\no such folder\\none.gif"));
}

} // namespace
