// The editor program end to end: Vad.exe started in a program folder of its
// own, as a user starts it, watched and driven from this process. Its boxes
// are real windows, answered here as a user would.
#include "BoxCapture.h"
#include "ChildProgram.h"
#include "Descendant.h"
#include "DialogAnswer.h"
#include "PenRunKit.h"
#include "Resource.h"
#include "TempFiles.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using testkit::BinFolder;
using testkit::ProcessBoxes;
using testkit::ReadBytes;
using testkit::RemoveTree;
using testkit::Utf8;
using testkit::WaitUntil;
using testkit::WriteBytes;
using namespace penrun;

namespace {

std::string Encode(const std::wstring& text, UINT codePage)
{
    const int n =
        WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], n, nullptr, nullptr);
    return bytes;
}

// The processes that process `parent` started.
std::vector<DWORD> ChildProcesses(DWORD parent)
{
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL ok = Process32FirstW(snapshot, &entry); ok; ok = Process32NextW(snapshot, &entry))
        if (entry.th32ParentProcessID == parent)
            ids.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

// The command line another process was started with, read from its
// process parameters.
std::wstring CommandLineOf(HANDLE process)
{
    typedef NTSTATUS(NTAPI * QueryFn)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION info = {};
    if (!query || query(process, ProcessBasicInformation, &info, sizeof(info), nullptr) != 0)
        return L"<no information>";
    // Only the fields needed: the whole records may reach beyond what the
    // other process has mapped.
    void* parameters = nullptr;
    UNICODE_STRING commandLine = {};
    SIZE_T n = 0;
    const BYTE* peb = reinterpret_cast<const BYTE*>(info.PebBaseAddress);
    if (!ReadProcessMemory(process, peb + offsetof(PEB, ProcessParameters), &parameters, sizeof(parameters), &n) ||
        !ReadProcessMemory(process,
                           static_cast<const BYTE*>(parameters) + offsetof(RTL_USER_PROCESS_PARAMETERS, CommandLine),
                           &commandLine, sizeof(commandLine), &n))
        return L"<unreadable>";
    std::wstring line(commandLine.Length / sizeof(wchar_t), L'\0');
    if (!line.empty() && !ReadProcessMemory(process, commandLine.Buffer, &line[0], commandLine.Length, &n))
        return L"<unreadable text>";
    return line;
}

class PenRunTest : public ::testing::Test
{
protected:
    void SetUp() override { m_folder = MakeEditorFolder(L"run"); }
    void TearDown() override
    {
        // The editors started from it let go of its files a moment after they end.
        WaitUntil([&] {
            RemoveTree(m_folder);
            return !testkit::FileExists(m_folder);
        });
    }
    std::wstring m_folder;
};

} // namespace

TEST_F(PenRunTest, OpensTypesAndSavesATextFileInCodePage936)
{
    const std::wstring path = m_folder + L"x.txt";
    const std::wstring original = L"\x7532\x4E59\r\n"; // 甲乙
    ASSERT_TRUE(WriteBytes(path, Encode(original, 936)));
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"" + path + L"\" \"936\""));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ x.txt ]");
    ASSERT_NE(nullptr, hFrame) << "boxes: " << boxes.Texts().size();
    HWND hText = DescendantByClass(EditWindow(hFrame), L"RichEdit20W");
    ASSERT_NE(nullptr, hText);
    EXPECT_EQ(L"\x7532\x4E59", WindowText(hText).substr(0, 2)); // read as code page 936

    // Typed at the start, then File > Save.
    SendMessageW(hText, EM_SETSEL, 0, 0);
    const std::wstring typed = L"\x4E19\x4E01"; // 丙丁
    for (wchar_t c : typed)
        PostMessageW(hText, WM_CHAR, c, 1);
    PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_FILE_SAVE, 0);
    // Saved once the typed text is no longer marked modified (the file is
    // read only then: a read while it is replaced would fail the save).
    EXPECT_TRUE(
        WaitUntil([&] { return WindowText(hText).substr(0, 2) == typed && !SendMessageW(hText, EM_GETMODIFY, 0, 0); }));
    EXPECT_EQ(Encode(typed + original, 936), ReadBytes(path));
    EXPECT_TRUE(boxes.Texts().empty());
}

