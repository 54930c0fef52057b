// Open and page-turn times of the text-book view driven as a host drives it
// (host commands), in process: a 10 MB NOVBOOK with a background picture and
// a page pattern, as a loose page file and inside a container. Beside them
// the layout's own open-to-first-spread time on the same text, measured in
// the same run as layout_bench measures it, and the container-library calls
// the view makes while opening and turning pages. Medians.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchClock.h"
#include "BenchHost.h"
#include "HostProtocol.h"
#include "NovelView.h"
#include "PageFile.h"
#include "SuperDC.h"
#include "SuperDCSink.h"
#include "ViewFixtures.h"

using namespace viewtest;

namespace {

const int kRounds = 5;
const int kCountedTurns = 20;

class CBenchView : public CNovelView
{
public:
    int ContainerCalls() const { return m_binder.GetCallCount(); }
};

// The files a page names, read from one folder: what the layout needs to
// draw the first spread on its own.
class CFolderResources : public CPageResources
{
public:
    explicit CFolderResources(std::wstring folder) : m_folder(std::move(folder)) {}
    bool ReadFile(LPCWSTR name, std::vector<BYTE>& bytes) override
    {
        const std::string data = ReadBytes(m_folder + name);
        bytes.assign(data.begin(), data.end());
        return !data.empty();
    }
    std::shared_ptr<const CPagePicture> LoadPicture(LPCWSTR name) override
    {
        auto picture = std::make_shared<CBufferPicture>();
        if (!picture->Load((m_folder + name).c_str()))
            return nullptr;
        return picture;
    }

private:
    std::wstring m_folder;
};

class CBenchLayout : public CPageLayout, private CLayoutHooks
{
public:
    explicit CBenchLayout(CTextMetrics& metrics) : CPageLayout(metrics) { SetHooks(this); }

private:
    void ReportProblems(const std::vector<std::wstring>&) override {}
};

// Paginates the page file's text and draws its first spread into a back
// buffer of the page size.
double LayoutOpen(const std::wstring& folder, const std::wstring& file)
{
    const std::string bytes = ReadBytes(folder + file);
    INT32 charSet = 0;
    std::wstring text;
    DecodePage(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), charSet, text);
    CGdiMetrics metrics;
    CBenchLayout layout(metrics);
    CFolderResources resources(folder);
    layout.SetResources(&resources);
    ReadBookHead(layout.m_Book, text.c_str(), nullptr);
    layout.SetText(text);
    const double t0 = benchkit::NowMs();
    layout.Paginate();
    const SIZE page = PageSizeOf(layout.m_Book.m_Info);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, page.cx, page.cy);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    {
        CSuperDC dc(memory);
        CSuperDCSink sink(dc);
        layout.SetDrawSink(&sink);
        layout.GoToPage(0);
        layout.SetDrawSink(nullptr);
    }
    const double ms = benchkit::NowMs() - t0;
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ms;
}

struct Figures
{
    double open = 0;
    double layout = 0;
    double turn = 0;
    int pages = 0;
    int openCalls = 0;
    int turnCalls = 0;
};

Figures Measure(CWnd& host, const std::wstring& path, const std::wstring& folder, const std::wstring& file)
{
    std::vector<double> opens, layouts, turns;
    Figures figures;
    for (int round = 0; round < kRounds; ++round)
    {
        // The layout's own cost and the view's open take turns, so that a
        // busy machine weighs on both alike.
        layouts.push_back(LayoutOpen(folder, file));
        CBenchView view;
        if (!view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &host, 0xFFFF))
            return figures;
        const int callsBefore = view.ContainerCalls();
        const double t0 = benchkit::NowMs();
        view.SendMessage(UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(path.c_str()));
        opens.push_back(benchkit::NowMs() - t0);
        figures.openCalls = view.ContainerCalls() - callsBefore;
        BookInfoRecord record = {};
        view.SendMessage(UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
        figures.pages = record.Page;
        const int turnCallsBefore = view.ContainerCalls();
        for (int page = 1; page <= 40 && page < figures.pages; ++page)
        {
            const double t1 = benchkit::NowMs();
            view.SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, page);
            turns.push_back(benchkit::NowMs() - t1);
            if (page == kCountedTurns)
                figures.turnCalls = view.ContainerCalls() - turnCallsBefore;
        }
        view.DestroyWindow();
    }
    figures.open = benchkit::Median(opens);
    figures.layout = benchkit::Median(layouts);
    figures.turn = benchkit::Median(turns);
    return figures;
}

void Print(const char* name, const Figures& f, bool calls)
{
    printf("open_%s_first_spread: %.1f ms\n", name, f.open);
    printf("open_%s_layout_first_spread: %.1f ms\n", name, f.layout);
    printf("open_%s_first_spread_vs_layout: %.2f x\n", name, f.layout > 0 ? f.open / f.layout : 0);
    printf("open_%s_page_turn: %.2f ms\n", name, f.turn);
    printf("open_%s_pages: %d count\n", name, f.pages);
    if (calls)
    {
        printf("open_container_calls: %d count\n", f.openCalls);
        printf("turn_container_calls: %d count\n", f.turnCalls);
    }
}

} // namespace

int main()
{
    AnswerBoxesAtOnce();
    CWnd host;
    StartEngine(host);

    // Every spread draws the background picture and the page pattern.
    const std::wstring dir = NewFolder(L"openbench");
    const std::wstring src = NewFolder(L"openbenchsrc");
    const std::string page =
        NovelPage(L"<BACKGROUND MODE=0 IMAGE=\"bg.bmp\" BP=\"pat.txt\">", 10 * 1024 * 1024 / 3);
    const std::string background = SolidBmp(250, 246, 232, 64, 64);
    const std::string pattern = "\xEF\xBB\xBF<FONT S=12>" + Utf8(L"第%PAGE%页") + "</FONT>";
    for (const std::wstring& folder : {dir, src})
    {
        WriteBytes(folder + L"bg.bmp", background);
        WriteBytes(folder + L"pat.txt", pattern);
    }
    WriteBytes(dir + L"loose.txt", page);
    WriteBytes(src + L"main.txt", page);
    const int made = MakeContainer(dir + L"book.ovk", src, BookMessage(L"main.txt", L"Bench"));

    printf("open_book_size: %.2f MB\n", static_cast<double>(page.size()) / (1024.0 * 1024.0));
    Print("loose", Measure(host, dir + L"loose.txt", dir, L"loose.txt"), false);
    if (made == 0)
        Print("container", Measure(host, dir + L"book.ovk", src, L"main.txt"), true);
    host.DestroyWindow();
    RemoveTree(src);
    RemoveTree(dir);
    return made == 0 ? 0 : 1;
}
