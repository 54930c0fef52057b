// The packing tool's frame and pages in this process, driven as a user
// would: controls found by identifier, texts set, buttons clicked, the
// system's file and folder dialogs answered from a second thread.
#include "ChildProgram.h"
#include "DialogAnswer.h"
#include "DozazBinder.h"
#include "EntryName.h"
#include "MainFrm.h"
#include "PackRules.h"
#include "ReaderTestSupport.h"
#include "Resource.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <set>

using namespace readertest;

namespace {

// Handles what is waiting in this thread's queue and returns as soon as the queue is empty,
// without waiting for more. The tests run on the window's own thread, so posted messages and
// paints after a click get their turn here and nowhere else but in modal dialogs.
void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Keeps the low byte of each character, so it is exact for ASCII alone: U+6625 becomes 0x25, a
// percent sign. It serves for readable failure messages and for file contents written in ASCII;
// two different Chinese names may come out alike.
std::string Narrow(const std::wstring& s)
{
    return std::string(s.begin(), s.end());
}

// A UTF-16LE file image: the byte-order mark, then two bytes a unit as wchar_t lies in memory on
// Windows. "ab" gives FF FE 61 00 62 00.
std::string Utf16(const std::wstring& text)
{
    return std::string("\xFF\xFE") + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Stops at a null or at the field's width, whichever comes first, because a full field has no
// terminator. The forty-character main page below fills all 32 units of FileName, and reading on
// to a null would run into the next field.
std::wstring Field(const WCHAR* field, int units)
{
    int n = 0;
    while (n < units && field[n])
        ++n;
    return std::wstring(field, n);
}

// Names of the files directly in the temporary folder.
std::set<std::wstring> TempFiles()
{
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((std::wstring(temp) + L"*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already delivered the first entry, so the body runs before FindNextFileW
    // is asked for another. Folders are passed over.
    do
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.insert(data.cFileName);
    while (FindNextFileW(h, &data));
    FindClose(h);
    return names;
}

bool Exists(const std::wstring& path)
{
    // True for folders as well as files, so the tests also use it to see whether a book's folder
    // was made.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

using testkit::AnswerFileDialog;
using testkit::DialogAnswer;

// Runs the real main frame inside the test process, with a fresh frame and a fresh temporary
// folder for each test. Tests read the pages' controls through window handles and their records
// through the objects behind them. Since log lines pile up over a test, a test notes the line
// count before a step and compares what came after it.
class KestrumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the language module has to be the resource handle before LoadFrame,
        // because the frame, its dialogs and the log's first line take their texts from it.
        m_folder = NewFolder(L"kestrum");
        m_hLanguage =
            LoadLibraryExW((BinFolder() + L"Language\\en_US\\rKestrum.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        // Without the module no window could be built, so the test ends here; a failed ASSERT in
        // SetUp keeps the test body from running.
        ASSERT_NE(nullptr, m_hLanguage);
        AfxSetResourceHandle(m_hLanguage);
        m_pFrame = new CMainFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_KESTRUM_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        // The handle is kept apart from the frame object, so that TearDown can ask whether the
        // window still stands without touching the object.
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        Pump();
    }
    void TearDown() override
    {
        // The windows go first and their last messages are handled while the language module is
        // still loaded; freeing it earlier would leave them with a resource handle to an unloaded
        // module. The folder is removed last, when no page can hold one of its files.
        if (m_hFrame && IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
        Pump();
        AfxSetResourceHandle(nullptr);
        FreeLibrary(m_hLanguage);
        RemoveTree(m_folder);
    }

    CToolView& View() { return m_pFrame->m_wndView; }
    CLogList& Log() { return View().m_log; }
    // Read anew at each use: the handle is null once the page has closed, and a later command
    // gives the page a new window. Tests compare it with null to learn that a task ended its page.
    HWND MakePage() { return View().m_makePage.m_hWnd; }
    HWND UnpackPage() { return View().m_unpackPage.m_hWnd; }
    void Command(UINT nId)
    {
        // Sent as a menu sends it, with a notification code of zero and no control handle, so the
        // command takes the frame's routing down to the view.
        m_pFrame->SendMessage(WM_COMMAND, nId);
        Pump();
    }
    static void Click(HWND hPage, int nId)
    {
        // SendMessageW comes back after the button's handler has finished. A handler that opens a
        // modal dialog holds this thread until that dialog closes, so the DialogAnswer that closes
        // it has to exist before the click.
        SendMessageW(GetDlgItem(hPage, nId), BM_CLICK, 0, 0);
        Pump();
    }
    // Changes the control and not the page's member; the page learns of the text when its handler
    // reads the controls, as with typing.
    static void SetText(HWND hPage, int nId, const std::wstring& text) { SetDlgItemTextW(hPage, nId, text.c_str()); }
    static std::wstring Text(HWND hPage, int nId)
    {
        // Holds 1023 characters and the null; a longer text comes back cut, so the tests with very
        // long folders compare the log instead of the fields.
        wchar_t text[1024] = L"";
        GetDlgItemTextW(hPage, nId, text, 1024);
        return text;
    }
    // Log lines from `first` on: text and picture.
    std::vector<std::pair<std::wstring, int>> LogFrom(int first)
    {
        // The picture goes with the text, so a line with the right words but the wrong state
        // (done, failed, refused) fails the comparison too. Starting from 1 skips the ready line
        // that the view writes at its creation.
        std::vector<std::pair<std::wstring, int>> lines;
        for (int i = first; i < Log().GetItemCount(); ++i)
            lines.push_back({std::wstring(Log().GetLineText(i)), Log().GetLinePicture(i)});
        return lines;
    }
    // A folder of pages: page.txt (UTF-16 with a HEAD tag) and a picture.
    std::wstring PageFolder(const std::wstring& name, const std::wstring& pageName = L"page.txt")
    {
        // The result keeps its trailing backslash so that callers append a name directly. A folder
        // that already exists is no error, and its two files are written again.
        const std::wstring folder = m_folder + name + L"\\";
        CreateDirectoryW(folder.substr(0, folder.size() - 1).c_str(), nullptr);
        // Holds one of each thing the plain-text copy has to deal with: the kind word, a HEAD tag,
        // Chinese text, a backquoted "<" that stays as text, and a FONT pair whose tags go while
        // the "c" between them stays.
        WriteBytes(folder + pageName, Utf16(L"NOVBOOK<HEAD NAME=\"\x6625\x6653\" AUTHOR=\"Meng\">"
                                            L"\x6625\x7720\x4E0D\x89C9\x6653 a `< b <FONT COLOR=\"1,2,3\">c</FONT>"));
        WriteBytes(folder + L"cover.jpg", "not really a picture");
        return folder;
    }
    // Makes a book through the page: main file imported through the open
    // dialog, target chosen through the save dialog, mode, make.
    void MakeThroughPage(const std::wstring& mainFile, const std::wstring& target, int nModeRadio)
    {
        // A failed ASSERT in here leaves this helper alone, not the test that called it; tests
        // that need the book therefore check for it afterwards.
        Command(ID_KESTRUM_MAKE_BOOK);
        ASSERT_TRUE(IsWindowVisible(MakePage()));
        {
            // Each answer lives in a block of its own, so the one for the open dialog is gone
            // before the save dialog is expected and cannot take it for its own.
            DialogAnswer answer([&](HWND h) { AnswerFileDialog(h, L"", mainFile); });
            Click(MakePage(), IDC_KESTRUM_IMPORT);
            EXPECT_TRUE(answer.Answered());
        }
        {
            DialogAnswer answer([&](HWND h) { AnswerFileDialog(h, L"", target); });
            Click(MakePage(), IDC_KESTRUM_BROWSE_BOOK);
            EXPECT_TRUE(answer.Answered());
        }
        // Checked after both dialogs, so this also shows that choosing the target left the main
        // page's path alone.
        EXPECT_EQ(mainFile, Text(MakePage(), IDC_KESTRUM_MAIN_FILE));
        EXPECT_EQ(target, Text(MakePage(), IDC_KESTRUM_TARGET));
        Click(MakePage(), nModeRadio);
        Click(MakePage(), IDC_KESTRUM_MAKE);
    }
    // The book information stored in a container.
    static BookInfoRecord ReadInfo(const std::wstring& book)
    {
        // Reads the information back through the container library and the record's own parser,
        // not through the make page, so what is checked is what the file holds. EXPECT is used
        // because ASSERT needs a function that returns nothing; GetInfo has to report the same
        // length as GetInfoLen.
        CDozazBinder binder;
        CBookInfo info;
        const UINT n = binder.GetInfoLen(book.c_str());
        std::vector<char> bytes(n + 16, 0);
        EXPECT_EQ(n, binder.GetInfo(book.c_str(), bytes.data(), n + 16));
        info.ReadBookMessage(bytes.data(), static_cast<int>(n));
        return info.m_Info;
    }

    // Root of the test's files. It ends in a backslash, as paths are formed by appending a name to
    // it.
    std::wstring m_folder;
    HMODULE m_hLanguage = nullptr;
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

} // namespace

// Covers the life of the page windows. A command creates a page or brings back the one that is
// open, both pages can be open at once, and Cancel destroys the window while the page object stays
// behind for the next command.
TEST_F(KestrumTest, StartShowsOneReadyLineAndEachCommandOnePage)
{
    ASSERT_EQ(1, Log().GetItemCount());
    EXPECT_EQ(std::wstring(L"Ready..."), std::wstring(Log().GetLineText(0)));
    EXPECT_EQ(LOG_DONE, Log().GetLinePicture(0));

    // The command bar's button goes through the dialog bar to the view.
    SendMessageW(m_pFrame->m_wndCommandBar.m_btnMake.m_hWnd, BM_CLICK, 0, 0);
    Pump();
    // The handle is kept so that the second command can be told apart: showing the page again
    // keeps it, building another would change it.
    const HWND hFirst = MakePage();
    ASSERT_NE(nullptr, hFirst);
    EXPECT_TRUE(IsWindowVisible(hFirst));
    // The page's parent has to be the view, not the frame, because the page reaches the
    // surroundings it redraws through its parent.
    EXPECT_EQ(View().m_hWnd, GetParent(hFirst));
    Command(ID_KESTRUM_MAKE_BOOK);
    EXPECT_EQ(hFirst, MakePage()) << "a second press brings the same page";
    Command(ID_KESTRUM_UNPACK_BOOK);
    ASSERT_NE(nullptr, UnpackPage());
    EXPECT_TRUE(IsWindowVisible(UnpackPage()));

    Click(MakePage(), IDCANCEL);
    EXPECT_FALSE(IsWindow(hFirst));
    EXPECT_EQ(nullptr, MakePage());
    Command(ID_KESTRUM_MAKE_BOOK);
    EXPECT_NE(nullptr, MakePage());
    EXPECT_TRUE(IsWindowVisible(MakePage()));
    // Opening, showing again and cancelling leave no trace in the log; still the ready line alone.
    EXPECT_EQ(1, Log().GetItemCount());
}

// Each file dialog of the pages stands centred over the frame, wherever the
// frame stands.
TEST_F(KestrumTest, EachFileDialogOfThePagesStandsCentredOverTheFrame)
{
    // Restored first, because a maximized or minimized window would not stand where the next call
    // puts it. The frame then covers 800 x 600 pixels from (40, 30), well off the screen's middle
    // on a common display, so a dialog centred on the screen would show.
    ShowWindow(m_hFrame, SW_RESTORE);
    const RECT place = {40, 30, 840, 630};
    SetWindowPos(m_hFrame, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    const struct
    {
        UINT command;
        int button;
    } cases[] = {
        {ID_KESTRUM_MAKE_BOOK, IDC_KESTRUM_IMPORT},
        {ID_KESTRUM_MAKE_BOOK, IDC_KESTRUM_BROWSE_BOOK},
        {ID_KESTRUM_UNPACK_BOOK, IDC_KESTRUM_BROWSE_BOOKS},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.button);
        Command(c.command);
        POINT offset{};
        // The place is measured on the second thread while the dialog is open and before it is
        // answered, since its window is gone afterwards. The offset is read here once the click
        // has returned and the answer has been confirmed.
        DialogAnswer answer([&](HWND h) {
            offset = testkit::WaitCentredOver(h, m_hFrame);
            AnswerFileDialog(h, L"", L"");
        });
        Click(c.command == ID_KESTRUM_MAKE_BOOK ? MakePage() : UnpackPage(), c.button);
        ASSERT_TRUE(answer.Answered());
        EXPECT_LE(std::abs(offset.x), 2);
        EXPECT_LE(std::abs(offset.y), 2);
    }
}

// Follows one book the whole way: the import fills the record, the make step completes it, and the
// container is then read back twice, once for its information and once for its files.
TEST_F(KestrumTest, MakesABookFromAFolderWithTheImportedHead)
{
    const std::wstring folder = PageFolder(L"src");
    const std::wstring book = m_folder + L"made.ovk";
    // Taken before the tool runs, so that the loop below can pass over files that were there
    // already.
    const std::set<std::wstring> tempBefore = TempFiles();
    MakeThroughPage(folder + L"page.txt", book, IDC_KESTRUM_MODE_OPEN);
    // Other programs may use the temporary folder meanwhile: only a stray
    // BookMessage document would be this tool's.
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    for (const std::wstring& name : TempFiles())
    {
        if (tempBefore.count(name))
            continue;
        EXPECT_EQ(std::string::npos, ReadBytes(temp + name).find("<BookMessage")) << Narrow(name);
    }

    EXPECT_EQ(nullptr, MakePage()) << "the page ends with the task";
    const std::vector<std::pair<std::wstring, int>> expected = {
        {L"Book information imported from " + folder + L"page.txt", LOG_DONE},
        {L"Making the book", LOG_NONE},
        {L"Book made: " + book, LOG_DONE}};
    EXPECT_EQ(expected, LogFrom(1));

    const BookInfoRecord info = ReadInfo(book);
    SYSTEMTIME today;
    GetLocalTime(&today);
    EXPECT_EQ(std::wstring(L"page.txt"), Field(info.FileName, 32));
    EXPECT_EQ(std::wstring(L"\x6625\x6653"), Field(info.BookName, 64));
    EXPECT_EQ(std::wstring(L"Meng"), Field(info.Author, 32));
    // Seven letters in a field of eight units, so this value still ends in a null; the import test
    // below has one that does not.
    EXPECT_EQ(std::wstring(L"NOVBOOK"), Field(info.Type, 8));
    EXPECT_EQ(0, info.Pass) << "the import set 255, the make step the mode";
    // The number follows from the local date: 14 March 2005 gives 5 x 372 + 2 x 31 + 13 = 1935,
    // the month and the day counted from zero. Comparing with today's number shows that the make
    // step set it, as the page's HEAD tag names no date.
    EXPECT_EQ(BookCreationDate(today), info.CreatDate);
    EXPECT_EQ(0, info.BookNumber);
    EXPECT_NE(0, info.CharSet);

    // Every file of the folder is in the book.
    const std::wstring out = m_folder + L"out\\";
    CreateDirectoryW(out.substr(0, out.size() - 1).c_str(), nullptr);
    CDozazBinder binder;
    // With a null name the whole book comes out. The make page was given just the text page, so
    // the picture's arrival shows that the folder was packed, not the one file.
    ASSERT_EQ(0, binder.Extract(book.c_str(), out.c_str(), nullptr));
    EXPECT_EQ(ReadBytes(folder + L"page.txt"), ReadBytes(out + L"page.txt"));
    EXPECT_EQ(ReadBytes(folder + L"cover.jpg"), ReadBytes(out + L"cover.jpg"));
}

// Feeds four files through the import button and checks how each was read, by the fields it
// changed and by those it left. The record is set to known values before each file, so "Old" or
// "Kept" in the result means that the import did not touch that field.
TEST_F(KestrumTest, ImportReadsABookMessageOnlyWithALowerCaseDeclaration)
{
    const std::string message = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n"
                                "<FileName>main.htm</FileName>\r\n<BookName>Tales</BookName>\r\n"
                                "<Author>Anon</Author>\r\n<Pass>1</Pass>\r\n</BookMessage>\r\n";
    std::string capitals = message;
    // Replaces the three letters after "<?", nothing else, so the two documents differ in case
    // alone and "<?XML v" becomes the type word.
    capitals.replace(2, 3, "XML");
    struct Case
    {
        // BookMess in the cases is "BookMessage" cut to the eight units of Type, which leaves no
        // room for a null; Field stops at the width.
        std::string bytes;
        std::wstring bookName, author, type;
        int pass;
    } cases[] = {
        // The document's root names the kind of record it holds.
        {message, L"Tales", L"Anon", L"BookMess", 1},
        {"\xEF\xBB\xBF" + message, L"Tales", L"Anon", L"BookMess", 1},
        // Read as a page: the type word is its first seven characters and
        // fields it does not name keep their values.
        {capitals, L"Old", L"Kept", L"<?XML v", 255},
        {Utf16(L"NOVBOOK<HEAD NAME=\"\x79CB\" AUTHOR=\"Li\">text"), L"\x79CB", L"Li", L"NOVBOOK", 255},
    };
    Command(ID_KESTRUM_MAKE_BOOK);
    CMakeBookPage& page = View().m_makePage;
    for (const Case& c : cases)
    {
        // The same page object serves all four cases, so without this the second case could pass
        // on values left by the first.
        page.m_maker.m_info.Clear();
        SetBookInfoText(page.m_maker.m_info.m_Info.BookName, 64, L"Old");
        SetBookInfoText(page.m_maker.m_info.m_Info.Author, 32, L"Kept");
        WriteBytes(m_folder + L"import.txt", c.bytes);
        // Cancelled or not, the file named in the box is read.
        SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, m_folder + L"import.txt");
        // The import button opens its dialog even though the path is already in the box. The
        // answer chooses no file, which leaves the box as SetText filled it.
        DialogAnswer answer([](HWND h) { AnswerFileDialog(h, L"", L""); });
        Click(MakePage(), IDC_KESTRUM_IMPORT);
        EXPECT_TRUE(answer.Answered());
        const BookInfoRecord& r = page.m_maker.m_info.m_Info;
        EXPECT_EQ(c.bookName, Field(r.BookName, 64)) << c.bytes;
        EXPECT_EQ(c.author, Field(r.Author, 32)) << c.bytes;
        EXPECT_EQ(c.type, Field(r.Type, 8)) << c.bytes;
        EXPECT_EQ(c.pass, r.Pass) << c.bytes;
    }
    // A file that cannot be read changes nothing.
    const BookInfoRecord before = page.m_maker.m_info.m_Info;
    SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, m_folder + L"missing.txt");
    DialogAnswer answer([](HWND h) { AnswerFileDialog(h, L"", L""); });
    Click(MakePage(), IDC_KESTRUM_IMPORT);
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(0, memcmp(&before, &page.m_maker.m_info.m_Info, sizeof(before)));
}

// A BookMessage document chosen for import describes the book; the main
// page stays the one named before, while a page chosen for import becomes
// the main page.
TEST_F(KestrumTest, ImportOfABookMessageKeepsTheMainPage)
{
    // The folder's page.txt is the main page at the start, and the two files written next to it
    // are one of each kind: a document that describes the book and a page of its own.
    const std::wstring folder = PageFolder(L"src");
    // The document names itself in FileName. If the make step took the main page from the
    // document, the finished book would open on info.txt, and the last check but one would show
    // it.
    WriteBytes(folder + L"info.txt", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n"
                                     "<FileName>info.txt</FileName>\r\n<BookName>Tales</BookName>\r\n"
                                     "<Type>NOVBOOK</Type>\r\n</BookMessage>\r\n");
    WriteBytes(folder + L"other.txt", Utf16(L"NOVBOOK<HEAD NAME=\"Other\">text"));
    // The cases build on each other: each begins with the main page the one before left. The third
    // repeats the first file's import with other.txt now in the box, so it shows that the kept
    // page is the latest one and not the one first typed.
    const struct
    {
        std::wstring chosen, mainAfter, bookName;
    } cases[] = {
        {L"info.txt", folder + L"page.txt", L"Tales"},
        {L"other.txt", folder + L"other.txt", L"Other"},
        {L"info.txt", folder + L"other.txt", L"Tales"},
    };
    Command(ID_KESTRUM_MAKE_BOOK);
    // Typed, not imported, so the first case starts with a main page but without book information.
    SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, folder + L"page.txt");
    for (const auto& c : cases)
    {
        DialogAnswer answer([&](HWND h) { AnswerFileDialog(h, L"", folder + c.chosen); });
        Click(MakePage(), IDC_KESTRUM_IMPORT);
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(Narrow(c.mainAfter), Narrow(Text(MakePage(), IDC_KESTRUM_MAIN_FILE))) << Narrow(c.chosen);
        EXPECT_EQ(c.bookName, Field(View().m_makePage.m_maker.m_info.m_Info.BookName, 64)) << Narrow(c.chosen);
    }
    // The book made next opens on the main page, not on the document.
    SetText(MakePage(), IDC_KESTRUM_TARGET, m_folder + L"made.ovk");
    Click(MakePage(), IDC_KESTRUM_MAKE);
    // The two halves come from different files: the name of the main page from the box, where
    // other.txt stayed, and the book's name from info.txt, the last import.
    const BookInfoRecord info = ReadInfo(m_folder + L"made.ovk");
    EXPECT_EQ(std::wstring(L"other.txt"), Field(info.FileName, 32));
    EXPECT_EQ(std::wstring(L"Tales"), Field(info.BookName, 64));
}

// Runs the make step into a cut name, an unwritable target, a folder that is not there, a name
// that breaks when cut, and an empty name. In each case the log's lines, the presence of the book
// and the closing of the page are checked.
TEST_F(KestrumTest, MakeReportsRefusalsAndFailuresInTheLog)
{
    // Forty characters: 26 letters, ten digits and ".txt". The first 32 end after the digit 5,
    // which gives the capital form in the expected lines.
    const std::wstring forty = L"abcdefghijklmnopqrstuvwxyz0123456789.txt";
    // Here 26 letters and five digits make 31, so the dot is the 32nd character and the cut name
    // would end in it. Windows drops a trailing dot from a file name, so such a name could not be
    // found again, and the page is refused.
    const std::wstring dotAt32 = L"abcdefghijklmnopqrstuvwxyz01234.page.txt";
    PageFolder(L"long", forty);
    PageFolder(L"dot", dotAt32);
    struct Case
    {
        std::wstring main, target;
        std::vector<std::pair<std::wstring, int>> lines;
        bool made;
    } cases[] = {
        // Nothing imported yet: the make step reads the main page's HEAD.
        {m_folder + L"long\\" + forty,
         m_folder + L"long.ovk",
         {{L"Book information imported from " + m_folder + L"long\\" + forty, LOG_DONE},
          {L"Stored under a shorter name (entry names hold 32 characters): " + forty +
               L" \x2192 ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
           LOG_NONE},
          {L"Book made: " + m_folder + L"long.ovk", LOG_DONE}},
         true},
        {m_folder + L"long\\" + forty,
         m_folder + L"no\\such\\folder.ovk",
         {{L"Stored under a shorter name (entry names hold 32 characters): " + forty +
               L" \x2192 ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
           LOG_NONE},
          {L"The book could not be made, code 5: the book file could not be written: " + m_folder +
               L"no\\such\\folder.ovk",
           LOG_FAILED}},
         false},
        {m_folder + L"gone\\page.txt",
         m_folder + L"gone.ovk",
         {{L"The book could not be made, code 10: the folder of the main page could not be read: " + m_folder +
               L"gone\\",
           LOG_FAILED}},
         false},
        {m_folder + L"dot\\" + dotAt32,
         m_folder + L"dot.ovk",
         {{L"Refused: this main page name cannot name an entry of the book: " + dotAt32, LOG_REFUSED}},
         false},
        {L"",
         m_folder + L"empty.ovk",
         {{L"Refused: this main page name cannot name an entry of the book: ", LOG_REFUSED}},
         false},
    };
    // The order of the cases counts. The page object keeps its record when its window closes, so
    // the information read in the first case serves the later ones; that is why they expect no
    // import line, not even the case whose folder is missing.
    for (const Case& c : cases)
    {
        // Taken before the command, so each case is compared with its own lines and not with those
        // of the cases before.
        const int first = Log().GetItemCount();
        Command(ID_KESTRUM_MAKE_BOOK);
        SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, c.main);
        SetText(MakePage(), IDC_KESTRUM_TARGET, c.target);
        Click(MakePage(), IDC_KESTRUM_MAKE);
        std::vector<std::pair<std::wstring, int>> expected = {{L"Making the book", LOG_NONE}};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(expected, LogFrom(first)) << Narrow(c.target);
        EXPECT_EQ(c.made, Exists(c.target)) << Narrow(c.target);
        // The page closes after a refusal or a failure just as after a success; the user finds the
        // reason in the log.
        EXPECT_EQ(nullptr, MakePage());
    }
    // The forty-character main page: FileName holds its first 32 units and
    // names the entry the book stores.
    const BookInfoRecord info = ReadInfo(m_folder + L"long.ovk");
    EXPECT_EQ(forty.substr(0, 32), Field(info.FileName, 32));
    CreateDirectoryW((m_folder + L"x").c_str(), nullptr);
    CDozazBinder binder;
    // FileName keeps the letters' case while the entry is stored in capitals, so this extraction
    // also shows that an entry is found whatever the case of the name asked for.
    EXPECT_EQ(
        0, binder.Extract((m_folder + L"long.ovk").c_str(), (m_folder + L"x\\").c_str(), forty.substr(0, 32).c_str()));
    EXPECT_TRUE(Exists(m_folder + L"x\\" + forty.substr(0, 32)));
}

// Compares one long name, which is cut and packed, with two that become equal once cut, which stop
// the book. Folders inside are reported but do not stop it.
TEST_F(KestrumTest, MakeNamesWhatDoesNotGoInAsItIsAndRefusesFilesThatWouldShareAName)
{
    // The part up to "book" is exactly 32 characters, so the cut falls just before "-1" and "-2"
    // and both files end with the same entry name.
    const std::wstring one = L"a-long-chapter-name-of-this-book-1.txt";
    const std::wstring two = L"a-long-chapter-name-of-this-book-2.txt";
    const std::wstring entry = L"A-LONG-CHAPTER-NAME-OF-THIS-BOOK";
    const std::wstring cutLine = L"Stored under a shorter name (entry names hold 32 characters): ";
    struct Case
    {
        // The expected folder lines stand in alphabetical order, notes before pictures, though the
        // case creates them the other way round.
        std::wstring folder;
        std::vector<std::wstring> files, folders;
        std::vector<std::pair<std::wstring, int>> lines;
        bool made;
    } cases[] = {
        {L"cut",
         {one},
         {L"pictures", L"notes"},
         {{L"Left out, folders inside are not packed: notes\\", LOG_REFUSED},
          {L"Left out, folders inside are not packed: pictures\\", LOG_REFUSED},
          {cutLine + one + L" \x2192 " + entry, LOG_NONE},
          {L"Book made: " + m_folder + L"cut.ovk", LOG_DONE}},
         true},
        {L"shared",
         {one, two},
         {},
         {{cutLine + one + L" \x2192 " + entry, LOG_NONE},
          {cutLine + two + L" \x2192 " + entry, LOG_NONE},
          {L"Refused: these files would be stored under one name (entry names hold 32 characters, in capitals): " +
               one + L", " + two,
           LOG_REFUSED}},
         false},
    };
    for (const Case& c : cases)
    {
        const std::wstring folder = PageFolder(c.folder);
        // Each file holds its own name, so the extraction at the end can tell whose bytes it got.
        for (const std::wstring& name : c.files)
            WriteBytes(folder + name, Narrow(name));
        for (const std::wstring& name : c.folders)
        {
            CreateDirectoryW((folder + name).c_str(), nullptr);
            // A folder with something in it: the report has to name the folder as left out even
            // though a file inside would be lost to the book.
            WriteBytes(folder + name + L"\\inner.txt", "not packed");
        }
        const std::wstring book = m_folder + c.folder + L".ovk";
        Command(ID_KESTRUM_MAKE_BOOK);
        SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, folder + L"page.txt");
        SetText(MakePage(), IDC_KESTRUM_TARGET, book);
        // Empties the record left by the case before, so that each case reads the main page's HEAD
        // again and the same two opening lines fit both.
        View().m_makePage.m_maker.m_info.Clear();
        const int first = Log().GetItemCount();
        Click(MakePage(), IDC_KESTRUM_MAKE);
        std::vector<std::pair<std::wstring, int>> expected = {
            {L"Making the book", LOG_NONE}, {L"Book information imported from " + folder + L"page.txt", LOG_DONE}};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(expected, LogFrom(first)) << Narrow(c.folder);
        EXPECT_EQ(c.made, Exists(book)) << Narrow(c.folder);
    }
    // The cut file is found by the name the pages give it.
    const std::wstring out = m_folder + L"out\\";
    CreateDirectoryW(out.substr(0, out.size() - 1).c_str(), nullptr);
    CDozazBinder binder;
    // Asks by the full 38-character name. The lookup has to cut it as the packing did, and the
    // file comes out under the short entry name in capitals, not under the name asked for.
    ASSERT_EQ(0, binder.Extract((m_folder + L"cut.ovk").c_str(), out.c_str(), one.c_str()));
    EXPECT_EQ(Narrow(one), ReadBytes(out + entry));
}

// Names of any length show whole in the log: a line longer than the list
// can show goes on in the next, and the column grows to the widest line so
// that the list scrolls sideways instead of cutting it.
TEST_F(KestrumTest, TheLogShowsLongNamesWhole)
{
    // Ten pieces of 10 characters and ten of 11 ("chapter-10-" and on) make 210, the first length
    // to reach 200. With "1.txt" a name has 215 characters, below the 255 that NTFS allows for one
    // name, yet long enough to need several log lines.
    std::wstring stem;
    for (int i = 0; stem.size() < 200; ++i)
        stem += L"chapter-" + std::to_wstring(i) + L"-";
    const std::wstring one = stem + L"1.txt", two = stem + L"2.txt";
    const std::wstring folder = PageFolder(L"long");
    WriteBytes(folder + one, "1");
    WriteBytes(folder + two, "2");
    Command(ID_KESTRUM_MAKE_BOOK);
    SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, folder + L"page.txt");
    SetText(MakePage(), IDC_KESTRUM_TARGET, m_folder + L"long.ovk");
    const int first = Log().GetItemCount();
    Click(MakePage(), IDC_KESTRUM_MAKE);

