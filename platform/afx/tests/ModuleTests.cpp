/*
 * Checks message boxes, the module's handles and the program folder, both in the test program and
 * in a DLL with its own copy of the library. The hook function Answer writes what it receives to
 * g_box, which tests reset before they count or compare. Hook, names, handles and folder are state
 * shared by the whole run, so each test puts back what it changed. The environment test depends on
 * this, since it needs boxes that no hook answers.
 */
#include "AfxCore.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

#include "BoxCapture.h"

#include <string>

namespace {

// What the hook saw last, plus the number of calls; assigning a fresh Box resets it.
struct Box
{
    CString text, caption;
    UINT type = 0;
    int calls = 0;
};
Box g_box;

// Returns IDNO whatever buttons the box has, so even an MB_OKCANCEL box gives IDNO when the answer
// comes from here.
int Answer(LPCTSTR text, LPCTSTR caption, UINT type)
{
    g_box.text = text;
    g_box.caption = caption;
    g_box.type = type;
    ++g_box.calls;
    return IDNO;
}

// Sets an environment variable for the life of the object.
class EnvVar
{
public:
    EnvVar(LPCWSTR name, LPCWSTR value) : m_name(name) { SetEnvironmentVariableW(name, value); }
    // A null value deletes the variable, so later tests do not see it.
    ~EnvVar() { SetEnvironmentVariableW(m_name, nullptr); }

private:
    CString m_name;
};

// Builds a path and creates nothing; GetTempPathW already ends with a backslash.
CString TempFile(LPCWSTR name)
{
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    return CString(tmp) + name;
}

TEST(MsgBox, HookAnswersAndSeesTextCaptionAndType)
{
    AfxSetAppName(L"Tester");
    // Setting a hook returns the one before. Null here shows that no earlier test left one behind.
    EXPECT_EQ(AfxSetMessageBoxHook(Answer), nullptr);
    g_box = Box();
    EXPECT_EQ(AfxMessageBox(L"Delete?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(g_box.text, L"Delete?");
    EXPECT_EQ(g_box.caption, L"Tester");
    EXPECT_EQ(g_box.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(AfxShowMessageBox(nullptr, nullptr, L"Own", MB_OK), IDNO);
    EXPECT_EQ(g_box.text, L"");
    EXPECT_EQ(g_box.caption, L"Own");
    // This overload takes a string resource id, and the hook must receive the loaded text.
    EXPECT_EQ(AfxMessageBox(IDS_TEST_CJK, MB_OKCANCEL), IDNO);
    EXPECT_EQ(g_box.text, L"\x4E2D\x6587\x5B57\x7B26\x4E32");
    EXPECT_EQ(g_box.type, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(g_box.calls, 3);
    EXPECT_EQ(AfxSetMessageBoxHook(nullptr), &Answer);
    AfxSetAppName(nullptr);
    EXPECT_EQ(AfxGetAppName(), L"afx_tests");
}

// The environment of a user must not answer, hide or log a program's boxes:
// each box is a real one, answered here as a user would.
TEST(MsgBox, EnvironmentNeitherAnswersNorLogs)
{
    CString log = TempFile(L"afx_msgbox_log.txt");
    // A file left by an earlier run would fail the check that nothing was logged.
    DeleteFileW(log);
    EnvVar logVar(L"OVK_MSGBOX_LOG", log);
    // In each row the variable and the user disagree, so a box answered from the environment would
    // return the wrong value. "7" is IDNO written as a number.
    struct Case
    {
        LPCWSTR answer;
        int user;
    } cases[] = {{L"IDYES", IDNO}, {L"idcancel", IDOK}, {L"7", IDCANCEL}, {L" IDOK ", IDNO}};
    testkit::ProcessBoxes boxes(GetCurrentProcessId());
    for (const auto& c : cases)
    {
        EnvVar answerVar(L"OVK_MSGBOX_ANSWER", c.answer);
        boxes.SetAnswer(c.user);
        EXPECT_EQ(AfxMessageBox(L"Q", MB_YESNOCANCEL), c.user) << static_cast<const void*>(c.answer);
    }
    EnvVar answerVar(L"OVK_MSGBOX_ANSWER", L"IDOK");
    boxes.SetAnswer(IDYES);
    EXPECT_EQ(AfxMessageBox(L"\x4E2D\x6587\r\nline two", MB_YESNO), IDYES);
    // Each box has to appear once and in order, and the last text must keep its line break.
    EXPECT_EQ((std::vector<std::wstring>{L"Q", L"Q", L"Q", L"Q", L"\x4E2D\x6587\r\nline two"}), boxes.Texts());
    EXPECT_EQ(GetFileAttributesW(log), INVALID_FILE_ATTRIBUTES);
    DeleteFileW(log);
}

TEST(Module, ResourceAndInstanceHandles)
{
    EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    // kernel32 is loaded in every Windows process, which makes it a valid handle that differs from
    // the program's own.
    HINSTANCE kernel = GetModuleHandleW(L"kernel32.dll");
    AfxSetResourceHandle(kernel);
    EXPECT_EQ(AfxGetResourceHandle(), kernel);
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

// Casts by way of void (*)(), the neutral function type that compilers convert without a warning.
// A missing export gives null, so callers check before they call.
template <class F>
F Proc(HMODULE dll, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)));
}

// The DLL's copy of the library keeps its own state; the message-box hook
// reaches into it.
TEST(Module, DllHasItsOwnStateAndSharesTheHook)
{
    HMODULE dll = LoadLibraryW(L"afx_core_testdll.dll");
    ASSERT_NE(dll, nullptr);
    auto instance = Proc<HINSTANCE (*)()>(dll, "ModuleDllInstance");
    auto resource = Proc<HINSTANCE (*)()>(dll, "ModuleDllResource");
    auto setResource = Proc<void (*)(HINSTANCE)>(dll, "ModuleDllSetResource");
    auto messageBox = Proc<int (*)(LPCWSTR)>(dll, "ModuleDllMessageBox");
    ASSERT_TRUE(instance && resource && setResource && messageBox);

    EXPECT_EQ(instance(), dll);
    EXPECT_EQ(resource(), dll);
    // Separation is checked both ways: first the DLL's handle changes while the program's stays,
    // then the reverse.
    setResource(GetModuleHandleW(nullptr));
    EXPECT_EQ(resource(), GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle()); // ours unchanged
    AfxSetResourceHandle(dll);
    EXPECT_EQ(resource(), GetModuleHandleW(nullptr)); // theirs unchanged
    AfxSetResourceHandle(nullptr);

    g_box = Box();
    AfxSetMessageBoxHook(Answer);
    EXPECT_EQ(messageBox(L"from the DLL"), IDNO);
    AfxSetMessageBoxHook(nullptr);
    EXPECT_EQ(g_box.text, L"from the DLL");
    EXPECT_EQ(g_box.type, static_cast<UINT>(MB_YESNO));

    // The program folder a test host sets holds for the DLL too.
    auto programDir = Proc<void (*)(wchar_t*, int)>(dll, "ModuleDllProgramDir");
    ASSERT_TRUE(programDir);
    wchar_t seen[MAX_PATH] = L"";
    // Set without a closing backslash, yet the DLL must see it with one.
    AfxSetProgramDir(L"C:\\host\\fixtures");
    programDir(seen, MAX_PATH);
    EXPECT_STREQ(seen, L"C:\\host\\fixtures\\");
    AfxSetProgramDir(L"");
    programDir(seen, MAX_PATH);
    EXPECT_EQ(CString(seen), AfxGetProgramDir());
    // Comes last, because the function pointers above lead into the DLL.
    FreeLibrary(dll);
}

TEST(Module, ProgramDirOverrides)
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    CString own(exe);
    // Keeps everything up to and including the last backslash, so C:\x\y.exe becomes C:\x\.
    own = own.Left(own.ReverseFind(L'\\') + 1);
    EXPECT_EQ(AfxGetProgramDir(), own);
    {
        // A user's environment does not move the folder libraries come from.
        EnvVar dir(L"OVK_PROGRAM_DIR", L"C:\\fixtures");
        EXPECT_EQ(AfxGetProgramDir(), own);
        AfxSetProgramDir(L"D:\\set\\");
        EXPECT_EQ(AfxGetProgramDir(), L"D:\\set\\"); // the call moves it
        AfxSetProgramDir(L"D:\\other");
        EXPECT_EQ(AfxGetProgramDir(), L"D:\\other\\");
        AfxSetProgramDir(L"");
        EXPECT_EQ(AfxGetProgramDir(), own);
    }
    EXPECT_EQ(AfxGetProgramDir(), own);
}

} // namespace
