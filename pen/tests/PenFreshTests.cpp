// The editor as a new user meets it: Vad.exe started from a fresh copy of the
// installed program folder, in a Wine prefix made fresh for the run, with
// nothing added but the user's own documents and folders.
#include <windows.h>

#include <gtest/gtest.h>

#include "BoxCapture.h"
#include "ChildProgram.h"
#include "Descendant.h"
#include "FreshProgram.h"
#include "Resource.h"
#include "TempFiles.h"
#include "Wait.h"
#include "WindowText.h"

#include <string>

using testkit::ProcessBoxes;
using testkit::Utf8;
using testkit::WaitUntil;
using testkit::WindowText;

namespace {

// The editor's text: the rich edit control in the frame's edit pane.
HWND EditText(HWND hFrame)
{
    // A frame with no child of this id gives null here, and null is passed on, so callers can tell
    // a missing pane from a found control.
    HWND hPane = GetDlgItem(hFrame, 0xE900);
    return hPane ? testkit::DescendantByClass(hPane, L"RichEdit20W") : nullptr;
}

// Carries the wanted process id into the EnumWindows callback and the match back out. The callback
// is a lambda without captures, as a plain function pointer requires, so its state travels through
// lParam.
struct DialogSearch
{
    DWORD pid;
    HWND found;
};

// A visible dialog of the process that is not a message box (which has no
// edit, list or combo box).
HWND DialogOf(DWORD pid)
{
    DialogSearch search = {pid, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<DialogSearch*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            wchar_t name[16] = L"";
            GetClassNameW(hwnd, name, 16);
            // A class name too long for the buffer is cut to 15 characters, which cannot equal the
            // six of the dialog class.
            if (owner != s->pid || !IsWindowVisible(hwnd) || wcscmp(name, L"#32770") != 0)
                return TRUE;
            // One control of these three classes is enough. Returning TRUE passes over the window
            // and lets the enumeration go on.
            if (!testkit::DescendantByClass(hwnd, L"ComboBox") && !testkit::DescendantByClass(hwnd, L"ListBox") &&
                !testkit::DescendantByClass(hwnd, L"Edit"))
                return TRUE;
            s->found = hwnd;
            // FALSE ends the enumeration, so the first match is kept and later windows cannot
            // replace it.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls DialogOf until a dialog shows. If the wait runs out the result is null, which the callers
// assert against.
HWND WaitForDialog(DWORD pid)
{
    HWND hDialog = nullptr;
    WaitUntil([&] { return (hDialog = DialogOf(pid)) != nullptr; });
    return hDialog;
}

// Sent, not posted: the call returns after the button's handler has run in the editor, so a caller
// may look at the result on the next line.
void Click(HWND hDialog, int id)
{
    SendMessageW(GetDlgItem(hDialog, id), BM_CLICK, 0, 0);
}

// Closes the editor as its close box would (nothing left unsaved).
void CloseEditor(testkit::ChildProgram& editor, HWND hFrame)
{
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, editor.Wait(20000));
}

// A folder of the user's whose path is longer than the system's old limit of
// 260 characters; made through the long-path form, as the shell makes one.
std::wstring MakeLongFolder(const std::wstring& base, size_t length)
{
    std::wstring folder = base;
    // Each level adds 52 characters while n has one digit: 9 of name, the digit, a dash, 40
    // letters and a backslash. From a base of 40 characters, five levels reach 300. Every single
    // name stays far below the 255 a file system allows; only the whole path is long.
    for (int n = 0; folder.size() < length; ++n)
    {
        folder += L"很长的文件夹名称-" + std::to_wstring(n) + L"-" + std::wstring(40, L'a') + L"\\";
        // CreateDirectoryW makes just the last folder of a path, so each level is made before the
        // next is appended.
        CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
    }
    return folder;
}

} // namespace

TEST(PenFresh, ASaveIntoAFolderOfOver300CharactersKeepsTheTypedTextAndLeavesNoWorkFile)
{
    const std::wstring program = testkit::FreshProgramFolder(L"OvkPen");
    ASSERT_FALSE(program.empty());
    testkit::TempFolder user(L"docs");
    const std::wstring folder = MakeLongFolder(user.Path(), 300);
    ASSERT_GE(folder.size(), 300u);
    // The editor gets this path without the long-path prefix. The test adds the prefix only for
    // its own file access.
    const std::wstring path = folder + L"t.txt";
    ASSERT_TRUE(testkit::WriteBytes(L"\\\\?\\" + path, "abc\r\n"));

    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(program + L"Vad.exe", L"\"" + path + L"\""));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    HWND hFrame = editor.WaitForMainWindow(L"t.txt ]");
    ASSERT_NE(nullptr, hFrame) << "boxes: " << boxes.Texts().size();
    HWND hText = EditText(hFrame);
    ASSERT_NE(nullptr, hText);
    // The frame's title can be there before the text is, and typing must not begin until the
    // document has been loaded.
    ASSERT_TRUE(WaitUntil([&] { return WindowText(hText).substr(0, 3) == L"abc"; }));

