// The bookshelf end to end: Dedo.exe in a program folder of its own with the
// sample library, its bookshelf command sent as the menu sends it, a class
// chosen in the category tree; watched from this process.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "BoxCapture.h"
#include "ChildProgram.h"
#include "Descendant.h"
#include "Wait.h"

#include "Resource.h"
#include "ShelfReaderSupport.h"
#include "ShelfTestSupport.h"
#include "ViewFixtures.h"

using namespace shelftest;

namespace {

TEST(ShelfRun, ReaderOpensTheSampleLibraryAndListsAClass)
{
    const std::wstring folder = MakeProgramFolder(L"run");
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(folder + L"Dedo.exe"));
    testkit::ProcessBoxes boxes(reader.pi.dwProcessId); // the reader's real boxes, answered OK
    HWND hFrame = reader.WaitForMainWindow();
    ASSERT_NE(nullptr, hFrame);

    PostMessageW(hFrame, WM_COMMAND, ID_READER_BOOKSHELF, 0);
    testkit::WaitUntil([&] { return Title(hFrame) == L"书架"; });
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
    SaveScreen(hFrame, std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf-tree.png");
    // The tree hidden again: the information panel shows the selected book.
    SendMessageW(hFrame, WM_COMMAND, ID_SHELF_TREE, 0);
    SendMessageW(hList, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(0, SendMessageW(hList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    SaveScreen(hFrame, std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf.png");

    // The toolbar's view drop-down: the owner-drawn popup opens under it.
    HWND hViews = WaitForChild(hFrame, ID_SHELF_MENU);
    ASSERT_NE(nullptr, hViews);
    PostMessageW(GetParent(hViews), WM_COMMAND, MAKEWPARAM(ID_SHELF_MENU, BN_CLICKED),
                 reinterpret_cast<LPARAM>(hViews));
    HWND hPopup = nullptr;
    testkit::WaitUntil([&] { return (hPopup = FindWindowW(L"#32768", nullptr)) != nullptr; });
    ASSERT_NE(nullptr, hPopup);
    SaveScreen(hPopup, std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf-menu.png");
    PostMessageW(hPopup, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(testkit::WaitUntil([&] { return !IsWindowVisible(hPopup); })) << "the popup closes";

    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(reader.pi.hProcess, 20000));
    // The first start wrote the library folder into the settings.
    const std::string setup = ReadBytes(folder + L"setup.xml");
    EXPECT_NE(std::string::npos, setup.find("library</local>")) << setup.substr(0, 200);
    EXPECT_TRUE(boxes.Texts().empty()) << (boxes.Texts().empty() ? std::string() : Utf8(boxes.Texts()[0]));
    RemoveTree(folder);
}

TEST(ShelfRun, AFullTextSearchShowsCoversAndDetailsAndTheHelpBookOpens)
{
    const std::wstring folder = MakeProgramFolder(L"runfind");
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(folder + L"Dedo.exe"));
    testkit::ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow();
    ASSERT_NE(nullptr, hFrame);
    PostMessageW(hFrame, WM_COMMAND, ID_READER_BOOKSHELF, 0);
    HWND hList = WaitForChild(hFrame, IDC_SHELF_LIST);
    ASSERT_NE(nullptr, hList);

    // The find dialog: full text, counting every hit, 明月.
    PostMessageW(hFrame, WM_COMMAND, ID_SHELF_FIND, 0);
    HWND hFind = WaitForTop(reader.pi.dwProcessId, L"查找图书");
    ASSERT_NE(nullptr, hFind);
    SaveScreen(hFind, std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf-find.png");
    Click(hFind, IDC_SHELF_FIND_FULLTEXT);
    Click(hFind, IDC_SHELF_FIND_COUNT);
    SetDlgItemTextW(hFind, IDC_SHELF_FIND_WHAT, L"明月");
    Click(hFind, IDOK);
    // The search ends with the progress dialog gone and the rows listed.
    int nRows = 0;
    testkit::WaitUntil([&] {
        nRows = static_cast<int>(SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
        return !IsWindow(hFind) && !FindTopNow(reader.pi.dwProcessId, L"正在查找") && nRows >= 2;
    });
    EXPECT_GE(nRows, 2) << "the Tang poems and the Song lyrics speak of the bright moon";

    SendMessageW(hFrame, WM_COMMAND, ID_VIEW_DETAILS, 0);
    SaveScreen(hFrame, std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf-details.png");
    SendMessageW(hFrame, WM_COMMAND, ID_VIEW_LARGEICON, 0);
    SaveScreen(hFrame, std::wstring(OVK_ARTEFACT_DIR_W) + L"\\bookshelf-covers.png");

    // The help command opens the help book in place of the bookshelf.
    PostMessageW(hFrame, WM_COMMAND, ID_READER_HELP_INDEX, 0);
    testkit::WaitUntil([&] { return Title(hFrame).find(L"帮助") != std::wstring::npos; });
    EXPECT_NE(std::wstring::npos, Title(hFrame).find(L"帮助")) << Utf8(Title(hFrame));
    SaveScreen(hFrame, std::wstring(OVK_ARTEFACT_DIR_W) + L"\\help.png");

    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(reader.pi.hProcess, 20000));
    for (const std::wstring& text : boxes.Texts())
        ADD_FAILURE() << "message box: " << Utf8(text);
    RemoveTree(folder);
}

} // namespace