    // The lines are joined without anything between them, so a name that was broken at a line's
    // end is whole again for the searches below.
    std::wstring all;
    const int column = Log().GetColumnWidth(0);
    for (const auto& line : LogFrom(first))
    {
        EXPECT_LE(line.first.size(), static_cast<size_t>(CLogList::kShownUnits));
        // The list measures the text alone. The 16 added stand for the picture in front of it,
        // which is 16 pixels wide; a column narrower than both together would cut the line's end.
        const int width =
            static_cast<int>(Log().SendMessage(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(line.first.c_str())));
        EXPECT_GE(column, width + 16) << Narrow(line.first);
        all += line.first;
    }
    // Taken from the container's own naming function instead of being spelled out. It is worked
    // out from the first name and holds for the second, as they differ far behind the 32nd
    // character.
    const std::wstring entry = dozaz::createdEntryName(one);
    for (const std::wstring& name : {one, two})
    {
        EXPECT_NE(std::wstring::npos, all.find(name + L" \x2192 " + entry)) << Narrow(name);
        EXPECT_NE(std::wstring::npos, all.find(name)) << Narrow(name);
    }
    // The refusal names both files in one message of more than 430 characters, so this finds a
    // text that surely runs over a line's end.
    EXPECT_NE(std::wstring::npos, all.find(one + L", " + two));
    EXPECT_FALSE(Exists(m_folder + L"long.ovk"));
}