namespace {

// The visible top-level window of a process whose title is `title`.
struct WindowSearch
{
    DWORD processId;
    const std::wstring* title; // none: a dialog box
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam)
{
    auto* s = reinterpret_cast<WindowSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->processId || !IsWindowVisible(hwnd))
        return TRUE;
    wchar_t name[16] = L"";
    GetClassNameW(hwnd, name, 16);
    if (s->title ? Title(hwnd) == *s->title : wcscmp(name, L"#32770") == 0)
    {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WindowOfProcess(DWORD processId, const std::wstring& title)
{
    WindowSearch search = {processId, &title, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first visible dialog box of a process.
HWND DialogOfProcess(DWORD processId)
{
    WindowSearch search = {processId, nullptr, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

TEST_F(PenRunTest, ASecondDocumentGoesToAFurtherEditorWithAQuotedCommandLine)
{
    const std::wstring first = m_folder + L"x.txt";
    const std::wstring second = m_folder + L"y z.txt"; // a blank: one path only when quoted
    ASSERT_TRUE(WriteBytes(first, "first\r\n"));
    ASSERT_TRUE(WriteBytes(second, "second\r\n"));
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"" + first + L"\" \"0\""));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ x.txt ]");
    ASSERT_NE(nullptr, hFrame);
    // File > Open, the second file chosen in the dialog.
    PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_FILE_OPEN, 0);
    HWND hOpen = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (hOpen = DialogOfProcess(editor.pi.dwProcessId)) != nullptr; }));
    testkit::AnswerFileDialog(hOpen, L"", second);

    std::vector<DWORD> children;
    ASSERT_TRUE(WaitUntil([&] {
        children = ChildProcesses(editor.pi.dwProcessId);
        return !children.empty();
    })) << "no further editor";
    ASSERT_EQ(1u, children.size());
    HANDLE further =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, children[0]);
    ASSERT_NE(nullptr, further);
    // Read once the new process has its parameters in place: early in its
    // start the record is there with an empty command line, or with one whose
    // characters are not written yet.
    std::wstring line;
    WaitUntil([&] {
        line = CommandLineOf(further);
        return line.find(L"Vad.exe") != std::wstring::npos;
    });
    EXPECT_EQ(L"\"" + m_folder + L"Vad.exe\" \"" + second + L"\" \"0\"", line);
    // It opened the whole path; this editor kept its document.
    HWND hFurther = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (hFurther = WindowOfProcess(children[0], L"Vad[ y z.txt ]")) != nullptr; }));
    EXPECT_EQ(L"Vad[ x.txt ]", Title(hFrame));
    EXPECT_TRUE(boxes.Texts().empty());

    if (hFurther)
        PostMessageW(hFurther, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(further, 10000) != WAIT_OBJECT_0)
        TerminateProcess(further, 1);
    CloseHandle(further);
}

TEST_F(PenRunTest, CreatesATestPaperFromTheCommandLineAndPreviewsItsPages)
{
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"Vudad.dll\" \"-4\""));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ Untitled ]");
    ASSERT_NE(nullptr, hFrame);
    HWND hText = DescendantByClass(EditWindow(hFrame), L"RichEdit20W");
    ASSERT_NE(nullptr, hText);
    EXPECT_EQ(L"TESTPAP<HEAD", WindowText(hText).substr(0, 12));

    // The sample test paper typed in, then the preview (F5): a new document
    // is saved first, beside the paper's pictures.
    const std::wstring sample = BinFolder() + L"..\\..\\..\\samples\\testpaper\\book\\";
    for (const wchar_t* picture : {L"right.bmp", L"Error.bmp"})
        CopyFileW((sample + picture).c_str(), (m_folder + picture).c_str(), FALSE);
    std::string paper = ReadBytes(sample + L"paper.htm");
    ASSERT_FALSE(paper.empty());
    const std::wstring text = testkit::Wide(paper.substr(3)); // after the mark
    SendMessageW(hText, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    PostMessageW(hFrame, WM_COMMAND, ID_VIEW_PREVIEW, 0);
    HWND hSave = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (hSave = DialogOfProcess(editor.pi.dwProcessId)) != nullptr; }));
    testkit::AnswerFileDialog(hSave, L"", m_folder + L"paper.htm");
    EXPECT_TRUE(WaitUntil([&] { return Title(hFrame) == L"Vad[ paper.htm ]"; })) << Utf8(Title(hFrame));
    // The page count the preview gives stands beside the status bar's slider.
    HWND hBar = FindWindowExW(hFrame, nullptr, STATUSCLASSNAMEW, nullptr);
    HWND hSlider = hBar ? GetDlgItem(hBar, IDC_EDITOR_PAGE_SLIDER) : nullptr;
    ASSERT_NE(nullptr, hSlider);
    int pages = 0;
    EXPECT_TRUE(
        WaitUntil([&] { return (pages = static_cast<int>(SendMessageW(hSlider, TBM_GETRANGEMAX, 0, 0))) > 0; }));
    EXPECT_EQ(2, pages);
    EXPECT_TRUE(IsWindowVisible(hSlider));
    EXPECT_TRUE(boxes.Texts().empty());
}

