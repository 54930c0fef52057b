// The editor program opening a page file that is one long line, as a user
// opens it from the command line: the time from its frame showing until it
// has either shown the text and gone idle or refused the file with a box,
// and the largest working set the editor process reached. A line of 1 kB,
// which the editor shows, is the measure of what any open costs here.
// Then a paste of 1 MB and 4 MB of short lines, and of 200,000 lines of two
// letters, into a small open text: the time of the paste alone and the
// largest working set, beside an open of the same text from the command
// line.
//   pen_bench [program folder [bytes]]   (this program's folder by default)
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchClock.h"
#include "BoxCapture.h"
#include "ChildProgram.h"
#include "Descendant.h"
#include "TempFiles.h"
#include "WindowText.h"

namespace {

// Latin words and Chinese characters without a blank or a line break (no
// place to wrap: the hardest line to lay out), in UTF-8 after a
// byte-order mark: `bytes` in all.
std::string OneLine(size_t bytes)
{
    std::string text = "\xEF\xBB\xBF";
    const std::string words = "the_quick_brown_fox_jumps_" + testkit::Utf8(L"\x4E2D\x6587\x5B57_");
    while (text.size() < bytes)
        text += words;
    text.resize(bytes);
    // Not a character cut in two at the end.
    while ((static_cast<unsigned char>(text.back()) & 0xC0) == 0x80 || static_cast<unsigned char>(text.back()) >= 0xC0)
        text.back() = 'x';
    return text;
}

std::wstring Title(HWND hWnd)
{
    wchar_t text[256] = L"";
    GetWindowTextW(hWnd, text, 256);
    return text;
}

// Time and peak working set of one open; whether it ended (shown or
// refused) before the deadline.
bool OpenOnce(const std::wstring& program, const std::wstring& path, const std::wstring& name, double& ms,
              double& peakMb, bool& refused)
{
    const DWORD kDeadlineMs = 180000;
    testkit::ChildProgram editor;
    if (!editor.Start(program + L"Vad.exe", L"\"" + path + L"\""))
        return false;
    testkit::ProcessBoxes boxes(editor.pi.dwProcessId, 0);
    // The editor shows its empty frame before it opens the file: the open
    // is timed from there, without the program's start.
    if (!editor.WaitForMainWindow(L"", kDeadlineMs))
        return false;
    const double t0 = benchkit::NowMs();
    bool ended = false;
    refused = false;
    while (!ended && benchkit::NowMs() - t0 < kDeadlineMs)
    {
        if (!boxes.Texts().empty())
        {
            refused = ended = true;
            break;
        }
        HWND hFrame = editor.WaitForMainWindow(L"Vad[ " + name + L" ]", 20);
        HWND hText = hFrame ? testkit::DescendantByClass(hFrame, L"RichEdit20W") : nullptr;
        if (hText && SendMessageTimeoutW(hText, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 100, nullptr) &&
            editor.WaitForIdle(hFrame, 100))
            ended = true;
    }
    ms = benchkit::NowMs() - t0;
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    peakMb = GetProcessMemoryInfo(editor.pi.hProcess, &counters, sizeof(counters))
                 ? static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0)
                 : -1;
    TerminateProcess(editor.pi.hProcess, 0);
    editor.Wait(10000);
    return ended;
}

// Lines of 80 characters, as in the source pane's open figures (each line a
// paragraph of the control, whose cost grows with their count), up to
// `characters` in all.
std::wstring ShortLines(size_t characters)
{
    std::wstring text;
    text.reserve(characters);
    for (int n = 0; text.size() + 82 <= characters; ++n)
    {
        std::wstring line = std::to_wstring(n) + L" the quick brown fox\xFF0C jumps over the lazy dog \x4E2D\x6587 ";
        while (line.size() < 80)
            line += L"lorem ipsum dolor sit amet ";
        line.resize(80);
        text += line + L"\r\n";
    }
    return text;
}

double PeakMb(HANDLE hProcess)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    return GetProcessMemoryInfo(hProcess, &counters, sizeof(counters))
               ? static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0)
               : -1;
}

// The source pane's length once it holds at least `at least` characters and
// the editor has gone idle (the pane may be a new window by then); -1 when
// that did not come before the deadline.
bool WaitForText(testkit::ChildProgram& editor, HWND hFrame, LRESULT atLeast, DWORD deadlineMs)
{
    const double t0 = benchkit::NowMs();
    while (benchkit::NowMs() - t0 < deadlineMs)
    {
        HWND hText = testkit::DescendantByClass(hFrame, L"RichEdit20W");
        DWORD_PTR length = 0;
        if (hText && SendMessageTimeoutW(hText, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 100, &length) &&
            static_cast<LRESULT>(length) >= atLeast && editor.WaitForIdle(hFrame, 100))
            return true;
        Sleep(10);
    }
    return false;
}