    // The caret goes to the start, so the typed letters land before the old text and the file
    // should read xyzabc.
    SendMessageW(hText, EM_SETSEL, 0, 0);
    for (wchar_t c : std::wstring(L"xyz"))
        PostMessageW(hText, WM_CHAR, c, 1);
    // Posted like the letters before it. A sent message would be handled ahead of letters still
    // waiting in the queue, and the save would miss them.
    PostMessageW(hFrame, WM_COMMAND, ID_EDITOR_FILE_SAVE, 0); // File > Save
    // Ends on whichever comes first: the editor has exited, the save is done, or a message box is
    // up. The modify flag alone would not do, since it is also clear before the first letter
    // arrives.
    EXPECT_TRUE(WaitUntil([&] {
        return WaitForSingleObject(editor.pi.hProcess, 0) != WAIT_TIMEOUT ||
               (WindowText(hText).substr(0, 3) == L"xyz" && !SendMessageW(hText, EM_GETMODIFY, 0, 0)) ||
               !boxes.Texts().empty();
    }));
    EXPECT_EQ(static_cast<DWORD>(STILL_ACTIVE), editor.Wait(0)) << "the editor lives on";
    EXPECT_EQ("xyzabc\r\n", testkit::ReadBytes(L"\\\\?\\" + path));
    for (const std::wstring& name : testkit::FileNamesIn(L"\\\\?\\" + folder))
        EXPECT_EQ(L"t.txt", name) << "left beside the document: " << Utf8(name);
    for (const std::wstring& text : boxes.Texts())
        ADD_FAILURE() << "message box: " << Utf8(text);
    // An editor that has already exited has no frame left to close.
    if (editor.Wait(0) == STILL_ACTIVE)
        CloseEditor(editor, hFrame);
}

TEST(PenFresh, TheBatchDialogSavesItsStepsInAFreshProgramFolder)
{
    const std::wstring program = testkit::FreshProgramFolder(L"OvkPen");
    ASSERT_FALSE(program.empty());
    testkit::TempFolder user(L"docs");
    ASSERT_TRUE(testkit::WriteBytes(user / L"t.txt", "abc\r\n"));
    testkit::ChildProgram editor;
    ASSERT_TRUE(editor.Start(program + L"Vad.exe", L"\"" + user / L"t.txt" + L"\""));
    ProcessBoxes boxes(editor.pi.dwProcessId);
    HWND hFrame = editor.WaitForMainWindow(L"t.txt ]");
    ASSERT_NE(nullptr, hFrame);

    // Posted, because a modal dialog would hold a sent message until it closed, and the test could
    // never reach the dialog.
    PostMessageW(hFrame, WM_COMMAND, ID_BATCH_EDIT, 0);
    HWND hDialog = WaitForDialog(editor.pi.dwProcessId);
    ASSERT_NE(nullptr, hDialog);
    // CB_SETCURSEL sends the dialog no selection notice, so the Add button has to read the choice
    // from the box itself.
    SendDlgItemMessageW(hDialog, IDC_BATCH_KINDS, CB_SETCURSEL, 0, 0);
    Click(hDialog, IDC_BATCH_ADD);
    ASSERT_EQ(1, SendDlgItemMessageW(hDialog, IDC_BATCH_STEPS, LB_GETCOUNT, 0, 0));
    PostMessageW(hDialog, WM_COMMAND, IDOK, 0);
    // A message box ends the wait too, so a failed write is reported by its text and not just as a
    // timeout.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(hDialog) || !boxes.Texts().empty(); }));
    for (const std::wstring& text : boxes.Texts())
        ADD_FAILURE() << "message box: " << Utf8(text);
    EXPECT_FALSE(IsWindow(hDialog)) << "OK closes the dialog once the batch is written";
    EXPECT_NE(std::string::npos, testkit::ReadBytes(program + L"Work\\MakeBat.xml").find('<'))
        << "the batch in the program folder's Work";
    CloseEditor(editor, hFrame);
}

