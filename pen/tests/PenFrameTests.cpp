// The editor's main frame in this process with the real page engine: the
// New menu built from the plug-in table, documents created from it, and
// the scrapbook keys in plain and rich edit controls.
#include "MainFrm.h"
#include "Resource.h"
#include "Settings.h"

#include "BoxCapture.h"
#include "Descendant.h"
#include "DialogAnswer.h"
#include "Pump.h"
#include "TempFiles.h"
#include "Wait.h"
#include "WindowText.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <string>

using testkit::BinFolder;
using testkit::BoxCapture;
using testkit::Pump;
using testkit::ReadBytes;
using testkit::RemoveTree;
using testkit::Utf8;
using testkit::WindowText;
using testkit::WriteBytes;

namespace {

std::string Table(int entries, int withoutName = -1)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<plug>\r\n";
    for (int i = 0; i < entries; ++i)
    {
        const std::string word = "KIND" + std::to_string(i);
        xml += "<" + word + ">\r\n<file>Vudad.dll</file>\r\n<type>" + std::to_string(i % 4) + "</type>\r\n";
        if (i != withoutName)
            xml += "<name>Kind " + std::to_string(i) + "</name>\r\n";
        xml += "</" + word + ">\r\n";
    }
    return xml + "</plug>\r\n";
}

std::wstring MenuText(HMENU hMenu, int pos)
{
    wchar_t text[128] = L"";
    GetMenuStringW(hMenu, static_cast<UINT>(pos), text, 128, MF_BYPOSITION);
    return text;
}

class PenFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::wstring bin = BinFolder();
        m_folder = testkit::NewFolder(L"ovkpen-frame-");
        for (const wchar_t* file : {L"Vudad.dll", L"Dozaz.dll"})
            CopyFileW((bin + file).c_str(), (m_folder + file).c_str(), FALSE);
        CreateDirectoryW((m_folder + L"Language").c_str(), nullptr);
        const std::wstring lang = m_folder + L"Language\\en_US\\";
        CreateDirectoryW(lang.substr(0, lang.size() - 1).c_str(), nullptr);
        for (const wchar_t* file :
             {L"dUzu.dll", L"rPublic.dll", L"rAdaze.dll", L"Language.xml", L"Font.xml", L"sort.xml", L"PlugIns.xml"})
            CopyFileW((bin + L"Language\\en_US\\" + file).c_str(), (lang + file).c_str(), FALSE);
        std::string setup = ReadBytes(bin + L"setup.xml");
        const size_t at = setup.find("<language>auto</language>");
        if (at != std::string::npos)
            setup.replace(at, 25, "<language>en_US</language>");
        WriteBytes(m_folder + L"setup.xml", setup);
        AfxSetProgramDir(m_folder.c_str());
        m_hLanguage = LoadLibraryExW((lang + L"dUzu.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, m_hLanguage);
        AfxSetResourceHandle(m_hLanguage);
    }
    void TearDown() override
    {
        if (m_hFrame && IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
        Pump();
        AfxSetResourceHandle(nullptr);
        FreeLibrary(m_hLanguage);
        AfxSetProgramDir(L"");
        RemoveTree(m_folder);
    }
    void UseTable(const std::string& xml) { WriteBytes(m_folder + L"Language\\en_US\\PlugIns.xml", xml); }
    bool MakeFrame()
    {
        m_pFrame = new CMainFrame;
        if (!m_pFrame->LoadFrame(IDR_EDITOR_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        {
            m_pFrame = nullptr;
            return false;
        }
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        Pump();
        return true;
    }
    HMENU NewPopup() const { return GetSubMenu(GetSubMenu(GetMenu(m_hFrame), 0), 0); }
    HWND RichEdit() const
    {
        return m_pFrame->GetEditWindow() ? testkit::DescendantByClass(m_pFrame->GetEditWindow()->m_hWnd, L"RichEdit20W")
                                         : nullptr;
    }

    std::wstring m_folder;
    HMODULE m_hLanguage = nullptr;
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    BoxCapture m_boxes;
};

} // namespace

TEST_F(PenFrameTest, NewMenuHoldsAHundredEntriesAndEachCreatesADocument)
{
    UseTable(Table(100, 5));
    ASSERT_TRUE(MakeFrame());
    HMENU hNew = NewPopup();
    ASSERT_EQ(101, GetMenuItemCount(hNew));
    EXPECT_EQ(static_cast<UINT>(ID_EDITOR_NEW_TEXT), GetMenuItemID(hNew, 0));
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(static_cast<UINT>(41003 + i), GetMenuItemID(hNew, 1 + i));
        EXPECT_EQ(i == 5 ? std::wstring() : L"Kind " + std::to_wstring(i), MenuText(hNew, 1 + i));
    }

    // The last one: a test paper (type 99 % 4) of the page engine.
    SendMessageW(m_hFrame, WM_COMMAND, 41102, 0);
    Pump();
    ASSERT_NE(nullptr, m_pFrame->GetEditWindow());
    EXPECT_EQ(L"Vad[ Untitled ]", WindowText(m_hFrame));
    ASSERT_NE(nullptr, RichEdit());
    EXPECT_EQ(L"TESTPAP", WindowText(RichEdit()).substr(0, 7));
    // The edit window's menu between the frame's first and last popups.
    EXPECT_GT(GetMenuItemCount(GetMenu(m_hFrame)), 2);
    EXPECT_TRUE(m_boxes.Boxes().empty());

    // Closing returns the frame to its empty state.
    SendMessageW(m_hFrame, WM_COMMAND, ID_EDITOR_FILE_CLOSE, 0);
    Pump();
    EXPECT_EQ(nullptr, m_pFrame->GetEditWindow());
    EXPECT_EQ(L"Vad", WindowText(m_hFrame));
    EXPECT_EQ(2, GetMenuItemCount(GetMenu(m_hFrame)));
    for (int i = 0; i < CMainFrame::kToolBars; ++i)
        EXPECT_FALSE(m_pFrame->GetToolBar(i).IsWindowVisible());
}

TEST_F(PenFrameTest, AHundredAndFirstEntryOrAMissingTableMakesNoFrame)
{
    // Each says which table stops the editor and why.
    const std::wstring table = m_folder + L"Language\\en_US\\PlugIns.xml";
    const struct
    {
        std::string xml; // empty: no table
        const wchar_t* cause;
    } cases[] = {
        {Table(101), L" lists more than 100 kinds of document"},
        {"", L" is missing or cannot be read as XML"},
        {"<?xml version=\"1.0\" encoding=\"GB2312\" ?>\r\n<plug></plug>\r\n", L" must begin with <?xml version="},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup></setup>\r\n", L" does not list plug-ins"},
    };
    for (const auto& c : cases)
    {
        if (c.xml.empty())
            DeleteFileW(table.c_str());
        else
            UseTable(c.xml);
        BoxCapture boxes;
        EXPECT_FALSE(MakeFrame()) << Utf8(c.cause);
        ASSERT_EQ(1u, boxes.Boxes().size()) << Utf8(c.cause);
        EXPECT_EQ(0u, boxes.Boxes()[0].text.find(L"The plug-in table " + table + c.cause))
            << Utf8(boxes.Boxes()[0].text);
    }
}

namespace {

// A temporary folder of the test's own while the object lives, so the
// scrapbook file of the machine stays as it was.
class ScrapFolder
{
public:
    ScrapFolder() : m_folder(testkit::NewFolder(L"ovkpen-scrap-")), m_variables(m_folder) {}
    ~ScrapFolder() { RemoveTree(m_folder); }
    std::string Bytes() const { return ReadBytes(Path()); }
    std::wstring Path() const { return m_folder + L"_scb.tmp"; }

private:
    std::wstring m_folder;
    testkit::TempVariables m_variables;
};

void HoldControl(bool down)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

MSG Key(HWND hwnd, UINT message, WPARAM key)
{
    MSG msg = {};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = key;
    return msg;
}

std::string Utf16(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * 2);
}

} // namespace