namespace {

const wchar_t kRecentKey[] = L"Software\\Local AppWizard-Generated Applications\\Vad\\Recent File List";

// Hands a file to a window of another process as the shell does when it is
// dropped there: the list of names lies in that process's memory.
bool DropFile(const testkit::ChildProgram& program, HWND hTarget, const std::wstring& path)
{
    std::string block(sizeof(DROPFILES), '\0');
    DROPFILES header = {};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    memcpy(&block[0], &header, sizeof(header));
    const std::wstring names = path + L'\0' + L'\0';
    block.append(reinterpret_cast<const char*>(names.c_str()), names.size() * sizeof(wchar_t));
    void* remote = VirtualAllocEx(program.pi.hProcess, nullptr, block.size(), MEM_COMMIT, PAGE_READWRITE);
    SIZE_T written = 0;
    return remote && WriteProcessMemory(program.pi.hProcess, remote, block.data(), block.size(), &written) &&
           written == block.size() && PostMessageW(hTarget, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
}

} // namespace

// A file with a UTF-8 mark is saved back with its mark and in UTF-8, whether
// it came from the command line, the recent-file list or a drop on the
// editor (each of which asks for the system code page).
TEST_F(PenRunTest, AFileMarkedUtf8IsSavedInUtf8WhicheverWayItWasOpened)
{
    const std::wstring path = m_folder + L"u.txt";
    const std::string original = "\xEF\xBB\xBF" + Encode(L"\x4E2D\x6587\r\n", CP_UTF8); // 中文
    enum Road
    {
        COMMAND_LINE,
        RECENT_LIST,
        DROP,
    };
    for (Road road : {COMMAND_LINE, RECENT_LIST, DROP})
    {
        ASSERT_TRUE(WriteBytes(path, original));
        RegDeleteTreeW(HKEY_CURRENT_USER, kRecentKey);
        if (road == RECENT_LIST)
        {
            ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, kRecentKey, L"File1", REG_SZ, path.c_str(),
                                                     static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))));
        }
        testkit::ChildProgram editor;
        ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", road == COMMAND_LINE ? path : std::wstring()));
        ProcessBoxes boxes(editor.pi.dwProcessId);
        HWND hFrame = editor.WaitForMainWindow(road == COMMAND_LINE ? L"Vad[ u.txt ]" : L"Vad");
        ASSERT_NE(nullptr, hFrame) << road;
        if (road == RECENT_LIST)
        {
            PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_MRU_FILE1, 0);
        }
        else if (road == DROP)
        {
            ASSERT_TRUE(DropFile(editor, hFrame, path));
        }
        EXPECT_TRUE(WaitUntil([&] { return Title(hFrame) == L"Vad[ u.txt ]"; })) << road << " " << Utf8(Title(hFrame));
        HWND hText = DescendantByClass(EditWindow(hFrame), L"RichEdit20W");
        ASSERT_NE(nullptr, hText) << road;

        // 甲 typed at the start, then File > Save.
        SendMessageW(hText, EM_SETSEL, 0, 0);
        PostMessageW(hText, WM_CHAR, 0x7532, 1);
        PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_FILE_SAVE, 0);
        // Saved once the typed text is no longer marked modified (the file
        // is read only then: a read while it is replaced would fail the save).
        EXPECT_TRUE(WaitUntil([&] {
            return WindowText(hText).substr(0, 1) == L"\x7532" && !SendMessageW(hText, EM_GETMODIFY, 0, 0);
        })) << road;
        EXPECT_EQ("\xEF\xBB\xBF" + Encode(L"\x7532\x4E2D\x6587\r\n", CP_UTF8), ReadBytes(path)) << road;
        for (const std::wstring& box : boxes.Texts())
            ADD_FAILURE() << road << ": " << Utf8(box);
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, editor.Wait(testkit::kWaitMs)) << road;
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kRecentKey);
}

