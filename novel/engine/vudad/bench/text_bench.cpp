// The plain-text reader of Vudad.dll driven as a host drives it: 5 MB of GBK
// text opened to its first spread, paginated again, and pages turned; and a
// text of one long Latin word opened at two sizes. Medians.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "AfxWin.h"
#include "HostProtocol.h"
#include "ViewFixtures.h"

using namespace viewtest;

namespace {

typedef CWnd*(__cdecl* PFN_CreateWnd)(CWnd*, int);

int QuietBox(LPCTSTR, LPCTSTR, UINT)
{
    return IDOK;
}

// About `bytes` of GBK text: paragraphs of Chinese with a little Latin.
std::string GbkText(size_t bytes)
{
    const std::wstring paragraph = L"晋太元中，武陵人捕鱼为业。缘溪行，忘路之远近。忽逢桃花林，夹岸数百步，中无杂树，"
                                   L"芳草鲜美，落英缤纷。渔人甚异之。复前行，欲穷其林。Peach blossom spring, 421.\r\n";
    const int n = WideCharToMultiByte(936, 0, paragraph.c_str(), static_cast<int>(paragraph.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string one(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(936, 0, paragraph.c_str(), static_cast<int>(paragraph.size()), &one[0], n, nullptr, nullptr);
    std::string text;
    text.reserve(bytes + one.size());
    while (text.size() < bytes)
        text += one;
    return text;
}

// Opens a text of one Latin word of `letters` letters in a new reader: the
// time of the open, which paginates it. Median of three.
double OpenOneWord(PFN_CreateWnd create, CWnd& host, const std::wstring& dir, size_t letters)
{
    const std::wstring path = dir + L"word.txt";
    WriteBytes(path, std::string(letters, 'w'));
    std::vector<double> times;
    for (int round = 0; round < 3; ++round)
    {
        CWnd* reader = create(&host, 0);
        if (!reader)
            return -1;
        const double t0 = benchkit::NowMs();
        reader->SendMessage(UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(path.c_str()));
        times.push_back(benchkit::NowMs() - t0);
        reader->DestroyWindow();
        delete reader;
    }
    return benchkit::Median(times);
}

} // namespace

int main()
{
    AfxSetMessageBoxHook(QuietBox);
    const std::wstring program = AfxGetProgramDir().GetString();
    HMODULE module = LoadLibraryW((program + L"Vudad.dll").c_str());
    auto create = module ? reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(GetProcAddress(module, "CreateWnd")))
                         : nullptr;
    if (!create)
    {
        fprintf(stderr, "Vudad.dll not loaded\n");
        return 1;
    }
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 700, nullptr, nullptr);
    const std::wstring dir = NewFolder(L"textbench");
    const std::string text = GbkText(5 * 1024 * 1024);
    const std::wstring path = dir + L"novel.txt";
    WriteBytes(path, text);

    std::vector<double> opens, layouts, turns;
    int spreads = 0;
    for (int round = 0; round < 5; ++round)
    {
        CWnd* reader = create(&host, 0);
        if (!reader)
            return 1;
        const double t0 = benchkit::NowMs();
        reader->SendMessage(UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(path.c_str()));
        opens.push_back(benchkit::NowMs() - t0);
        const double t1 = benchkit::NowMs();
        reader->SendMessage(UM_HOST_COMMAND, HC_RELAYOUT, 0);
        layouts.push_back(benchkit::NowMs() - t1);
        BookInfoRecord record = {};
        reader->SendMessage(UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
        spreads = record.Page;
        for (int spread = 1; spread <= 40 && spread < spreads; ++spread)
        {
            const double t2 = benchkit::NowMs();
            reader->SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, spread * 37 % spreads);
            turns.push_back(benchkit::NowMs() - t2);
        }
        reader->DestroyWindow();
        delete reader;
    }
    printf("text_size: %.2f MB\n", static_cast<double>(text.size()) / (1024.0 * 1024.0));
    printf("text_open_first_spread: %.1f ms\n", benchkit::Median(opens));
    printf("text_paginate: %.1f ms\n", benchkit::Median(layouts));
    printf("text_page_turn: %.2f ms\n", benchkit::Median(turns));
    printf("text_spreads: %d count\n", spreads);
    // One word far longer than a line: the growth from n to 10n letters
    // shows whether each line break looks at the whole rest of the word.
    printf("text_paginate_long_word_n: %.1f ms\n", OpenOneWord(create, host, dir, 200000));
    printf("text_paginate_long_word_10n: %.1f ms\n", OpenOneWord(create, host, dir, 2000000));
    host.DestroyWindow();
    RemoveTree(dir);
    FreeLibrary(module);
    return 0;
}
