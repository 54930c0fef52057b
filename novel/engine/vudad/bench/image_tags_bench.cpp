// A container page whose first spread holds thousands of IMAGE tags naming
// one picture, opened as a host opens it (HC_OPEN, which returns once the
// first spread is drawn), in process: the time to the first spread for 2,000
// and 20,000 tags, and how many times longer the larger takes. Medians.
#include <cstdio>
#include <vector>

#include "BenchClock.h"
#include "BenchHost.h"
#include "HostProtocol.h"
#include "NovelView.h"
#include "ViewFixtures.h"

using namespace viewtest;

namespace {

const int kRounds = 3;

// The median time from HC_OPEN to its return for a book of `tags` tags.
double OpenTime(CWnd& host, const std::wstring& dir, int tags)
{
    const std::wstring src = NewFolder(L"imagetagsbenchsrc");
    WriteBytes(src + L"paper.jpg", ReadBytes(testkit::Wide("Z:" OVK_SAMPLE_PICTURE)));
    std::wstring page = L"NOVBOOK<HEAD NAME=\"Pictures\">";
    for (int i = 0; i < tags; ++i)
        page += L"<IMAGE NAME=\"paper.jpg\">";
    page += L"\x7532";
    WriteBytes(src + L"main.txt", "\xEF\xBB\xBF" + Utf8(page));
    const std::wstring book = dir + L"tags" + std::to_wstring(tags) + L".ovk";
    const int made = MakeContainer(book, src, BookMessage(L"main.txt", L"Pictures"));
    RemoveTree(src);
    if (made != 0)
        return -1;
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round)
    {
        CNovelView view;
        if (!view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &host, 0xFFFF))
            return -1;
        const double t0 = benchkit::NowMs();
        const LRESULT opened = view.SendMessage(UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(book.c_str()));
        times.push_back(benchkit::NowMs() - t0);
        view.DestroyWindow();
        if (opened != 0)
            return -1;
    }
    return benchkit::Median(times);
}

} // namespace

int main()
{
    AnswerBoxesAtOnce();
    CWnd host;
    StartEngine(host);
    const std::wstring dir = NewFolder(L"imagetagsbench");
    const double small = OpenTime(host, dir, 2000);
    const double large = OpenTime(host, dir, 20000);
    printf("image_tags_same_file_2000: %.1f ms\n", small);
    printf("image_tags_same_file_20000: %.1f ms\n", large);
    printf("image_tags_same_file_20000_vs_2000: %.2f x\n", small > 0 ? large / small : 0);
    host.DestroyWindow();
    RemoveTree(dir);
    return small > 0 && large > 0 ? 0 : 1;
}
