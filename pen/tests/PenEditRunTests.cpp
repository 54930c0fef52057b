// The editor's source pane end to end: Vad.exe in a program folder of its
// own, keys and pastes posted into its queue so that they pass through the
// frame as a user's do, in quick succession.
#include "BoxCapture.h"
#include "ChildProgram.h"
#include "PenRunKit.h"
#include "Resource.h"
#include "TempFiles.h"
#include "Wait.h"
#include "WindowText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace penrun;
using testkit::ProcessBoxes;
using testkit::ReadBytes;
using testkit::RemoveTree;
using testkit::Utf8;
using testkit::WaitUntil;
using testkit::PutOnClipboard;
using testkit::WriteBytes;

namespace {

class PenEditRun : public ::testing::Test
{
protected:
    void SetUp() override { m_folder = MakeEditorFolder(L"edit"); }
    void TearDown() override
    {
        WaitUntil([&] {
            RemoveTree(m_folder);
            return !testkit::FileExists(m_folder);
        });
    }

    // The editor on a file of these bytes; its frame and source pane.
    bool Open(testkit::ChildProgram& editor, const std::wstring& name, const std::string& bytes, HWND& hFrame,
              HWND& hText)
    {
        const std::wstring path = m_folder + name;
        if (!WriteBytes(path, bytes) || !editor.Start(m_folder + L"Vad.exe", L"\"" + path + L"\""))
            return false;
        hFrame = editor.WaitForMainWindow(L"Vad[ " + name + L" ]");
        hText = hFrame ? DescendantByClass(EditWindow(hFrame), L"RichEdit20W") : nullptr;
        return hText && editor.WaitForIdle(hFrame);
    }

    std::wstring m_folder;
};

} // namespace

// Ten inserts refused one after another, each with its box, and a close
// that comes while the boxes are still being answered: the editor ends
// cleanly, asks nothing (nothing changed) and leaves the file as it was.
TEST_F(PenEditRun, ACloseAmongRefusedInsertsEndsCleanlyWithTheFileAsItWas)
{
    const std::wstring longLine(100000, L'y');
    const std::wstring temp = m_folder + L"temp\\";
    CreateDirectoryW(temp.c_str(), nullptr);
    std::wstring slots;
    for (int i = 0; i < 10; ++i)
        slots += longLine + L'\0';
    ASSERT_TRUE(WriteBytes(temp + L"_scb.tmp",
                           std::string(reinterpret_cast<const char*>(slots.data()), slots.size() * sizeof(wchar_t))));
    testkit::TempVariables tempFolder(temp);
    ASSERT_TRUE(PutOnClipboard(longLine));

    const struct
    {
        const char* way;
        UINT message;
    } ways[] = {{"Alt with a digit", WM_SYSCHAR}, {"paste", WM_PASTE}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.way);
        const std::string original = "ab\r\ncd\r\n";
        testkit::ChildProgram editor;
        HWND hFrame = nullptr, hText = nullptr;
        ASSERT_TRUE(Open(editor, L"small.txt", original, hFrame, hText));
        ProcessBoxes boxes(editor.pi.dwProcessId, IDYES);
        for (const char digit : std::string("1234567890"))
        {
            if (way.message == WM_SYSCHAR)
                PostMessageW(hText, WM_SYSCHAR, static_cast<WPARAM>(digit), 1 << 29);
            else
                PostMessageW(hText, WM_PASTE, 0, 0);
        }
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, editor.Wait(60000));
        EXPECT_EQ(original, ReadBytes(m_folder + L"small.txt"));
        ASSERT_FALSE(boxes.Texts().empty());
        for (const std::wstring& text : boxes.Texts())
            EXPECT_EQ(0u, text.find(L"The text stays as it was")) << Utf8(text);
    }
}

namespace {

// Keys posted the way the keyboard's reach the editor's queue: a character
// as the character message, an editing key as its key-down message.
void PostKeys(HWND hWnd, const std::wstring& typed, UINT vk)
{
    for (const wchar_t c : typed)
        PostMessageW(hWnd, WM_CHAR, c, 1);
    if (vk)
        PostMessageW(hWnd, WM_KEYDOWN, vk, static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16 | 1);
}

size_t LongestLine(const std::string& text)
{
    size_t longest = 0, start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\r' || text[i] == '\n')
        {
            longest = std::max(longest, i - start);
            start = i + 1;
        }
    return longest;
}

} // namespace

