// Paginates a generated 10 MB page text (UTF-16) with the system's font
// metrics and draws its first spread into a back buffer; then paginates a
// page of one word of a million Latin letters, which breaks at every line,
// and a note that never closes on tiny pages at two sizes.
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "PageLayout.h"
#include "SuperDC.h"
#include "SuperDCSink.h"

namespace {

std::wstring GenerateBook(size_t units)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> ideograph(0x4E00, 0x9FA5);
    std::uniform_int_distribution<int> percent(0, 99);
    const wchar_t* latin[] = {L"Dedo", L"page", L"2024", L"version 3.5", L"OK"};
    std::wstring text = L"NOVBOOK<HEAD NAME=Bench FORMAT=0>";
    text.reserve(units + 4096);
    for (int chapter = 0; text.size() < units; ++chapter)
    {
        const std::wstring n = std::to_wstring(chapter + 1);
        text += L"<TITLE NAME=\"第" + n + L"章\"" + (chapter % 10 == 0 ? L" PART=\"卷" + n + L"\"" : L"") +
                L"><LABEL NAME=c" + n + L"><FONT S=24 B=1 N=SimHei><ALIGN MODE=C>第" + n + L"章\r</FONT>";
        for (int para = 0; para < 40 && text.size() < units; ++para)
        {
            text += L"\u3000\u3000";
            const int length = 40 + percent(random) * 3;
            for (int i = 0; i < length; ++i)
            {
                const int p = percent(random);
                if (p < 6)
                    text += L'\uFF0C';
                else if (p < 8)
                    text += L'\u3002';
                else if (p == 8)
                    text += L"\u201C" + std::wstring(1, static_cast<WCHAR>(ideograph(random))) + L"\u201D";
                else if (p == 9)
                    text += std::wstring(L" ") + latin[percent(random) % 5] + L" ";
                else if (p == 10 && percent(random) < 20)
                    text += L"<FONT C=\"160,0,0\" U=1>" + std::wstring(1, static_cast<WCHAR>(ideograph(random))) +
                            L"</FONT>";
                else
                    text += static_cast<WCHAR>(ideograph(random));
            }
            text += L"\u3002\r\n";
        }
    }
    return text;
}

double Ms(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

class CBenchLayout : public CPageLayout, private CLayoutHooks
{
public:
    explicit CBenchLayout(CTextMetrics& metrics) : CPageLayout(metrics) { SetHooks(this); }

private:
    void ReportProblems(const std::vector<std::wstring>& problems) override
    {
        for (const std::wstring& p : problems)
            fwprintf(stderr, L"problem: %ls\n", p.c_str());
    }
};

// A book of one note that never closes, on pages 200 x 120 that take four
// of its characters each: every page goes on with the note. The time to
// paginate it.
double PaginateUnclosedNote(CTextMetrics& metrics, int chars)
{
    std::wstring text = L"NOVBOOK{";
    for (int i = 0; i < chars; ++i)
        text += static_cast<WCHAR>(0x4E00 + i % 300);
    CBenchLayout layout(metrics);
    layout.SetHeadOptions(1, 0, L"");
    layout.m_Book.m_Info.PageSize[0] = 200;
    layout.m_Book.m_Info.PageSize[1] = 120;
    layout.SetText(text);
    const auto start = std::chrono::steady_clock::now();
    layout.Paginate();
    return Ms(start);
}

} // namespace

int main()
{
    const size_t bytes = 10u * 1024 * 1024;
    const std::wstring text = GenerateBook(bytes / 2);

    CGdiMetrics metrics;
    CBenchLayout layout(metrics);
    layout.SetText(text);

    auto start = std::chrono::steady_clock::now();
    layout.Paginate();
    const double paginateMs = Ms(start);

    // The first spread drawn into a back buffer of the page size.
    const SIZE page = PageSizeOf(layout.m_Book.m_Info);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, page.cx, page.cy);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    double drawMs = 0;
    {
        CSuperDC dc(memory);
        CSuperDCSink sink(dc);
        layout.SetDrawSink(&sink);
        start = std::chrono::steady_clock::now();
        layout.GoToPage(0);
        drawMs = Ms(start);
        layout.SetDrawSink(nullptr);
    }
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    // One word far longer than a line: each line ends inside it.
    CBenchLayout wordLayout(metrics);
    wordLayout.SetText(L"NOVBOOK" + std::wstring(1000000, L'A'));
    start = std::chrono::steady_clock::now();
    wordLayout.Paginate();
    const double wordMs = Ms(start);

    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));

    const double megabytes = text.size() * 2.0 / (1024 * 1024);
    printf("layout_text_size: %.2f MB\n", megabytes);
    printf("layout_spreads: %d count\n", layout.GetSpreadCount());
    printf("layout_paginate: %.1f ms\n", paginateMs);
    printf("layout_paginate_rate: %.1f MB/s\n", megabytes / (paginateMs / 1000));
    printf("layout_first_spread_draw: %.1f ms\n", drawMs);
    printf("layout_open_to_first_spread: %.1f ms\n", paginateMs + drawMs);
    printf("layout_long_word_spreads: %d count\n", wordLayout.GetSpreadCount());
    printf("layout_long_word_paginate: %.1f ms\n", wordMs);
    printf("layout_peak_memory: %.1f MB\n", counters.PeakWorkingSetSize / (1024.0 * 1024));
    // The growth from n to 10n shows whether each page reads the whole note.
    printf("layout_unclosed_note_n: %.1f ms\n", PaginateUnclosedNote(metrics, 5000));
    printf("layout_unclosed_note_10n: %.1f ms\n", PaginateUnclosedNote(metrics, 50000));
    return 0;
}
