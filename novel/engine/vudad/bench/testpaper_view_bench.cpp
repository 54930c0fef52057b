// The test-paper view: a set-value click to the repainted page on a spread
// of 200 answer fields. Medians of repeated runs, in process.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "NovelApp.h"
#include "TempFiles.h"
#include "TestPaperView.h"

namespace {

int QuietBox(LPCTSTR, LPCTSTR, UINT)
{
    return IDOK;
}

// 200 answer fields of several types in lines of Chinese text, and a hot
// area that toggles a letter of the first one.
std::string Paper(int fields)
{
    std::wstring text = L"TESTPAP<HEAD NAME=\"Bench\" WIDTH=1000 HEIGHT=760><FONT SIZE=14>";
    for (int i = 0; i < fields; ++i)
    {
        const int types[] = {7, 3, 0, 8};
        text += std::to_wstring(i + 1) + L". \u8BF7\u586B\u5199\u7B54\u6848<VAR ID=Q" + std::to_wstring(i) + L" TYPE=" +
                std::to_wstring(types[i % 4]) + L" ML=6 INIT=1 KEY=\"1\" DESVAR=\"%SCORE%\">";
        text += i % 4 == 3 ? L"\r\n" : L"  ";
    }
    text += L"<HOTAREA RECT=\"900,700,1000,760\" EVENT=\"SETV:\\\\Q0,B\">";
    return "\xEF\xBB\xBF" + testkit::Utf8(text);
}

double SetValueClickMs(CTestPaperView& view)
{
    std::vector<double> runs;
    const LPARAM at = MAKELPARAM(950, 730);
    for (int run = 0; run < 21; ++run)
    {
        const double start = benchkit::NowMs();
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view.SendMessage(WM_LBUTTONUP, 0, at);
        view.UpdateWindow();
        runs.push_back(benchkit::NowMs() - start);
    }
    return benchkit::Median(runs);
}

} // namespace

int main()
{
    AfxSetMessageBoxHook(QuietBox);
    AfxGetNovelApp().Start();
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 760, nullptr,
                  nullptr);
    testkit::TempFolder dir(L"testpaperbench");

    CTestPaperView view;
    view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &host, 0xFFFF);
    testkit::WriteBytes(dir / L"paper.txt", Paper(200));
    if (view.OpenDocument((dir / L"paper.txt").c_str(), nullptr) != 0 || view.GetVariables().GetCount() != 200)
    {
        std::printf("the bench paper did not open\n");
        return 1;
    }
    std::printf("setv_click_200_vars: %.3f ms\n", SetValueClickMs(view));
    view.DestroyWindow();
    host.DestroyWindow();
    return 0;
}