// F5 swaps the source for the preview of its page; what the page leaves of
// the window shows no more of the source that was there.
TEST_F(PenRunTest, ThePreviewKeyLeavesNoSourceTextBesideThePage)
{
    const std::wstring path = m_folder + L"p.htm";
    std::string page = "NOVBOOK<HEAD NAME=\"p\" WIDTH=400 HEIGHT=300>\r\n";
    for (int i = 0; i < 200; ++i)
        page += "Line " + std::to_string(i) + " of the source, long enough to reach across much of the window.\r\n";
    ASSERT_TRUE(WriteBytes(path, page));
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"" + path + L"\""));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ p.htm ]");
    ASSERT_NE(nullptr, hFrame);
    HWND hEdit = EditWindow(hFrame);
    HWND hText = DescendantByClass(hEdit, L"RichEdit20W");
    HWND hPreview = GetDlgItem(hEdit, 0xFFFF);
    ASSERT_NE(nullptr, hText);
    ASSERT_NE(nullptr, hPreview);
    RECT client = {};
    GetClientRect(hEdit, &client);
    ASSERT_TRUE(testkit::WaitForPainted(hEdit));
    const std::vector<DWORD> source = testkit::ScreenPixels(hEdit, client);

    PostMessageW(hText, WM_KEYDOWN, VK_F5, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(hPreview) && !IsWindowVisible(hText); }));
    ASSERT_TRUE(testkit::WaitForPainted(hEdit));
    RECT shown = {};
    GetWindowRect(hPreview, &shown);
    MapWindowPoints(nullptr, hEdit, reinterpret_cast<POINT*>(&shown), 2);
    // The width of the window below the page.
    const RECT below = {client.left, shown.bottom, client.right, client.bottom};
    ASSERT_GT(below.bottom - below.top, 100) << "page bottom " << shown.bottom << " of " << client.bottom;
    const std::vector<DWORD> after = testkit::ScreenPixels(hEdit, below);
    ASSERT_FALSE(after.empty());
    const auto mixed = [&](const std::vector<DWORD>& pixels, size_t offset, size_t count) {
        size_t others = 0;
        for (size_t i = offset; i < offset + count; ++i)
            others += pixels[i] != pixels[offset] ? 1 : 0;
        return others;
    };
    const size_t width = static_cast<size_t>(client.right - client.left);
    // The source's lines were there (the test can see them) and are gone.
    EXPECT_GT(mixed(source, static_cast<size_t>(below.top) * width, after.size()), 1000u);
    EXPECT_EQ(0u, mixed(after, 0, after.size()));
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(PenRunTest, AFileOpenedFromTheCommandLineShowsItsFirstLinesOnScreen)
{
    // Longer than the window, so that a text left scrolled to its end or
    // never drawn shows as a blank top.
    std::wstring text;
    for (int i = 0; i < 200; ++i)
        text += L"\x7532\x4E59\x4E19\x4E01 line " + std::to_wstring(i) + L"\r\n";
    const std::wstring path = m_folder + L"long.txt";
    ASSERT_TRUE(WriteBytes(path, Encode(text, 936)));
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"" + path + L"\" \"936\""));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ long.txt ]");
    ASSERT_NE(nullptr, hFrame);
    HWND hText = DescendantByClass(EditWindow(hFrame), L"RichEdit20W");
    ASSERT_NE(nullptr, hText);
    EXPECT_EQ(0, SendMessageW(hText, EM_GETFIRSTVISIBLELINE, 0, 0));
    DWORD start = 1, end = 1;
    SendMessageW(hText, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(0u, end);

    // The top of the text as the user sees it: dark glyphs on the light page.
    RECT rc = {};
    GetClientRect(hText, &rc);
    rc.bottom = rc.top + 60;
    ASSERT_TRUE(testkit::WaitForPainted(hText, rc));
    size_t ink = 0;
    auto inked = [&] {
        ink = 0;
        for (DWORD pixel : testkit::ScreenPixels(hText, rc))
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 200)
                ++ink;
        return ink > 100;
    };
    EXPECT_TRUE(WaitUntil(inked)) << ink << " dark pixels";
    EXPECT_TRUE(boxes.Texts().empty());
}

namespace {

// The entry of the save dialog's encoding combo that reads `name`; -1 when
// there is none.
int ComboEntry(HWND hCombo, const std::wstring& name)
{
    const int count = static_cast<int>(SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
    {
        wchar_t text[128] = L"";
        SendMessageW(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (name == text)
            return i;
    }
    return -1;
}

} // namespace

// A Save As the user declines (a code page that would lose characters) must
// leave the document as it was: the next Save writes the file it came from
// in the code page it came in, without asking again.
TEST_F(PenRunTest, ADeclinedSaveAsKeepsTheDocumentsPathAndEncoding)
{
    const std::wstring path = m_folder + L"poems_gbk.htm";
    const std::wstring original = L"\x7B80\x4F53\x8BD7\r\n"; // 简体诗: not all in Big5
    ASSERT_TRUE(WriteBytes(path, Encode(original, 936)));
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"" + path + L"\" \"936\""));
    ProcessBoxes boxes(editor.pi.dwProcessId, IDNO);
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ poems_gbk.htm ]");
    ASSERT_NE(nullptr, hFrame);
    HWND hText = DescendantByClass(EditWindow(hFrame), L"RichEdit20W");
    ASSERT_NE(nullptr, hText);

    // File > Save As, in Chinese (Traditional), to another file: the
    // warning that code page 950 lacks characters is answered No.
    PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_FILE_SAVE_AS, 0);
    HWND hSave = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (hSave = DialogOfProcess(editor.pi.dwProcessId)) != nullptr; }));
    HWND hCombo = testkit::DescendantById(hSave, IDC_EDITOR_ENCODING);
    ASSERT_NE(nullptr, hCombo);
    int big5 = -1;
    ASSERT_TRUE(WaitUntil([&] { return (big5 = ComboEntry(hCombo, L"Chinese (Traditional)")) >= 0; }));
    SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(big5), 0);
    SendMessageW(GetParent(hCombo), WM_COMMAND, MAKEWPARAM(IDC_EDITOR_ENCODING, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(hCombo));
    testkit::AnswerFileDialog(hSave, L"", m_folder + L"poems_big5.htm");
    ASSERT_TRUE(boxes.WaitFor(1));
    ASSERT_TRUE(WaitUntil([&] { return DialogOfProcess(editor.pi.dwProcessId) == nullptr; }));

    // Typed at the start, then File > Save.
    SendMessageW(hText, EM_SETSEL, 0, 0);
    PostMessageW(hText, WM_CHAR, 0x7532, 1); // 甲
    PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_FILE_SAVE, 0);
    EXPECT_TRUE(WaitUntil([&] {
        return WindowText(hText).substr(0, 1) == L"\x7532" && !SendMessageW(hText, EM_GETMODIFY, 0, 0);
    })) << boxes.Texts().size()
        << " boxes";
    EXPECT_EQ(Encode(L"\x7532" + original, 936), ReadBytes(path));
    EXPECT_FALSE(testkit::FileExists(m_folder + L"poems_big5.htm"));
    EXPECT_EQ(L"Vad[ poems_gbk.htm ]", Title(hFrame));
    EXPECT_EQ(1u, boxes.Texts().size());
}