// The log's paints while a make step runs, counted from its window procedure.
LONG_PTR g_logProc = 0;
int g_logPaints = 0;
// A plain window procedure has no object to keep its state in, so the counter and the former
// procedure are globals. It counts paints and hands each message on unchanged, which leaves the
// list working as before.
LRESULT CALLBACK CountingLogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        ++g_logPaints;
    return CallWindowProcW(reinterpret_cast<WNDPROC>(g_logProc), hWnd, message, wParam, lParam);
}

// A folder whose long names collide leaves a line per file; the log takes
// them all and is drawn once, not once a line (the window stopped answering
// for seconds, and longer the more files there were).
TEST_F(KestrumTest, AMakeStepOfThousandsOfLinesDrawsTheLogOnce)
{
    const std::wstring folder = PageFolder(L"many");
    // The number in each name stands behind the 32nd character, so all 300 share one entry name
    // and each leaves a line about its shorter name.
    const int files = 300;
    for (int i = 0; i < files; ++i)
        WriteBytes(folder + L"a-long-chapter-name-of-this-book-" + std::to_wstring(i) + L".txt", "x");
    Command(ID_KESTRUM_MAKE_BOOK);
    SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, folder + L"page.txt");
    SetText(MakePage(), IDC_KESTRUM_TARGET, m_folder + L"many.ovk");
    const int first = Log().GetItemCount();
    g_logPaints = 0;
    // Put in place right before the click and taken out right after it, so paints from opening the
    // page do not count. Click also pumps the queue, so a paint still waiting when the make step
    // ends is counted.
    g_logProc = SetWindowLongPtrW(Log().m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingLogProc));
    Click(MakePage(), IDC_KESTRUM_MAKE);
    SetWindowLongPtrW(Log().m_hWnd, GWLP_WNDPROC, g_logProc);
    // More lines than files: the opening lines and the refusal come on top of the 300. This makes
    // sure the paint count below was taken on a long log.
    EXPECT_GT(Log().GetItemCount() - first, files);
    // A few paints are allowed because the closing page uncovers the list; drawing once a line
    // would give more than 300.
    EXPECT_LE(g_logPaints, 3);
    // The last line is in view.
    const int last = Log().GetItemCount() - 1;
    CRect line, client;
    // The last line's rectangle has to lie within the client area from top to bottom, so the list
    // has scrolled to its end even though it was not drawn in between.
    ListView_GetItemRect(Log().m_hWnd, last, &line, LVIR_BOUNDS);
    Log().GetClientRect(&client);
    EXPECT_LE(line.bottom, client.bottom);
    EXPECT_GE(line.top, client.top);
}

