// The plain-text reader in process under a recording host: opening and
// decoding, spreads and keys, encodings, the settings dialog run modally,
// and the window that Vudad.dll makes for type 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "NovelApp.h"
#include "Resource.h"
#include "TextReaderWnd.h"
#include "TextSettings.h"
#include "ViewFixtures.h"
#include "BoxCapture.h"
#include "HostRecorder.h"
#include "UnansweredCommands.h"
#include "Canvas.h"
#include "DialogAnswer.h"
#include "Pump.h"

using namespace viewtest;

namespace {

// A raw GetProcAddress result is cast to this type, so the calling convention and the two
// parameters, parent window and reader type, have to match what the DLL exports. The caller owns
// the window returned: the test at the end destroys it and then deletes the object.
typedef CWnd*(__cdecl* PFN_CreateWnd)(CWnd*, int);

// Made once for the suite and cleared before each test, so a count of boxes belongs to the test
// that asks for it.
testkit::BoxCapture* g_capture = nullptr;

// Opens the reader's settings to the tests.
class CTestReader : public CTextReaderWnd
{
public:
    using CTextReaderWnd::m_pages;
    using CTextReaderWnd::m_settings;
};

// Converts in two calls: with no buffer the first returns the byte count, and the second fills a
// string of that size. The length is passed explicitly, so no terminator ends up in the bytes; an
// empty text gives n = 0 and an empty string.
std::string Gbk(const std::wstring& text)
{
    const int n =
        WideCharToMultiByte(936, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(936, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], n, nullptr, nullptr);
    return bytes;
}

// The text's own memory taken as bytes, two for each wchar_t, low byte first and without a
// byte-order mark: L"A" becomes 41 00. Tests that need a mark have to put it in front themselves.
std::string Utf16(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// Paragraphs of Chinese text, about `chars` characters.
std::wstring Story(int chars)
{
    const std::wstring line = L"山不在高，有仙则名。水不在深，有龙则灵。斯是陋室，惟吾德馨。\r\n";
    std::wstring text;
    // Whole lines are added until the length is reached, so the result may run over. A line has 32
    // units with its CR LF: Story(300) stops after ten lines at 320, Story(8000) after 250 lines
    // at exactly 8000.
    while (static_cast<int>(text.size()) < chars)
        text += line;
    return text;
}

// The settings dialog of this thread, once it is up.
HWND FindSetupDialog()
{
    struct Search
    {
        HWND found = nullptr;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            // The thread also owns the host and the reader window, so the dialog is told by a
            // control it holds. Asking for visibility keeps a step from running on a dialog that
            // is created but not yet shown.
            if (::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, IDC_TEXT_PAGE_UP))
            {
                reinterpret_cast<Search*>(lParam)->found = hWnd;
                // FALSE ends the enumeration at the first match; without a match `found` stays
                // null, which RunStep takes as no dialog.
                return FALSE;
            }
            return TRUE;
        }
    } search;
    EnumThreadWindows(GetCurrentThreadId(), &Search::Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Steps run one per timer tick while the settings dialog is up, as a user
// would act on it.
std::vector<std::function<void(HWND)>> g_steps;
// Index of the step to run next. A test sets it to 0 together with g_steps, and after the modal
// call returns it tells how many steps were run.
size_t g_nextStep = 0;

// Callback of a timer without a window. Its ticks are dispatched by whatever message loop the
// thread is in, which is how it gets to run while the test itself waits inside the modal dialog.
void CALLBACK RunStep(HWND, UINT, UINT_PTR id, DWORD)
{
    // Looked up again on every tick: before the dialog is up, or once it has closed, the tick does
    // nothing and no step is used up.
    HWND hDlg = FindSetupDialog();
    if (!hDlg)
        return;
    // Every step has run and the dialog is still there, so the timer is stopped and no further
    // step is tried.
    if (g_nextStep >= g_steps.size())
    {
        ::KillTimer(nullptr, id);
        return;
    }
    // The index moves on before the step's body runs. A tick that arrives while a step is waiting,
    // for instance in a message box, would take the next step and not repeat this one.
    g_steps[g_nextStep++](hDlg);
}

void Click(HWND hDlg, int nID)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
}

// The engine is started once on a private copy of the program folder, while the folder for text
// files, the host window and the reader are new for each test. The reader is driven through window
// messages as a host drives it, and m_talk gives the tests the messages that passed.
class TextReader : public ::testing::Test
{
protected:
    // Static because the engine is started once for the suite. File names are appended to it
    // directly, so it has to end with a backslash.
    static std::wstring s_program;