// An open that fails says in one box which file and why, in words; the
// editor is left empty.
TEST_F(PenRunTest, AnOpenThatFailsNamesTheFileAndTheCause)
{
    ASSERT_TRUE(WriteBytes(m_folder + L"x.txt", "text\r\n"));
    const struct
    {
        const wchar_t* file;
        const wchar_t* removed; // from the program folder first
        const wchar_t* cause;
    } cases[] = {
        {L"nothere.htm", nullptr, L"The file was not found or cannot be read."},
        {L"x.txt", L"Vudad.dll", L"The program that edits this kind of file is missing from the program folder."},
    };
    for (const auto& c : cases)
    {
        if (c.removed)
            ASSERT_TRUE(DeleteFileW((m_folder + c.removed).c_str()));
        const std::wstring path = m_folder + c.file;
        testkit::ChildProgram editor;
        ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", path));
        ProcessBoxes boxes(editor.pi.dwProcessId);
        ASSERT_TRUE(boxes.WaitFor(1)) << Utf8(c.file);
        EXPECT_EQ(L"\"" + path + L"\" cannot be opened.\n" + c.cause, boxes.Texts()[0]);
        HWND hFrame = editor.WaitForMainWindow(L"Vad");
        ASSERT_NE(nullptr, hFrame) << Utf8(c.file);
        EXPECT_EQ(nullptr, EditWindow(hFrame)) << Utf8(c.file);
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, editor.Wait(testkit::kWaitMs)) << Utf8(c.file);
        EXPECT_EQ(1u, boxes.Texts().size()) << Utf8(c.file);
    }
}

// A plug-in table the New menu cannot be built from ends the editor, but
// not before a box has named the table and what is wrong with it.
TEST_F(PenRunTest, APlugInTableOfMoreThanAHundredEntriesIsNamedBeforeTheEditorEnds)
{
    std::string table = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<plug>\r\n";
    for (int i = 0; i < 101; ++i)
    {
        const std::string word = "KIND" + std::to_string(i);
        table += "<" + word + "><file>Vudad.dll</file><type>0</type><name>Kind</name></" + word + ">\r\n";
    }
    table += "</plug>\r\n";
    const std::wstring path = m_folder + L"Language\\en_US\\PlugIns.xml";
    ASSERT_TRUE(WriteBytes(path, table));
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe"));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    ASSERT_TRUE(boxes.WaitFor(1)) << "the editor ended without a word";
    EXPECT_EQ(L"The plug-in table " + path +
                  L" lists more than 100 kinds of document, and the editor offers at most 100. Remove entries so "
                  L"that the editor can start.",
              boxes.Texts()[0]);
    EXPECT_NE(STILL_ACTIVE, editor.Wait(testkit::kWaitMs));
    EXPECT_EQ(1u, boxes.Texts().size());
}

// The new text book's wizard opens in front of the editor, whose menu bar
// and toolbar show behind it as they do once it is closed.
TEST_F(PenRunTest, TheNewBookWizardOpensInFrontOfAPaintedMenuBarAndToolbar)
{
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"Vudad.dll\" \"-2\""));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    HWND hWizard = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (hWizard = DialogOfProcess(editor.pi.dwProcessId)) != nullptr; }));
    HWND hFrame = GetWindow(hWizard, GW_OWNER);
    ASSERT_NE(nullptr, hFrame);
    HWND hBar = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (hBar = testkit::VisibleDescendantById(hFrame, 0xE800)) != nullptr; }))
        << "no toolbar shown";
    // The menu bar lies right above the client area, the toolbar at its top.
    RECT client = {};
    GetClientRect(hFrame, &client);
    const RECT menu = {0, -GetSystemMetrics(SM_CYMENU), client.right, 0};
    RECT bar = {};
    GetWindowRect(hBar, &bar);
    MapWindowPoints(nullptr, hFrame, reinterpret_cast<POINT*>(&bar), 2);
    ASSERT_GT(bar.bottom - bar.top, 10);
    const auto look = [&](const RECT& rc) {
        testkit::WaitForPainted(hFrame, rc, 5000);
        return testkit::ScreenPixels(hFrame, rc);
    };
    const std::vector<DWORD> menuBehind = look(menu), barBehind = look(bar);

    PostMessageW(hWizard, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return Title(hFrame) == L"Vad[ Untitled ]"; })) << Utf8(Title(hFrame));
    ASSERT_TRUE(editor.WaitForIdle(hFrame));
    const std::vector<DWORD> menuAfter = look(menu), barAfter = look(bar);
    ASSERT_FALSE(menuAfter.empty());
    EXPECT_LT(testkit::CountDifferences(menuBehind, menuAfter), menuAfter.size() / 20);
    EXPECT_LT(testkit::CountDifferences(barBehind, barAfter), barAfter.size() / 20);
    EXPECT_TRUE(boxes.Texts().empty());
}