TEST_F(PenFrameTest, ControlDigitStoresASelectionAndAltDigitInsertsIt)
{
    ScrapFolder scrap;
    ASSERT_TRUE(MakeFrame());
    ASSERT_EQ(0, m_pFrame->LoadDocument(L"Vudad.dll", 0, TRUE));
    HWND hRich = RichEdit();
    ASSERT_NE(nullptr, hRich);
    // A plain edit, as the find dialog has.
    HWND hPlain = CreateWindowExW(0, L"Edit", L"abcdef", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, m_hFrame, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, hPlain);

    SetFocus(hPlain);
    SendMessageW(hPlain, EM_SETSEL, 1, 4);
    HoldControl(true);
    MSG msg = Key(hPlain, WM_KEYDOWN, '3');
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    // Slot 3 holds "bcd"; the others are empty.
    EXPECT_EQ(std::string(6, '\0') + Utf16(L"bcd") + std::string(12, '\0'), scrap.Bytes());
    // Control with a letter a plain edit does not know is consumed and does nothing.
    msg = Key(hPlain, WM_KEYDOWN, 'A');
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    DWORD start = 0, end = 0;
    SendMessageW(hPlain, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(1u, start);
    EXPECT_EQ(4u, end);
    EXPECT_EQ(L"abcdef", WindowText(hPlain));

    // In the rich edit: an empty selection lets Control with a digit through.
    SetFocus(hRich);
    SendMessageW(hRich, EM_SETSEL, 0, 0);
    msg = Key(hRich, WM_KEYDOWN, '5');
    EXPECT_FALSE(m_pFrame->PreTranslateMessage(&msg));
    HoldControl(false);
    // Alt with the digit puts slot 3 at the caret, as one undoable step.
    msg = Key(hRich, WM_SYSCHAR, '3');
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(L"bcd", WindowText(hRich).substr(0, 3));
    EXPECT_TRUE(SendMessageW(hRich, EM_CANUNDO, 0, 0));
    // A selection of the rich edit goes to its slot.
    SendMessageW(hRich, EM_SETSEL, 0, 2);
    HoldControl(true);
    msg = Key(hRich, WM_KEYDOWN, '9');
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    HoldControl(false);
    EXPECT_EQ(std::string(6, '\0') + Utf16(L"bcd") + std::string(10, '\0') + Utf16(L"bc"), scrap.Bytes());
    // Alt with a digit elsewhere is not the scrapbook's.
    SetFocus(m_hFrame);
    msg = Key(m_hFrame, WM_SYSCHAR, '3');
    EXPECT_FALSE(m_pFrame->PreTranslateMessage(&msg));
    DestroyWindow(hPlain);
}

// A damaged scrapbook is reported and inserts nothing: the selection stays.
TEST_F(PenFrameTest, AltDigitOverADamagedScrapbookLeavesTheSelection)
{
    ScrapFolder scrap;
    ASSERT_TRUE(MakeFrame());
    const std::string damaged = "odd";
    ASSERT_TRUE(WriteBytes(scrap.Path(), damaged));
    HWND hPlain = CreateWindowExW(0, L"Edit", L"abcdef", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, m_hFrame, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, hPlain);
    SetFocus(hPlain);
    SendMessageW(hPlain, EM_SETSEL, 1, 4);
    testkit::BoxCapture boxes;
    MSG msg = Key(hPlain, WM_SYSCHAR, '3');
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    EXPECT_EQ(L"abcdef", WindowText(hPlain));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(L"_scb.tmp"));
    EXPECT_EQ(damaged, scrap.Bytes());
    DestroyWindow(hPlain);
}

TEST_F(PenFrameTest, PenFontChosenInTheFontDialogIsKeptAndReachesTheEditWindow)
{
    ASSERT_TRUE(MakeFrame());
    ASSERT_EQ(0, m_pFrame->LoadDocument(L"Vudad.dll", 0, TRUE));
    HWND hRich = RichEdit();
    ASSERT_NE(nullptr, hRich);
    // The system's font dialog: 9 points typed into its size box, then OK.
    std::wstring shownFace;
    testkit::DialogAnswer answer([&](HWND hDialog) {
        wchar_t face[64] = L"";
        GetDlgItemTextW(hDialog, 0x470, face, 64); // the face box starts at the pen face
        shownFace = face;
        SetDlgItemTextW(hDialog, 0x472, L"9");
        SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(0x472, CBN_EDITCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, 0x472)));
        PostMessageW(hDialog, WM_COMMAND, IDOK, 0);
    });
    SendMessageW(m_hFrame, WM_COMMAND, ID_EDITOR_PEN_FONT, 0);
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(L"SimSun", shownFace);
    const std::string setup = ReadBytes(m_folder + L"setup.xml");
    EXPECT_NE(std::string::npos, setup.find("<FontSize>12</FontSize>")) << setup; // 4 x 90 / 30
    // The edit window took the new size at once (it reads 12 pixels as 9
    // points; the 16 of before as 12).
    CHARFORMAT2W cf = {};
    cf.cbSize = sizeof(cf);
    SendMessageW(hRich, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    EXPECT_EQ(9 * 20, cf.yHeight);
}

