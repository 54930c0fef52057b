// The test-paper view: a set-value click to the repainted page on a spread
// of 200 answer fields; the view's creation until the score server has its
// greeting, and its creation when the server refuses the connection.
// Medians of repeated runs, in process, against the test kit's real server.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchHost.h"
#include "ScoreServer.h"
#include "TempFiles.h"
#include "TestPaperView.h"

namespace {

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

// A program folder of its own (settings and language modules), so the
// server named in its settings is the bench's and the shared one stays.
std::wstring MakeProgramFolder()
{
    const std::wstring bin = testkit::BinFolder();
    const std::wstring folder = testkit::NewFolder(L"testpaperbench-program");
    CopyFileW((bin + L"setup.xml").c_str(), (folder + L"setup.xml").c_str(), FALSE);
    CreateDirectoryW((folder + L"Language").c_str(), nullptr);
    for (const wchar_t* code : {L"en_US", L"zh_CN"})
    {
        const std::wstring from = bin + L"Language\\" + code + L"\\", to = folder + L"Language\\" + code + L"\\";
        CreateDirectoryW(to.substr(0, to.size() - 1).c_str(), nullptr);
        for (const wchar_t* file : {L"rPublic.dll", L"rAdaze.dll", L"Language.xml", L"PlugIns.xml"})
            CopyFileW((from + file).c_str(), (to + file).c_str(), FALSE);
    }
    return folder;
}

// Creation of a view until the server has logged one more frame (the
// greeting); -1 when none came.
double HelloAfterCreateMs(CWnd& host, const testkit::ScoreServer& server)
{
    std::vector<double> runs;
    for (int run = 0; run < 9; ++run)
    {
        const size_t before = server.Frames().size();
        CTestPaperView view;
        const double start = benchkit::NowMs();
        view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &host, 0xFFFF);
        if (!server.WaitFor([&] { return server.Frames().size() > before; }, 5000))
            return -1;
        runs.push_back(benchkit::NowMs() - start);
        view.DestroyWindow();
    }
    return benchkit::Median(runs);
}

double CreateRefusedMs(CWnd& host)
{
    std::vector<double> runs;
    for (int run = 0; run < 15; ++run)
    {
        CTestPaperView view;
        const double start = benchkit::NowMs();
        view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &host, 0xFFFF);
        runs.push_back(benchkit::NowMs() - start);
        if (view.GetScoreLink().IsConnected())
            return -1;
        view.DestroyWindow();
    }
    return benchkit::Median(runs);
}

} // namespace

int main()
{
    AnswerBoxesAtOnce();
    const std::wstring program = MakeProgramFolder();
    AfxSetProgramDir(program.c_str());
    CWnd host;
    StartEngine(host, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1000, 760);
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

    {
        testkit::ScoreServer server;
        if (server.Start(testkit::ScoreServer::Mode::Answer, {}, 60) && server.PointSetupXml(program + L"setup.xml"))
            std::printf("hello_after_create: %.3f ms\n", HelloAfterCreateMs(host, server));
    }
    {
        testkit::ScoreServer server;
        if (server.Start(testkit::ScoreServer::Mode::Refuse, {}, 60) && server.PointSetupXml(program + L"setup.xml"))
            std::printf("create_refused: %.3f ms\n", CreateRefusedMs(host));
    }
    host.DestroyWindow();
    testkit::RemoveTree(program);
    return 0;
}