// A line the source pane would take minutes and gigabytes to lay out is
// refused at once, with the limit, whether it comes in a file or from a
// scrapbook slot; the file and the text stay as they were.
TEST_F(PenRunTest, ALineLongerThanTheSourcePaneTakesIsRefusedAtOnce)
{
    std::string line = "\xEF\xBB\xBF";
    while (line.size() < (1u << 20))
        line += "no_blank_and_no_break_" + Utf8(L"\x4E2D\x6587");
    const std::wstring path = m_folder + L"one_line.htm";
    ASSERT_TRUE(WriteBytes(path, line));
    const size_t characters = testkit::Wide(line.substr(3)).size();
    {
        testkit::ChildProgram editor;
        ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"" + path + L"\""));
        ProcessBoxes boxes(editor.pi.dwProcessId);
        ASSERT_TRUE(boxes.WaitFor(1)) << "no refusal";
        EXPECT_EQ(path + L" cannot be opened: its line 1 holds " + std::to_wstring(characters) +
                      L" characters, and the source pane takes lines of at most 8000 characters (a longer line takes "
                      L"minutes to lay out). Break that line into shorter ones, then open the file again.",
                  boxes.Texts()[0]);
        // The editor is left as it was before the open: empty, with no path
        // of the refused file to save over it.
        HWND hFrame = editor.WaitForMainWindow(L"Vad");
        ASSERT_NE(nullptr, hFrame);
        EXPECT_TRUE(WaitUntil([&] {
            return !EditWindow(hFrame) && Title(hFrame) == L"Vad" && !DialogOfProcess(editor.pi.dwProcessId);
        })) << Utf8(Title(hFrame));
        EXPECT_TRUE(editor.WaitForIdle(hFrame));
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, editor.Wait(testkit::kWaitMs));
        EXPECT_EQ(1u, boxes.Texts().size()); // no question at the close
    }
    EXPECT_EQ(line, ReadBytes(path));

    // Slot 3 of the scrapbook holds three million characters in one line.
    const std::wstring temp = m_folder + L"temp\\";
    CreateDirectoryW(temp.c_str(), nullptr);
    std::string scrap(3 * 2, '\0');
    scrap += std::string(2 * 3000000, 'y');
    for (size_t i = 6; i < scrap.size(); i += 2)
        scrap[i + 1] = '\0';
    scrap += std::string(7 * 2, '\0');
    ASSERT_TRUE(WriteBytes(temp + L"_scb.tmp", scrap));
    const std::wstring small = m_folder + L"small.txt";
    ASSERT_TRUE(WriteBytes(small, "ab\r\n"));
    testkit::TempVariables tempFolder(temp);
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"" + small + L"\""));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ small.txt ]");
    ASSERT_NE(nullptr, hFrame);
    HWND hText = DescendantByClass(EditWindow(hFrame), L"RichEdit20W");
    ASSERT_NE(nullptr, hText);
    SendMessageW(hText, EM_SETSEL, 0, 0);
    PostMessageW(hText, WM_SYSCHAR, '3', 1 << 29); // Alt+3
    ASSERT_TRUE(boxes.WaitFor(1)) << "no refusal";
    EXPECT_EQ(
        L"The text stays as it was: the change would make a line of 3000002 characters, and the source pane takes "
        L"lines of at most 8000 characters (a longer line takes minutes to lay out).",
        boxes.Texts()[0]);
    EXPECT_TRUE(editor.WaitForIdle(hFrame));
    EXPECT_EQ(L"ab\r\n", WindowText(hText));
    EXPECT_FALSE(SendMessageW(hText, EM_GETMODIFY, 0, 0));
}