// The frame is fresh, so no earlier import has left a type in the record, and the main page that
// should supply one is missing.
TEST_F(KestrumTest, MakeWithoutImportRefusesABookWhoseTypeNothingNames)
{
    const std::wstring missing = m_folder + L"src\\missing.txt";
    // The folder has to exist and be readable; otherwise the make step would stop at the
    // unreadable folder, as in the refusals test above, and not at the missing type.
    PageFolder(L"src");
    Command(ID_KESTRUM_MAKE_BOOK);
    SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, missing);
    SetText(MakePage(), IDC_KESTRUM_TARGET, m_folder + L"typeless.ovk");
    const int first = Log().GetItemCount();
    Click(MakePage(), IDC_KESTRUM_MAKE);
    const std::vector<std::pair<std::wstring, int>> expected = {
        {L"Making the book", LOG_NONE},
        {L"No book information could be read from " + missing, LOG_FAILED},
        {L"Refused: the book has no type; import its book information, or begin its main page with the type word "
         L"and a HEAD tag: " +
             missing,
         LOG_REFUSED}};
    EXPECT_EQ(expected, LogFrom(first));
    EXPECT_FALSE(Exists(m_folder + L"typeless.ovk"));
    EXPECT_EQ(nullptr, MakePage());
}

// Looks at the open dialog from inside before it is answered: which folder it shows and which name
// stands in its box. Both should come from the path already typed on the page.
TEST_F(KestrumTest, ImportOpensItsDialogInThePagesFolderAndLeavesALine)
{
    const std::wstring folder = PageFolder(L"pages");
    Command(ID_KESTRUM_MAKE_BOOK);
    SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, folder + L"page.txt");
    const int first = Log().GetItemCount();
    std::wstring shownFolder, shownName;
    {
        DialogAnswer answer([&](HWND h) {
            wchar_t text[MAX_PATH] = L"";
            SendMessageW(h, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(text));
            shownFolder = text;
            // Emptied between the two questions, so that a second message without an answer gives
            // an empty name and not the folder again.
            text[0] = 0;
            SendMessageW(h, CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(text));
            // Copied into strings of the test, because the checks run on the main thread after the
            // buffer of this answer is gone.
            shownName = text;
            // Open as it stands, unless it would say the file does not exist.
            const bool inFolder = _wcsicmp(shownFolder.c_str(), folder.substr(0, folder.size() - 1).c_str()) == 0;
            PostMessageW(h, WM_COMMAND, inFolder ? IDOK : IDCANCEL, 0);
        });
        Click(MakePage(), IDC_KESTRUM_IMPORT);
        EXPECT_TRUE(answer.Answered());
    }
    // The dialog gives its folder without the trailing backslash, so it is taken off the expected
    // path too.
    EXPECT_EQ(Narrow(folder.substr(0, folder.size() - 1)), Narrow(shownFolder));
    EXPECT_EQ(std::wstring(L"page.txt"), shownName);
    EXPECT_EQ(folder + L"page.txt", Text(MakePage(), IDC_KESTRUM_MAIN_FILE));

    // A file that cannot be read is named too.
    SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, folder + L"missing.txt");
    {
        DialogAnswer answer([](HWND h) { AnswerFileDialog(h, L"", L""); });
        Click(MakePage(), IDC_KESTRUM_IMPORT);
        EXPECT_TRUE(answer.Answered());
    }
    // One line for each of the two imports. Both name the full path, so a reader of the log can
    // tell which file was meant.
    const std::vector<std::pair<std::wstring, int>> expected = {
        {L"Book information imported from " + folder + L"page.txt", LOG_DONE},
        {L"No book information could be read from " + folder + L"missing.txt", LOG_FAILED}};
    EXPECT_EQ(expected, LogFrom(first));
}