    // The order counts: the copy has to exist and be named as the program directory before the
    // engine starts, or it would start on the folder of the test program.
    static void SetUpTestSuite()
    {
        s_program = CopyProgramFolder(L"textreader", {});
        AfxSetProgramDir(s_program.c_str());
        g_capture = new testkit::BoxCapture;
        AfxGetNovelApp().Start();
    }

    void SetUp() override
    {
        g_capture->Clear();
        m_dir = NewFolder(L"textreaderfiles");
        // Each test starts from the shipped settings.
        wchar_t exe[MAX_PATH];
        // The shipped setup.xml lies beside the test program. Cutting after the last backslash
        // turns C:\out\bin\Tests.exe into C:\out\bin\. The copy replaces what an earlier test
        // saved, since the reader writes its settings into this folder.
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring bin = exe;
        bin = bin.substr(0, bin.rfind(L'\\') + 1);
        ASSERT_TRUE(CopyFileW((bin + L"setup.xml").c_str(), (s_program + L"setup.xml").c_str(), FALSE));
        ASSERT_TRUE(
            m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
        // The reader is made with an empty rectangle; it takes its size from the host's client
        // area, which the first test checks.
        ASSERT_TRUE(m_view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFF));
    }

    void TearDown() override
    {
        // A test may have destroyed the reader already to see its settings written, so the handle
        // is looked at first. The child goes before its host, and the folder last.
        if (m_view.m_hWnd)
            m_view.DestroyWindow();
        m_host.DestroyWindow();
        RemoveTree(m_dir);
    }

    std::wstring File(const std::wstring& name, const std::string& bytes)
    {
        WriteBytes(m_dir + name, bytes);
        return m_dir + name;
    }

    // The message's result is the open code, 0 for success. SendMessage returns after the command
    // is done, so the path has to live no longer than this call.
    int Open(const std::wstring& path)
    {
        return static_cast<int>(m_view.SendMessage(UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(path.c_str())));
    }

    // The preset shows whether the view wrote an answer at all: asked with 7, a result of 0 was
    // written by the view, while 7 would mean that the command was left alone.
    int IntAnswer(WPARAM code, int preset)
    {
        INT32 value = preset;
        m_view.SendMessage(UM_HOST_COMMAND, code, reinterpret_cast<LPARAM>(&value));
        return value;
    }

