// Speed of the clean-up commands on a megabyte of novel text.
#include "BenchClock.h"
#include "TextCleanup.h"
#include "ChineseScript.h"

#include <cstdio>
#include <string>

namespace {

// About 1 MB of text (500,000 units): Chinese sentences with ASCII marks,
// periods, tabs and line breaks, some HTML and entities.
std::wstring MakeNovel()
{
    const std::wstring paragraph = L"\t\x4ED6\x8BF4:\"\x6C49\x8BED\x4E66\x53D1\x5C55,\x4E00\x4E2A\x4EBA\x3005."
                                   L" <p class=x>\x8FD9&#20013;\x662F(\x7B2C\x4E00\x7AE0)...\x95EE\x9898?</p>\r\n"
                                   L"\x7EE7\x7EED\x5199\x4E0B\x53BB\x3002\r\n";
    // Whole paragraphs are added until the size is reached, so the text overshoots by less than
    // one paragraph and is the same in every run.
    std::wstring text;
    while (text.size() < 500000)
        text += paragraph;
    return text;
}

template <typename Step>
void Report(const char* name, const std::wstring& text, Step step)
{
    // The median of five runs keeps a single slow one from shifting the figure.
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i)
    {
        const double start = benchkit::NowMs();
        step();
        runs.push_back(benchkit::NowMs() - start);
    }
    const double ms = benchkit::Median(runs);
    // A unit is two bytes here: 500,000 units are about 0.95 MB, so 10 ms would be reported as
    // about 95 MB/s.
    const double mb = text.size() * 2.0 / (1024.0 * 1024.0);
    printf("%s_1mb: %.1f ms\n", name, ms);
    printf("%s_speed: %.1f MB/s\n", name, mb / (ms / 1000.0));
}

} // namespace

int main()
{
    const std::wstring text = MakeNovel();
    Report("tidy", text, [&] { CTextCleanup::TidyChinese(text); });
    Report("strip_html", text, [&] { CTextCleanup::StripHtml(text); });
    Report("pair_quotes", text, [&] { CTextCleanup::PairQuotes(text); });
    const CString whole(text.c_str(), static_cast<int>(text.size()));
    Report("to_traditional", text, [&] {
        // Convert works in place, so each run needs its own unconverted copy; making it is part of
        // the measured time.
        CString copy(whole);
        CChineseScript::Convert(copy, CChineseScript::TO_TRADITIONAL);
    });
    return 0;
}
