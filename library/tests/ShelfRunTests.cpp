// The bookshelf end to end: Dedo.exe in a program folder of its own with the
// sample library, its bookshelf command sent as the menu sends it, a class
// chosen in the category tree; watched from this process.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "BoxCapture.h"
#include "ChildProgram.h"

#include "Resource.h"
#include "ShelfTestSupport.h"
#include "ViewFixtures.h"

using namespace shelftest;

namespace {

void Copy(const std::wstring& from, const std::wstring& to)
{
    ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << Utf8(from);
}

// The reader, both plug-ins, the container library, the Chinese language
// folder and the sample library; the language fixed to zh_CN.
std::wstring MakeProgramFolder(const std::wstring& name)
{
    const std::wstring bin = BinFolder();
    const std::wstring folder = NewFolder(name);
    for (const wchar_t* file : {L"Dedo.exe", L"Vudad.dll", L"Videvoz.dll", L"Dozaz.dll"})
        Copy(bin + file, folder + file);
    const std::wstring language = folder + L"Language\\zh_CN\\";
    CreateDirectoryW((folder + L"Language").c_str(), nullptr);
    CreateDirectoryW(language.substr(0, language.size() - 1).c_str(), nullptr);
    for (const wchar_t* file :
         {L"dOviv.dll", L"rPublic.dll", L"rAdaze.dll", L"zIvevodo.dll", L"Language.xml", L"PlugIns.xml", L"sort.xml"})
        Copy(bin + L"Language\\zh_CN\\" + file, language + file);
    CreateDirectoryW((folder + L"library").c_str(), nullptr);
    for (const std::wstring& file : FilesIn(bin + L"library\\"))
        Copy(bin + L"library\\" + file, folder + L"library\\" + file);
    std::string setup = ReadBytes(bin + L"setup.xml");
    const size_t at = setup.find("<language>auto</language>");
    if (at != std::string::npos)
        setup.replace(at, 25, "<language>zh_CN</language>");
    WriteBytes(folder + L"setup.xml", setup);
    return folder;
}

struct FindChild
{
    int id;
    HWND hwnd;
};

BOOL CALLBACK FindChildProc(HWND hwnd, LPARAM lParam)
{
    auto* find = reinterpret_cast<FindChild*>(lParam);
    if (GetDlgCtrlID(hwnd) == find->id)
    {
        find->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForChild(HWND hFrame, int id)
{
    for (int i = 0; i < 100; ++i)
    {
        FindChild find = {id, nullptr};
        EnumChildWindows(hFrame, FindChildProc, reinterpret_cast<LPARAM>(&find));
        if (find.hwnd)
            return find.hwnd;
        Sleep(100);
    }
    return nullptr;
}

std::wstring Title(HWND hwnd)
{
    wchar_t text[256] = L"";
    GetWindowTextW(hwnd, text, 256);
    return text;
}

void SaveScreen(const std::wstring& path)
{
    HDC hScreen = GetDC(nullptr);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    HDC hdc = CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, width, height);
    HGDIOBJ hOld = SelectObject(hdc, hBitmap);
    BitBlt(hdc, 0, 0, width, height, hScreen, 0, 0, SRCCOPY);
    int w = 0, h = 0;
    const std::vector<DWORD> pixels = viewtest::ReadPixels(hdc, w, h);
    EXPECT_TRUE(viewtest::WritePng(path, pixels, w, h));
    SelectObject(hdc, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hdc);
    ReleaseDC(nullptr, hScreen);
}

TEST(ShelfRun, ReaderOpensTheSampleLibraryAndListsAClass)
{
    const std::wstring folder = MakeProgramFolder(L"run");
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(folder + L"Dedo.exe"));
    testkit::ProcessBoxes boxes(reader.pi.dwProcessId); // the reader's real boxes, answered OK
    HWND hFrame = reader.WaitForMainWindow();
    ASSERT_NE(nullptr, hFrame);

    PostMessageW(hFrame, WM_COMMAND, ID_READER_BOOKSHELF, 0);
    for (int i = 0; i < 100 && Title(hFrame) != L"书架"; ++i)
        Sleep(100);
    HWND hTree = WaitForChild(hFrame, IDC_SHELF_TREE);
    HWND hList = WaitForChild(hFrame, IDC_SHELF_LIST);
    ASSERT_NE(nullptr, hTree);
    ASSERT_NE(nullptr, hList);
    EXPECT_EQ(L"书架", Title(hFrame));
    // The top level: the root categories that hold books.
    EXPECT_EQ(2, SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0)); // literature, philosophy
    EXPECT_NE(nullptr, WaitForChild(hFrame, ID_SHELF_UP)) << "the toolbar in the reader's dialog bar";

    // The tree shown, Literature > Poetry > Tang poems chosen.
    SendMessageW(hFrame, WM_COMMAND, ID_SHELF_TREE, 0);
    HTREEITEM hRoot = reinterpret_cast<HTREEITEM>(SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ASSERT_NE(nullptr, hRoot);
    HTREEITEM hPoetry =
        reinterpret_cast<HTREEITEM>(SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(hRoot)));
    ASSERT_NE(nullptr, hPoetry);
    HTREEITEM hTang = reinterpret_cast<HTREEITEM>(
        SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(hPoetry)));
    ASSERT_NE(nullptr, hTang);
    SendMessageW(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hTang));
    EXPECT_EQ(1, SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    Sleep(300);
    SaveScreen(std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf-tree.png");
    // The tree hidden again: the information panel shows the selected book.
    SendMessageW(hFrame, WM_COMMAND, ID_SHELF_TREE, 0);
    SendMessageW(hList, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(0, SendMessageW(hList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    Sleep(500);
    SaveScreen(std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf.png");

    // The toolbar's view drop-down: the owner-drawn popup opens under it.
    HWND hViews = WaitForChild(hFrame, ID_SHELF_MENU);
    ASSERT_NE(nullptr, hViews);
    PostMessageW(GetParent(hViews), WM_COMMAND, MAKEWPARAM(ID_SHELF_MENU, BN_CLICKED),
                 reinterpret_cast<LPARAM>(hViews));
    HWND hPopup = nullptr;
    for (int i = 0; i < 50 && !(hPopup = FindWindowW(L"#32768", nullptr)); ++i)
        Sleep(100);
    ASSERT_NE(nullptr, hPopup);
    Sleep(300);
    SaveScreen(std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf-menu.png");
    PostMessageW(hPopup, WM_KEYDOWN, VK_ESCAPE, 0);
    for (int i = 0; i < 50 && IsWindowVisible(hPopup); ++i)
        Sleep(100);

    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(reader.pi.hProcess, 20000));
    // The first start wrote the library folder into the settings.
    const std::string setup = ReadBytes(folder + L"setup.xml");
    EXPECT_NE(std::string::npos, setup.find("library</local>")) << setup.substr(0, 200);
    EXPECT_TRUE(boxes.Texts().empty()) << (boxes.Texts().empty() ? std::string() : Utf8(boxes.Texts()[0]));
    RemoveTree(folder);
}

} // namespace