namespace {

// Keys pressed together as the user presses them, through the system's
// input: the foreground window's thread gets them, as from a keyboard.
void PressKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> input;
    for (WORD key : keys)
    {
        INPUT one = {};
        one.type = INPUT_KEYBOARD;
        one.ki.wVk = key;
        input.push_back(one);
    }
    for (auto it = keys.end(); it != keys.begin();)
    {
        INPUT one = {};
        one.type = INPUT_KEYBOARD;
        one.ki.wVk = *--it;
        one.ki.dwFlags = KEYEVENTF_KEYUP;
        input.push_back(one);
    }
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

// Whether `upper` lies above `lower` on the screen's stack of windows.
bool Above(HWND upper, HWND lower)
{
    for (HWND h = GetWindow(upper, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h == lower)
            return true;
    return false;
}

// The window with the keyboard focus in the thread of hwnd.
HWND FocusOf(HWND hwnd)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The visible dialog box of a process whose title is `title`.
HWND VisibleDialog(DWORD processId, const std::wstring& title)
{
    HWND hFound = WindowOfProcess(processId, title);
    wchar_t name[16] = L"";
    if (hFound)
        GetClassNameW(hFound, name, 16);
    return wcscmp(name, L"#32770") == 0 ? hFound : nullptr;
}

} // namespace

// The find and replace dialogs stay above the editor while they are open,
// also once a box they caused has been answered; the key that calls one
// again brings it to the front with the focus, so what is typed next goes
// into the dialog and not into the document.
TEST_F(PenRunTest, TheFindAndReplaceDialogsStayInFrontAndComeBackOnTheirKey)
{
    const struct
    {
        const char* name;
        WORD key;
        const wchar_t* title;
        int button; // pressed in the dialog: its box follows
        const wchar_t* box;
        const wchar_t* textAfter;
    } cases[] = {
        {"replace all, count box", 'H', L"Replace", IDC_MARKUP_REPLACE_ALL, L"1 replacements made.", L"one \r\n"},
        {"replace, not-found box", 'H', L"Replace", IDC_MARKUP_FIND_NEXT, L"The text was not found.", L"one ab\r\n"},
        {"find, not-found box", 'F', L"Find", IDC_MARKUP_FIND_NEXT, L"The text was not found.", L"one ab\r\n"},
    };
    const std::wstring head = L"NOVBOOK<HEAD NAME=\"f\" WIDTH=400 HEIGHT=300>\r\n";
    const long at = static_cast<long>(head.size()) - 1 + 4; // one character a line break in the control
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::wstring path = m_folder + L"f.htm";
        ASSERT_TRUE(WriteBytes(path, Utf8(head) + "one ab\r\n"));
        testkit::ChildProgram editor;
        ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"" + path + L"\""));
        ProcessBoxes boxes(editor.pi.dwProcessId);
        HWND hFrame = editor.WaitForMainWindow(L"Vad[ f.htm ]");
        ASSERT_NE(nullptr, hFrame);
        HWND hText = DescendantByClass(EditWindow(hFrame), L"RichEdit20W");
        ASSERT_NE(nullptr, hText);
        ASSERT_TRUE(editor.WaitForIdle(hFrame));
        SetForegroundWindow(hFrame);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == hFrame && FocusOf(hFrame) == hText; }));

        // "ab", the only one, selected: it becomes the find text.
        SendMessageW(hText, EM_SETSEL, at, at + 2);
        PressKeys({VK_CONTROL, c.key});
        HWND hDialog = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (hDialog = VisibleDialog(editor.pi.dwProcessId, c.title)) != nullptr; }));
        EXPECT_EQ(hFrame, GetWindow(hDialog, GW_OWNER));
        PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        ASSERT_TRUE(boxes.WaitFor(1));
        EXPECT_EQ(c.box, boxes.Texts()[0]);
        ASSERT_TRUE(WaitUntil([&] { return DialogOfProcess(editor.pi.dwProcessId) == hDialog; })) << "box closed";
        ASSERT_TRUE(editor.WaitForIdle(hFrame));
        EXPECT_TRUE(IsWindowVisible(hDialog));
        EXPECT_TRUE(WaitUntil([&] { return Above(hDialog, hFrame); })) << "the dialog is under the frame";

        // Called again: in front, the focus in its find field; typing goes there.
        PressKeys({VK_CONTROL, c.key});
        EXPECT_TRUE(WaitUntil([&] {
            HWND hFocus = FocusOf(hDialog);
            return GetForegroundWindow() == hDialog && hFocus && IsChild(hDialog, hFocus);
        })) << "the dialog has no focus";
        EXPECT_TRUE(WaitUntil([&] { return Above(hDialog, hFrame); })) << "the dialog is under the frame";
        PressKeys({'Q'});
        HWND hFind = GetDlgItem(hDialog, IDC_MARKUP_FIND_TEXT);
        EXPECT_TRUE(WaitUntil([&] { return WindowText(hFind).find(L'q') != std::wstring::npos; }))
            << Utf8(WindowText(hFind));
        ASSERT_TRUE(editor.WaitForIdle(hFrame));
        // A replaced whole text goes into a new control.
        hText = DescendantByClass(EditWindow(hFrame), L"RichEdit20W");
        EXPECT_EQ(head + c.textAfter, WindowText(hText));
        EXPECT_EQ(1u, boxes.Texts().size());

        // Closed without a question: the replaced text is given up.
        boxes.SetAnswer(IDNO);
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, editor.Wait(testkit::kWaitMs));
    }
}

