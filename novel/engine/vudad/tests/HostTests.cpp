// Vudad.dll loaded from a copy of the program folder and driven by a hidden
// recording host window, as the reader drives it.
#include <gtest/gtest.h>

#include <functional>

#include "AfxWin.h"
#include "HostProtocol.h"
#include "LayoutTypes.h"
#include "Resource.h"
#include "NovelView.h"
#include "ViewFixtures.h"
#include "BoxCapture.h"
#include "DialogAnswer.h"
#include "HostRecorder.h"

using namespace viewtest;

namespace {

// The exports are called through this type, so the calling convention and the parameters must
// agree with the library's.
typedef CWnd*(__cdecl* PFN_CreateWnd)(CWnd*, int);

// Boxes of the view, answered OK.
testkit::BoxCapture* g_capture = nullptr;

// A host that answers a page change as the reader does; what passes between
// it and the view is recorded by the fixture's HostRecorder.
class CRecordingHost : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    // Stays -1 until the first page change arrives, so a test can tell that the host was really
    // notified.
    int pageCount = -1;

    // Runs inside the view's own notification and sends a command straight back to it. The view
    // must therefore have its record complete before it announces a page, or the count fetched
    // here would be wrong.
    LRESULT OnPluginNotify(WPARAM wParam, LPARAM)
    {
        if (wParam == PN_PAGE_CHANGED)
        {
            // As the reader does: fetch the record for the page count.
            BookInfoRecord record = {};
            ::SendMessageW(::GetDlgItem(m_hWnd, 0xFFFF), UM_HOST_COMMAND, HC_GET_BOOKINFO,
                           reinterpret_cast<LPARAM>(&record));
            pageCount = record.Page;
        }
        return 0;
    }
};

BEGIN_MESSAGE_MAP(CRecordingHost, CWnd)
    ON_MESSAGE(UM_PLUGIN_NOTIFY, OnPluginNotify)
END_MESSAGE_MAP()