// A paste of `text` into an open file of two lines: ms from the paste's
// message to the text in place, the peak working set; whether it ended.
bool PasteOnce(const std::wstring& program, const std::wstring& dir, const std::wstring& text, double& ms,
               double& peakMb)
{
    const DWORD kDeadlineMs = 300000;
    const std::wstring name = L"paste_into.txt";
    testkit::WriteBytes(dir + name, "top\r\nend\r\n");
    testkit::ChildProgram editor;
    if (!editor.Start(program + L"Vad.exe", L"\"" + dir + name + L"\"") || !testkit::PutOnClipboard(text))
        return false;
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ " + name + L" ]", kDeadlineMs);
    HWND hText = hFrame ? testkit::DescendantByClass(hFrame, L"RichEdit20W") : nullptr;
    if (!hText || !editor.WaitForIdle(hFrame))
        return false;
    SendMessageW(hText, EM_SETSEL, 5, 5);
    const LRESULT before = SendMessageW(hText, WM_GETTEXTLENGTH, 0, 0);
    const double t0 = benchkit::NowMs();
    PostMessageW(hText, WM_PASTE, 0, 0);
    const bool ended = WaitForText(editor, hFrame, before + static_cast<LRESULT>(text.size()), kDeadlineMs);
    ms = benchkit::NowMs() - t0;
    peakMb = PeakMb(editor.pi.hProcess);
    TerminateProcess(editor.pi.hProcess, 0);
    editor.Wait(10000);
    return ended;
}

// The same text opened from the command line: ms from the frame showing to
// the text shown, the peak working set.
bool OpenTextOnce(const std::wstring& program, const std::wstring& dir, const std::wstring& text, double& ms,
                  double& peakMb)
{
    const DWORD kDeadlineMs = 300000;
    const std::wstring name = L"opened.txt";
    testkit::WriteBytes(dir + name, testkit::Utf8(L"\xFEFF" + text));
    testkit::ChildProgram editor;
    if (!editor.Start(program + L"Vad.exe", L"\"" + dir + name + L"\""))
        return false;
    if (!editor.WaitForMainWindow(L"", kDeadlineMs))
        return false;
    const double t0 = benchkit::NowMs();
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ " + name + L" ]", kDeadlineMs);
    const bool ended = hFrame && WaitForText(editor, hFrame, static_cast<LRESULT>(text.size()), kDeadlineMs);
    ms = benchkit::NowMs() - t0;
    peakMb = PeakMb(editor.pi.hProcess);
    TerminateProcess(editor.pi.hProcess, 0);
    editor.Wait(10000);
    return ended;
}

} // namespace

int main(int argc, char** argv)
{
    std::wstring program = testkit::BinFolder();
    if (argc > 1)
    {
        program = testkit::Wide(argv[1]);
        if (program.back() != L'\\')
            program += L'\\';
    }
    testkit::TempFolder dir(L"penbench");
    const struct
    {
        const char* name;
        size_t bytes;
    } sizes[] = {{"1k", 1000}, {"100k", 100 * 1000}, {"1m", 1024 * 1024}};
    for (auto size : sizes)
    {
        // A line of another length for a look at the limit:
        //   pen_bench <program folder> <bytes>
        if (argc > 2)
            size = {"custom", static_cast<size_t>(atol(argv[2]))};
        const std::wstring name = L"one_line_" + testkit::Wide(size.name) + L".txt";
        const std::wstring path = dir / name;
        testkit::WriteBytes(path, OneLine(size.bytes));
        double ms = 0, peak = 0;
        bool refused = false;
        const bool ended = OpenOnce(program, path, name, ms, peak, refused);
        printf("editor_open_one_line_%s: %.0f ms\n", size.name, ms);
        printf("editor_open_one_line_%s_peak: %.0f MB\n", size.name, peak);
        printf("editor_open_one_line_%s_refused: %d box\n", size.name, refused ? 1 : 0);
        if (!ended)
            fprintf(stderr, "editor_open_one_line_%s: neither shown nor refused in time\n", size.name);
        fflush(stdout);
        if (argc > 2)
            return 0;
    }
    // 1 MB and 4 MB of 80-character lines, and the 200,000 lines of two
    // letters that a user pasted (the most lines in the fewest bytes).
    std::wstring twoLetters;
    for (int i = 0; i < 200000; ++i)
        twoLetters += L"ab\r\n";
    const struct
    {
        const char* name;
        std::wstring text;
    } texts[] = {{"1mb_short_lines", ShortLines(1 << 20)},
                 {"4mb_short_lines", ShortLines(4 << 20)},
                 {"200k_two_letter_lines", twoLetters}};
    for (const auto& text : texts)
    {
        const std::wstring folder = dir / L"";
        double ms = 0, peak = 0;
        bool ended = OpenTextOnce(program, folder, text.text, ms, peak);
        printf("editor_open_%s_from_vad: %.0f ms\n", text.name, ms);
        printf("editor_open_%s_from_vad_peak: %.0f MB\n", text.name, peak);
        if (!ended)
            fprintf(stderr, "editor_open_%s_from_vad: not shown in time\n", text.name);
        ended = PasteOnce(program, folder, text.text, ms, peak);
        printf("editor_paste_%s: %.0f ms\n", text.name, ms);
        printf("editor_paste_%s_peak: %.0f MB\n", text.name, peak);
        if (!ended)
            fprintf(stderr, "editor_paste_%s: not in place in time\n", text.name);
        fflush(stdout);
    }
    return 0;
}