// A new picture book saved when its preview asks for a file is saved: the
// preview shows, and File > Exit ends the editor without asking again.
TEST_F(PenRunTest, ANewBookSavedForThePreviewExitsWithoutASaveQuestion)
{
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"Vudad.dll\" \"-3\""));
    ProcessBoxes boxes(editor.pi.dwProcessId, IDCANCEL);
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ Untitled ]");
    ASSERT_NE(nullptr, hFrame);
    HWND hEdit = EditWindow(hFrame);
    HWND hText = DescendantByClass(hEdit, L"RichEdit20W");
    ASSERT_NE(nullptr, hText);
    EXPECT_EQ(L"PICBOOK<HEAD", WindowText(hText).substr(0, 12));
    ASSERT_TRUE(editor.WaitForIdle(hFrame));
    SetForegroundWindow(hFrame);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == hFrame; }));

    // A page typed at its end, then F5.
    SendMessageW(hText, EM_SETSEL, -1, -1);
    for (wchar_t ch : std::wstring(L"\r<ENDPAGE>"))
        PostMessageW(hText, WM_CHAR, ch, 1);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(hText).find(L"<ENDPAGE>") != std::wstring::npos; }));
    PressKeys({VK_F5});
    HWND hSave = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (hSave = DialogOfProcess(editor.pi.dwProcessId)) != nullptr; }));
    const std::wstring path = m_folder + L"pictures.htm";
    testkit::AnswerFileDialog(hSave, L"", path);
    HWND hPreview = GetDlgItem(hEdit, 0xFFFF);
    EXPECT_TRUE(WaitUntil([&] { return Title(hFrame) == L"Vad[ pictures.htm ]" && IsWindowVisible(hPreview); }))
        << Utf8(Title(hFrame));
    EXPECT_EQ("PICBOOK<HEAD", ReadBytes(path).substr(0, 12));

    PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_APP_EXIT, 0);
    EXPECT_EQ(0u, editor.Wait(testkit::kWaitMs));
    for (const std::wstring& box : boxes.Texts())
        ADD_FAILURE() << Utf8(box);
}

// A document in a folder longer than the system's temporary names take: what
// the editor opens it saves, the typed text in place and no work file left
// beside the document.
TEST_F(PenRunTest, SavesADocumentInAFolderOfAnyLength)
{
    for (const size_t length : {300u, 1000u})
    {
        const std::wstring folder = testkit::LongFolder(m_folder, length);
        const std::wstring path = folder + L"t.txt";
        ASSERT_TRUE(WriteBytes(path, "abc\r\n"));
        testkit::ChildProgram editor;
        ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"" + path + L"\""));
        ProcessBoxes boxes(editor.pi.dwProcessId);
        HWND hFrame = editor.WaitForMainWindow(L"Vad[ t.txt ]");
        ASSERT_NE(nullptr, hFrame) << length << ", boxes: " << boxes.Texts().size();
        HWND hText = DescendantByClass(EditWindow(hFrame), L"RichEdit20W");
        ASSERT_NE(nullptr, hText);
        ASSERT_TRUE(WaitUntil([&] { return WindowText(hText).substr(0, 3) == L"abc"; })) << length;

        SendMessageW(hText, EM_SETSEL, 0, 0);
        for (wchar_t c : std::wstring(L"xyz"))
            PostMessageW(hText, WM_CHAR, c, 1);
        ASSERT_TRUE(WaitUntil([&] { return WindowText(hText).substr(0, 6) == L"xyzabc"; })) << length;
        // File > Save: the command the menu item sends to the frame.
        PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_FILE_SAVE, 0);
        EXPECT_TRUE(WaitUntil([&] { return !SendMessageW(hText, EM_GETMODIFY, 0, 0); })) << length;
        EXPECT_EQ("xyzabc\r\n", ReadBytes(path)) << length;
        EXPECT_EQ(std::vector<std::wstring>{L"t.txt"}, testkit::FileNamesIn(folder)) << length;
        for (const std::wstring& box : boxes.Texts())
            ADD_FAILURE() << length << ": " << Utf8(box);
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, editor.Wait(testkit::kWaitMs)) << length;
    }
}

// The preview reads a copy of the page made beside it: in a long folder too,
// the page is shown and the copy goes again.
TEST_F(PenRunTest, PreviewsAPageInAFolderOfAnyLength)
{
    const std::wstring folder = testkit::LongFolder(m_folder, 300);
    const std::wstring path = folder + L"p.htm";
    ASSERT_TRUE(WriteBytes(path, "NOVBOOK<HEAD NAME=\"p\" WIDTH=400 HEIGHT=300>\r\nA page in a long folder.\r\n"));
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(m_folder + L"Vad.exe", L"\"" + path + L"\""));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    HWND hFrame = editor.WaitForMainWindow(L"Vad[ p.htm ]");
    ASSERT_NE(nullptr, hFrame);
    HWND hEdit = EditWindow(hFrame);
    HWND hText = DescendantByClass(hEdit, L"RichEdit20W");
    HWND hPreview = GetDlgItem(hEdit, 0xFFFF);
    ASSERT_NE(nullptr, hText);
    ASSERT_NE(nullptr, hPreview);
    PostMessageW(hText, WM_KEYDOWN, VK_F5, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(hPreview) && !IsWindowVisible(hText); }));
    EXPECT_EQ(std::vector<std::wstring>{L"p.htm"}, testkit::FileNamesIn(folder));
    for (const std::wstring& box : boxes.Texts())
        ADD_FAILURE() << Utf8(box);
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, editor.Wait(testkit::kWaitMs));
}