BOOL CALLBACK CountOne(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// EnumChildWindows also visits children of children, so a result of 0 means that nothing at all is
// left below the window.
int CountChildren(HWND hWnd)
{
    int count = 0;
    EnumChildWindows(hWnd, CountOne, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The library is loaded once and shared by the suite, while the host window, the book folder and
// the view belong to one test. A test that changes the shared state, such as the program folder,
// has to put it back.
class VudadHost : public ::testing::Test
{
protected:
    static std::wstring s_program;
    static HMODULE s_module;
    static PFN_CreateWnd s_create;
    static PFN_CreateWnd s_createEdit;

    static void SetUpTestSuite()
    {
        // The order matters: the folder is copied and made the program folder, and the box capture
        // is in place, before the library loads and its code can run.
        s_program = CopyProgramFolder(L"vudadhost", {});
        AfxSetProgramDir(s_program.c_str());
        g_capture = new testkit::BoxCapture; // for the whole suite, as the view lives on
        s_module = LoadLibraryW((s_program + L"Vudad.dll").c_str());
        ASSERT_NE(nullptr, s_module);
        s_create = reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(GetProcAddress(s_module, "CreateWnd")));
        s_createEdit =
            reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(GetProcAddress(s_module, "CreateEditWnd")));
    }

    void SetUp() override
    {
        // A failed load in the suite's set-up does not stop the tests by itself. This check does,
        // before a null function pointer is called.
        ASSERT_NE(nullptr, s_create);
        g_capture->Clear();
        m_dir = NewFolder(L"vudadbooks");
        ASSERT_TRUE(
            m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
    }

    void TearDown() override
    {
        // The view goes first, then its parent window, and the folder last, when no view is left
        // that has a book from it open.
        CloseView();
        m_host.DestroyWindow();
        RemoveTree(m_dir);
    }

    // Overwrites the pointer without closing an earlier view, so call CloseView first when one is
    // open. For an unknown kind the result, and so the member, is null.
    CWnd* OpenView(int type = 1)
    {
        m_view = s_create(&m_host, type);
        return m_view;
    }

    void CloseView()
    {
        // Makes a second call harmless: a test may close the view itself and TearDown then finds
        // nothing to do.
        if (!m_view)
            return;
        // Destroying the window does not free the object, so the caller that got it from CreateWnd
        // deletes it afterwards.
        m_view->DestroyWindow();
        delete m_view;
        m_view = nullptr;
    }

    int Command(WPARAM code, LPARAM arg) { return static_cast<int>(m_view->SendMessage(UM_HOST_COMMAND, code, arg)); }

    // The command writes its answer through the pointer. Choosing a preset that differs from the
    // expected answer shows that something was written: with 7 as the preset, a result of 0 or 1
    // must come from the view.
    int IntAnswer(WPARAM code, int preset)
    {
        INT32 value = preset;
        Command(code, reinterpret_cast<LPARAM>(&value));
        return value;
    }

    BookInfoRecord Record()
    {
        // Zeroed first, so a field the view leaves alone reads as 0 or as an empty text. The tests
        // for a closed or failed book rely on this.
        BookInfoRecord record = {};
        Command(HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
        return record;
    }

    // Hands the key to the view's message filter without a message loop. The filter must report
    // navigation keys as used up, but let the digits 0x30 to 0x39 through even though it takes
    // note of them.
    void Key(UINT key)
    {
        MSG msg = {m_view->m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        const bool digit = key >= 0x30 && key <= 0x39;
        EXPECT_EQ(!digit, m_view->PreTranslateMessage(&msg) != FALSE) << key;
    }

    std::wstring m_dir;
    testkit::HostRecorder m_talk;
    CRecordingHost m_host;
    CWnd* m_view = nullptr;
};

std::wstring VudadHost::s_program;
HMODULE VudadHost::s_module = nullptr;
PFN_CreateWnd VudadHost::s_create = nullptr;
PFN_CreateWnd VudadHost::s_createEdit = nullptr;

// What a view tells its host while it opens a page, in order: its size, the
// new layout, a status text, a cleared status, the first page, cleared again.
void ExpectOpenNotes(const testkit::HostRecorder& talk)
{
    // An ASSERT in a helper leaves only the helper, which is enough to protect the fixed indexes
    // below from a list that is too short.
    ASSERT_TRUE(talk.Matches({"PN_CONTENT_SIZE 1020,764", "PN_LAYOUT_CHANGED", "PN_STATUS_TEXT", "PN_STATUS_TEXT",
                              "PN_PAGE_CHANGED 0", "PN_STATUS_TEXT"},
                             testkit::HostRecorder::Notifications));
    // The pattern PN_STATUS_TEXT also matches a line with a text behind it. Comparing the whole
    // line tells a real status text from a cleared one.
    const std::vector<std::string> lines = talk.Lines(testkit::HostRecorder::Notifications);
    EXPECT_NE("PN_STATUS_TEXT", lines[2]); // a text
    EXPECT_EQ("PN_STATUS_TEXT", lines[3]); // none
    EXPECT_EQ("PN_STATUS_TEXT", lines[5]);
}

TEST_F(VudadHost, CreateWndGivesAVisibleChildOnlyForKnownKindsAndAParent)
{
    // These kinds are refused, and so is a missing parent for either export. The child count below
    // shows that a refusal leaves no half-made window behind.
    for (int type : {4, -1, 99})
        EXPECT_EQ(nullptr, OpenView(type)) << type;
    EXPECT_EQ(nullptr, s_create(nullptr, 1));
    EXPECT_EQ(nullptr, s_createEdit(nullptr, 1));
    EXPECT_EQ(0, CountChildren(m_host.m_hWnd));

    ASSERT_NE(nullptr, OpenView());
    // The host finds the view again by this ID, as the recording host does with GetDlgItem.
    EXPECT_EQ(0xFFFF, m_view->GetDlgCtrlID());
    // The mask keeps the upper style word and the lowest four bits. 0x50000000 is WS_CHILD with
    // WS_VISIBLE, so an added border, caption or scroll bar would fail here.
    EXPECT_EQ(0x50000004u, m_view->GetStyle() & 0xFFFF000Fu);
    EXPECT_EQ(m_host.m_hWnd, ::GetParent(m_view->m_hWnd));
    // Two views can live in one host at the same time. This one is not held by the fixture, so the
    // test destroys and deletes it itself.
    CWnd* second = s_create(&m_host, 1);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(second->m_hWnd, m_view->m_hWnd);
    // Answered before any book is open.
    HMODULE resources = nullptr;
    second->SendMessage(UM_HOST_COMMAND, HC_GET_RESOURCE_MODULE, reinterpret_cast<LPARAM>(&resources));
    EXPECT_NE(nullptr, resources);
    second->DestroyWindow();
    delete second;
    // A box at this point would mean that creating a view ran into trouble. The first text is
    // narrowed just for the failure message.
    EXPECT_TRUE(g_capture->Texts().empty())
        << (g_capture->Texts().empty() ? "" : std::string(g_capture->Texts()[0].begin(), g_capture->Texts()[0].end()));
}

TEST_F(VudadHost, LoosePageFileOpensWithTheNotificationsInOrder)
{
    const std::wstring page = m_dir + L"story.txt";
    WriteBytes(page, NovelPage(L"<HEAD NAME=Story>", 12000));
    ASSERT_NE(nullptr, OpenView());
    // With 7 as the preset, 0 proves that a view without a book does answer.
    EXPECT_EQ(0, IntAnswer(HC_IS_LOADED, 7));
    Command(HC_OPEN, reinterpret_cast<LPARAM>(page.c_str()));
    ExpectOpenNotes(m_talk);
    EXPECT_EQ(1, IntAnswer(HC_IS_LOADED, 7));

    const BookInfoRecord record = Record();
    EXPECT_STREQ(L"story.txt", record.FileName);
    EXPECT_STREQ(L"Story", record.BookName);
    // 255 marks a loose page file here; a book from a container has to give another value.
    EXPECT_EQ(255, record.Pass);
    // Comparing 8 characters takes in the terminator after the 7 letters, so a longer type name
    // would not pass.
    EXPECT_EQ(0, wcsncmp(record.Type, L"NOVBOOK", 8));
    EXPECT_GE(record.Page, 4);
    // The host took its count during the page notification. Equal values show that the count was
    // already final at that moment.
    EXPECT_EQ(record.Page, m_host.pageCount);
    EXPECT_GT(record.Word, 12000);

    // Remarks of a loose file live beside it.
    EXPECT_EQ(m_dir + L"story.rmk", static_cast<CNovelView*>(m_view)->GetRemarkLayer().GetRemarkPath().GetString());
}

TEST_F(VudadHost, ContainerOpensItsPageEntryAndLeavesNoExtractedFile)
{
    // The source folder is removed once the container is built, so the page can come from nowhere
    // but the container.
    const std::wstring src = NewFolder(L"vudadsrc");
    WriteBytes(src + L"main.txt", NovelPage(L"", 6000));
    const std::wstring box = m_dir + L"book.ovk";
    ASSERT_EQ(0, MakeContainer(box, src, BookMessage(L"main.txt", L"Boxed")));
    RemoveTree(src);

    ASSERT_NE(nullptr, OpenView());
    Command(HC_OPEN, reinterpret_cast<LPARAM>(box.c_str()));
    // A container must look to the host just like a loose file: the same notes in the same order.
    ExpectOpenNotes(m_talk);
    EXPECT_EQ(1, IntAnswer(HC_IS_LOADED, 0));
    const BookInfoRecord record = Record();
    // The page's own head gives no name, so the title comes from the message stored with the
    // container.
    EXPECT_STREQ(L"Boxed", record.BookName);
    EXPECT_STREQ(L"main.txt", record.FileName);
    EXPECT_NE(255, record.Pass);
    EXPECT_GE(record.Page, 2);
    EXPECT_EQ(L"main.rmk",
              std::wstring(static_cast<CNovelView*>(m_view)->GetRemarkLayer().GetRemarkEntry().GetString()));

    // The extracted page entry is gone once read; its folder when closed.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((std::wstring(temp) + L"main.txt").c_str()));
    // Asking whether the view can close also closes the book: afterwards it is no longer loaded,
    // its work folder is gone and the record has no name.
    EXPECT_EQ(1, IntAnswer(HC_CAN_CLOSE, 1));
    EXPECT_EQ(0, IntAnswer(HC_IS_LOADED, 1));
    EXPECT_EQ(0, CountViewFolders());
    EXPECT_EQ(0, Record().BookName[0]);
}

TEST_F(VudadHost, PagesMoveByCommandsAndKeysAndEachMoveIsReported)
{
    const std::wstring page = m_dir + L"long.txt";
    WriteBytes(page, NovelPage(L"", 16000));
    ASSERT_NE(nullptr, OpenView());
    Command(HC_OPEN, reinterpret_cast<LPARAM>(page.c_str()));
    const int spreads = Record().Page;
    ASSERT_GE(spreads, 5);

    // Searches backwards for the latest page change. -100 is no possible page, so a missing
    // notification cannot be mistaken for a move.
    auto lastPage = [this]() -> int {
        const std::vector<testkit::HostRecorder::Message>& talk = m_talk.Messages();
        for (auto it = talk.rbegin(); it != talk.rend(); ++it)
            if (it->direction == testkit::HostRecorder::Notifications && it->code == PN_PAGE_CHANGED)
                return static_cast<int>(it->value);
        return -100;
    };
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int page;
    };
    // The steps build on each other, and each one starts from the page the last one left. Where a
    // move is refused, the last reported page simply stays as it was.
    const Step steps[] = {
        {"go to 2", [&] { Command(HC_GO_TO_PAGE, 2); }, 2},
        {"right", [&] { Key(VK_RIGHT); }, 3},
        {"left", [&] { Key(VK_LEFT); }, 2},
        {"past the end", [&] { Command(HC_GO_TO_PAGE, spreads); }, 2},
        {"negative", [&] { Command(HC_GO_TO_PAGE, -1); }, 2},
        {"typed 7 enter",
         [&] {
             // Typed numbers count single pages from 1, with two pages to a spread counted from 0:
             // (7 - 1) / 2 gives spread 3.
             Key('7');
             Key(VK_RETURN);
         },
         3},
        {"typed 0 enter",
         [&] {
             // Page 0 does not exist, yet typing it leads to the first spread instead of being
             // ignored.
             Key('0');
             Key(VK_RETURN);
         },
         0},
        {"left at the start", [&] { Key(VK_LEFT); }, 0},
        {"text position 0", [&] { Command(HC_GO_TO_TEXT_POS, 0); }, 0},
        {"last", [&] { m_view->SendMessage(WM_COMMAND, ID_NOVEL_LAST, 0); }, spreads - 1},
        {"first", [&] { m_view->SendMessage(WM_COMMAND, ID_NOVEL_FIRST, 0); }, 0},
    };
    for (const Step& step : steps)
    {
        step.act();
        EXPECT_EQ(step.page, lastPage()) << step.what;
    }
    // Typed digits show the page to go to in the status text.
    m_talk.Clear();
    Key('1');
    Key('2');
    const std::vector<std::string> typed = m_talk.Lines(testkit::HostRecorder::Notifications);
    // Each digit sends its own status text and adds to the number so far, so the second text must
    // contain 12.
    ASSERT_EQ(2u, typed.size());
    EXPECT_EQ(0u, typed[1].find("PN_STATUS_TEXT "));
    EXPECT_NE(std::string::npos, typed[1].find("12"));
    Key(VK_RETURN);
    // The digits are taken together as page 12, not as two numbers: (12 - 1) / 2 is spread 5.
    EXPECT_EQ(5, lastPage());
}

TEST_F(VudadHost, OpenRoadFailuresLeaveTheViewEmpty)
{
    const std::wstring damaged = m_dir + L"damaged.ovk";
    {
        const std::wstring src = NewFolder(L"vudadsrc");
        WriteBytes(src + L"main.txt", NovelPage(L"", 3000));
        ASSERT_EQ(0, MakeContainer(damaged, src, BookMessage(L"main.txt", L"Damaged")));
        RemoveTree(src);
        std::string bytes = ReadBytes(damaged);
        // The container is built intact and then 64 bytes in its middle are changed. XOR with a
        // value other than zero alters each of them, so the damage does not depend on the content.
        for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        WriteBytes(damaged, bytes);
    }
    const std::wstring loose = m_dir + L"good.txt";
    WriteBytes(loose, NovelPage(L"", 2000));
    const std::wstring missing = m_dir + L"missing.txt";
    ASSERT_NE(nullptr, OpenView());
    for (const std::wstring* path : {&missing, &damaged})
    {
        // A good book is opened first in each round. The failing open must therefore put that book
        // away too, and not just fail to load the new one.
        Command(HC_OPEN, reinterpret_cast<LPARAM>(loose.c_str()));
        ASSERT_EQ(1, IntAnswer(HC_IS_LOADED, 0));
        m_talk.Clear();
        Command(HC_OPEN, reinterpret_cast<LPARAM>(path->c_str()));
        EXPECT_EQ(0, IntAnswer(HC_IS_LOADED, 1));
        // A failed open is silent towards the host: no page change, no layout and no status text.
        EXPECT_TRUE(m_talk.Lines(testkit::HostRecorder::Notifications).empty());
        EXPECT_EQ(0, Record().FileName[0]);
    }
    EXPECT_EQ(0, CountViewFolders());
}

TEST_F(VudadHost, WithoutTheContainerLibraryTheViewSaysSoOnce)
{
    const std::wstring bare = CopyProgramFolder(L"vudadbare", {L"Dozaz.dll"});
    // The program folder is switched just while the view is made, because that is when the library
    // is looked for. It is set back at once, as the other tests share it.
    AfxSetProgramDir(bare.c_str());
    ASSERT_NE(nullptr, OpenView());
    AfxSetProgramDir(s_program.c_str());
    // The missing library is reported in a box, but the view is created all the same.
    ASSERT_EQ(1u, g_capture->Texts().size());
    EXPECT_EQ(L"Dll[Dozaz.dll] not Load!", g_capture->Texts()[0]);
    CloseView();
    // Removed after the view is closed, as the view was made with this folder as its program
    // folder.
    RemoveTree(bare);
}

TEST_F(VudadHost, AnswersTheFixedCommands)
{
    ASSERT_NE(nullptr, OpenView());
    UINT16 icons[21];
    // A fill value that the answer does not contain shows how far the command writes: 18 entries
    // with the closing 0, leaving the last three untouched.
    std::fill(std::begin(icons), std::end(icons), 0xEEEE);
    Command(HC_GET_MENU_ICONS, reinterpret_cast<LPARAM>(icons));
    // The page commands, then the remark commands of the menu.
    const UINT16 expected[21] = {238,   242,   251,   1004,  16,    16,    33768, 33769,  33792,  33793, 33795,
                                 33794, 32802, 32803, 33797, 33796, 33802, 0,     0xEEEE, 0xEEEE, 0xEEEE};
    EXPECT_EQ(0, memcmp(expected, icons, sizeof(icons)));
    HMENU menu = nullptr;
    Command(HC_GET_MENU, reinterpret_cast<LPARAM>(&menu));
    ASSERT_NE(nullptr, menu);
    // The commands start at index 6 and run up to the 0. GetMenuState gives -1 for an ID the menu
    // does not have.
    for (int i = 6; icons[i] != 0; ++i)
        EXPECT_NE(static_cast<UINT>(-1), GetMenuState(menu, icons[i], MF_BYCOMMAND)) << icons[i] << " in the menu";
    // The menu handed out by the view belongs to the caller, who has to destroy it.
    DestroyMenu(menu);
    HMODULE resources = nullptr;
    Command(HC_GET_RESOURCE_MODULE, reinterpret_cast<LPARAM>(&resources));
    for (UINT cursor : {IDC_ENGINE_DRAG, IDC_ENGINE_PAGE, IDC_ENGINE_PICK})
        EXPECT_NE(nullptr, LoadCursorW(resources, MAKEINTRESOURCEW(cursor))) << cursor;
    // The icon list's bitmap is in that module, with a frame for each command:
    // a missing one leaves the host's menu without any icons.
    HBITMAP strip = static_cast<HBITMAP>(
        LoadImageW(resources, MAKEINTRESOURCEW(icons[3]), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(nullptr, strip);
    BITMAP bitmap = {};
    GetObjectW(strip, sizeof(bitmap), &bitmap);
    // Indexes 6 to 16 hold 11 commands, and index 4 is the width of one frame: 11 times 16 asks
    // for at least 176 pixels.
    EXPECT_GE(bitmap.bmWidth, 11 * icons[4]);
    EXPECT_EQ(icons[5], bitmap.bmHeight);
    DeleteObject(strip);
    {
        // The animation box, closed as a user would.
        testkit::DialogAnswer ok([](HWND hBox) { PostMessageW(hBox, WM_COMMAND, IDOK, 0); });
        // The command returns when its box has been closed, so the helper that answers the box has
        // to exist before it is sent.
        EXPECT_EQ(1, IntAnswer(HC_SHOW_ABOUT, 0));
        EXPECT_TRUE(ok.Answered());
    }
    EXPECT_EQ(1, IntAnswer(HC_CAN_CLOSE, 1));
}

TEST_F(VudadHost, FirstSpreadIsDrawnIntoTheBackBuffer)
{
    const std::wstring page = m_dir + L"drawn.txt";
    WriteBytes(page, NovelPage(L"<FONT N=SimSun>", 4000));
    ASSERT_NE(nullptr, OpenView());
    Command(HC_OPEN, reinterpret_cast<LPARAM>(page.c_str()));
    HDC back = static_cast<CPageWindow*>(m_view)->GetBackBufferDC();
    ASSERT_NE(nullptr, back);
    int width = 0, height = 0;
    const std::vector<DWORD> pixels = ReadPixels(back, width, height);
    ASSERT_EQ(1020, width);
    ASSERT_EQ(764, height);
    EXPECT_TRUE(WritePng(L"Z:" OVK_ARTEFACT_DIR L"/first_spread.png", pixels, width, height));

    // The pixels read back hold red in the high byte and blue in the low one, the reverse of a
    // COLORREF, so the paper colour is put together again in that order.
    const DWORD paper =
        (GetRValue(kDefaultPageColor) << 16) | (GetGValue(kDefaultPageColor) << 8) | GetBValue(kDefaultPageColor);
    // Counts the pixels that differ from the paper. The right and bottom edges are not included,
    // and the unused top byte is masked off so that it cannot count as ink.
    auto ink = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += (pixels[static_cast<size_t>(y * width + x)] & 0xFFFFFF) != paper;
        return count;
    };
    EXPECT_GT(ink(50, 53, 470, 53 + 48), 300);  // first lines, left page
    EXPECT_GT(ink(550, 53, 970, 53 + 48), 300); // first lines, right page
    // The empty strips stop at 490 and begin again at 530, because the fold is drawn around the
    // middle of the page at 510.
    EXPECT_EQ(0, ink(0, 0, 490, 40));           // top margin, beside the fold
    EXPECT_EQ(0, ink(530, 0, 1020, 40));
    EXPECT_EQ(0, ink(0, 0, 40, 764));     // left margin
    // The strip is 32 by 40, or 1280 pixels, and well over a third of them must be shaded.
    EXPECT_GT(ink(494, 0, 526, 40), 500); // the fold down the middle
}

// Runs last: the windows and files are gone and the library unloads.
TEST_F(VudadHost, ZZUnloadLeavesNoWindowOrFolder)
{
    const std::wstring page = m_dir + L"last.txt";
    WriteBytes(page, NovelPage(L"", 3000));
    ASSERT_NE(nullptr, OpenView());
    Command(HC_OPEN, reinterpret_cast<LPARAM>(page.c_str()));
    // The view's code lies in the library, so the view must be gone before the library is freed.
    CloseView();
    EXPECT_EQ(0, CountChildren(m_host.m_hWnd));
    EXPECT_EQ(0, CountViewFolders());
    ASSERT_TRUE(FreeLibrary(s_module));
    // A null handle shows that the last reference was given up; a library still held elsewhere
    // would be found here.
    EXPECT_EQ(nullptr, GetModuleHandleW((s_program + L"Vudad.dll").c_str()));
    s_module = nullptr;
    // With the pointer cleared, SetUp stops any test of this fixture that would run after this
    // one.
    s_create = nullptr;
    EXPECT_TRUE(g_capture->Texts().empty());
}

} // namespace