// The frame's start (language, menus) and a document made read setup.xml once,
// through the program's settings; the pen font is then read from that copy.
TEST_F(PenFrameTest, AStartReadsTheSettingsOnce)
{
    CSettings& settings = CSettings::Program();
    const int reads = settings.GetReadCount();
    ASSERT_TRUE(MakeFrame());
    ASSERT_EQ(0, m_pFrame->LoadDocument(L"Vudad.dll", 0, TRUE));
    testkit::DialogAnswer answer([](HWND hDialog) { PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0); });
    SendMessageW(m_hFrame, WM_COMMAND, ID_EDITOR_PEN_FONT, 0);
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(reads + 1, settings.GetReadCount());
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(PenFrameTest, SavingANewDocumentAsksForItsNameAndTitlesTheFrameWithIt)
{
    ASSERT_TRUE(MakeFrame());
    ASSERT_EQ(0, m_pFrame->LoadDocument(L"Vudad.dll", 0, TRUE));
    HWND hRich = RichEdit();
    ASSERT_NE(nullptr, hRich);
    SendMessageW(hRich, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"abc"));
    // A new document has no path: Save is Save As.
    testkit::DialogAnswer answer([&](HWND hDialog) { testkit::AnswerFileDialog(hDialog, m_folder, L"saved.txt"); });
    SendMessageW(m_hFrame, WM_COMMAND, ID_EDITOR_FILE_SAVE, 0);
    ASSERT_TRUE(answer.Answered());
    Pump();
    EXPECT_EQ("abc", ReadBytes(m_folder + L"saved.txt"));
    EXPECT_EQ(m_folder + L"saved.txt", std::wstring(m_pFrame->GetDocumentPath().GetString()));
    EXPECT_EQ(L"Vad[ saved.txt ]", WindowText(m_hFrame));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(PenFrameTest, AboutWithADocumentOpenShowsThePageEnginesBox)
{
    ASSERT_TRUE(MakeFrame());
    // Without a document the editor shows its own box (nothing answers).
    EXPECT_EQ(0, m_pFrame->GetHost().ShowAbout());
    ASSERT_EQ(0, m_pFrame->LoadDocument(L"Vudad.dll", 0, TRUE));
    testkit::DialogAnswer answer([](HWND hDialog) { PostMessageW(hDialog, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(1, m_pFrame->GetHost().ShowAbout());
    EXPECT_TRUE(answer.Answered());
}

namespace {

// The frame's popup that holds command nID, and its place in the menu bar.
HMENU PopupHolding(HMENU hBar, UINT nID, int& nIndex)
{
    for (nIndex = 0; nIndex < GetMenuItemCount(hBar); ++nIndex)
    {
        HMENU hPopup = GetSubMenu(hBar, nIndex);
        if (hPopup && GetMenuState(hPopup, nID, MF_BYCOMMAND) != static_cast<UINT>(-1))
            return hPopup;
    }
    return nullptr;
}

bool Greyed(HMENU hPopup, UINT nID)
{
    return (GetMenuState(hPopup, nID, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

} // namespace

// The Text menu as a user meets it in the editor: its items are offered
// (re-pairing only over a selection), and each chosen from the frame's menu
// changes the text of the document.
TEST_F(PenFrameTest, TextMenuCommandsAreOfferedAndActThroughTheFrame)
{
    ASSERT_TRUE(WriteBytes(m_folder + L"ch1.txt", "one"));
    ASSERT_TRUE(WriteBytes(m_folder + L"ch2.txt", "two"));
    // The user's batch from an earlier session, where the program keeps it.
    CreateDirectoryW((m_folder + L"Work").c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(m_folder + L"Work\\MakeBat.xml",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MAKEBOOKBAT>"
                           "<UI><ID>0</ID><PARA>o</PARA><PARA>0</PARA></UI><UI><ID>3</ID></UI></MAKEBOOKBAT>"));
    ASSERT_TRUE(MakeFrame());
    ASSERT_EQ(0, m_pFrame->LoadDocument((m_folder + L"ch1.txt").c_str(), 0, FALSE));
    HWND hRich = RichEdit();
    ASSERT_NE(nullptr, hRich);
    int nIndex = 0;
    HMENU hText = PopupHolding(GetMenu(m_hFrame), ID_TEXT_STRIP_HTML, nIndex);
    ASSERT_NE(nullptr, hText);

    const UINT commands[] = {ID_TEXT_STRIP_HTML,    ID_TEXT_SWAP_QUOTES,   ID_TEXT_PAIR_QUOTES, ID_TEXT_TIDY_CHINESE,
                             ID_TEXT_TO_SIMPLIFIED, ID_TEXT_TO_TRADITIONAL, ID_TEXT_JOIN_NUMBERED, ID_TEXT_JOIN_FOLDER,
                             ID_TEXT_JOIN_FILES,    ID_TEXT_INSERT_FILE,    ID_BATCH_EDIT,         ID_BATCH_RUN};
    SendMessageW(hRich, EM_SETSEL, 0, 0);
    SendMessageW(m_hFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hText), nIndex);
    for (UINT nID : commands)
        EXPECT_FALSE(Greyed(hText, nID)) << nID;
    EXPECT_TRUE(Greyed(hText, ID_TEXT_REALIGN_DBCS));
    SendMessageW(hRich, EM_SETSEL, 0, 1);
    SendMessageW(m_hFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hText), nIndex);
    EXPECT_FALSE(Greyed(hText, ID_TEXT_REALIGN_DBCS));

    // The editor runs under a Chinese system code page: the Chinese commands act.
    ASSERT_EQ(936u, GetACP());
    struct Case
    {
        UINT command;
        const wchar_t* before;
        const wchar_t* after;
    };
    const Case cases[] = {
        {ID_TEXT_STRIP_HTML, L"a<b>c</b>&#20013;d", L"ac\x4E2D"
                                                    L"d"},
        {ID_TEXT_SWAP_QUOTES, L"\x300C"
                              L"a\x300D",
         L"\x201C"
         L"a\x201D"},
        {ID_TEXT_PAIR_QUOTES, L"\"a\"", L"\x201C"
                                        L"a\x201D"},
        {ID_TEXT_TIDY_CHINESE, L"A, b", L"A\xFF0C b"},
        {ID_TEXT_TO_TRADITIONAL, L"\x6C49\x8BED", L"\x6F22\x8A9E"},
        {ID_TEXT_TO_SIMPLIFIED, L"\x6F22\x8A9E", L"\x6C49\x8BED"},
        {ID_TEXT_JOIN_NUMBERED, L"one", L"one\r\ntwo"},
        // The batch: "o" replaced by "0", then the tags stripped.
        {ID_BATCH_RUN, L"<b>foo</b>", L"f00"},
        // One double-byte character selected: its bytes re-paired.
        {ID_TEXT_REALIGN_DBCS, L"\x4E2D", L" "},
    };
    for (const Case& c : cases)
    {
        // A whole new text comes in a new window of the pane.
        hRich = RichEdit();
        SetWindowTextW(hRich, c.before);
        SendMessageW(hRich, EM_SETSEL, 0, -1);
        SendMessageW(m_hFrame, WM_COMMAND, c.command, 0);
        Pump();
        EXPECT_EQ(c.after, WindowText(RichEdit())) << c.command;
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The clean-up's file chooser, opened by Insert file from the frame's menu,
// stands centred over the frame, wherever the frame stands.
TEST_F(PenFrameTest, InsertFilesChooserStandsCentredOverTheFrame)
{
    ASSERT_TRUE(WriteBytes(m_folder + L"a.txt", "text"));
    ASSERT_TRUE(MakeFrame());
    ASSERT_EQ(0, m_pFrame->LoadDocument((m_folder + L"a.txt").c_str(), 0, FALSE));
    ShowWindow(m_hFrame, SW_RESTORE);
    SetWindowPos(m_hFrame, nullptr, 40, 30, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    POINT offset{};
    testkit::DialogAnswer answer([&](HWND h) {
        offset = testkit::WaitCentredOver(h, m_hFrame);
        testkit::AnswerFileDialog(h, L"", L"");
    });
    SendMessageW(m_hFrame, WM_COMMAND, ID_TEXT_INSERT_FILE, 0);
    Pump();
    ASSERT_TRUE(answer.Answered());
    EXPECT_LE(std::abs(offset.x), 2);
    EXPECT_LE(std::abs(offset.y), 2);
    EXPECT_EQ(L"text", WindowText(RichEdit()));
}

// A batch file that is damaged or is no batch is not run, not even its first
// steps: the user is told once which file it is and what is wrong with it.
TEST_F(PenFrameTest, ADamagedBatchIsNotRunAndTheBoxSaysWhatIsWrong)
{
    ASSERT_TRUE(WriteBytes(m_folder + L"a.txt", "<b>foo</b>"));
    // The batch files below are the user's, where the program keeps its batch.
    CreateDirectoryW((m_folder + L"Work").c_str(), nullptr);
    const std::wstring batch = m_folder + L"Work\\MakeBat.xml";
    ASSERT_TRUE(MakeFrame());
    ASSERT_EQ(0, m_pFrame->LoadDocument((m_folder + L"a.txt").c_str(), 0, FALSE));
    struct Case
    {
        const char* bytes;
        const wchar_t* what;
    };
    const Case cases[] = {
        // A replace step, then an end tag that closes nothing open.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MAKEBOOKBAT>\r\n<UI><ID>0</ID><PARA>o</PARA><PARA>0</PARA>"
         "</UI>\r\n<UI><ID>3</PARA></UI></MAKEBOOKBAT>",
         L"line 4"},
        // An attribute value without quotes.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MAKEBOOKBAT>\r\n<UI><ID x=1>3</ID></UI></MAKEBOOKBAT>",
         L"line 3"},
        // Well formed, but not a batch.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<makebookbat><UI><ID>3</ID></UI></makebookbat>",
         L"<makebookbat>"},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(WriteBytes(batch, c.bytes));
        m_boxes.Clear();
        SendMessageW(m_hFrame, WM_COMMAND, ID_BATCH_RUN, 0);
        Pump();
        EXPECT_EQ(L"<b>foo</b>", WindowText(RichEdit())) << c.bytes;
        ASSERT_EQ(1u, m_boxes.Boxes().size()) << c.bytes;
        const std::wstring text = m_boxes.Boxes()[0].text;
        EXPECT_NE(std::wstring::npos, text.find(batch)) << Utf8(text);
        EXPECT_NE(std::wstring::npos, text.find(c.what)) << Utf8(text);
    }
}

// A batch composed through the menu in a program folder without Work\ (a
// copy made without its empty folders, or one the user cleared): OK makes
// the folder and keeps the batch, and the next batch edit starts from it.
TEST_F(PenFrameTest, ABatchComposedThroughTheMenuIsKeptWhereNoWorkFolderWas)
{
    ASSERT_TRUE(WriteBytes(m_folder + L"a.txt", "text"));
    ASSERT_TRUE(MakeFrame());
    ASSERT_EQ(0, m_pFrame->LoadDocument((m_folder + L"a.txt").c_str(), 0, FALSE));
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((m_folder + L"Work").c_str()));
    auto click = [](HWND hDialog, int nID) {
        SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nID)));
    };
    testkit::DialogAnswer compose([&](HWND hDialog) {
        for (int nKind : {3, 5})
        {
            SendDlgItemMessageW(hDialog, IDC_BATCH_KINDS, CB_SETCURSEL, static_cast<WPARAM>(nKind), 0);
            click(hDialog, IDC_BATCH_ADD);
        }
        click(hDialog, IDOK);
    });
    SendMessageW(m_hFrame, WM_COMMAND, ID_BATCH_EDIT, 0);
    Pump();
    ASSERT_TRUE(compose.Answered());
    EXPECT_TRUE(m_boxes.Texts().empty());
    const std::string bytes = ReadBytes(m_folder + L"Work\\MakeBat.xml");
    const size_t strip = bytes.find("<ID>3</ID>");
    ASSERT_NE(std::string::npos, strip) << bytes;
    EXPECT_NE(std::string::npos, bytes.find("<ID>5</ID>", strip)) << bytes;

    LRESULT count = 0;
    testkit::DialogAnswer reopen([&](HWND hDialog) {
        count = SendDlgItemMessageW(hDialog, IDC_BATCH_STEPS, LB_GETCOUNT, 0, 0);
        click(hDialog, IDCANCEL);
    });
    SendMessageW(m_hFrame, WM_COMMAND, ID_BATCH_EDIT, 0);
    Pump();
    ASSERT_TRUE(reopen.Answered());
    EXPECT_EQ(2, count);
}