// The new-book wizard: the page-pattern models shipped with the program are
// offered, a book made with one gets its pattern pages beside it, and
// settings kept with "use these next time" come back.
TEST(PenFresh, TheWizardOffersTheShippedModelsCopiesTheChosenOneAndKeepsItsSettings)
{
    const std::wstring program = testkit::FreshProgramFolder(L"OvkPen");
    ASSERT_FALSE(program.empty());
    testkit::TempFolder user(L"novel");
    ASSERT_TRUE(testkit::WriteBytes(user / L"novel.txt", "Chapter 1\r\nThe first line.\r\n"));
    // Both starts share one program folder: the first leaves settings behind, the second must find
    // them and then makes the book.
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE(start ? "second start" : "first start");
        testkit::ChildProgram editor;
        ASSERT_TRUE(editor.Start(program + L"Vad.exe", L"\"Vudad.dll\" \"-2\""));
        ProcessBoxes boxes(editor.pi.dwProcessId);
        HWND hWizard = WaitForDialog(editor.pi.dwProcessId);
        ASSERT_NE(nullptr, hWizard);
        // Taken while the wizard exists, since a destroyed window no longer has an owner to ask
        // for.
        HWND hFrame = GetWindow(hWizard, GW_OWNER);
        if (!start)
        {
            EXPECT_GE(SendDlgItemMessageW(hWizard, IDC_WIZARD_MODEL, CB_GETCOUNT, 0, 0), 3)
                << "no model and at least two shipped ones";
            SetDlgItemInt(hWizard, IDC_WIZARD_WIDTH, 777, FALSE);
            SendDlgItemMessageW(hWizard, IDC_WIZARD_AUTOLOAD, BM_SETCHECK, BST_CHECKED, 0);
        }
        else
        {
            EXPECT_EQ(777u, GetDlgItemInt(hWizard, IDC_WIZARD_WIDTH, nullptr, FALSE));
            EXPECT_EQ(BST_CHECKED, SendDlgItemMessageW(hWizard, IDC_WIZARD_AUTOLOAD, BM_GETCHECK, 0, 0));
            // A book made with the first shipped model gets its pattern pages.
            SetDlgItemTextW(hWizard, IDC_WIZARD_SOURCE, (user / L"novel.txt").c_str());
            SetDlgItemTextW(hWizard, IDC_WIZARD_BOOK, (user / L"novel.htm").c_str());
            // Entry 0 stands for no model, so 1 is the first shipped one.
            SendDlgItemMessageW(hWizard, IDC_WIZARD_MODEL, CB_SETCURSEL, 1, 0);
            Click(hWizard, IDC_WIZARD_GENERATE);
            EXPECT_TRUE(WaitUntil([&] { return testkit::FileExists(user / L"%bp%.txt") || !boxes.Texts().empty(); }));
            for (const wchar_t* page : {L"%ap%.txt", L"%bp%.txt"})
            {
                const std::string copied = testkit::ReadBytes(user / page);
                EXPECT_FALSE(copied.empty()) << Utf8(page);
                bool shipped = false;
                // Compares contents with every model's page, so the test depends on neither the
                // models' names nor their order.
                for (const std::wstring& model : testkit::NamesIn(program + L"Pattern\\"))
                    shipped = shipped || testkit::ReadBytes(program + L"Pattern\\" + model + L"\\" + page) == copied;
                EXPECT_TRUE(shipped) << Utf8(page) << " is a shipped model's";
            }
        }
        // The first start also ends here, without generating, so the settings have to be kept on
        // Cancel.
        PostMessageW(hWizard, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(hWizard); }));
        for (const std::wstring& text : boxes.Texts())
            ADD_FAILURE() << "message box: " << Utf8(text);
        ASSERT_NE(nullptr, hFrame);
        CloseEditor(editor, hFrame);
    }
    EXPECT_TRUE(testkit::FileExists(program + L"Work\\NewNover.xml"));
}
