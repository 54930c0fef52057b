// The bookshelf as a new user meets it: the reader started from a fresh copy
// of the installed program folder, in a Wine prefix made fresh for the run,
// with nothing prepared. A double-click on a book opens it in a reader of
// its own through what the reader itself has set up.
#include <windows.h>

#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "FreshProgram.h"
#include "TempFiles.h"
#include "Wait.h"

#include "Resource.h"
#include "ShelfReaderSupport.h"
#include "ShelfTestSupport.h"

using namespace shelftest;

namespace {

std::wstring ClassesText(const wchar_t* key)
{
    wchar_t value[1024] = L"";
    DWORD cb = sizeof(value) - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, value, &cb) != ERROR_SUCCESS)
        return L"<none>";
    return value;
}

// The exit code of the system's registry tool asked for a key.
DWORD RegQuery(const std::wstring& key)
{
    wchar_t system[MAX_PATH] = L"";
    GetSystemDirectoryW(system, MAX_PATH);
    testkit::ChildProgram reg;
    if (!reg.Start(std::wstring(system) + L"\\reg.exe", L"query \"" + key + L"\""))
        return static_cast<DWORD>(-1);
    return reg.Wait(30000);
}

// Closes a top-level window of another process and waits for its end.
void CloseProgramOf(HWND hWnd)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    HANDLE hProcess = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    if (hProcess)
    {
        if (WaitForSingleObject(hProcess, 20000) != WAIT_OBJECT_0)
            TerminateProcess(hProcess, 1);
        CloseHandle(hProcess);
    }
}

TEST(ShelfFresh, TheReadersOwnAssociationAnswersTheShell)
{
    const std::wstring folder = testkit::FreshProgramFolder(L"Ovk");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(L"<none>", ClassesText(L"ovkfile\\Shell\\Open\\Command")) << "a fresh machine knows no books";
    ShelfReader shelf;
    ASSERT_TRUE(shelf.Open(folder));
    EXPECT_EQ(L"ovkfile", ClassesText(L".ovk"));
    EXPECT_EQ(L"\"" + folder + L"Dedo.exe\" \"%1\"", ClassesText(L"ovkfile\\Shell\\Open\\Command"));
    EXPECT_EQ(0u, RegQuery(L"HKCR\\ovkfile\\Shell\\Open\\Command")) << "the shell's view of the classes has it";
    EXPECT_TRUE(shelf.Close());
    EXPECT_TRUE(shelf.Boxes().Texts().empty());
}

struct OpenCase
{
    const char* what;
    bool noAssociation; // the shell has nothing to start
    bool noReader;      // and the program folder has no reader either
};

TEST(ShelfFresh, ADoubleClickOnABookOpensItInAReaderOrSaysWhyNot)
{
    const OpenCase cases[] = {
        {"through the association the reader wrote", false, false},
        {"no association: the program folder's reader", true, false},
        {"neither: one box naming the book", true, true},
    };
    int n = 0;
    for (const OpenCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::wstring folder = testkit::FreshProgramFolder(L"Ovk" + std::to_wstring(++n));
        ASSERT_FALSE(folder.empty());
        ShelfReader shelf(IDOK);
        ASSERT_TRUE(shelf.Open(folder));
        ASSERT_TRUE(shelf.Choose({L"文学", L"诗词", L"唐诗"}));
        ASSERT_EQ(1, shelf.Rows());
        shelf.Command(ID_VIEW_LARGEICON); // the covers
        // Taken away here, after the reader wrote them at its start: the
        // states a machine can be in that no user step leads to otherwise.
        if (c.noAssociation)
        {
            RegDeleteTreeW(HKEY_CLASSES_ROOT, L"ovkfile");
            RegDeleteTreeW(HKEY_CLASSES_ROOT, L".ovk");
        }
        if (c.noReader)
            ASSERT_TRUE(MoveFileW((folder + L"Dedo.exe").c_str(), (folder + L"Dedo.moved").c_str()));

        HWND hView = shelf.PagedView();
        ASSERT_NE(nullptr, hView);
        PostMessageW(hView, WM_LBUTTONDBLCLK, 0, MAKELPARAM(60, 60));
        if (!c.noReader)
        {
            HWND hOpened = WaitForTop(shelf.ProcessId(), L"唐诗", true);
            EXPECT_NE(nullptr, hOpened) << "a reader with the book";
            if (hOpened)
            {
                if (n == 1)
                    SaveScreen(hOpened, std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf-opened.png");
                CloseProgramOf(hOpened);
            }
            EXPECT_TRUE(shelf.Boxes().Texts().empty());
        }
        else
        {
            ASSERT_TRUE(shelf.Boxes().WaitFor(1, 20000));
            const std::wstring text = shelf.Boxes().Texts()[0];
            EXPECT_NE(std::wstring::npos, text.find(L"无法打开图书")) << Utf8(text);
            EXPECT_NE(std::wstring::npos, text.find(folder + L"library\\")) << "names the book: " << Utf8(text);
            EXPECT_EQ(nullptr, FindTopNow(shelf.ProcessId(), L"唐诗", true)) << "nothing else started";
            EXPECT_EQ(1u, shelf.Boxes().Texts().size());
            MoveFileW((folder + L"Dedo.moved").c_str(), (folder + L"Dedo.exe").c_str());
        }
        EXPECT_TRUE(shelf.Close());
    }
}

} // namespace
