// Times of the markup edit windows of Vudad.dll driven as the editor drives
// them: opening a 1 MB text book of ordinary paragraphs (under 500
// characters each) in the plain and in the colouring source pane, one
// keystroke's re-colouring, and a replace-all over the whole text; then the
// same open and replace-all over page files of short lines (80 characters,
// one hit a line) of 1 MB and 4 MB, whose line count is what the source
// pane's cost grows with. Medians.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AfxWin.h"
#include "BenchClock.h"
#include "BoxCapture.h"
#include "HostProtocol.h"
#include "Resource.h"
#include "TempFiles.h"

#include <richedit.h>

namespace {

typedef CWnd*(__cdecl* PFN_CreateWnd)(CWnd*, int);

// About 1 MB of UTF-8: paragraphs of 80 to 450 Chinese characters, some
// with a tag, the way novels are written.
std::string Novel(size_t characters)
{
    std::wstring text = L"NOVBOOK<HEAD NAME=\"Bench\" WIDTH=1020 HEIGHT=596>\r\n";
    unsigned seed = 7;
    while (text.size() < characters)
    {
        seed = seed * 1103515245u + 12345u;
        const int length = 80 + static_cast<int>((seed >> 8) % 370);
        if (seed % 5 == 0)
            text += L"<FONT COLOR=\"0,0,128\">";
        for (int i = 0; i < length; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            text += i % 23 == 22 ? L'\xFF0C' : static_cast<wchar_t>(0x4E00 + (seed >> 12) % 3000);
        }
        text += L"\x3002\r\n";
    }
    return "\xEF\xBB\xBF" + testkit::Utf8(text);
}

// Lines of 80 characters, most of them Latin, each with one Chinese comma
// (the replace-all's hit) and every fifth with a tag, up to `bytes` of UTF-8.
std::string ShortLines(size_t bytes)
{
    std::wstring text = L"NOVBOOK<HEAD NAME=\"Bench\" WIDTH=1020 HEIGHT=596>\r\n";
    std::string utf8;
    for (int n = 0;; ++n)
    {
        std::wstring line = n % 5 == 0 ? L"<FONT COLOR=\"0,0,128\">" : L"";
        line += std::to_wstring(n) + L" the quick brown fox\xFF0C jumps over the lazy dog \x4E2D\x6587 ";
        while (line.size() < 80)
            line += L"lorem ipsum dolor sit amet ";
        line.resize(80);
        text += line + L"\r\n";
        if (n % 256 == 0 && testkit::Utf8(text).size() + 3 >= bytes)
            break;
    }
    return "\xEF\xBB\xBF" + testkit::Utf8(text);
}

struct EditBench
{
    PFN_CreateWnd create = nullptr;
    CWnd host;

    CWnd* Open(int type, const std::wstring& path, double& ms)
    {
        CWnd* edit = create(&host, type);
        if (!edit)
            return nullptr;
        edit->SendMessage(UM_HOST_COMMAND, HC_SET_ENCODING, 2);
        const double t0 = benchkit::NowMs();
        edit->SendMessage(UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(path.c_str()));
        ms = benchkit::NowMs() - t0;
        return edit;
    }