TEST_F(KestrumTest, InformationDialogOfThePackingToolHasNoGridLinesAndAStretchedCover)
{
    // A loose page naming a red cover of 200 x 300 beside it.
    const std::wstring folder = PageFolder(L"info");
    WriteBytes(folder + L"page.txt", Utf16(L"NOVBOOK<HEAD NAME=\"Cover\" LCOVER=\"red.bmp\">text"));
    // A row of 200 pixels takes 600 bytes, a multiple of four, so the rows need no padding;
    // another width might, as a bitmap's rows are filled up to four bytes.
    const int width = 200, height = 300, row = width * 3;
    std::string bmp = "BM";
    // With "BM" in front these are the file size (54 + 180000 = 180054), a reserved zero, the
    // offset of the pixels, the size of the information header, width and height. That makes 26
    // bytes; planes and bit depth bring 4 more, and the 24 zeros below complete the 54.
    const int32_t fields[] = {54 + row * height, 0, 54, 40, width, height};
    bmp.append(reinterpret_cast<const char*>(fields), sizeof(fields));
    const int16_t planes[] = {1, 24};
    bmp.append(reinterpret_cast<const char*>(planes), sizeof(planes));
    bmp.append(24, '\0');
    // Pixels are stored blue, green, red. The length is given because the text holds nulls and
    // would otherwise end at once.
    for (int i = 0; i < width * height; ++i)
        bmp.append("\0\0\xFF", 3);
    WriteBytes(folder + L"red.bmp", bmp);

    Command(ID_KESTRUM_MAKE_BOOK);
    SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, folder + L"page.txt");
    {
        DialogAnswer answer([](HWND h) { AnswerFileDialog(h, L"", L""); });
        Click(MakePage(), IDC_KESTRUM_IMPORT);
        EXPECT_TRUE(answer.Answered());
    }
    // Written on the answering thread and read here, hence atomic. The starting values fail the
    // checks below, so an answer that looked at nothing cannot pass: all style bits set includes
    // the grid lines, and -1 is no row count.
    std::atomic<DWORD> style{0xFFFFFFFF};
    std::atomic<int> rows{-1};
    std::atomic<COLORREF> inside{0}, corner{0}, outside{0};
    DialogAnswer answer([&](HWND h) {
        HWND hList = GetDlgItem(h, IDC_PUB_INFO_LIST);
        style = static_cast<DWORD>(SendMessageW(hList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
        rows = static_cast<int>(SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
        // The cover box is 96 x 126 at (25, 50): pure red, not blended.
        testkit::WaitUntil([&] {
            // Asked again and again until the middle is red, because the dialog may not have
            // painted when the answer finds it. The corner and the outside are taken in the same
            // round, so the three values belong to one picture.
            HDC hdc = GetDC(h);
            inside = GetPixel(hdc, 25 + 48, 50 + 63);
            // The box covers columns 25 to 120 and rows 50 to 175, so this is its last pixel. A
            // cover drawn in its own proportions would be 84 wide at a height of 126 and leave
            // this corner in another colour.
            corner = GetPixel(hdc, 25 + 95, 50 + 125);
            // Column 122 lies just right of the box at half its height; red there would mean that
            // the cover was drawn over its edge.
            outside = GetPixel(hdc, 25 + 97, 50 + 63);
            ReleaseDC(h, hdc);
            return inside == RGB(255, 0, 0);
        });
        PostMessageW(h, WM_COMMAND, IDOK, 0);
    });
    Click(MakePage(), IDC_KESTRUM_SHOW_INFO);
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(25, rows.load());
    EXPECT_EQ(0u, style.load() & LVS_EX_GRIDLINES);
    EXPECT_NE(0u, style.load() & LVS_EX_FULLROWSELECT);
    EXPECT_EQ(RGB(255, 0, 0), inside.load());
    EXPECT_EQ(RGB(255, 0, 0), corner.load());
    EXPECT_NE(RGB(255, 0, 0), outside.load());
}

namespace {

// A book made straight by the container library from a folder of pages and a
// BookMessage document naming `fileName` (none when empty).
std::wstring MakeBook(const std::wstring& folder, const std::wstring& book, const std::wstring& fileName, int mode)
{
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n";
    if (!fileName.empty())
        doc += "<FileName>" + Narrow(fileName) + "</FileName>\r\n";
    doc += "<BookName>Book</BookName>\r\n</BookMessage>\r\n";
    CDozazBinder binder;
    EXPECT_EQ(0, binder.Create(book.c_str(), folder.c_str(), doc.data(), static_cast<int>(doc.size()), mode));
    return book;
}

} // namespace

// Takes three files through both dialogs, two books and one file that is none, and checks that the
// last fails without harm to the others.
TEST_F(KestrumTest, UnpacksSeveralChosenBooksIntoAFolderEach)
{
    const std::wstring src = PageFolder(L"src");
    // The dot in the middle is there for the folder's name, which ends at the first dot: the book
    // unpacks into "poems", not "poems.2".
    MakeBook(src, m_folder + L"poems.2.ovk", L"page.txt", 0);
    MakeBook(src, m_folder + L"tales.ovk", L"page.txt", 1); // closed books unpack alike
    WriteBytes(m_folder + L"junk.ovk", "not a book at all");
    const std::wstring out = m_folder + L"out";
    CreateDirectoryW(out.c_str(), nullptr);

    Command(ID_KESTRUM_UNPACK_BOOK);
    {
        DialogAnswer answer(
            [&](HWND h) { AnswerFileDialog(h, m_folder, L"\"poems.2.ovk\" \"tales.ovk\" \"junk.ovk\""); });
        Click(UnpackPage(), IDC_KESTRUM_BROWSE_BOOKS);
        EXPECT_TRUE(answer.Answered());
    }
    // Each name is followed by a blank, the last one too, so the expected text ends in one.
    EXPECT_EQ(std::wstring(L"\"poems.2.ovk\" \"tales.ovk\" \"junk.ovk\" "), Text(UnpackPage(), IDC_KESTRUM_BOOKS));
    {
        DialogAnswer answer([&](HWND h) {
            // The TRUE says that the last argument is a path text and not an item list. The
            // selection is sent before OK is posted, so the dialog closes on this folder.
            SendMessageW(h, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(out.c_str()));
            PostMessageW(h, WM_COMMAND, IDOK, 0);
        });
        Click(UnpackPage(), IDC_KESTRUM_BROWSE_FOLDER);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(out, Text(UnpackPage(), IDC_KESTRUM_DESTINATION));

    const int first = Log().GetItemCount();
    Click(UnpackPage(), IDOK);
    // The page destroys itself after the last book, whatever became of the single books.
    EXPECT_EQ(nullptr, UnpackPage());
    const std::wstring poems = m_folder + L"poems.2.ovk", tales = m_folder + L"tales.ovk",
                       junk = m_folder + L"junk.ovk";
    const std::vector<std::pair<std::wstring, int>> expected = {
        {L"Unpacking " + poems, LOG_NONE}, {poems + L" unpacked", LOG_DONE}, {L"Unpacking " + tales, LOG_NONE},
        {tales + L" unpacked", LOG_DONE},  {L"Unpacking " + junk, LOG_NONE}, {L"This file is not a book", LOG_FAILED},
    };
    EXPECT_EQ(expected, LogFrom(first));
    for (const wchar_t* name : {L"\\poems\\", L"\\tales\\"})
    {
        EXPECT_EQ(ReadBytes(src + L"page.txt"), ReadBytes(out + name + L"page.txt"));
        EXPECT_EQ(ReadBytes(src + L"cover.jpg"), ReadBytes(out + name + L"cover.jpg"));
    }
    // The file was turned down before its folder was made, so nothing is left of it in the
    // destination.
    EXPECT_FALSE(Exists(out + L"\\junk"));
}

// Runs the page with the main page alone wanted, over books whose stored name is good, names no
// entry, is missing, or leads out of the folder.
TEST_F(KestrumTest, MainPageOnlyAndItsPlainTextCopy)
{
    const std::wstring src = PageFolder(L"src");
    const std::wstring withPage = MakeBook(src, m_folder + L"with.ovk", L"page.txt", 0);
    const std::wstring gone = MakeBook(src, m_folder + L"gone.ovk", L"gone.txt", 0);
    const std::wstring unnamed = MakeBook(src, m_folder + L"unnamed.ovk", L"", 0);
    // From the book's own folder this name would lead to the destination itself, and from the
    // destination to the folder above; the last two checks look in both places.
    const std::wstring outside = MakeBook(src, m_folder + L"outside.ovk", L"..\\page.txt", 0);
    const std::wstring out = m_folder + L"out\\";
    const std::wstring refused = L"Refused: the book's main page name is not a plain file name";
    struct Run
    {
        std::vector<std::wstring> books;
        bool asText;
        std::vector<std::pair<std::wstring, int>> lines;
        std::wstring blocked; // a folder where the plain-text copy would go
    } runs[] = {
        {{withPage},
         true,
         {{L"Unpacking " + withPage, LOG_NONE},
          {withPage + L" unpacked", LOG_DONE},
          {L"Main page saved as plain text", LOG_DONE}},
         L""},
        // A failure names the file it failed on.
        {{withPage},
         true,
         {{L"Unpacking " + withPage, LOG_NONE},
          {withPage + L" unpacked", LOG_DONE},
          {L"The text file could not be created: " + out + L"with\\page[new].txt", LOG_FAILED}},
         out + L"with\\page[new].txt"},
        {{gone}, false, {{L"Unpacking " + gone, LOG_NONE}, {L"The book could not be unpacked", LOG_FAILED}}, L""},
        // The record starts empty for each book: no main page from the book before.
        {{withPage, unnamed, outside},
         false,
         {{L"Unpacking " + withPage, LOG_NONE},
          {withPage + L" unpacked", LOG_DONE},
          {L"Unpacking " + unnamed, LOG_NONE},
          {refused, LOG_REFUSED},
          {L"Unpacking " + outside, LOG_NONE},
          {refused, LOG_REFUSED}},
         L""},
    };
    for (const Run& run : runs)
    {
        RemoveTree(out);
        CreateDirectoryW(out.substr(0, out.size() - 1).c_str(), nullptr);
        // A folder standing where the copy should go makes its creation fail while the extraction
        // beside it still works, so the expected lines hold a success followed by the copy's
        // failure.
        if (!run.blocked.empty())
        {
            CreateDirectoryW((out + L"with").c_str(), nullptr);
            CreateDirectoryW(run.blocked.c_str(), nullptr);
        }
        Command(ID_KESTRUM_UNPACK_BOOK);
        CStringArray books;
        for (const std::wstring& b : run.books)
            books.Add(b.c_str());
        // Set on the object instead of through the dialog; SetBooks also updates the open window,
        // and the page's OK later reads the list from the object.
        View().m_unpackPage.SetBooks(books);
        SetText(UnpackPage(), IDC_KESTRUM_DESTINATION, out);
        // The page keeps its ticks from the window before.
        CheckDlgButton(UnpackPage(), IDC_KESTRUM_MAIN_ONLY, BST_CHECKED);
        // Set in both directions, because the page object remembers the tick from the run before
        // and shows it again in its new window.
        CheckDlgButton(UnpackPage(), IDC_KESTRUM_AS_TEXT, run.asText ? BST_CHECKED : BST_UNCHECKED);
        const int first = Log().GetItemCount();
        Click(UnpackPage(), IDOK);
        EXPECT_EQ(run.lines, LogFrom(first));
    }
    // The last run extracted only the first book's main page; the second
    // book's folder stayed empty and nothing reached the destination.
    EXPECT_TRUE(Exists(out + L"with\\page.txt"));
    // The picture is in the book but was not asked for, so its absence shows that the main page's
    // name reached the extraction.
    EXPECT_FALSE(Exists(out + L"with\\cover.jpg"));
    EXPECT_FALSE(Exists(out + L"page.txt"));
    EXPECT_FALSE(Exists(m_folder + L"page.txt"));
}

TEST_F(KestrumTest, PlainTextCopyDropsTagsAndKeepsABackquotedLessThan)
{
    const std::wstring src = PageFolder(L"src");
    const std::wstring book = MakeBook(src, m_folder + L"poem.ovk", L"page.txt", 1);
    const std::wstring out = m_folder + L"out";
    CreateDirectoryW(out.c_str(), nullptr);
    Command(ID_KESTRUM_UNPACK_BOOK);
    CStringArray books;
    books.Add(book.c_str());
    View().m_unpackPage.SetBooks(books);
    // A single book is shown as its full path, without the quotes and the blank that several get.
    EXPECT_EQ(book, Text(UnpackPage(), IDC_KESTRUM_BOOKS));
    // Without a trailing backslash here, with one in the test above; both ways of typing a
    // destination have to lead to the same kind of folder.
    SetText(UnpackPage(), IDC_KESTRUM_DESTINATION, out);
    Click(UnpackPage(), IDC_KESTRUM_AS_TEXT);
    Click(UnpackPage(), IDOK);
    // The kind word and the tags are gone, "`<" has become "<", and the "c" from inside the FONT
    // pair is still there. The byte-order mark shows that the copy kept the page's UTF-16.
    EXPECT_EQ(Utf16(L"\x6625\x7720\x4E0D\x89C9\x6653 a < b c"), ReadBytes(out + L"\\poem\\page[new].txt"));
    // The main-page tick was left off, so the whole book is unpacked and the text copy comes in
    // addition.
    EXPECT_TRUE(Exists(out + L"\\poem\\cover.jpg"));
    EXPECT_EQ(LOG_DONE, Log().GetLinePicture(Log().GetItemCount() - 1));
}

// Makes a closed book with the tool and opens it with the reader as a separate process, so the two
// programs have to agree on the file itself.
TEST_F(KestrumTest, TheReaderOpensAMadeBook)
{
    const std::wstring folder = PageFolder(L"src");
    const std::wstring book = m_folder + L"spring.ovk";
    MakeThroughPage(folder + L"page.txt", book, IDC_KESTRUM_MODE_CLOSED);
    ASSERT_TRUE(Exists(book));

    testkit::ChildProgram reader;
    // The path goes in quotes so that a blank in the temporary folder's name does not split it
    // into two arguments.
    ASSERT_TRUE(reader.Start(BinFolder() + L"Dedo.exe", L"\"" + book + L"\""));
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame);
    // The reader shows the book's name from the information the tool wrote.
    wchar_t title[256] = L"";
    GetWindowTextW(hFrame, title, 256);
    EXPECT_EQ(std::wstring(L"\x6625\x6653 - Dedo"), title);
    // Closed as a user closes it, so the page view removes its work folder
    // (a bare quit would leave it in the temporary folder for a later process
    // with the same id to find).
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    // Waits for the process to end and wants exit code 0, so a reader that hangs or breaks down
    // while closing fails the test.
    EXPECT_EQ(0u, reader.Wait(testkit::kWaitMs));
}

namespace {

} // namespace

// Takes Chinese names through each place that handles a name: the dialogs, the packed folder, the
// stored main page, the book's own file name and the unpacked folder.
TEST_F(KestrumTest, AFolderOfChineseNamesComesBackFromMakeAndUnpackAsItWas)
{
    // 唐诗 (the folder), 春晓.txt (the main page), 封面 Cover.JPG, 第二页.htm,
    // Notes-注.Txt: Chinese names, and letters in both cases.
    const std::wstring src = m_folder + L"\x5510\x8BD7\\";
    CreateDirectoryW(src.substr(0, src.size() - 1).c_str(), nullptr);
    const std::wstring mainName = L"\x6625\x6653.txt";
    const std::vector<std::pair<std::wstring, std::string>> files = {
        {mainName, Utf16(L"NOVBOOK<HEAD NAME=\"\x6625\x6653\">\x6625\x7720\x4E0D\x89C9\x6653")},
        {L"\x5C01\x9762 Cover.JPG", std::string("\xFF\xD8\xFF\xE0 not really a picture \x00\x01", 26)},
        {L"\x7B2C\x4E8C\x9875.htm", "\xEF\xBB\xBFNOVBOOK \xE7\xAC\xAC\xE4\xBA\x8C\xE9\xA1\xB5"},
        {L"Notes-\x6CE8.Txt", std::string(5000, 'n')},
    };
    for (const auto& f : files)
        WriteBytes(src + f.first, f.second);
    const std::wstring book = m_folder + L"\x5510\x8BD7\x9009.ovk"; // 唐诗选.ovk
    MakeThroughPage(src + mainName, book, IDC_KESTRUM_MODE_OPEN);
    ASSERT_TRUE(Exists(book));

    const std::wstring out = m_folder + L"out";
    CreateDirectoryW(out.c_str(), nullptr);
    Command(ID_KESTRUM_UNPACK_BOOK);
    {
        DialogAnswer answer([&](HWND h) { AnswerFileDialog(h, m_folder, L"\x5510\x8BD7\x9009.ovk"); });
        Click(UnpackPage(), IDC_KESTRUM_BROWSE_BOOKS);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(book, Text(UnpackPage(), IDC_KESTRUM_BOOKS));
    SetText(UnpackPage(), IDC_KESTRUM_DESTINATION, out);
    // Unticked outright, so the test does not lean on how the page starts: it needs the whole book
    // and no text copy, which would be one file too many below.
    CheckDlgButton(UnpackPage(), IDC_KESTRUM_MAIN_ONLY, BST_UNCHECKED);
    CheckDlgButton(UnpackPage(), IDC_KESTRUM_AS_TEXT, BST_UNCHECKED);
    Click(UnpackPage(), IDOK);

    // The same names, Chinese letter for letter and Latin letters in the
    // capitals the book stores them in, and the same bytes.
    const std::wstring unpacked = out + L"\\\x5510\x8BD7\x9009\\";
    std::vector<std::wstring> names;
    for (const auto& f : files)
    {
        std::wstring name = f.first;
        // Works on a given length, in place. Latin letters become capitals and Chinese characters
        // stay, so Notes-注.Txt is expected as NOTES-注.TXT.
        CharUpperBuffW(&name[0], static_cast<DWORD>(name.size()));
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // The full list is compared, so a stray extra file fails the test as much as a missing one.
    EXPECT_EQ(names, testkit::FileNamesIn(unpacked));
    for (const auto& f : files)
        EXPECT_EQ(f.second, ReadBytes(unpacked + f.first)) << Narrow(f.first);
}

// Folders longer than the system's temporary names take, typed into the
// fields: a book made from such a folder into another, and unpacked into a
// third, comes back file for file. (The system's file dialog itself goes no
// deeper than MAX_PATH, so the book to unpack is chosen from a short folder.)
TEST_F(KestrumTest, MakesAndUnpacksInFoldersOfAnyLength)
{
    // The length is counted beyond the test's root, so each folder is at least that long however
    // long the temporary path is; 300 alone is already past MAX_PATH, which is 260.
    const auto longFolder = [&](const wchar_t* name, size_t length) {
        CreateDirectoryW((m_folder + name).c_str(), nullptr);
        return testkit::LongFolder(m_folder + name + L"\\", m_folder.size() + length);
    };
    const std::wstring src = longFolder(L"src", 300);
    // The names are in capitals from the start, as the book stores them, so the lists at the end
    // can be compared without converting them.
    const std::vector<std::pair<std::wstring, std::string>> files = {
        {L"PAGE.TXT", Utf16(L"NOVBOOK<HEAD NAME=\"Long\" AUTHOR=\"Meng\">a page in a long folder")},
        {L"COVER.JPG", "not really a picture"},
    };
    for (const auto& f : files)
        WriteBytes(src + f.first, f.second);
    const std::wstring shelf = longFolder(L"shelf", 1000);
    const std::wstring book = shelf + L"long.ovk";

    Command(ID_KESTRUM_MAKE_BOOK);
    ASSERT_TRUE(IsWindowVisible(MakePage()));
    SetText(MakePage(), IDC_KESTRUM_MAIN_FILE, src + L"PAGE.TXT");
    SetText(MakePage(), IDC_KESTRUM_TARGET, book);
    Click(MakePage(), IDC_KESTRUM_MODE_OPEN);
    // Counted after the page is filled in and before the make click, so the joined text holds the
    // lines of this make step alone.
    const int made = Log().GetItemCount();
    Click(MakePage(), IDC_KESTRUM_MAKE);
    // A line longer than the log shows goes on over the next lines.
    std::wstring all;
    for (const auto& line : LogFrom(made))
        all += line.first;
    const std::wstring last = L"Book made: " + book;
    // Guards the next line: were the text shorter, the subtraction would wrap round to a huge
    // position and substr would throw.
    ASSERT_GE(all.size(), last.size());
    // Compares the end of the text alone, since the lines before it do not matter here; the
    // message has to be the last thing logged.
    EXPECT_EQ(last, all.substr(all.size() - last.size()));
    // The finished book has to be alone in its folder, so no work file may be left next to it.
    EXPECT_EQ((std::vector<std::wstring>{L"long.ovk"}), testkit::FileNamesIn(shelf));
    EXPECT_EQ(std::wstring(L"Long"), Field(ReadInfo(book).BookName, 64));

    const std::wstring chosen = m_folder + L"long.ovk";
    ASSERT_TRUE(CopyFileW(book.c_str(), chosen.c_str(), FALSE));
    const std::wstring out = longFolder(L"out", 400);
    Command(ID_KESTRUM_UNPACK_BOOK);
    {
        DialogAnswer answer([&](HWND h) { AnswerFileDialog(h, m_folder, L"long.ovk"); });
        Click(UnpackPage(), IDC_KESTRUM_BROWSE_BOOKS);
        EXPECT_TRUE(answer.Answered());
    }
    // Typed without its last backslash, so the page has to put one between the destination and the
    // folder "long".
    SetText(UnpackPage(), IDC_KESTRUM_DESTINATION, out.substr(0, out.size() - 1));
    CheckDlgButton(UnpackPage(), IDC_KESTRUM_MAIN_ONLY, BST_UNCHECKED);
    CheckDlgButton(UnpackPage(), IDC_KESTRUM_AS_TEXT, BST_UNCHECKED);
    const int first = Log().GetItemCount();
    Click(UnpackPage(), IDOK);
    const std::vector<std::pair<std::wstring, int>> expected = {{L"Unpacking " + chosen, LOG_NONE},
                                                                {chosen + L" unpacked", LOG_DONE}};
    EXPECT_EQ(expected, LogFrom(first));
    // The list comes in alphabetical order, and two names are all there may be: the picture and
    // the page, under the folder named after the book.
    EXPECT_EQ((std::vector<std::wstring>{L"COVER.JPG", L"PAGE.TXT"}), testkit::FileNamesIn(out + L"long\\"));
    for (const auto& f : files)
        EXPECT_EQ(f.second, ReadBytes(out + L"long\\" + f.first)) << Narrow(f.first);
}