// The source pane never makes a line longer than it would take from a file:
// a key that would is refused with a word in the status line, the keys
// before it stay, and the saved file opens again.
TEST_F(PenEditRun, NoKeyMakesALineLongerThanTheSourcePaneTakes)
{
    const std::string l7999(7999, 'x'), l5000(5000, 'y'), l3000(3000, 'z');
    const std::string two5000 = l5000 + "\r\n" + l5000 + "\r\n";
    const struct
    {
        const char* what;
        std::string text;
        long from, to; // the selection the keys meet, a line break counted as one
        std::wstring typed;
        UINT vk;
        std::string saved; // "" when the keys were refused and nothing changed
    } cases[] = {
        {"five letters at the end of a 7,999 line", "top\r\n" + l7999, 8003, 8003, L"abcde", 0,
         "top\r\n" + l7999 + "a"},
        {"a letter in the middle of an 8,000 line", "x" + l7999 + "\r\n", 10, 10, L"q", 0, ""},
        {"a letter over a selected letter of an 8,000 line", "x" + l7999 + "\r\n", 0, 1, L"q", 0, "q" + l7999 + "\r\n"},
        {"Delete at the end of a 5,000 line before a 5,000 line", two5000, 5000, 5000, L"", VK_DELETE, ""},
        {"Backspace at the start of a 5,000 line after a 5,000 line", two5000, 5001, 5001, L"", VK_BACK, ""},
        {"Delete over a selection across two 5,000 lines", two5000, 4999, 5002, L"", VK_DELETE, ""},
        {"a letter over a selection across two 5,000 lines", two5000, 4999, 5002, L"q", 0, ""},
        {"Delete joining two 3,000 lines", l3000 + "\r\n" + l3000 + "\r\n", 3000, 3000, L"", VK_DELETE,
         l3000 + l3000 + "\r\n"},
        {"Enter in a 7,999 line", l7999 + "\r\n", 4000, 4000, L"", VK_RETURN,
         l7999.substr(0, 4000) + "\r\n" + l7999.substr(4000) + "\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        testkit::ChildProgram editor;
        HWND hFrame = nullptr, hText = nullptr;
        ASSERT_TRUE(Open(editor, L"lines.txt", c.text, hFrame, hText));
        ProcessBoxes boxes(editor.pi.dwProcessId);
        HWND hStatus = GetDlgItem(hFrame, 0xE801);
        SendMessageW(hText, EM_SETSEL, c.from, c.to);
        PostKeys(hText, c.typed, c.vk);
        // What the pane shows once the keys are taken: a refusal says so.
        const std::string& expected = c.saved.empty() ? c.text : c.saved;
        const std::wstring refused = L"Key refused: a line holds at most 8000 characters";
        const bool bRefused = c.saved.empty() || c.typed.size() > 1;
        if (bRefused)
            EXPECT_TRUE(WaitUntil([&] { return WindowText(hStatus) == refused; })) << Utf8(WindowText(hStatus));
        EXPECT_TRUE(WaitUntil([&] { return Utf8(WindowText(hText)) == expected; }))
            << WindowText(hText).size() << " characters of " << expected.size();
        if (!bRefused)
            EXPECT_EQ(std::wstring::npos, WindowText(hStatus).find(L"Key refused")) << Utf8(WindowText(hStatus));
        // Saved, the file is what the pane shows, and the editor would open it.
        PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_FILE_SAVE, 0);
        if (!c.saved.empty())
            EXPECT_TRUE(WaitUntil([&] { return !SendMessageW(hText, EM_GETMODIFY, 0, 0); }));
        ASSERT_TRUE(editor.WaitForIdle(hFrame));
        EXPECT_EQ(expected, ReadBytes(m_folder + L"lines.txt"));
        EXPECT_LE(LongestLine(ReadBytes(m_folder + L"lines.txt")), 8000u);
        for (const std::wstring& text : boxes.Texts())
            ADD_FAILURE() << "box: " << Utf8(text);
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, editor.Wait(testkit::kWaitMs));
    }
}

// Thousands of pasted lines go in as a whole new text (a new control
// window): they land where the caret was, the caret after them, the
// document marked changed, and one undo after the typing takes them back.
TEST_F(PenEditRun, ALargePasteLandsAtTheCaretAndUndoTakesItBack)
{
    std::wstring pasted;
    for (int i = 0; i < 3000; ++i)
        pasted += L"ab" + std::to_wstring(i) + L"\r\n";
    ASSERT_TRUE(PutOnClipboard(pasted));
    const std::string original = "top\r\nend\r\n";
    testkit::ChildProgram editor;
    HWND hFrame = nullptr, hText = nullptr;
    ASSERT_TRUE(Open(editor, L"paste.txt", original, hFrame, hText));
    ProcessBoxes boxes(editor.pi.dwProcessId, IDNO); // the closing question: not saved
    SendMessageW(hText, EM_SETSEL, 4, 4); // the start of "end" (the pane counts a line break as one)
    PostMessageW(hText, WM_PASTE, 0, 0);
    // The pane is a new window once the paste is in, and again after the
    // undo of a whole text.
    auto pane = [&] { return DescendantByClass(EditWindow(hFrame), L"RichEdit20W"); };
    ASSERT_TRUE(WaitUntil([&] { return pane() && pane() != hText && SendMessageW(pane(), EM_GETMODIFY, 0, 0); }));
    PostMessageW(pane(), WM_CHAR, L'Q', 1);
    const std::string expected = "top\r\n" + Utf8(pasted) + "Qend\r\n";
    EXPECT_TRUE(WaitUntil([&] { return Utf8(WindowText(pane())) == expected; }))
        << "the letter at " << Utf8(WindowText(pane())).find('Q') << " of " << expected.find('Q');
    // Saved once the document is no longer marked changed.
    PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_FILE_SAVE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !SendMessageW(pane(), EM_GETMODIFY, 0, 0); }));
    EXPECT_EQ(expected, ReadBytes(m_folder + L"paste.txt"));

    // Undo: the typed letter, then the paste.
    PostMessageW(pane(), EM_UNDO, 0, 0);
    PostMessageW(pane(), EM_UNDO, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return Utf8(WindowText(pane())) == original; }))
        << WindowText(pane()).size() << " characters of " << original.size();
    EXPECT_TRUE(SendMessageW(pane(), EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(boxes.Texts().empty());
    // Closed without saving, the file keeps the paste.
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, editor.Wait(testkit::kWaitMs));
    EXPECT_EQ(expected, ReadBytes(m_folder + L"paste.txt"));
}
