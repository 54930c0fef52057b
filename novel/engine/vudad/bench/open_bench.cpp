// Open and page-turn times of Vudad.dll driven as a host drives it: a 10 MB
// NOVBOOK as a loose page file and inside a container. Medians.
#include <algorithm>
#include <cstdio>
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

struct Figures
{
    double open;
    double turn;
    int pages;
};

Figures Measure(PFN_CreateWnd create, CWnd& host, const std::wstring& path)
{
    std::vector<double> opens, turns;
    int pages = 0;
    for (int round = 0; round < 5; ++round)
    {
        CWnd* view = create(&host, 1);
        if (!view)
            return {0, 0, 0};
        const double t0 = benchkit::NowMs();
        view->SendMessage(UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(path.c_str()));
        opens.push_back(benchkit::NowMs() - t0);
        BookInfoRecord record = {};
        view->SendMessage(UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
        pages = record.Page;
        for (int page = 1; page <= 40 && page < pages; ++page)
        {
            const double t1 = benchkit::NowMs();
            view->SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, page);
            turns.push_back(benchkit::NowMs() - t1);
        }
        view->DestroyWindow();
        delete view;
    }
    return {benchkit::Median(opens), benchkit::Median(turns), pages};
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
    host.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr);

    const std::wstring dir = NewFolder(L"openbench");
    const std::wstring src = NewFolder(L"openbenchsrc");
    const std::string page = NovelPage(L"", 10 * 1024 * 1024 / 3);
    WriteBytes(dir + L"loose.txt", page);
    WriteBytes(src + L"main.txt", page);
    const int made = MakeContainer(dir + L"book.ovk", src, BookMessage(L"main.txt", L"Bench"));
    RemoveTree(src);

    printf("open_book_size: %.2f MB\n", static_cast<double>(page.size()) / (1024.0 * 1024.0));
    const Figures loose = Measure(create, host, dir + L"loose.txt");
    printf("open_loose_first_spread: %.1f ms\n", loose.open);
    printf("open_loose_page_turn: %.2f ms\n", loose.turn);
    printf("open_loose_pages: %d count\n", loose.pages);
    if (made == 0)
    {
        const Figures boxed = Measure(create, host, dir + L"book.ovk");
        printf("open_container_first_spread: %.1f ms\n", boxed.open);
        printf("open_container_page_turn: %.2f ms\n", boxed.turn);
        printf("open_container_pages: %d count\n", boxed.pages);
    }
    host.DestroyWindow();
    RemoveTree(dir);
    FreeLibrary(module);
    return 0;
}