    // The record's Page field counts spreads, not single pages. Word is set to 77 beforehand to
    // show that the view fills in its own fields and does not clear the record.
    int Spreads()
    {
        BookInfoRecord record = {};
        record.Word = 77;
        m_view.SendMessage(UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(77, record.Word); // the rest of the host's record stays
        return record.Page;
    }

    void Command(UINT nID) { m_view.SendMessage(WM_COMMAND, nID, 0); }

    // Hands the key straight to PreTranslateMessage, without a message loop or keyboard focus.
    // True means the reader used the key up; digits come back false although they are collected,
    // Enter and the arrows true.
    bool Key(UINT key)
    {
        MSG msg = {m_view.m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        return m_view.PreTranslateMessage(&msg) != FALSE;
    }

    // Two pages make a spread: pages 10 and 11 are both spread 5.
    int Spread() const { return m_view.GetCurrentPage() / 2; }

    std::wstring m_dir;
    testkit::HostRecorder m_talk;
    CWnd m_host;
    CTestReader m_view;
};

std::wstring TextReader::s_program;

TEST_F(TextReader, GbkFileOpensAsSpreadsWithTheNotificationsInOrder)
{
    const std::wstring story = Story(8000);
    const std::wstring path = File(L"story.txt", Gbk(story));
    EXPECT_EQ(0, IntAnswer(HC_IS_LOADED, 7));
    EXPECT_EQ(0, Open(path));
    EXPECT_EQ(1, IntAnswer(HC_IS_LOADED, 7));
    EXPECT_EQ(story, m_view.GetText());
    EXPECT_TRUE(
        m_talk.Matches({"PN_LAYOUT_CHANGED", "PN_STATUS_TEXT", "PN_STATUS_TEXT", "PN_STATUS_TEXT", "PN_PAGE_CHANGED 0"},
                       testkit::HostRecorder::Notifications));
    EXPECT_GT(m_view.GetPageCount(), 4);
    // An odd last page still takes a spread of its own, so the count rounds up: 5 pages give (5 +
    // 1) / 2 = 3 spreads.
    EXPECT_EQ((m_view.GetPageCount() + 1) / 2, Spreads());
    // The window took its parent's client area and drew the first spread.
    CRect host, view;
    m_host.GetClientRect(&host);
    m_view.GetClientRect(&view);
    EXPECT_EQ(host, view);
    EXPECT_TRUE(g_capture->Texts().empty());
}

TEST_F(TextReader, AboutShowsTheAnimationBox)
{
    for (bool bHostCommand : {true, false})
    {
        // Has to be in place before the command is sent, because the box is modal and the command
        // returns only when it has been closed. IDOK is posted, so the callback is finished before
        // the box acts on it.
        testkit::DialogAnswer ok([](HWND hBox) { PostMessageW(hBox, WM_COMMAND, IDOK, 0); });
        INT32 nShown = 0;
        if (bHostCommand)
            m_view.SendMessage(UM_HOST_COMMAND, HC_SHOW_ABOUT, reinterpret_cast<LPARAM>(&nShown));
        else
            Command(ID_NOVEL_ABOUT);
        EXPECT_TRUE(ok.Answered()) << bHostCommand;
        // The host command writes 1 into the variable it was given; the menu command has no such
        // pointer, so the value stays 0.
        EXPECT_EQ(bHostCommand ? 1 : 0, nShown);
    }
}

TEST_F(TextReader, OpenResultCodes)
{
    EXPECT_EQ(CTextReaderWnd::OPEN_NO_PATH, m_view.Open(nullptr));
    EXPECT_EQ(CTextReaderWnd::OPEN_EMPTY_PATH, Open(L""));
    EXPECT_EQ(CTextReaderWnd::OPEN_UNREADABLE, Open(m_dir + L"none.txt"));
    EXPECT_EQ(0, IntAnswer(HC_IS_LOADED, 7));
    EXPECT_EQ(0, Spreads());
}

TEST_F(TextReader, CommandsItHasNoAnswerForGetZeroAndChangeNothing)
{
    ASSERT_EQ(0, Open(File(L"quiet.txt", Gbk(Story(8000)))));
    Command(ID_NOVEL_NEXT);
    const int spread = Spread();
    // The text has to stand on a later spread, otherwise a command that wrongly jumps back to the
    // start would go unnoticed.
    ASSERT_GT(spread, 0);
    m_talk.Clear();
    EXPECT_TRUE(testkit::LeavesUnansweredCommandsAlone(m_view.m_hWnd, CTextReaderWnd::HostCommands().Codes()));
    EXPECT_EQ(spread, Spread());
    EXPECT_EQ(1, IntAnswer(HC_IS_LOADED, 7));
    EXPECT_TRUE(m_talk.Lines(testkit::HostRecorder::Notifications).empty());
}

TEST_F(TextReader, ByteOrderMarksDecideAndTheEncodingCommandsReopen)
{
    const std::wstring story = Story(300);
    // A mark wins over the chosen encoding.
    Command(ID_TEXT_ENCODING_UTF16);
    EXPECT_EQ(0, Open(File(L"utf8.txt", "\xEF\xBB\xBF" + Utf8(story))));
    // The encoding numbers as these cases show them: 0 is the system code page, 1 is UTF-16 and 2
    // is UTF-8. The mark has replaced the 1 chosen just before.
    EXPECT_EQ(2, m_view.GetEncoding());
    EXPECT_EQ(story, m_view.GetText());

    // UTF-16 without a mark read as the system code page: decoded by the
    // byte count, so every byte is there and nothing is cut at the first zero.
    EXPECT_EQ(0, Open(File(L"utf16.txt", Utf16(story))));
    Command(ID_TEXT_ENCODING_SYSTEM);
    EXPECT_EQ(0, m_view.GetEncoding());
    // Read byte by byte, a CR LF stored as 0D 00 0A 00 alone gives four characters instead of two,
    // so the text comes out longer than the story.
    EXPECT_GT(m_view.GetText().size(), story.size());
    // Reopened in the encoding chosen.
    Command(ID_TEXT_ENCODING_UTF16);
    EXPECT_EQ(1, m_view.GetEncoding());
    EXPECT_EQ(story, m_view.GetText());
    EXPECT_EQ(1, IntAnswer(HC_IS_LOADED, 7));
    Command(ID_TEXT_ENCODING_UTF8);
    EXPECT_EQ(2, m_view.GetEncoding());
    EXPECT_NE(story, m_view.GetText());
}

// The host's close drops the text; the encoding found in it is the next
// text's, and a resize lays nothing out.
TEST_F(TextReader, ClosingDropsTheTextAndKeepsItsEncodingForTheNext)
{
    const std::wstring story = Story(3000);
    ASSERT_EQ(0, Open(File(L"marked.txt", "\xEF\xBB\xBF" + Utf8(story))));
    ASSERT_EQ(2, m_view.GetEncoding());
    BookInfoRecord record = {};
    m_view.SendMessage(UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    EXPECT_STREQ(L"marked.txt", record.BookName); // the file's name names the text
    m_view.SendMessage(UM_HOST_COMMAND, HC_CAN_CLOSE, 0);
    EXPECT_TRUE(m_view.GetText().empty());
    EXPECT_EQ(0, IntAnswer(HC_IS_LOADED, 7));
    EXPECT_EQ(0, Spreads());
    record = {};
    m_view.SendMessage(UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(0, record.BookName[0]);
    m_talk.Clear();
    // With a text open, a new size brings a new layout and its notifications. Nothing is loaded
    // here, so the record of messages has to stay empty.
    m_host.SetWindowPos(nullptr, 0, 0, 700, 600, SWP_NOMOVE | SWP_NOZORDER);
    m_view.MoveWindow(0, 0, 1, 1);
    EXPECT_TRUE(m_talk.Lines(testkit::HostRecorder::Notifications).empty());
    EXPECT_EQ(2, m_view.GetEncoding());

    // Without a mark, the next text is read in the encoding found last.
    EXPECT_EQ(0, Open(File(L"plain.txt", Utf8(story))));
    EXPECT_EQ(2, m_view.GetEncoding());
    EXPECT_EQ(story, m_view.GetText());
}

TEST_F(TextReader, ACodePageChosenFromTheLanguageTableReopensTheText)
{
    const std::wstring story = L"山不在高，有仙則名。水不在深，有龍則靈。斯是陋室，惟吾德馨。\r\n";
    const int n =
        WideCharToMultiByte(950, 0, story.c_str(), static_cast<int>(story.size()), nullptr, 0, nullptr, nullptr);
    std::string big5(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(950, 0, story.c_str(), static_cast<int>(story.size()), &big5[0], n, nullptr, nullptr);
    ASSERT_EQ(0, Open(File(L"big5.txt", big5)));
    EXPECT_NE(story, m_view.GetText()); // read as the system code page
    // Armed before the command because the dialog is modal. The language is picked by its exact
    // name, with -1 to search from the top of the list, so the test does not depend on its place
    // there.
    testkit::DialogAnswer choose([](HWND dialog) {
        HWND combo = GetDlgItem(dialog, IDC_PUB_INPUT_LIST);
        const LRESULT index =
            SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"繁体中文"));
        SendMessageW(combo, CB_SETCURSEL, index, 0);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(ID_TEXT_ENCODING_CODEPAGE);
    EXPECT_TRUE(choose.Answered());
    // For a language from the table the encoding is the code page number itself, beside the small
    // values 0, 1 and 2 of the fixed commands.
    EXPECT_EQ(950, m_view.GetEncoding());
    EXPECT_EQ(story, m_view.GetText());
}

TEST_F(TextReader, SpreadCommandsKeysAndHostPagesStayInTheTable)
{
    ASSERT_EQ(0, Open(File(L"story.txt", Gbk(Story(40000)))));
    const int spreads = Spreads();
    // Spread 12 has to exist, as the arrow key goes there from spread 11 further down.
    ASSERT_GT(spreads, 12);
    Command(ID_NOVEL_LAST);
    EXPECT_EQ(spreads - 1, Spread());
    Command(ID_NOVEL_NEXT);
    EXPECT_EQ(spreads - 1, Spread());
    Command(ID_NOVEL_FIRST);
    Command(ID_NOVEL_PREVIOUS);
    EXPECT_EQ(0, Spread());

    // Typed 1, 2, Enter: spread 11; 0, Enter: nothing.
    m_talk.Clear();
    EXPECT_FALSE(Key('1'));
    EXPECT_FALSE(Key('2'));
    EXPECT_TRUE(m_talk.Contains({"PN_STATUS_TEXT"}, testkit::HostRecorder::Notifications));
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_EQ(11, Spread());
    Key('0');
    Key(VK_RETURN);
    EXPECT_EQ(11, Spread());
    EXPECT_TRUE(Key(VK_RIGHT));
    EXPECT_EQ(12, Spread());
    EXPECT_TRUE(Key(VK_LEFT));
    EXPECT_EQ(11, Spread());
    // Numbers past the end, and negative host pages, are brought in.
    for (int i = 0; i < 12; ++i)
        Key('9');
    // Twelve nines are 999,999,999,999, more than 32 bits hold, so the number has to be limited
    // while it is typed as well as at the end of the table.
    Key(VK_RETURN);
    EXPECT_EQ(spreads - 1, Spread());
    m_view.SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, -5);
    EXPECT_EQ(0, Spread());
    // Host pages count from 0, typed numbers from 1: the host's 3 is spread 3, while 12 typed
    // above went to spread 11.
    m_view.SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, 3);
    EXPECT_EQ(3, Spread());
}

TEST_F(TextReader, RelayoutShowsTheSpreadOfThePreviousRightPage)
{
    ASSERT_EQ(0, Open(File(L"story.txt", Gbk(Story(40000)))));
    m_view.GoToSpread(5);
    // Spread 5 holds pages 10 and 11. The text offset of the right one is kept, since page numbers
    // mean nothing after a new layout.
    const int kept = m_view.m_pages.GetStart(11);
    m_view.m_settings.fontSize = 24;
    m_view.Relayout();
    const int page = m_view.m_pages.PageOfIndex(kept);
    EXPECT_EQ(page / 2, Spread());
    // Together with PageOfIndex this shows that the page really holds the kept offset: it starts
    // no later than that, and the next page starts after it.
    EXPECT_GT(m_view.m_pages.GetStart(page + 1), kept);
    // Columns: the same text in more or fewer pages, still all of it.
    m_view.m_settings.format = 1;
    m_view.Relayout();
    // The start of the page after the last one is the end of the text, so equality shows that the
    // columns cover all of it.
    EXPECT_EQ(static_cast<int>(m_view.GetText().size()), m_view.m_pages.GetStart(m_view.GetPageCount()));
}

// A last spread whose left page stands alone is kept by a new layout (the
// relayout command, a font change, a resize), not left for the first.
TEST_F(TextReader, RelayoutOnALoneLastPageStaysOnTheLastSpread)
{
    // The story's first two pages and a little of its third.
    ASSERT_EQ(0, Open(File(L"long.txt", Gbk(Story(8000)))));
    ASSERT_GT(m_view.GetPageCount(), 3);
    // Page 2 starts at GetStart(2), so the cut leaves two full pages and ten characters. Laid out
    // with the same settings that makes three pages, and spread 1 has a left page only.
    const std::wstring three = m_view.GetText().substr(0, static_cast<size_t>(m_view.m_pages.GetStart(2)) + 10);
    ASSERT_EQ(0, Open(File(L"three.txt", Gbk(three))));
    ASSERT_EQ(3, m_view.GetPageCount());
    Command(ID_NOVEL_LAST);
    ASSERT_EQ(1, Spread());
    const int kept = m_view.m_pages.GetStart(2);
    Command(ID_TEXT_RELAYOUT);
    EXPECT_EQ(1, Spread()) << "relayout";
    m_view.SendMessage(UM_HOST_COMMAND, HC_RELAYOUT, 0);
    EXPECT_EQ(1, Spread()) << "the host's relayout";
    // A narrower window: more pages, and the spread shown holds the page
    // that was alone.
    m_host.SetWindowPos(nullptr, 0, 0, 600, 600, SWP_NOMOVE | SWP_NOZORDER);
    m_view.MoveWindow(0, 0, 1, 1); // the view takes the parent's area again
    // The narrower window moves the page borders, so the expected spread is worked out from the
    // kept text offset and not from a fixed number.
    EXPECT_EQ(m_view.m_pages.PageOfIndex(kept) / 2, Spread()) << "resize";
    EXPECT_GT(Spread(), 0) << "resize";
}

// An empty text shows its blank pages in the page colour, also after a
// resize, and never the black of a fresh back buffer.
TEST_F(TextReader, AnEmptyTextShowsBlankPagesInThePageColour)
{
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {{"no bytes", ""}, {"a UTF-8 mark alone", "\xEF\xBB\xBF"}, {"a UTF-16 mark alone", "\xFF\xFE"}};
    for (const auto& c : cases)
    {
        ASSERT_EQ(0, Open(File(L"empty.txt", c.bytes))) << c.what;
        EXPECT_EQ(0, Spreads()) << c.what;
        // The second width forces a new size on a window that has already drawn, so a newly made
        // back buffer is tested too.
        for (int width : {800, 900})
        {
            m_host.SetWindowPos(nullptr, 0, 0, width, 600, SWP_NOMOVE | SWP_NOZORDER);
            m_view.MoveWindow(0, 0, 1, 1);
            CRect rc;
            m_view.GetClientRect(&rc);
            const COLORREF page = m_view.GetSettings().bkColor;
            // The check below can tell the page colour from an unpainted buffer only if that
            // colour is not black.
            ASSERT_NE(RGB(0, 0, 0), page);
            // One point near the top left corner, one inside the left page and one near the bottom
            // right corner, so a part left unpainted at the far edges is found.
            for (const POINT& p : {POINT{2, 2}, POINT{rc.right / 4, rc.bottom / 2}, POINT{rc.right - 3, rc.bottom - 3}})
                EXPECT_EQ(page, ::GetPixel(m_view.GetBackDC(), p.x, p.y)) << c.what << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(TextReader, QualityCommandsRedrawAndTheSettingIsWrittenOnDestroy)
{
    ASSERT_EQ(0, Open(File(L"story.txt", Gbk(Story(3000)))));
    Command(ID_NOVEL_QUALITY0);
    EXPECT_EQ(0, m_view.GetSettings().fontSmooth);
    Command(ID_NOVEL_QUALITY3);
    EXPECT_EQ(3, m_view.GetSettings().fontSmooth);
    // The settings are saved when the window goes, so it is destroyed here before the file is
    // read. TearDown then finds no handle.
    m_view.DestroyWindow();
    TextReaderSettings written;
    CSettings file((s_program + L"setup.xml").c_str()); // the file as another program reads it
    ASSERT_TRUE(ReadTextSettings(file, written));
    EXPECT_EQ(3, written.fontSmooth);
}

TEST_F(TextReader, SettingsDialogRefusesOutOfRangeValuesThenTakesThemWithOk)
{
    ASSERT_EQ(0, Open(File(L"story.txt", Gbk(Story(3000)))));
    // The first step enters a value out of range, so OK shows a message and leaves the dialog
    // open; the second step then finds the same dialog and closes it with accepted values.
    g_steps = {
        [](HWND hDlg) {
            ::SetDlgItemTextW(hDlg, IDC_TEXT_PAGE_UP, L"2000");
            Click(hDlg, IDC_TEXT_OK);
        },
        [](HWND hDlg) {
            ::SetDlgItemTextW(hDlg, IDC_TEXT_PAGE_UP, L"12");
            ::SetDlgItemTextW(hDlg, IDC_TEXT_LINE_STEP, L"30");
            ::CheckRadioButton(hDlg, IDC_TEXT_HORIZONTAL, IDC_TEXT_VERTICAL, IDC_TEXT_VERTICAL);
            Click(hDlg, IDC_TEXT_OK);
        },
    };
    g_nextStep = 0;
    // Started before the command, which returns only after the dialog has closed. The first ticks
    // may find no dialog yet and are skipped.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, RunStep);
    Command(ID_TEXT_SETUP);
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(2u, g_nextStep);
    EXPECT_EQ(1u, g_capture->Boxes().size()); // the range message
    EXPECT_EQ(12, m_view.GetSettings().pageUp);
    EXPECT_EQ(30, m_view.GetSettings().lineStep);
    EXPECT_EQ(1, m_view.GetSettings().format);
    TextReaderSettings written;
    CSettings file((s_program + L"setup.xml").c_str()); // the file as another program reads it
    // OK writes the file at once: the reader's window is still there when it is read, unlike the
    // quality commands, whose value is looked for after the window is gone.
    ASSERT_TRUE(ReadTextSettings(file, written));
    EXPECT_EQ(12, written.pageUp);
    EXPECT_EQ(1, written.format);
}

TEST_F(TextReader, CancelKeepsTheNumbersButThePictureChosenStays)
{
    ASSERT_EQ(0, Open(File(L"story.txt", Gbk(Story(3000)))));
    const std::wstring picture = m_dir + L"paper.png";
    {
        testkit::Canvas canvas(100, 100, 24, RGB(200, 220, 240));
        ASSERT_TRUE(canvas.SavePng(picture));
    }
    // A copy taken before the dialog opens, to compare with afterwards.
    const TextReaderSettings before = m_view.GetSettings();
    g_steps = {
        [&](HWND hDlg) {
            ::SetDlgItemTextW(hDlg, IDC_TEXT_PAGE_UP, L"99");
            ::SetDlgItemTextW(hDlg, IDC_TEXT_PICTURE, picture.c_str());
            Click(hDlg, IDC_TEXT_CANCEL);
        },
    };
    g_nextStep = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, RunStep);
    Command(ID_TEXT_SETUP);
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(1u, g_nextStep);
    EXPECT_EQ(before.pageUp, m_view.GetSettings().pageUp);
    EXPECT_EQ(CString(picture.c_str()), m_view.GetSettings().bkPic);
    // A picture that does not load is forgotten when the spread is drawn.
    m_view.m_settings.bkPic = (m_dir + L"broken.jpg").c_str();
    WriteBytes(m_dir + L"broken.jpg", "not a picture");
    // Two different qualities, so at least one of the commands changes the setting whatever it was
    // before, and the spread is drawn with the file that is no picture.
    Command(ID_NOVEL_QUALITY0);
    Command(ID_NOVEL_QUALITY1);
    EXPECT_TRUE(m_view.GetSettings().bkPic.IsEmpty());
}

TEST_F(TextReader, VudadMakesTheReaderForType0)
{
    HMODULE module = LoadLibraryW((s_program + L"Vudad.dll").c_str());
    ASSERT_NE(nullptr, module);
    auto create = reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(GetProcAddress(module, "CreateWnd")));
    ASSERT_NE(nullptr, create);
    // The DLL gives back a plain CWnd, so everything below goes through window messages, as in a
    // host that knows no reader class.
    CWnd* pWnd = create(&m_host, 0);
    ASSERT_NE(nullptr, pWnd);
    const std::wstring path = File(L"story.txt", Gbk(Story(8000)));
    EXPECT_EQ(0, pWnd->SendMessage(UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(path.c_str())));
    BookInfoRecord record = {};
    pWnd->SendMessage(UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    EXPECT_GT(record.Page, 2);
    HMENU hMenu = nullptr;
    pWnd->SendMessage(UM_HOST_COMMAND, HC_GET_MENU, reinterpret_cast<LPARAM>(&hMenu));
    EXPECT_NE(nullptr, hMenu);
    // The menu handed out belongs to the caller, who has to destroy it.
    if (hMenu)
        DestroyMenu(hMenu);
    pWnd->DestroyWindow();
    delete pWnd;
}

} // namespace