    static void Close(CWnd* edit)
    {
        ::SendDlgItemMessageW(edit->m_hWnd, IDC_MARKUP_TEXT, EM_SETMODIFY, FALSE, 0);
        edit->DestroyWindow();
        delete edit;
    }
};

BOOL CALLBACK FindReplaceDialog(HWND hWnd, LPARAM lParam)
{
    if (::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, IDC_MARKUP_REPLACE_ALL))
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Every comma of the text replaced through the replace dialog; ms.
double ReplaceAll(CWnd* edit)
{
    edit->SendMessage(WM_COMMAND, ID_EDIT_REPLACE, 0);
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindReplaceDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return 0;
    ::SetDlgItemTextW(dialog, IDC_MARKUP_FIND_TEXT, L"\xFF0C");
    ::SetDlgItemTextW(dialog, IDC_MARKUP_REPLACE_TEXT, L"\x3001");
    const double t0 = benchkit::NowMs();
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MARKUP_REPLACE_ALL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_MARKUP_REPLACE_ALL)));
    const double ms = benchkit::NowMs() - t0;
    ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    // A smaller text for a quick look: editor_bench <characters>.
    const size_t characters = argc > 1 ? static_cast<size_t>(atol(argv[1])) : 360000;
    testkit::BoxCapture boxes(IDNO);
    const std::wstring program = AfxGetProgramDir().GetString();
    HMODULE module = LoadLibraryW((program + L"Vudad.dll").c_str());
    EditBench bench;
    bench.create =
        module ? reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(GetProcAddress(module, "CreateEditWnd")))
               : nullptr;
    if (!bench.create)
    {
        fprintf(stderr, "Vudad.dll not loaded\n");
        return 1;
    }
    bench.host.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 700, nullptr, nullptr);
    testkit::TempFolder dir(L"editorbench");
    const std::string novel = Novel(characters);
    const std::wstring path = dir / L"novel.txt";
    testkit::WriteBytes(path, novel);
    printf("editor_novel_size: %.2f MB\n", static_cast<double>(novel.size()) / (1024.0 * 1024.0));

    std::vector<double> plain, coloured, keys, replaces, replacesColoured;
    for (int round = 0; round < 3; ++round)
    {
        double ms = 0;
        CWnd* edit = bench.Open(1, path, ms);
        plain.push_back(ms);
        replaces.push_back(ReplaceAll(edit));
        EditBench::Close(edit);

        edit = bench.Open(2, path, ms);
        coloured.push_back(ms);
        HWND text = ::GetDlgItem(edit->m_hWnd, IDC_MARKUP_TEXT);
        // Typing in the middle of the text: each character re-colours its
        // paragraph.
        const LRESULT line = ::SendMessageW(text, EM_GETLINECOUNT, 0, 0) / 2;
        const LRESULT at = ::SendMessageW(text, EM_LINEINDEX, line, 0) + 10;
        CHARRANGE caret = {static_cast<LONG>(at), static_cast<LONG>(at)};
        ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
        for (const wchar_t key : std::wstring(L"<font s=2>x"))
        {
            const double t0 = benchkit::NowMs();
            ::SendMessageW(text, WM_CHAR, key, 1);
            keys.push_back(benchkit::NowMs() - t0);
        }

        replacesColoured.push_back(ReplaceAll(edit));
        EditBench::Close(edit);
    }
    printf("editor_open_1mb_plain: %.0f ms\n", benchkit::Median(plain));
    printf("editor_open_1mb_coloured: %.0f ms\n", benchkit::Median(coloured));
    printf("editor_keystroke_recolour: %.1f ms\n", benchkit::Median(keys));
    printf("editor_replace_all_1mb_plain: %.0f ms\n", benchkit::Median(replaces));
    printf("editor_replace_all_1mb_coloured: %.0f ms\n", benchkit::Median(replacesColoured));

    // Short lines: 1 MB and 4 MB, in the plain (text book) and the colouring
    // (picture book) pane.
    for (const size_t megabytes : {1, 4})
    {
        const std::wstring linesPath = dir / (L"lines" + std::to_wstring(megabytes) + L".txt");
        testkit::WriteBytes(linesPath, ShortLines(megabytes << 20));
        for (const int type : {1, 2})
        {
            std::vector<double> opens, replacesLines;
            for (int round = 0; round < 3; ++round)
            {
                double ms = 0;
                CWnd* edit = bench.Open(type, linesPath, ms);
                opens.push_back(ms);
                replacesLines.push_back(ReplaceAll(edit));
                EditBench::Close(edit);
            }
            const char* kind = type == 1 ? "" : "_coloured";
            printf("editor_open_%umb_short_lines%s: %.0f ms\n", static_cast<unsigned>(megabytes), kind,
                   benchkit::Median(opens));
            printf("editor_replace_all_%umb_short_lines%s: %.0f ms\n", static_cast<unsigned>(megabytes), kind,
                   benchkit::Median(replacesLines));
            fflush(stdout);
        }
    }
    bench.host.DestroyWindow();
    FreeLibrary(module);
    return 0;
}
