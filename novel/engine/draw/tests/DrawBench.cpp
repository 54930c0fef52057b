// Glyphs per second for a page of CJK text on a 1020 x 764 back buffer:
// CSuperDC at each text quality against ExtTextOutW in the same run.
#include "LogFont.h"
#include "SuperDC.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

const int kWidth = 1020, kHeight = 764, kFontHeight = 16, kLineStep = 20;

std::wstring PageText()
{
    // Common characters and punctuation cycled through the page.
    const wchar_t* sample = L"\x4E66\x9875\x8BFB\x8005\x7684\x4E00\x662F\x4E0D\x4E86\x4EBA\x6211\x5728\x6709\x4ED6"
                            L"\x8FD9\x4E2D\x5927\x6765\x4E0A\x56FD\x4E2A\x5230\x8BF4\x4EEC\x4E3A\x5B50\x548C\x4F60"
                            L"\x5730\x51FA\x9053\x4E5F\x65F6\x5E74\x5F97\x5C31\x90A3\x8981\x4E0B\x4EE5\x751F\x4F1A"
                            L"\x81EA\x7740\x53BB\x4E4B\x8FC7\x5BB6\x5B66\x5BF9\x53EF\x5979\x91CC\x540E\x5C0F\x4E48"
                            L"\x3002\xFF0C\x5FC3\x591A\x5929\x800C\x80FD\x597D\x90FD\x7136\x6CA1\x65E5\x4E8E\x8D77";
    return sample;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    // The clock is a steady one, so a change of the system time during a run cannot bend the
    // measured span.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Draws whole pages until at least minSeconds passed; returns glyphs per second.
template <class DrawPage>
double Rate(DrawPage drawPage, double minSeconds)
{
    long long glyphs = 0;
    auto start = std::chrono::steady_clock::now();
    // A page is drawn before the clock is read, so one page slower than minSeconds is still
    // counted whole and the time in the division below cannot cover half a page.
    do
        glyphs += drawPage();
    while (Seconds(start) < minSeconds);
    return glyphs / Seconds(start);
}

} // namespace

// A back buffer as the page views make it: a bitmap compatible with the screen.
struct BackBuffer
{
    BackBuffer()
    {
        // The bitmap is made from the screen's context, not from dc: a fresh memory context holds
        // a 1 x 1 monochrome bitmap, and a bitmap compatible with that would have no colours.
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
    }
    ~BackBuffer()
    {
        // GDI does not delete a bitmap that is still selected, so the first bitmap goes back in
        // before this one is deleted.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Clear() { PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS); }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

int main()
{
    // Objects are destroyed in reverse order: the CSuperDC goes first, then the font, and last the
    // device context and bitmap underneath both.
    BackBuffer page;
    CLogFont font;
    font.SetFaceName(L"SimSun");
    font.SetSize(kFontHeight);
    CSuperDC dc(page.dc);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));

    const std::wstring text = PageText();
    // With a 16 pixel cell this gives 1020 / 16 = 63 columns and 764 / 20 = 38 rows, so 2394
    // glyphs a page.
    const int columns = kWidth / dc.m_nCellWidth, rows = kHeight / kLineStep;
    std::wstring line;
    // The result is a copy of the shared string; the reference a caller binds to it keeps that
    // copy alive to the end of its loop pass.
    auto lineAt = [&](int row) {
        line.clear();
        for (int i = 0; i < columns; ++i)
            line += text[(row * columns + i) % text.size()];
        return line;
    };

    auto systemPage = [&]() -> long long {
        page.Clear();
        for (int r = 0; r < rows; ++r)
        {
            const std::wstring& s = lineAt(r);
            ExtTextOutW(page.dc, 0, r * kLineStep, 0, nullptr, s.c_str(), static_cast<UINT>(s.size()), nullptr);
        }
        // GDI may batch calls. Without the flush, part of the work could fall outside the measured
        // time.
        GdiFlush();
        return static_cast<long long>(rows) * columns;
    };
    auto superPage = [&]() -> long long {
        page.Clear();
        for (int r = 0; r < rows; ++r)
        {
            const std::wstring& s = lineAt(r);
            for (int i = 0; i < columns; ++i)
                dc.DrawGlyph(i * dc.m_nCellWidth, r * kLineStep, s[i]);
        }
        GdiFlush();
        return static_cast<long long>(rows) * columns;
    };

    systemPage(); // warm the font caches
    const double system = Rate(systemPage, 1.0);
    std::printf("draw_exttextout_glyphs: %.0f glyphs/s\n", system);
    double best = 0;
    for (int q = 1; q <= 3; ++q)
    {
        dc.SetTextQuality(q);
        // One page outside the measurement, because glyphs are remembered per quality and the
        // first page after a switch would have to fetch them.
        superPage();
        const double rate = Rate(superPage, 1.0);
        std::printf("draw_superdc_q%d_glyphs: %.0f glyphs/s\n", q, rate);
        // Overwritten on each pass, so the ratio below uses the rate of the last quality, 3, even
        // if another was faster.
        best = rate;
    }
    std::printf("draw_superdc_q3_vs_exttextout: %.2f x\n", best / system);

    // First sight of every glyph: a fresh context per page of distinct characters.
    auto coldPage = [&]() -> long long {
        page.Clear();
        CSuperDC fresh(page.dc);
        fresh.SelectObject(&font);
        fresh.SetBkMode(TRANSPARENT);
        // The codes run on from 0x4E00 without a repeat inside the page. The next page uses the
        // same codes, so it is the new context that makes them unseen again; its construction is
        // part of the measured time.
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < columns; ++i)
                fresh.DrawGlyph(i * fresh.m_nCellWidth, r * kLineStep, static_cast<WCHAR>(0x4E00 + r * columns + i));
        GdiFlush();
        return static_cast<long long>(rows) * columns;
    };
    std::printf("draw_superdc_q3_first_sight_glyphs: %.0f glyphs/s\n", Rate(coldPage, 1.0));
    return 0;
}
