// Reading and writing a remark file of 10,000 remarks, the hit test over
// them, drawing a spread of 200 remarks into a back buffer, and a spread
// asked for n and 10 n translucent rectangles.
#include "FileFacts.h"
#include "RemarkList.h"
#include "SuperDC.h"

#include <chrono>
#include <cstdio>

namespace {

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int AnswerBox(LPCTSTR, LPCTSTR, UINT)
{
    return IDOK;
}

// A spread of 1020 x 764 in a buffer as the page view makes it (a 32-bit
// DIB section) with n half-translucent rectangles of 590 x 390 over it.
double TranslucentSpreadMs(int n)
{
    CRemarkList list(L"");
    for (int i = 0; i < n; ++i)
    {
        const int x = (i * 37) % 430, y = (i * 53) % 374;
        list.Add(0, REMARK_RECT, L"", x, y, x + 590, y + 390);
        list.SetSubtype(i, 50 << 8);
        list.SetColour(i, RGB(i % 256, 80, 160));
    }
    CBackBuffer page;
    page.Create(nullptr, 1020, 764, 32);
    const HDC hDC = page.GetDC();
    double fMs = 0;
    {
        CSuperDC dc(hDC);
        // The page's limit is reported once: answered here without a window.
        AfxSetMessageBoxHook(&AnswerBox);
        const auto start = std::chrono::steady_clock::now();
        list.Draw(&dc, 0, nullptr, 1);
        GdiFlush();
        fMs = Milliseconds(start);
        AfxSetMessageBoxHook(nullptr);
    }
    return fMs;
}

} // namespace

int main()
{
    const int kRemarks = 10000;
    CString strPath;
    MakeTempFileName(strPath);

    CRemarkList list(L"");
    list.SetLocalCode(L"0123456789ABCDEF");
    list.Read(strPath); // an empty file: not remarks, but the name to write to
    for (int i = 0; i < kRemarks; ++i)
    {
        const int nType = REMARK_TEXT + i % 6;
        list.Add(i % 50, nType, nType == REMARK_TEXT ? L"A note with a reply\x0001\x3010me\x3011 today\r\nyes" : L"",
                 i % 700, i % 500, i % 700 + 40, i % 500 + 30);
    }

    auto start = std::chrono::steady_clock::now();
    const int nWrite = list.Write();
    const double fWrite = Milliseconds(start);

    CRemarkList read(L"");
    start = std::chrono::steady_clock::now();
    const int nRead = read.Read(strPath);
    const double fRead = Milliseconds(start);

    // The hit test a mouse move makes: a point on a page no remark is under.
    const int kProbes = 200;
    volatile int nSink = 0;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kProbes; ++i)
        nSink = nSink + read.HitTest(i % 50, 900, 900);
    const double fHit = Milliseconds(start) / kProbes;
    DeleteFileW(strPath);

    // 200 remarks of every kind but icons on one spread of 1020 x 764.
    CRemarkList spread(L"");
    for (int i = 0; i < 200; ++i)
    {
        const int nType = REMARK_TEXT + (i % 5 == 1 ? 4 : i % 5);
        spread.Add(0, nType, L"A note drawn on the page", (i * 37) % 900, (i * 53) % 700, (i * 37) % 900 + 110,
                   (i * 53) % 700 + 50);
        spread.SetSubtype(i, nType == REMARK_TEXT ? 4 : (i % 3 == 0 ? (40 << 16) | (40 << 8) : 0x0200));
        spread.SetColour(i, RGB(i % 256, 80, 160));
    }
    CBackBuffer page;
    page.Create(nullptr, 1020, 764, 24);
    const HDC hDC = page.GetDC();
    double fDraw = 0;
    {
        CSuperDC dc(hDC);
        spread.Draw(&dc, 0, nullptr, 0); // warm the font caches
        spread.Draw(&dc, 0, nullptr, 1);
        const int kRounds = 5;
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i)
        {
            spread.Draw(&dc, 0, nullptr, 0);
            spread.Draw(&dc, 0, nullptr, 1);
        }
        GdiFlush();
        fDraw = Milliseconds(start) / kRounds;
    }

    std::printf("remarks: %d count\n", read.GetCount());
    std::printf("write_10000: %.2f ms\n", fWrite);
    std::printf("read_10000: %.2f ms\n", fRead);
    std::printf("hit_test_10000: %.4f ms\n", fHit);
    std::printf("draw_spread_200: %.2f ms\n", fDraw);
    std::printf("draw_translucent_5000: %.2f ms\n", TranslucentSpreadMs(5000));
    std::printf("draw_translucent_50000: %.2f ms\n", TranslucentSpreadMs(50000));
    return nWrite == 0 && nRead == 0 && read.GetCount() == kRemarks ? 0 : 1;
}
