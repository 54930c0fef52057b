// The reader program end to end: Dedo.exe started on the sample book (and on
// bad input) in a program folder of its own, watched from this process. The
// program runs as shipped: its message boxes are real windows, answered here
// as a user would.
#include "ReaderTestSupport.h"

#include "BoxCapture.h"
#include "Canvas.h"
#include "ChildProgram.h"
#include "Descendant.h"
#include "DialogAnswer.h"
#include "Pump.h"
#include "Resource.h"
#include "ScoreLink.h"
#include "ScoreServer.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

using namespace readertest;
using testkit::ProcessBoxes;

namespace {

const wchar_t kRecentKey[] = L"Software\\Local AppWizard-Generated Applications\\Dedo\\Recent File List";

std::string Utf8(const std::wstring& text)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &s[0], n, nullptr, nullptr);
    return s;
}

void Copy(const std::wstring& from, const std::wstring& to)
{
    ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << Utf8(from);
}

std::wstring Title(HWND hwnd)
{
    wchar_t text[256] = L"";
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// The texts of the boxes in UTF-8.
std::vector<std::string> Utf8Texts(const std::vector<std::wstring>& texts)
{
    std::vector<std::string> lines;
    for (const std::wstring& text : texts)
        lines.push_back(Utf8(text));
    return lines;
}

std::wstring ReadRegText(HKEY root, const wchar_t* key, const wchar_t* value)
{
    wchar_t text[1024] = L"";
    DWORD cb = sizeof(text) - sizeof(wchar_t);
    if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, text, &cb) != ERROR_SUCCESS)
        return L"<none>";
    return text;
}

// The first bookmarks of the program folder's settings lead to these files,
// each named "Mark", at page 0.
void WriteBookMarks(const std::wstring& folder, const std::vector<std::wstring>& paths)
{
    std::string setup = ReadBytes(folder + L"setup.xml");
    for (size_t k = 0; k < paths.size(); ++k)
    {
        const std::string mark = "bm" + std::to_string(k + 1);
        const std::string open = "<" + mark + ">", close = "</" + mark + ">";
        const size_t from = setup.find(open), to = setup.find(close);
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
        setup.replace(from, to - from,
                      open + "\r\n<pack>" + Utf8(paths[k]) +
                          "</pack>\r\n<file>\r\n</file>\r\n<name>Mark</name>\r\n<page>0</page>\r\n");
    }
    WriteBytes(folder + L"setup.xml", setup);
}

// The text of one element of a bookmark in the settings file, as written.
std::string BookMarkValue(const std::string& setup, int k, const char* element)
{
    const std::string mark = "<bm" + std::to_string(k) + ">";
    const size_t at = setup.find(mark);
    if (at == std::string::npos)
        return "<no mark>";
    const std::string open = std::string("<") + element + ">", close = std::string("</") + element + ">";
    const size_t from = setup.find(open, at), to = setup.find(close, at);
    if (from == std::string::npos || to == std::string::npos || to < from)
        return "<no " + std::string(element) + ">";
    std::string value = setup.substr(from + open.size(), to - from - open.size());
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r' || value.back() == ' '))
        value.pop_back();
    while (!value.empty() && (value.front() == '\n' || value.front() == '\r' || value.front() == ' '))
        value.erase(0, 1);
    return value;
}

class ReaderRunTest : public ::testing::Test
{
protected:
    void SetUp() override { m_folder = MakeReaderFolder(L"run"); }
    void TearDown() override { RemoveFolder(m_folder); }
    std::wstring m_folder;
};

} // namespace

TEST_F(ReaderRunTest, OpensTheSampleBookTurnsPagesAndWritesSettingsOnClose)
{
    const std::wstring book = m_folder + L"poems.ovk";
    ASSERT_TRUE(testkit::FileExists(book)) << "the build packs the sample books";
    RegDeleteTreeW(HKEY_CURRENT_USER, kRecentKey);
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
    ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame) << "title: " << Utf8(Title(hFrame));
    EXPECT_EQ(L"\x5510\x8BD7\x4E0E\x53E4\x6587\x9009\x8BFB - Dedo", Title(hFrame)); // the book's name
    EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));                                      // the first spread
    EXPECT_GE(SliderValue(hFrame, TBM_GETRANGEMAX), 3);                             // the page count

    // Turning pages with the keyboard reaches the page engine through the frame.
    HWND hView = GetDlgItem(hFrame, 0xE900);
    HWND hPlugIn = GetDlgItem(hView, 0xFFFF);
    ASSERT_NE(nullptr, hPlugIn);
    PostMessageW(hPlugIn, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(2, WaitForSliderPos(hFrame, 2));
    // The key came after the open had returned (the title shows while the
    // book is still being opened), so the open's timer is set by now.
    const DWORD opened = GetTickCount();
    PostMessageW(hPlugIn, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));
    // The next-page button of the status bar.
    HWND hBar = FindWindowExW(hFrame, nullptr, STATUSCLASSNAMEW, nullptr);
    PostMessageW(hBar, WM_COMMAND, MAKEWPARAM(IDC_READER_PAGE_NEXT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hBar, IDC_READER_PAGE_NEXT)));
    EXPECT_EQ(2, WaitForSliderPos(hFrame, 2));

    // Bookmark 1, then close: settings and the recent-file list are written.
    // A timer set when the open returns puts the book on the recent-file
    // list 200 ms later, taken only when nothing is posted to the reader:
    // once that time has passed since a moment known to follow the open, the
    // round trips of the idle wait let the reader take it, and the close is
    // posted when the reader has run out of work.
    EXPECT_TRUE(testkit::WaitUntil([&] { return GetTickCount() - opened > 250; }));
    EXPECT_TRUE(reader.WaitForIdle(hFrame));
    PostMessageW(hFrame, WM_COMMAND, ID_READER_BOOKMARK_SET1, 0);
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    const std::string setup = ReadBytes(m_folder + L"setup.xml");
    EXPECT_NE(std::string::npos, setup.find("<pack>" + Utf8(book) + "</pack>")) << setup.substr(0, 400);
    EXPECT_NE(std::string::npos,
              setup.find("<name>" + Utf8(L"\x5510\x8BD7\x4E0E\x53E4\x6587\x9009\x8BFB") + "</name>"));
    EXPECT_EQ(book, ReadRegText(HKEY_CURRENT_USER, kRecentKey, L"File1"));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

TEST_F(ReaderRunTest, OpensTheSamplePictureBookAndPagesThroughIt)
{
    const std::wstring book = m_folder + L"picbook.ovk";
    ASSERT_TRUE(testkit::FileExists(book)) << "the build packs the sample books";
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
    ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame) << "title: " << Utf8(Title(hFrame));
    EXPECT_EQ(L"\x56DB\x5B63\x56FE\x518C - Dedo", Title(hFrame)); // the book's name
    EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));
    EXPECT_EQ(4, SliderValue(hFrame, TBM_GETRANGEMAX)); // one page a host page

    // Every page in turn, then no further; and back.
    HWND hView = GetDlgItem(hFrame, 0xE900);
    HWND hPlugIn = GetDlgItem(hView, 0xFFFF);
    ASSERT_NE(nullptr, hPlugIn);
    for (int page = 2; page <= 4; ++page)
    {
        PostMessageW(hPlugIn, WM_KEYDOWN, VK_RIGHT, 0);
        EXPECT_EQ(page, WaitForSliderPos(hFrame, page));
    }
    // A step past the last page stays there: the slider shows no other page
    // until the step back taken after it lands on the third (from a first
    // or a fifth it would not).
    PostMessageW(hPlugIn, WM_KEYDOWN, VK_RIGHT, 0);
    PostMessageW(hPlugIn, WM_KEYDOWN, VK_LEFT, 0);
    std::set<int> shown;
    testkit::WaitUntil([&] {
        const int pos = SliderValue(hFrame, TBM_GETPOS);
        shown.insert(pos);
        return pos == 3;
    });
    EXPECT_EQ(3, *shown.begin());
    EXPECT_LE(*shown.rbegin(), 4);
    // The page view's navigation bar sits in the reader's dialog bar; its
    // buttons reach the view through it.
    struct Find
    {
        HWND hFound;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            if (GetDlgCtrlID(hWnd) != ID_NOVEL_PREVIOUS)
                return TRUE;
            reinterpret_cast<Find*>(lParam)->hFound = hWnd;
            return FALSE;
        }
    } find = {nullptr};
    EnumChildWindows(hFrame, &Find::Visit, reinterpret_cast<LPARAM>(&find));
    ASSERT_NE(nullptr, find.hFound);
    EXPECT_TRUE(IsWindowVisible(find.hFound));
    PostMessageW(find.hFound, BM_CLICK, 0, 0);
    EXPECT_EQ(2, WaitForSliderPos(hFrame, 2));
    // The page view fills the picture book's page size.
    RECT rc = {};
    GetClientRect(hPlugIn, &rc);
    EXPECT_EQ(800, rc.right);
    EXPECT_EQ(560, rc.bottom);

    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

TEST_F(ReaderRunTest, TheSampleBooksObjectsShowAndTheirLinksAreClicked)
{
    const std::wstring book = m_folder + L"poems.ovk";
    ASSERT_TRUE(testkit::FileExists(book)) << "the build packs the sample books";
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
    ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame);
    EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));
    HWND hPlugIn = GetDlgItem(GetDlgItem(hFrame, 0xE900), 0xFFFF);
    ASSERT_NE(nullptr, hPlugIn);

    // The animated lantern of the contents is a window of its own at its
    // place on the spread.
    HWND hLantern = FindWindowExW(hPlugIn, nullptr, L"Static", nullptr);
    ASSERT_NE(nullptr, hLantern);
    RECT rc = {};
    GetWindowRect(hLantern, &rc);
    MapWindowPoints(nullptr, hPlugIn, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(900, rc.left);
    EXPECT_EQ(40, rc.top);
    EXPECT_EQ(48, rc.right - rc.left);
    EXPECT_EQ(64, rc.bottom - rc.top);

    // A click on it turns the page; the next spread has no lantern.
    const LPARAM at = MAKELPARAM(920, 70);
    PostMessageW(hPlugIn, WM_MOUSEMOVE, 0, at);
    PostMessageW(hPlugIn, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(hPlugIn, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(2, WaitForSliderPos(hFrame, 2));
    EXPECT_EQ(nullptr, FindWindowExW(hPlugIn, nullptr, L"Static", nullptr));
    // The contents command finds the contents' label; the lantern is back.
    PostMessageW(hPlugIn, WM_COMMAND, ID_NOVEL_CONTENTS, 0);
    EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));
    EXPECT_NE(nullptr, FindWindowExW(hPlugIn, nullptr, L"Static", nullptr));

    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

// One box for each failure, naming the file and what is wrong with it.
TEST_F(ReaderRunTest, ErrorPathsShowTheirTexts)
{
    WriteBytes(m_folder + L"data.bin", "UNKNOWN kind of file");
    {
        // The sample book with a byte of its first entry's data changed (the
        // container's own check finds it), and of its last one (the page
        // entry, found only when the page is read). The data begins after
        // the header, the entry table and the info section.
        const std::string bytes = ReadBytes(m_folder + L"poems.ovk");
        ASSERT_GT(bytes.size(), 64u);
        const auto u32 = [&](size_t at) { return static_cast<size_t>(*reinterpret_cast<const UINT32*>(&bytes[at])); };
        std::string first = bytes, last = bytes;
        first[32 + u32(8) + u32(4)] += 1;
        last.back() += 1;
        WriteBytes(m_folder + L"damaged.ovk", first);
        WriteBytes(m_folder + L"damaged2.ovk", last);
    }
    const std::string folder = Utf8(m_folder), q = "\"", p = "\""; // the quotes of a name
    struct Case
    {
        const wchar_t* commandLine;
        int answer;
        std::vector<std::string> boxes;
    } cases[] = {
        {L"missing.ovk",
         IDOK,
         {q + folder + "missing.ovk" + p + " cannot be opened.\nThe file was not found or cannot be read."}},
        // Refused as text: the question was the one box.
        {L"data.bin", IDNO, {"The type of " + q + folder + "data.bin" + p + " is unknown. Open it as a text file?"}},
        {L"damaged.ovk",
         IDOK,
         {q + folder + "damaged.ovk" + p + " cannot be opened.\nThe book file is damaged (checksum error)."}},
        {L"damaged2.ovk",
         IDOK,
         {q + folder + "damaged2.ovk" + p +
          " cannot be opened.\nThe book file is damaged: its contents cannot be read."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.commandLine));
        testkit::ChildProgram reader;
        // A bare relative path with the program folder as the current folder.
        SetCurrentDirectoryW(m_folder.c_str());
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", m_folder + c.commandLine));
        ProcessBoxes boxes(reader.pi.dwProcessId, c.answer);
        HWND hFrame = reader.WaitForMainWindow(L"Dedo");
        ASSERT_NE(nullptr, hFrame);
        EXPECT_TRUE(boxes.WaitFor(c.boxes.size()));
        EXPECT_EQ(L"Dedo", Title(hFrame)); // the reader runs on with an empty view
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
        // Read once the reader has ended: no box came after those.
        EXPECT_EQ(c.boxes, Utf8Texts(boxes.Texts()));
        SetCurrentDirectoryW(BinFolder().c_str());
    }
}

// Opens that fail before the book being read has to go (a deleted file, a
// file of unknown kind, the bookshelf without its library) leave that book
// open and say why.
TEST_F(ReaderRunTest, AFailedOpenKeepsTheBookBeingRead)
{
    const std::wstring book = m_folder + L"poems.ovk";
    ASSERT_TRUE(testkit::FileExists(book)) << "the build packs the sample books";
    WriteBytes(m_folder + L"data.bin", "UNKNOWN kind of file");
    // Bookmarks 1 and 2 lead to a missing file and to that file.
    WriteBookMarks(m_folder, {m_folder + L"deleted.ovk", m_folder + L"data.bin"});

    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame);
    const std::wstring title = Title(hFrame);
    HWND hView = GetDlgItem(hFrame, 0xE900);
    const HWND hPlugIn = GetDlgItem(hView, 0xFFFF);
    ASSERT_NE(nullptr, hPlugIn);

    const std::string folder = Utf8(m_folder), q = "\"", p = "\"";
    const struct
    {
        UINT command;
        std::vector<std::string> boxes;
    } cases[] = {
        {32791, {q + folder + "deleted.ovk" + p + " cannot be opened.\nThe file was not found or cannot be read."}},
        {32792, // the question is not answered Yes, and that ends it
         {"The type of " + q + folder + "data.bin" + p + " is unknown. Open it as a text file?"}},
        {32820, // no Videvoz.dll in this program folder
         {q + "Videvoz.dll" + p +
          " cannot be opened.\nThe program that shows this kind of book is missing from the program folder."}},
    };
    // One watcher for the whole run: a box that came late would show among
    // the next command's, or after the last.
    ProcessBoxes boxes(reader.pi.dwProcessId);
    std::vector<std::string> shown;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        shown.insert(shown.end(), c.boxes.begin(), c.boxes.end());
        PostMessageW(hFrame, WM_COMMAND, c.command, 0);
        EXPECT_TRUE(boxes.WaitFor(shown.size()));
        EXPECT_EQ(shown, Utf8Texts(boxes.Texts()));
        EXPECT_EQ(title, Title(hFrame));
        EXPECT_EQ(hPlugIn, GetDlgItem(hView, 0xFFFF)); // the same page view, still there
        EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));
    }
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_EQ(shown, Utf8Texts(boxes.Texts()));
}

TEST_F(ReaderRunTest, MissingOrDamagedStartFilesEndTheStartWithOneMessage)
{
    // Each step takes one more file away; setup.xml is read before the
    // language module.
    struct
    {
        const wchar_t* file;
        const char* bytes; // null: deleted
        const char* box;
    } const cases[] = {
        {L"Language\\en_US\\dOviv.dll", nullptr, "Language File No Found!"},
        {L"setup.xml", "<setup><language>en_US</language></setup>", "Setup.xml Error!"},
        {L"setup.xml", nullptr, "Setup.xml No Find!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.box);
        if (c.bytes)
            WriteBytes(m_folder + c.file, c.bytes);
        else
            DeleteFileW((m_folder + c.file).c_str());
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        EXPECT_NE(STILL_ACTIVE, reader.Wait(20000));
        EXPECT_EQ(std::vector<std::string>{c.box}, Utf8Texts(boxes.Texts()));
    }
}

// A setup.xml of 50 MB of small elements once took the reader 1.27 GB and
// seconds to start and close, and was written back whole: now it is refused
// unread in the start's one settings box, which names it, and left as it is.
TEST_F(ReaderRunTest, AFarTooLargeSettingsFileEndsTheStartNamedAndUntouched)
{
    const std::wstring setupPath = m_folder + L"setup.xml";
    std::string setup = ReadBytes(setupPath);
    std::string filler;
    const std::string element = "<a>1</a>\r\n";
    while (filler.size() < (50u << 20))
        filler += element;
    setup.insert(setup.find("<language>"), filler);
    WriteBytes(setupPath, setup);
    WIN32_FILE_ATTRIBUTE_DATA before = {};
    ASSERT_TRUE(GetFileAttributesExW(setupPath.c_str(), GetFileExInfoStandard, &before));

    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + m_folder + L"poems.ovk\""));
    ProcessBoxes boxes(reader.pi.dwProcessId);
    EXPECT_NE(STILL_ACTIVE, reader.Wait(20000));
    const std::vector<std::string> shown = Utf8Texts(boxes.Texts());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(0u, shown[0].find("Setup.xml Error!\n" + Utf8(setupPath) + "\n")) << shown[0].substr(0, 300);
    EXPECT_NE(std::string::npos, shown[0].find(std::to_string(setup.size()))) << shown[0].substr(0, 300);
    WIN32_FILE_ATTRIBUTE_DATA after = {};
    ASSERT_TRUE(GetFileAttributesExW(setupPath.c_str(), GetFileExInfoStandard, &after));
    EXPECT_EQ(0, CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime));
    EXPECT_EQ(setup.size(), ReadBytes(setupPath).size());
}

// Variables of a user's environment that tests once used: a shipped reader
// neither loads its libraries from the folder one names nor lets one answer
// or log its boxes.
TEST_F(ReaderRunTest, EnvironmentNeitherMovesTheProgramFolderNorAnswersItsBoxes)
{
    const std::wstring elsewhere = NewFolder(L"elsewhere"); // empty: no setup.xml, no language
    const std::wstring log = elsewhere + L"boxes.log";
    SetEnv(L"OVK_PROGRAM_DIR", elsewhere.c_str());
    SetEnv(L"OVK_MSGBOX_ANSWER", L"IDOK");
    SetEnv(L"OVK_MSGBOX_LOG", log.c_str());
    {
        // Its own folder is complete: it starts.
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        HWND hFrame = reader.WaitForMainWindow(L"Dedo");
        EXPECT_NE(nullptr, hFrame);
        EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
    }
    {
        // Its error waits for the user however long it takes.
        DeleteFileW((m_folder + L"Language\\en_US\\dOviv.dll").c_str());
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L""));
        ProcessBoxes boxes(reader.pi.dwProcessId, 0); // seen, left open
        ASSERT_TRUE(boxes.WaitFor(1, 20000));
        EXPECT_EQ(static_cast<DWORD>(STILL_ACTIVE), reader.Wait(1000));
        boxes.SetAnswer(IDOK);
        EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), reader.Wait(20000));
        EXPECT_EQ(std::vector<std::string>{"Language File No Found!"}, Utf8Texts(boxes.Texts()));
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(log.c_str()));
    SetEnv(L"OVK_PROGRAM_DIR", nullptr);
    SetEnv(L"OVK_MSGBOX_ANSWER", nullptr);
    SetEnv(L"OVK_MSGBOX_LOG", nullptr);
    RemoveTree(elsewhere);
}

TEST_F(ReaderRunTest, AssociationIsWrittenOnlyBesideSetupXml)
{
    const wchar_t kCommand[] = L"ovkfile\\Shell\\Open\\Command";
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"ovkfile");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L".ovk");
    // The reader in a folder of its own, first without setup.xml beside it:
    // then it stops at its box before any frame, and writes nothing.
    const std::wstring lone = MakeReaderFolder(L"lone");
    DeleteFileW((lone + L"setup.xml").c_str());
    for (int beside = 0; beside < 2; ++beside)
    {
        SCOPED_TRACE(beside);
        if (beside)
            Copy(m_folder + L"setup.xml", lone + L"setup.xml");
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(lone + L"Dedo.exe", L""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        if (!beside)
        {
            EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), reader.Wait(20000));
            EXPECT_EQ(std::vector<std::string>{"Setup.xml No Find!"}, Utf8Texts(boxes.Texts()));
        }
        else
        {
            HWND hFrame = reader.WaitForMainWindow(L"Dedo");
            ASSERT_NE(nullptr, hFrame);
            PostMessageW(hFrame, WM_CLOSE, 0, 0);
            EXPECT_EQ(0u, reader.Wait(20000));
        }
        if (!beside)
        {
            EXPECT_EQ(L"<none>", ReadRegText(HKEY_CLASSES_ROOT, L".ovk", nullptr));
        }
        else
        {
            EXPECT_EQ(L"ovkfile", ReadRegText(HKEY_CLASSES_ROOT, L".ovk", nullptr));
            EXPECT_EQ(L"Electronic book", ReadRegText(HKEY_CLASSES_ROOT, L"ovkfile", nullptr));
            EXPECT_EQ(lone + L"Dedo.exe,1", ReadRegText(HKEY_CLASSES_ROOT, L"ovkfile\\DefaultIcon", nullptr));
            EXPECT_EQ(L"\"" + lone + L"Dedo.exe\" \"%1\"", ReadRegText(HKEY_CLASSES_ROOT, kCommand, nullptr));
        }
    }
    RemoveFolder(lone);
}

namespace {

struct FindWindowOf
{
    DWORD pid;
    bool box; // a box, else the main frame (shown or still being created)
    HWND hwnd;
};

BOOL CALLBACK FindWindowOfProc(HWND hwnd, LPARAM lParam)
{
    auto* f = reinterpret_cast<FindWindowOf*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner != f->pid)
        return TRUE;
    wchar_t cls[64] = L"";
    GetClassNameW(hwnd, cls, 64);
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    const bool match = f->box ? IsWindowVisible(hwnd) && wcscmp(cls, L"#32770") == 0
                              : wcsncmp(cls, L"Afx:", 4) == 0 && (style & WS_CAPTION) == WS_CAPTION;
    if (!match)
        return TRUE;
    f->hwnd = hwnd;
    return FALSE;
}

// A visible box of the process, or null.
HWND FindBox(DWORD pid)
{
    FindWindowOf find = {pid, true, nullptr};
    EnumWindows(FindWindowOfProc, reinterpret_cast<LPARAM>(&find));
    return find.hwnd;
}

// The main frame of the process, shown or still being created.
HWND FindFrameEvenHidden(DWORD pid)
{
    FindWindowOf find = {pid, false, nullptr};
    EnumWindows(FindWindowOfProc, reinterpret_cast<LPARAM>(&find));
    return find.hwnd;
}

std::string NovelPageText(const std::string& body)
{
    return "\xEF\xBB\xBFNOVBOOK\r\n" + body + "\r\n";
}

} // namespace

TEST_F(ReaderRunTest, ACloseDuringAPageEngineBoxWaitsForItAndEndsTheReader)
{
    WriteBytes(m_folder + L"runaway.txt", NovelPageText("<" + std::string(1100, 'x') + " and text after it"));
    WriteBytes(m_folder + L"flood.txt", NovelPageText(std::string(50000, '<')));
    struct Case
    {
        const char* what;
        const wchar_t* page;
        const wchar_t* missing; // removed from the program folder first
        const char* box;
        size_t boxes; // shown in the whole run; 0 when not counted
    } const cases[] = {
        {"a problem of the page", L"runaway.txt", nullptr, "Error Control sign: ", 1},
        {"a page of 50,000 tag marks", L"flood.txt", nullptr, "Error Control sign: ", 1},
        {"the page engine's language module missing", L"runaway.txt", L"Language\\en_US\\rPublic.dll",
         "rPublic.dll File No Found!", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.missing)
        {
            ASSERT_TRUE(DeleteFileW((m_folder + c.missing).c_str()));
        }
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + m_folder + c.page + L"\""));
        ProcessBoxes boxes(reader.pi.dwProcessId, 0); // real boxes, held open until answered below
        HWND hBox = nullptr;
        testkit::WaitUntil([&] { return (hBox = FindBox(reader.pi.dwProcessId)) != nullptr; }, 30000);
        ASSERT_NE(nullptr, hBox);
        ASSERT_TRUE(boxes.WaitFor(1));
        const std::vector<std::string> shown = Utf8Texts(boxes.Texts());
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(0u, shown[0].find(c.box)) << shown[0];
        // (The reader's own frame shows the second box while it is created.)
        HWND hFrame = FindFrameEvenHidden(reader.pi.dwProcessId);
        ASSERT_NE(nullptr, hFrame);

        // Another program or the session ending closes the reader now.
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        // That the reader does NOT end has nothing to wait for: a fixed time
        // in which a close taken at once would have ended it.
        EXPECT_EQ(STILL_ACTIVE, reader.Wait(700)) << "the reader went while its box was up";
        EXPECT_TRUE(IsWindowVisible(hBox));
        PROCESS_MEMORY_COUNTERS memory = {};
        memory.cb = sizeof(memory);
        if (GetProcessMemoryInfo(reader.pi.hProcess, &memory, sizeof(memory)))
            printf("%s: the reader's peak working set %llu KB\n", c.what,
                   static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024));
        // The reader answers the box (and any box the start shows after it):
        // the close goes on, the process ends.
        boxes.SetAnswer(IDOK);
        EXPECT_EQ(0u, reader.Wait(20000));
        if (c.boxes)
        {
            EXPECT_EQ(c.boxes, boxes.Texts().size());
        }
        if (c.missing)
            Copy(BinFolder() + L"Language\\en_US\\rPublic.dll", m_folder + c.missing);
    }
}

TEST_F(ReaderRunTest, ADamagedSettingsFileIsShownOnceNamingIt)
{
    const std::wstring setupPath = m_folder + L"setup.xml";
    const std::wstring languagePath = m_folder + L"Language\\en_US\\Language.xml";
    const std::string setup = ReadBytes(setupPath);
    const std::string language = ReadBytes(languagePath);
    struct Case
    {
        const char* what;
        std::wstring path;
        std::string damaged;
        const char* first; // the box's first line
    } const cases[] = {
        // A tag error after the language: the start goes on and every reader
        // of the settings meets it.
        {"setup.xml with a broken tag", setupPath,
         setup.substr(0, setup.find("<bookmark>")) + "<bookmark x=1>" + setup.substr(setup.find("<bookmark>") + 10),
         "XML error! (NextElement)("},
        {"Language.xml cut short", languagePath, language.substr(0, language.rfind("</Language>")), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteBytes(c.path, c.damaged);
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + m_folder + L"poems.ovk\""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
        ASSERT_NE(nullptr, hFrame);
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
        std::vector<std::string> lines = Utf8Texts(boxes.Texts());
        ASSERT_EQ(1u, lines.size()) << (lines.empty() ? std::string() : lines[0].substr(0, 600));
        if (c.first)
        {
            EXPECT_EQ(0u, lines[0].find(c.first)) << lines[0];
        }
        EXPECT_NE(std::string::npos, lines[0].find("\n" + Utf8(c.path))) << lines[0];
        WriteBytes(c.path, c.path == setupPath ? setup : language);
    }
}

// ---------------------------------------------------------------- remarks

namespace {

typedef int(__cdecl* DozazEntryFn)(const wchar_t*, const wchar_t*, const wchar_t*);

// The plug-in's window once the reader shows the book's first page; null
// when it does not.
HWND FirstPageShown(HWND hFrame)
{
    HWND hPlugIn = nullptr;
    if (WaitForSliderPos(hFrame, 1) == 1)
        testkit::WaitUntil([&] { return (hPlugIn = PlugInOf(hFrame)) != nullptr; });
    return hPlugIn;
}

// A pixel of dark text (0x00RRGGBB).
bool IsInk(DWORD pixel)
{
    return (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF) < 300;
}

// A remark made as the reader makes it: the tool's command, then a drag
// with the left button.
void PostRemark(HWND hPlugIn, UINT nTool, POINT from, POINT to)
{
    PostMessageW(hPlugIn, WM_COMMAND, nTool, 0);
    PostMessageW(hPlugIn, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    PostMessageW(hPlugIn, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    PostMessageW(hPlugIn, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
    PostMessageW(hPlugIn, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    PostMessageW(hPlugIn, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

// Calls an entry operation of the container library of the program folder.
int DozazEntry(const std::wstring& folder, const char* name, const std::wstring& a, const std::wstring& b,
               const std::wstring& c)
{
    HMODULE hDozaz = LoadLibraryW((folder + L"Dozaz.dll").c_str());
    auto pfn = hDozaz ? reinterpret_cast<DozazEntryFn>(reinterpret_cast<void*>(GetProcAddress(hDozaz, name))) : nullptr;
    const int nResult = pfn ? pfn(a.c_str(), b.c_str(), c.c_str()) : -1;
    if (hDozaz)
        FreeLibrary(hDozaz);
    return nResult;
}

// The remark entry of a container, or "<none>".
std::string RemarkEntry(const std::wstring& folder, const std::wstring& book)
{
    const std::wstring out = NewFolder(L"runrmk");
    std::string bytes = "<none>";
    if (DozazEntry(folder, "DozazExtract", book, out, L"poems.rmk") == 0)
        bytes = ReadBytes(out + L"poems.rmk");
    RemoveTree(out);
    return bytes;
}

// The screen's pixels around a client point of the window.
std::vector<COLORREF> PixelsNear(HWND hWnd, POINT pt)
{
    ClientToScreen(hWnd, &pt);
    HDC hdc = GetDC(nullptr);
    std::vector<COLORREF> pixels;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            pixels.push_back(GetPixel(hdc, pt.x + dx, pt.y + dy));
    ReleaseDC(nullptr, hdc);
    return pixels;
}

// The square PixelsNear reads, for the kit's waits.
RECT Around(POINT pt)
{
    return {pt.x - 4, pt.y - 4, pt.x + 5, pt.y + 5};
}

int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

// A file of one red rectangle at (100, 100, 200, 180) on the first spread,
// made on another machine.
const char kForeignRemarks[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<remark>\r\n<count>1</count>\r\n"
                               "<UI>\r\n<page>0</page>\r\n<type>5</type>\r\n<subtype>131073</subtype>\r\n"
                               "<color>255</color>\r\n<rect>100,100,200,180</rect>\r\n<time>1700000000</time>\r\n"
                               "<str>theirs</str>\r\n<author>other</author>\r\n"
                               "<maccode>FEDCBA9876543210</maccode>\r\n</UI>\r\n</remark>\r\n";

} // namespace

// A box the page engine shows while it cuts a book into spreads stands over
// the page's background (it stood over the black of a back buffer nothing
// was drawn into), and quotes only the start of a tag too long (it quoted a
// thousand characters on one line, wider than the screen).
TEST_F(ReaderRunTest, APaginationBoxStandsOverThePagesBackgroundAndFitsTheScreen)
{
    std::string tooManyPages = "<BACKGROUND COLOR=\"0,0,255\">";
    for (int i = 0; i < 2 * 8190 + 40; ++i)
        tooManyPages += "\xE4\xB8\x80<E>";
    WriteBytes(m_folder + L"runaway.txt", NovelPageText("<" + std::string(1100, 'x') + " and text after it"));
    WriteBytes(m_folder + L"long.txt", NovelPageText(tooManyPages));
    struct Case
    {
        const wchar_t* page;
        std::string box;
        COLORREF background;
    } const cases[] = {
        {L"runaway.txt", "Error Control sign: \n" + std::string(40, 'x') + " ...", RGB(255, 255, 233)},
        {L"long.txt", "Too many pages...", RGB(0, 0, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.page));
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + m_folder + c.page + L"\""));
        ProcessBoxes boxes(reader.pi.dwProcessId, 0); // held open while the page is looked at
        HWND hBox = nullptr;
        testkit::WaitUntil([&] { return (hBox = FindBox(reader.pi.dwProcessId)) != nullptr; }, 60000);
        ASSERT_NE(nullptr, hBox);
        ASSERT_TRUE(boxes.WaitFor(1));
        // (A tag too long is named by the head scan and the layout alike.)
        const std::string text = Utf8(boxes.Texts()[0]);
        EXPECT_NE(std::string::npos, text.find(c.box)) << text;
        EXPECT_LT(text.size(), 200u) << text;
        RECT box = {};
        GetWindowRect(hBox, &box);
        EXPECT_LT(box.right - box.left, GetSystemMetrics(SM_CXSCREEN) / 2);

        // Beside the box the page shows its background, and never black.
        HWND hPlugIn = PlugInOf(FindFrameEvenHidden(reader.pi.dwProcessId));
        ASSERT_NE(nullptr, hPlugIn);
        MapWindowPoints(nullptr, hPlugIn, reinterpret_cast<POINT*>(&box), 2);
        RECT page = {};
        GetClientRect(hPlugIn, &page);
        int shown = 0, black = 0, beside = 0;
        const auto look = [&] {
            const std::vector<DWORD> pixels = testkit::ScreenPixels(hPlugIn, page);
            shown = black = beside = 0;
            for (int y = 0; y < page.bottom; y += 4)
                for (int x = 0; x < page.right; x += 4)
                {
                    if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                        continue;
                    const DWORD p = pixels[static_cast<size_t>(y) * page.right + x];
                    ++beside;
                    shown += RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF) == c.background ? 1 : 0;
                    black += p == 0 ? 1 : 0;
                }
            return beside > 0 && shown > beside * 9 / 10;
        };
        EXPECT_TRUE(testkit::WaitUntil(look))
            << shown << " of " << beside << " show the background, " << black << " are black";
        boxes.SetAnswer(IDOK);
        PostMessageW(FindFrameEvenHidden(reader.pi.dwProcessId), WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
    }
}

TEST_F(ReaderRunTest, ARemarkOnTheSampleBookIsSavedIntoItAndShownAgain)
{
    const std::wstring book = m_folder + L"poems.ovk";
    ASSERT_TRUE(testkit::FileExists(book)) << "the build packs the sample books";
    SetCursorPos(1279, 1023);   // real pointer moves stay out of the posted drag
    std::vector<COLORREF> page; // the page where the remark goes, without it
    {
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
        ProcessBoxes boxes(reader.pi.dwProcessId, IDCANCEL);
        HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
        ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
        HWND hPlugIn = PlugInOf(hFrame);
        ASSERT_NE(nullptr, hPlugIn);
        ASSERT_TRUE(testkit::WaitForPainted(hPlugIn, Around({100, 140})));
        page = PixelsNear(hPlugIn, {100, 140});
        PostRemark(hPlugIn, ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
        int changed = 0;
        testkit::WaitUntil([&] { return (changed = Differences(page, PixelsNear(hPlugIn, {100, 140}))) > 4; });
        EXPECT_GT(changed, 4) << "the new rectangle is drawn";

        // Cancel keeps the book open; Yes saves it into the container.
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        ASSERT_TRUE(boxes.WaitFor(1));
        // That it does NOT end: a fixed time in which it would have.
        EXPECT_EQ(static_cast<DWORD>(STILL_ACTIVE), reader.Wait(1000));
        EXPECT_EQ("<none>", RemarkEntry(m_folder, book));
        boxes.SetAnswer(IDYES);
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
        EXPECT_EQ(
            (std::vector<std::string>{"The remarks have changed. Save them?", "The remarks have changed. Save them?"}),
            Utf8Texts(boxes.Texts()));
    }
    const std::string saved = RemarkEntry(m_folder, book);
    EXPECT_NE(std::string::npos, saved.find("<type>5</type>")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<rect>100,100,200,180</rect>")) << saved;

    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
    ProcessBoxes boxes(reader.pi.dwProcessId, IDNO);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
    int changed = 0;
    testkit::WaitUntil([&] { return (changed = Differences(page, PixelsNear(PlugInOf(hFrame), {100, 140}))) > 4; });
    EXPECT_GT(changed, 4) << "shown after reopening";
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

TEST_F(ReaderRunTest, ARemarkOfAnotherMachineComesBackLocked)
{
    const std::wstring book = m_folder + L"poems.ovk";
    ASSERT_TRUE(testkit::FileExists(book)) << "the build packs the sample books";
    WriteBytes(m_folder + L"poems.rmk", kForeignRemarks);
    ASSERT_EQ(0, DozazEntry(m_folder, "DozazReplace", book, L"poems.rmk", m_folder + L"poems.rmk"));
    DeleteFileW((m_folder + L"poems.rmk").c_str());
    SetCursorPos(1279, 1023);

    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
    ProcessBoxes boxes(reader.pi.dwProcessId, IDYES);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
    HWND hPlugIn = PlugInOf(hFrame);
    ASSERT_NE(nullptr, hPlugIn);
    // Red, as the file gives it.
    const auto redShown = [&] {
        const std::vector<COLORREF> pixels = PixelsNear(hPlugIn, {100, 140});
        return std::count(pixels.begin(), pixels.end(), RGB(255, 0, 0)) > 4;
    };
    EXPECT_TRUE(testkit::WaitUntil(redShown)) << "their remark is shown";
    ASSERT_TRUE(testkit::WaitForPainted(hPlugIn, Around({100, 140})));
    const std::vector<COLORREF> shown = PixelsNear(hPlugIn, {100, 140});
    // Neither a drag nor Delete changes it. The page turns posted after them
    // are taken after them: once the first spread is back, they were
    // handled, and the spread is drawn anew with the remark where it was.
    PostMessageW(hPlugIn, WM_MOUSEMOVE, 0, MAKELPARAM(150, 140));
    PostMessageW(hPlugIn, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 140));
    PostMessageW(hPlugIn, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(190, 170));
    PostMessageW(hPlugIn, WM_LBUTTONUP, 0, MAKELPARAM(190, 170));
    PostMessageW(hPlugIn, WM_KEYDOWN, VK_DELETE, 0);
    PostMessageW(hPlugIn, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(2, WaitForSliderPos(hFrame, 2));
    PostMessageW(hPlugIn, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));
    testkit::WaitUntil([&] { return shown == PixelsNear(hPlugIn, {100, 140}); });
    EXPECT_EQ(shown, PixelsNear(hPlugIn, {100, 140})) << "it stays where it was";
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts())) << "nothing changed, nothing asked";
    EXPECT_EQ(kForeignRemarks, RemarkEntry(m_folder, book));
}

TEST_F(ReaderRunTest, ALooseBookGetsItsRemarkFileBesideIt)
{
    const std::wstring page = m_folder + L"story.txt";
    std::string text = "\xEF\xBB\xBFNOVBOOK<HEAD NAME=\"Story\">\r\n";
    for (int i = 0; i < 40; ++i)
        text += "\xE5\xBA\x8A\xE5\x89\x8D\xE6\x98\x8E\xE6\x9C\x88\xE5\x85\x89\xE3\x80\x82\r\n";
    WriteBytes(page, text);
    SetCursorPos(1279, 1023);

    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + page + L"\""));
    ProcessBoxes boxes(reader.pi.dwProcessId, IDYES);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame);
    HWND hPlugIn = PlugInOf(hFrame);
    ASSERT_NE(nullptr, hPlugIn);
    const RECT line = {100, 100, 301, 201};
    ASSERT_TRUE(testkit::WaitForPainted(hPlugIn, line));
    const std::vector<DWORD> before = testkit::ScreenPixels(hPlugIn, line);
    PostRemark(hPlugIn, ID_REMARK_NEW_LINE, {100, 100}, {300, 200});
    EXPECT_TRUE(testkit::WaitForChange(hPlugIn, line, before, 20)) << "the new line is drawn";
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_EQ(1u, boxes.Texts().size());
    const std::string saved = ReadBytes(m_folder + L"story.rmk");
    EXPECT_NE(std::string::npos, saved.find("<type>3</type>")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<rect>100,100,300,200</rect>")) << saved;
}

namespace {

// Pixels of the frame's client area on the screen that differ from the
// colour at its centre column's top (the reader's background).
struct Ink
{
    int left = 0;  // in the left half, away from the spine
    int right = 0; // in the right half
};

Ink ReadInk(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int width = rc.right, height = rc.bottom;
    POINT origin = {0, 0};
    ClientToScreen(hWnd, &origin);
    HDC hScreen = GetDC(nullptr);
    HDC hMemory = CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, width, height);
    HGDIOBJ hOld = SelectObject(hMemory, hBitmap);
    BitBlt(hMemory, 0, 0, width, height, hScreen, origin.x, origin.y, SRCCOPY);
    const COLORREF back = GetPixel(hMemory, width / 4, 4);
    Ink ink;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
        {
            if (x > width / 2 - 40 && x < width / 2 + 40)
                continue; // the spine
            if (GetPixel(hMemory, x, y) != back)
                ++(x < width / 2 ? ink.left : ink.right);
        }
    SelectObject(hMemory, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hMemory);
    ReleaseDC(nullptr, hScreen);
    return ink;
}

} // namespace

TEST_F(ReaderRunTest, OpensTheSampleTextAsSpreadsAndWritesItsSettingsOnClose)
{
    const std::wstring text = m_folder + L"guwen.txt";
    Copy(BinFolder() + L"samples\\guwen.txt", text);
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + text + L"\""));
    ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow(L"Dedo");
    ASSERT_NE(nullptr, hFrame);
    EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));
    const int spreads = SliderValue(hFrame, TBM_GETRANGEMAX);
    EXPECT_GE(spreads, 2);

    // Both pages of the first spread carry text.
    HWND hView = GetDlgItem(hFrame, 0xE900);
    HWND hPlugIn = GetDlgItem(hView, 0xFFFF);
    ASSERT_NE(nullptr, hPlugIn);
    Ink ink;
    testkit::WaitUntil([&] {
        ink = ReadInk(hPlugIn);
        return ink.left > 500 && ink.right > 500;
    });
    EXPECT_GT(ink.left, 500);
    EXPECT_GT(ink.right, 500);

    // The last spread from the menu, then a typed page number.
    PostMessageW(hFrame, WM_COMMAND, ID_NOVEL_LAST, 0);
    EXPECT_EQ(spreads, WaitForSliderPos(hFrame, spreads));
    PostMessageW(hPlugIn, WM_KEYDOWN, '1', 0);
    PostMessageW(hPlugIn, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));

    // A quality chosen is written into setup.xml when the reader closes
    // (the close, posted after the choice, is taken after it).
    PostMessageW(hFrame, WM_COMMAND, ID_NOVEL_QUALITY1, 0);
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    const std::string setup = ReadBytes(m_folder + L"setup.xml");
    EXPECT_NE(std::string::npos, setup.find("<FontSmooth>1</FontSmooth>")) << setup.substr(0, 400);
    EXPECT_NE(std::string::npos, setup.find("<LineStep>26</LineStep>"));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

// The text reader's columns drew ， and 。 in their line forms, low at the
// left of their cell and against the next character; a column sets them in
// their column forms, as the page engine's columns do.
TEST_F(ReaderRunTest, TheTextReadersColumnsSetPunctuationInItsColumnForms)
{
    std::string setup = ReadBytes(m_folder + L"setup.xml");
    for (const auto& value :
         {std::make_pair<std::string, std::string>("<Format>0</Format>", "<Format>1</Format>"),
          std::make_pair<std::string, std::string>("<FontSize>16</FontSize>", "<FontSize>48</FontSize>")})
    {
        const size_t at = setup.find(value.first);
        ASSERT_NE(std::string::npos, at) << value.first;
        setup.replace(at, value.first.size(), value.second);
    }
    WriteBytes(m_folder + L"setup.xml", setup);
    const int size = 48, top = 40, outer = 40; // the font size, PageUp and PageLeft of the settings
    const struct
    {
        const char* mark;
        const wchar_t* file;
    } cases[] = {{"\xEF\xBC\x8C", L"comma.txt"}, {"\xE3\x80\x82", L"stop.txt"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mark);
        WriteBytes(m_folder + c.file, std::string("\xEF\xBB\xBF") + c.mark);
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + m_folder + c.file + L"\""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        HWND hFrame = reader.WaitForMainWindow(L"Dedo");
        ASSERT_NE(nullptr, hFrame);
        HWND hPlugIn = FirstPageShown(hFrame);
        ASSERT_NE(nullptr, hPlugIn);
        // The one column of the first page: its cell is the top one at the
        // right edge of the right page.
        RECT client = {};
        GetClientRect(hPlugIn, &client);
        const RECT cell = {client.right - outer - size, top, client.right - outer, top + size};
        const RECT around = {cell.left - size, cell.top, cell.right, cell.bottom + size};
        RECT ink = {};
        const auto inked = [&] {
            const std::vector<DWORD> pixels = testkit::ScreenPixels(hPlugIn, around);
            const int width = around.right - around.left;
            ink = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
            for (size_t i = 0; i < pixels.size(); ++i)
            {
                const DWORD p = pixels[i];
                if (!IsInk(p))
                    continue;
                const LONG x = around.left + static_cast<LONG>(i) % width,
                           y = around.top + static_cast<LONG>(i) / width;
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
            return ink.right > ink.left;
        };
        ASSERT_TRUE(testkit::WaitUntil(inked)) << "nothing drawn at the top of the right page";
        EXPECT_TRUE(testkit::WaitForPainted(hPlugIn, around));
        inked();
        // The line forms sit low at the left of their cell; the column forms
        // of the faces here stand in its middle.
        const LONG x = (ink.left + ink.right) / 2, y = (ink.top + ink.bottom) / 2;
        EXPECT_GT(x, cell.left + size * 3 / 8)
            << "ink from x " << ink.left << " to " << ink.right << ", cell " << cell.left << " to " << cell.right;
        EXPECT_LT(y, cell.top + size * 5 / 8)
            << "ink from y " << ink.top << " to " << ink.bottom << ", cell " << cell.top << " to " << cell.bottom;
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
        EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
    }
}

// A vertical book of 200 x 120 pixels has room for one column a page. The
// first page of each spread ended after the book's HEAD tag, showing
// nothing, and the second took its text (a note too): both pages show text.
TEST_F(ReaderRunTest, BothPagesOfATinyVerticalBookShowText)
{
    std::string chars;
    for (int i = 0; i < 200; ++i)
    {
        const int c = 0x4E00 + i;
        chars += static_cast<char>(0xE0 | c >> 12);
        chars += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        chars += static_cast<char>(0x80 | (c & 0x3F));
    }
    const struct
    {
        const char* what;
        std::string head;
    } cases[] = {
        {"text", "<HEAD WIDTH=200 HEIGHT=120 FORMAT=1>"},
        {"a note", "<HEAD WIDTH=200 HEIGHT=120 FORMAT=1 PUNCTUATION=0>{"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteBytes(m_folder + L"tiny.txt", "\xEF\xBB\xBFNOVBOOK" + c.head + chars);
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + m_folder + L"tiny.txt\""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        HWND hFrame = reader.WaitForMainWindow(L"Dedo");
        ASSERT_NE(nullptr, hFrame);
        HWND hPlugIn = FirstPageShown(hFrame);
        ASSERT_NE(nullptr, hPlugIn);
        // Dark pixels of each page, away from the fold down the middle.
        const RECT page = {0, 0, 200, 120};
        int left = 0, right = 0;
        const auto inked = [&] {
            const std::vector<DWORD> pixels = testkit::ScreenPixels(hPlugIn, page);
            left = right = 0;
            for (size_t i = 0; i < pixels.size(); ++i)
            {
                const DWORD p = pixels[i];
                const int x = static_cast<int>(i % 200);
                // Half-size glyphs of 8 pixels are grey rather than black.
                const bool grey = (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 600;
                if (grey && (x < 75 || x >= 125))
                    ++(x < 100 ? left : right);
            }
            return left > 10 && right > 10;
        };
        EXPECT_TRUE(testkit::WaitUntil(inked)) << left << " dark pixels on the left page, " << right << " on the right";
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
        EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
    }
}

namespace {

// A click of the left button at a client point of a window of the reader.
void Click(HWND hWnd, int x, int y)
{
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageW(hWnd, WM_MOUSEMOVE, 0, at);
    PostMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(hWnd, WM_LBUTTONUP, 0, at);
}

// A button of the frame's dialog bar, clicked.
void ClickBarButton(HWND hFrame, UINT nID)
{
    HWND hButton = testkit::VisibleDescendantById(hFrame, static_cast<int>(nID));
    ASSERT_NE(nullptr, hButton) << nID;
    PostMessageW(hButton, BM_CLICK, 0, 0);
}

// The first visible dialog of the process that match accepts, once it shows.
HWND WaitForDialogOf(DWORD processId, const std::function<bool(HWND)>& match)
{
    struct Find
    {
        DWORD processId;
        const std::function<bool(HWND)>& match;
        HWND hFound;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            Find& find = *reinterpret_cast<Find*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hWnd, &owner);
            wchar_t cls[16] = L"";
            GetClassNameW(hWnd, cls, 16);
            if (owner != find.processId || !IsWindowVisible(hWnd) || wcscmp(cls, L"#32770") != 0 || !find.match(hWnd))
                return TRUE;
            find.hFound = hWnd;
            return FALSE;
        }
    } find = {processId, match, nullptr};
    testkit::WaitUntil([&] {
        EnumWindows(&Find::Visit, reinterpret_cast<LPARAM>(&find));
        return find.hFound != nullptr;
    });
    return find.hFound;
}

// The value dialog of the process, once it shows.
HWND WaitForValueDialog(DWORD processId)
{
    return WaitForDialogOf(processId, [](HWND hWnd) { return GetDlgItem(hWnd, IDC_PUB_INPUT_EDIT) != nullptr; });
}

} // namespace

// A test paper end to end: the reader opens the sample paper with a score
// server running; a user types a name into the value dialog, turns to the
// questions, answers one with a click and hands the paper in. The server
// gets each message once, in order, and the graded page shows the pictures.
TEST_F(ReaderRunTest, ATestPaperIsAnsweredGradedAndReportedToTheScoreServer)
{
    const std::wstring book = m_folder + L"testpaper.ovk";
    ASSERT_TRUE(testkit::FileExists(book)) << "the build packs the sample books";
    testkit::ScoreServer server;
    ASSERT_TRUE(server.Start(testkit::ScoreServer::Mode::Answer, {}, 90));
    ASSERT_TRUE(server.PointSetupXml(m_folder + L"setup.xml"));

    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
    ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame);
    EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));
    HWND hPlugIn = GetDlgItem(GetDlgItem(hFrame, 0xE900), 0xFFFF);
    ASSERT_NE(nullptr, hPlugIn);
    // Greeted when the view was made, the time limit when the paper was read.
    ASSERT_TRUE(server.WaitForFrames(2, 10000));
    EXPECT_EQ((std::vector<int>{TESTMSG_HELLO, TESTMSG_TIME}), server.Types());

    // The name field: a click opens the value dialog, the name is typed.
    Click(hPlugIn, 400, 272);
    HWND hDialog = WaitForValueDialog(reader.pi.dwProcessId);
    ASSERT_NE(nullptr, hDialog);
    HWND hEdit = GetDlgItem(hDialog, IDC_PUB_INPUT_EDIT);
    ASSERT_NE(nullptr, hEdit);
    for (wchar_t c : std::wstring(L"\u5F20\u4E09"))
        PostMessageW(hEdit, WM_CHAR, c, 1);
    PostMessageW(hDialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(server.WaitForFrames(3, 10000));

    // The next page starts the clock; back and forth again does not.
    ClickBarButton(hFrame, ID_NOVEL_NEXT);
    EXPECT_EQ(2, WaitForSliderPos(hFrame, 2));
    ClickBarButton(hFrame, ID_NOVEL_PREVIOUS);
    EXPECT_EQ(1, WaitForSliderPos(hFrame, 1));
    ClickBarButton(hFrame, ID_NOVEL_NEXT);
    EXPECT_EQ(2, WaitForSliderPos(hFrame, 2));
    ASSERT_TRUE(server.WaitForFrames(4, 10000));

    // Question two answered "right" with a click; then the paper handed in.
    Click(hPlugIn, 140, 192);
    ASSERT_TRUE(server.WaitForFrames(5, 10000));
    Click(hPlugIn, 120, 420);
    ASSERT_TRUE(server.WaitForFrames(8, 10000));

    // The graded page: the right picture beside question two, the error
    // picture beside the two unanswered ones.
    RECT rc = {};
    GetClientRect(hPlugIn, &rc);
    testkit::Canvas shot(rc.right, rc.bottom);
    testkit::WaitUntil([&] {
        POINT origin = {0, 0};
        ClientToScreen(hPlugIn, &origin);
        HDC hScreen = GetDC(nullptr);
        BitBlt(shot.Dc(), 0, 0, rc.right, rc.bottom, hScreen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, hScreen);
        return shot.Count(RGB(0, 150, 0)) > 20 && shot.Count(RGB(210, 0, 0)) > 2 * 20;
    });
    EXPECT_TRUE(shot.SavePng(L"Z:" OVK_ARTEFACT_DIR L"/testpaper_graded.png"));
    EXPECT_GT(shot.Count(RGB(0, 150, 0)), 20);
    EXPECT_GT(shot.Count(RGB(210, 0, 0)), 2 * 20);

    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_TRUE(server.WaitForLine("1 closed"));
    const std::vector<int> expected = {TESTMSG_HELLO, TESTMSG_TIME,  TESTMSG_NAME, TESTMSG_START, TESTMSG_NAME,
                                       TESTMSG_GRADE, TESTMSG_SCORE, TESTMSG_NAME, TESTMSG_BYE};
    EXPECT_EQ(expected, server.Types());
    const std::vector<testkit::ScoreFrame> frames = server.Frames();
    ASSERT_EQ(expected.size(), frames.size());
    EXPECT_EQ(testkit::Utf16Units(L"\u5F20\u4E09", 8), frames[2].data);
    EXPECT_EQ(testkit::Utf16Units(L"1800", 4), frames[1].data);
    EXPECT_EQ(testkit::Utf16Units(L"30", 8), frames[6].data);
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

namespace {

RECT WindowRect(HWND hWnd)
{
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    return rc;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

std::string Describe(const RECT& rc)
{
    char text[80];
    snprintf(text, sizeof(text), "(%ld,%ld)-(%ld,%ld)", rc.left, rc.top, rc.right, rc.bottom);
    return text;
}

// The frame's client area on the screen.
RECT ClientOnScreen(HWND hWnd)
{
    RECT rc = {};
    GetClientRect(hWnd, &rc);
    MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

RECT MonitorOf(HWND hWnd)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

bool Covers(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

bool HasScrollBars(HWND hWnd)
{
    return (GetWindowLongW(hWnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0;
}

// The screen as a picture beside the test's build files.
void SaveScreen(const wchar_t* name)
{
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    testkit::Canvas shot(cx, cy);
    HDC hScreen = GetDC(nullptr);
    BitBlt(shot.Dc(), 0, 0, cx, cy, hScreen, 0, 0, SRCCOPY);
    ReleaseDC(nullptr, hScreen);
    shot.SavePng(std::wstring(L"Z:" OVK_ARTEFACT_DIR L"/") + name);
}

} // namespace

// Full screen shows the page view over the whole monitor, with nothing of
// the frame left; leaving it gives the window back as it was.
TEST_F(ReaderRunTest, FullScreenCoversTheMonitorAndLeavingItRestoresTheWindow)
{
    const std::wstring book = m_folder + L"poems.ovk";
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
    ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame);
    ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
    HWND hView = GetDlgItem(hFrame, 0xE900);
    const RECT before = WindowRect(hFrame), viewBefore = ClientOnScreen(hView);
    const bool zoomed = IsZoomed(hFrame) != FALSE;
    const bool scrolled = HasScrollBars(hView);
    const RECT monitor = MonitorOf(hFrame);

    // The frame lays its view out after it has been sized: both are waited for.
    PostMessageW(hFrame, WM_COMMAND, ID_READER_FULLSCREEN, 0);
    EXPECT_TRUE(testkit::PumpUntil(
        [&] {
            return GetMenu(hFrame) == nullptr && Covers(ClientOnScreen(hFrame), monitor) &&
                   Covers(ClientOnScreen(hView), monitor) && !HasScrollBars(hView);
        },
        10000))
        << "frame " << Describe(WindowRect(hFrame)) << ", view " << Describe(ClientOnScreen(hView)) << ", monitor "
        << Describe(monitor);
    SaveScreen(L"fullscreen.png");

    PostMessageW(hFrame, WM_COMMAND, ID_READER_FULLSCREEN, 0);
    EXPECT_TRUE(testkit::PumpUntil(
        [&] {
            return GetMenu(hFrame) != nullptr && SameRect(WindowRect(hFrame), before) &&
                   SameRect(ClientOnScreen(hView), viewBefore);
        },
        10000))
        << "frame before " << Describe(before) << ", after " << Describe(WindowRect(hFrame)) << "; view before "
        << Describe(viewBefore) << ", after " << Describe(ClientOnScreen(hView));
    EXPECT_EQ(zoomed, IsZoomed(hFrame) != FALSE);
    EXPECT_EQ(scrolled, HasScrollBars(hView));

    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

// The boxes of the page engine carry the reader's title, and a plain text
// is named in the title bar by its file.
TEST_F(ReaderRunTest, BoxesAndTitlesNameTheProgramAndTheFile)
{
    {
        const std::wstring book = m_folder + L"poems.ovk";
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
        ASSERT_NE(nullptr, hFrame);
        ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
        // A find from the navigation bar reports its count in a box.
        HWND hField = testkit::VisibleDescendantById(hFrame, IDC_NOVEL_SEARCH_FIELD);
        ASSERT_NE(nullptr, hField);
        SendMessageW(hField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\x6708"));
        ClickBarButton(hFrame, ID_NOVEL_FIND);
        ASSERT_TRUE(boxes.WaitFor(1));
        EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(L"matches found"));
        EXPECT_EQ(std::vector<std::wstring>{L"Dedo"}, boxes.Captions());
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
    }
    {
        const std::wstring text = m_folder + L"guwen.txt";
        Copy(BinFolder() + L"samples\\guwen.txt", text);
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + text + L"\""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        HWND hFrame = reader.WaitForMainWindow(L" - Dedo", 20000);
        ASSERT_NE(nullptr, hFrame);
        EXPECT_EQ(L"guwen.txt - Dedo", Title(hFrame));
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
        EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
    }
}

// Every kind of book opens in the same window: the frame maximised over the
// screen, whatever the book's page size (the test paper's and the picture
// book's pages are smaller than the screen, the poems' are not).
TEST_F(ReaderRunTest, EveryKindOfBookOpensMaximisedOverTheScreen)
{
    const std::wstring text = m_folder + L"guwen.txt";
    Copy(BinFolder() + L"samples\\guwen.txt", text);
    for (const wchar_t* name : {L"poems.ovk", L"picbook.ovk", L"testpaper.ovk", L"guwen.txt"})
    {
        SCOPED_TRACE(Utf8(name));
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + m_folder + name + L"\""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        HWND hFrame = reader.WaitForMainWindow(L"Dedo");
        ASSERT_NE(nullptr, hFrame);
        ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(hFrame, MONITOR_DEFAULTTONEAREST), &monitor);
        EXPECT_TRUE(IsZoomed(hFrame));
        EXPECT_TRUE(Covers(WindowRect(hFrame), monitor.rcWork))
            << "frame " << Describe(WindowRect(hFrame)) << ", screen " << Describe(monitor.rcWork);
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
        EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
    }
}

namespace {

// What the plug-in window shows, read back from the screen.
void ShootPlugIn(HWND hPlugIn, testkit::Canvas& shot)
{
    POINT origin = {0, 0};
    ClientToScreen(hPlugIn, &origin);
    HDC hScreen = GetDC(nullptr);
    BitBlt(shot.Dc(), 0, 0, shot.Width(), shot.Height(), hScreen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, hScreen);
}

} // namespace

// The sample paper handed in unanswered: the error picture of the first
// question stands clear of the question's "=", with paper between them.
TEST_F(ReaderRunTest, TheSamplePapersGradingPicturesStandClearOfTheQuestions)
{
    const std::wstring book = m_folder + L"testpaper.ovk";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(book.c_str())) << "the build packs the sample paper";
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""));
    ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame);
    ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
    HWND hPlugIn = PlugInOf(hFrame);
    ASSERT_NE(nullptr, hPlugIn);
    ClickBarButton(hFrame, ID_NOVEL_NEXT);
    ASSERT_EQ(2, WaitForSliderPos(hFrame, 2));
    Click(hPlugIn, 120, 420); // the hand-in button

    RECT rc = {};
    GetClientRect(hPlugIn, &rc);
    testkit::Canvas shot(rc.right, rc.bottom);
    const COLORREF kError = RGB(210, 0, 0);
    // The first question's line: its error picture once graded.
    const RECT line = {60, 40, 400, 90};
    ASSERT_TRUE(testkit::WaitUntil(
        [&] {
            ShootPlugIn(hPlugIn, shot);
            return shot.CountOther(line, kError) < (line.right - line.left) * (line.bottom - line.top);
        },
        10000));
    EXPECT_TRUE(shot.SavePng(L"Z:" OVK_ARTEFACT_DIR L"/testpaper_unanswered.png"));
    RECT mark = {100000, 100000, -1, -1};
    for (int y = line.top; y < line.bottom; ++y)
        for (int x = line.left; x < line.right; ++x)
            if (shot.At(x, y) == kError)
                mark = {std::min<LONG>(mark.left, x), std::min<LONG>(mark.top, y), std::max<LONG>(mark.right, x + 1),
                        std::max<LONG>(mark.bottom, y + 1)};
    ASSERT_LT(mark.left, mark.right) << "no error picture on the first question's line";
    // The picture's own box (24 pixels) and three columns of paper before it.
    const COLORREF paper = shot.At(line.left, line.top);
    const int left = static_cast<int>(mark.right) - 24;
    for (int x = left - 3; x < left; ++x)
        for (int y = static_cast<int>(mark.top); y < mark.bottom; ++y)
            EXPECT_EQ(paper, shot.At(x, y)) << "ink at " << x << "," << y << " beside the picture";
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

namespace {

// The frame as a window of the desktop: menu, borders, status bar, and not
// above every other window.
bool ShowsAsNormalFrame(HWND hFrame)
{
    HWND hBar = FindWindowExW(hFrame, nullptr, STATUSCLASSNAMEW, nullptr);
    return GetMenu(hFrame) != nullptr && (GetWindowLongW(hFrame, GWL_STYLE) & WS_THICKFRAME) &&
           !(GetWindowLongW(hFrame, GWL_EXSTYLE) & WS_EX_TOPMOST) && hBar && IsWindowVisible(hBar);
}

bool ShowsFullScreen(HWND hFrame)
{
    return GetMenu(hFrame) == nullptr && Covers(ClientOnScreen(hFrame), MonitorOf(hFrame));
}

// A key pressed and let go over the page (over the empty view without one).
void PressKey(HWND hFrame, UINT key)
{
    HWND hTarget = PlugInOf(hFrame);
    if (!hTarget)
        hTarget = GetDlgItem(hFrame, 0xE900);
    PostMessageW(hTarget, WM_KEYDOWN, key, 1);
    PostMessageW(hTarget, WM_KEYUP, key, 0xC0000001);
}

const wchar_t kPicBookTitle[] = L"\x56DB\x5B63\x56FE\x518C - Dedo";

} // namespace

// Full screen belongs to the book being read: a book that replaces it, or
// fails to and leaves the view empty, shows in the normal frame, from which
// F11 leads into full screen again.
TEST_F(ReaderRunTest, FullScreenEndsWithTheBookAndBeforeAnotherShows)
{
    // The sample book with its page entry's last byte changed: the container's
    // check passes, the page engine cannot read the page.
    std::string damaged = ReadBytes(m_folder + L"poems.ovk");
    damaged.back() += 1;
    WriteBytes(m_folder + L"damaged.ovk", damaged);
    WriteBookMarks(m_folder, {m_folder + L"damaged.ovk", m_folder + L"picbook.ovk"});
    const struct
    {
        UINT command;
        const wchar_t* title;
        size_t boxes;
    } cases[] = {
        {ID_READER_BOOKMARK_GO1, L"Dedo", 1},
        {ID_READER_BOOKMARK_GO1 + 1, kPicBookTitle, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + m_folder + L"poems.ovk\""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
        ASSERT_NE(nullptr, hFrame);
        ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
        PressKey(hFrame, VK_F11);
        ASSERT_TRUE(testkit::WaitUntil([&] { return ShowsFullScreen(hFrame); }));

        PostMessageW(hFrame, WM_COMMAND, c.command, 0);
        EXPECT_TRUE(testkit::WaitUntil([&] { return Title(hFrame) == c.title && ShowsAsNormalFrame(hFrame); }))
            << Utf8(Title(hFrame));
        EXPECT_TRUE(boxes.WaitFor(c.boxes));
        if (PlugInOf(hFrame))
        {
            // One state, known to the frame: F11 enters full screen and leaves it.
            PressKey(hFrame, VK_F11);
            EXPECT_TRUE(testkit::WaitUntil([&] { return ShowsFullScreen(hFrame); }));
            PressKey(hFrame, VK_F11);
            EXPECT_TRUE(testkit::WaitUntil([&] { return ShowsAsNormalFrame(hFrame); }));
        }
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
        EXPECT_EQ(c.boxes, boxes.Texts().size());
    }
}

// A book named relative to the current folder is kept by its full path, in
// the recent-file list and the bookmarks alike; the same file named two ways
// is one entry of the list.
TEST_F(ReaderRunTest, APathGivenRelativeIsStoredWholeAndListedOnce)
{
    const std::wstring book = m_folder + L"poems.ovk", other = m_folder + L"picbook.ovk";
    std::wstring shouted = book;
    CharUpperW(&shouted[0]);
    RegDeleteTreeW(HKEY_CURRENT_USER, kRecentKey);
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_CURRENT_USER, kRecentKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr));
    const std::pair<const wchar_t*, std::wstring> listed[] = {{L"File1", shouted}, {L"File2", other}};
    for (const auto& entry : listed)
        RegSetValueExW(hKey, entry.first, 0, REG_SZ, reinterpret_cast<const BYTE*>(entry.second.c_str()),
                       static_cast<DWORD>((entry.second.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(hKey);

    testkit::ChildProgram reader;
    SetCurrentDirectoryW(m_folder.c_str());
    const bool started = reader.Start(m_folder + L"Dedo.exe", L"poems.ovk");
    SetCurrentDirectoryW(BinFolder().c_str());
    ASSERT_TRUE(started);
    ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame);
    ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
    // The open's timer puts the book on the list 200 ms after the open.
    const DWORD opened = GetTickCount();
    EXPECT_TRUE(testkit::WaitUntil([&] { return GetTickCount() - opened > 250; }));
    EXPECT_TRUE(reader.WaitForIdle(hFrame));
    PostMessageW(hFrame, WM_COMMAND, ID_READER_BOOKMARK_SET1, 0);
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));

    EXPECT_EQ(book, ReadRegText(HKEY_CURRENT_USER, kRecentKey, L"File1"));
    EXPECT_EQ(other, ReadRegText(HKEY_CURRENT_USER, kRecentKey, L"File2"));
    EXPECT_EQ(L"<none>", ReadRegText(HKEY_CURRENT_USER, kRecentKey, L"File3"));
    EXPECT_EQ(Utf8(book), BookMarkValue(ReadBytes(m_folder + L"setup.xml"), 1, "pack"));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

// Each book starts a reader of its own: two readers at once, ending one after
// the other, keep the bookmarks each of them set.
TEST_F(ReaderRunTest, TwoReadersKeepEachOthersBookmarks)
{
    const std::wstring books[] = {m_folder + L"poems.ovk", m_folder + L"picbook.ovk"};
    testkit::ChildProgram readers[2];
    HWND hFrames[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(readers[i].Start(m_folder + L"Dedo.exe", L"\"" + books[i] + L"\""));
        hFrames[i] = readers[i].WaitForMainWindow(L" - Dedo");
        ASSERT_NE(nullptr, hFrames[i]);
        ASSERT_EQ(1, WaitForSliderPos(hFrames[i], 1));
    }
    // The first sets bookmark 1 and ends; the second sets bookmark 2 and ends later.
    for (int i = 0; i < 2; ++i)
    {
        ProcessBoxes boxes(readers[i].pi.dwProcessId);
        PostMessageW(hFrames[i], WM_COMMAND, ID_READER_BOOKMARK_SET1 + i, 0);
        PostMessageW(hFrames[i], WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, readers[i].Wait(20000));
        EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
    }
    const std::string setup = ReadBytes(m_folder + L"setup.xml");
    EXPECT_EQ(Utf8(books[0]), BookMarkValue(setup, 1, "pack"));
    EXPECT_EQ(Utf8(L"\x5510\x8BD7\x4E0E\x53E4\x6587\x9009\x8BFB"), BookMarkValue(setup, 1, "name"));
    EXPECT_EQ(Utf8(books[1]), BookMarkValue(setup, 2, "pack"));
    EXPECT_EQ("", BookMarkValue(setup, 3, "pack"));
}

// A book container is never shown as text: one made without its information,
// one whose information names no kind of book and an empty book file are each
// refused with one box naming the file and what is wrong with it.
TEST_F(ReaderRunTest, ABookFileWithoutAKindOrEmptyIsRefusedWithOneBox)
{
    typedef int(__cdecl * DozazCreatFn)(const wchar_t*, const wchar_t*, const char*, int, int);
    const std::wstring pages = NewFolder(L"pages");
    WriteBytes(pages + L"page.htm", "NOVBOOK\r\n<P>text</P>\r\n");
    const std::string info = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n"
                             "<FileName>page.htm</FileName>\r\n<BookName>Untyped</BookName>\r\n</BookMessage>\r\n";
    HMODULE hDozaz = LoadLibraryW((m_folder + L"Dozaz.dll").c_str());
    ASSERT_NE(nullptr, hDozaz);
    auto create = reinterpret_cast<DozazCreatFn>(reinterpret_cast<void*>(GetProcAddress(hDozaz, "DozazCreat")));
    ASSERT_NE(nullptr, create);
    EXPECT_EQ(0, create((m_folder + L"bare.ovk").c_str(), pages.c_str(), nullptr, 0, 0));
    EXPECT_EQ(
        0, create((m_folder + L"untyped.ovk").c_str(), pages.c_str(), info.data(), static_cast<int>(info.size()), 0));
    FreeLibrary(hDozaz);
    RemoveTree(pages);
    WriteBytes(m_folder + L"empty.ovk", "");

    const std::string folder = Utf8(m_folder), q = "\"";
    const struct
    {
        const wchar_t* name;
        const char* why;
    } cases[] = {
        {L"bare.ovk", "The book file does not say what kind of book it is."},
        {L"untyped.ovk", "The book file does not say what kind of book it is."},
        {L"empty.ovk", "The book file is empty."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Utf8(c.name));
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + m_folder + c.name + L"\""));
        // Any question is answered Yes: the file would then show as text.
        ProcessBoxes boxes(reader.pi.dwProcessId, IDYES);
        HWND hFrame = reader.WaitForMainWindow(L"Dedo");
        ASSERT_NE(nullptr, hFrame);
        EXPECT_TRUE(boxes.WaitFor(1));
        EXPECT_TRUE(reader.WaitForIdle(hFrame));
        EXPECT_EQ(L"Dedo", Title(hFrame));
        EXPECT_EQ(nullptr, PlugInOf(hFrame));
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
        EXPECT_EQ(std::vector<std::string>{q + folder + Utf8(c.name) + q + " cannot be opened.\n" + c.why},
                  Utf8Texts(boxes.Texts()));
    }
}

// The open dialog gives a name typed without its extension the book's.
TEST_F(ReaderRunTest, ANameTypedWithoutItsExtensionOpensTheBook)
{
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe"));
    ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow(L"Dedo");
    ASSERT_NE(nullptr, hFrame);
    PostMessageW(hFrame, WM_COMMAND, ID_READER_FILE_OPEN, 0);
    HWND hDialog = WaitForDialogOf(reader.pi.dwProcessId, [](HWND hWnd) {
        return GetDlgItem(hWnd, 0x47C) != nullptr || GetDlgItem(hWnd, 0x480) != nullptr;
    });
    ASSERT_NE(nullptr, hDialog);
    testkit::AnswerFileDialog(hDialog, m_folder, L"picbook");
    EXPECT_TRUE(testkit::WaitUntil([&] { return Title(hFrame) == kPicBookTitle; })) << Utf8(Title(hFrame));
    if (IsWindow(hDialog) && IsWindowVisible(hDialog))
        PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

namespace {

// The program folder gets the bookshelf, its language modules and an empty
// library.
void AddBookshelf(const std::wstring& folder)
{
    const std::wstring bin = BinFolder();
    Copy(bin + L"Videvoz.dll", folder + L"Videvoz.dll");
    for (const wchar_t* code : {L"en_US", L"zh_CN"})
        Copy(bin + L"Language\\" + code + L"\\zIvevodo.dll", folder + L"Language\\" + code + L"\\zIvevodo.dll");
    CreateDirectoryW((folder + L"library").c_str(), nullptr);
}

POINT Centre(const RECT& rc)
{
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

} // namespace

// The bookshelf shows the count of its own pages, and no page number of the
// book shown before it.
TEST_F(ReaderRunTest, TheBookshelfShowsNoPageOfTheBookBefore)
{
    AddBookshelf(m_folder);
    testkit::ChildProgram reader;
    ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", L"\"" + m_folder + L"poems.ovk\""));
    ProcessBoxes boxes(reader.pi.dwProcessId);
    HWND hFrame = reader.WaitForMainWindow(L" - Dedo");
    ASSERT_NE(nullptr, hFrame);
    ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
    // The page number's box of the status bar, inside its separators.
    HWND hBar = FindWindowExW(hFrame, nullptr, STATUSCLASSNAMEW, nullptr);
    RECT rcBar = {};
    GetClientRect(hBar, &rcBar);
    const RECT rcPage = {rcBar.right - 96, 2, rcBar.right - 64, rcBar.bottom - 2};
    const auto ink = [&] {
        const std::vector<DWORD> pixels = testkit::ScreenPixels(hBar, rcPage);
        return std::count_if(pixels.begin(), pixels.end(), [](DWORD p) { return (p & 0xFFFFFF) != 0xF7F5E5; });
    };
    EXPECT_TRUE(testkit::WaitForPainted(hBar, rcPage));
    EXPECT_GT(ink(), 0) << "the page number of the book";

    PostMessageW(hFrame, WM_COMMAND, ID_READER_BOOKSHELF, 0);
    EXPECT_TRUE(testkit::WaitUntil([&] { return Title(hFrame) == L"Bookshelf"; })) << Utf8(Title(hFrame));
    EXPECT_TRUE(testkit::WaitUntil([&] { return ink() == 0; }));
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, reader.Wait(20000));
    EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
}

// Every dialog the frame opens (its own, the page engine's, the text
// reader's, the bookshelf's and the system's file dialog, also when a dialog
// of the frame opens it) stands centred over the frame, wherever the frame
// stands.
TEST_F(ReaderRunTest, EveryDialogTheFrameOpensStandsOverTheFrame)
{
    AddBookshelf(m_folder);
    Copy(BinFolder() + L"samples\\guwen.txt", m_folder + L"guwen.txt");
    struct Step
    {
        UINT command;
        UINT button; // pressed in the dialog the command opened, opening another; 0 none
    };
    const struct
    {
        const wchar_t* book; // null: the bookshelf
        std::vector<Step> steps;
    } cases[] = {
        {L"poems.ovk", {{ID_READER_FILE_OPEN, 0}, {ID_READER_BOOK_INFO, 0}, {ID_READER_APP_ABOUT, 0}}},
        {L"guwen.txt", {{ID_TEXT_SETUP, 0}, {ID_TEXT_SETUP, IDC_TEXT_BROWSE}}},
        {nullptr, {{ID_SHELF_SETUP, 0}, {ID_SHELF_ADD, 0}}},
    };
    for (const auto& c : cases)
    {
        testkit::ChildProgram reader;
        ASSERT_TRUE(reader.Start(m_folder + L"Dedo.exe", c.book ? L"\"" + m_folder + c.book + L"\"" : L""));
        ProcessBoxes boxes(reader.pi.dwProcessId);
        HWND hFrame = reader.WaitForMainWindow(L"Dedo");
        ASSERT_NE(nullptr, hFrame);
        if (c.book)
            ASSERT_EQ(1, WaitForSliderPos(hFrame, 1));
        else
        {
            PostMessageW(hFrame, WM_COMMAND, ID_READER_BOOKSHELF, 0);
            ASSERT_TRUE(testkit::WaitUntil([&] { return Title(hFrame) == L"Bookshelf" && PlugInOf(hFrame); }));
        }
        // A frame smaller than the screen, away from its middle. The restore is
        // sent, not posted: a frame that was not maximised would otherwise pass
        // the wait below at once and take its old place after being moved.
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(hFrame, WM_SYSCOMMAND, SC_RESTORE, 0, SMTO_ABORTIFHUNG, 10000, &answer);
        ASSERT_TRUE(testkit::WaitUntil([&] { return !IsZoomed(hFrame); }));
        const RECT place = {40, 30, 840, 630};
        SetWindowPos(hFrame, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(testkit::WaitUntil([&] { return SameRect(WindowRect(hFrame), place); }))
            << Describe(WindowRect(hFrame));
        const auto standsOverFrame = [&](HWND hDialog) {
            // Placed once it shows; read when it has settled.
            EXPECT_TRUE(reader.WaitForIdle(hDialog));
            // The system's file dialog is centred by a timer once it has
            // settled its size, which can come after the program is idle.
            POINT dialog{}, frame{};
            testkit::WaitUntil([&] {
                dialog = Centre(WindowRect(hDialog));
                frame = Centre(WindowRect(hFrame));
                return std::abs(dialog.x - frame.x) <= 2 && std::abs(dialog.y - frame.y) <= 2;
            });
            EXPECT_LE(std::abs(dialog.x - frame.x), 2)
                << Describe(WindowRect(hDialog)) << " over " << Describe(WindowRect(hFrame));
            EXPECT_LE(std::abs(dialog.y - frame.y), 2)
                << Describe(WindowRect(hDialog)) << " over " << Describe(WindowRect(hFrame));
        };
        const auto cancel = [](HWND hDialog) {
            PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
            EXPECT_TRUE(testkit::WaitUntil([&] { return !IsWindow(hDialog) || !IsWindowVisible(hDialog); }));
        };
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE(testing::Message() << step.command << " " << step.button);
            PostMessageW(hFrame, WM_COMMAND, step.command, 0);
            HWND hDialog = WaitForDialogOf(reader.pi.dwProcessId, [](HWND) { return true; });
            ASSERT_NE(nullptr, hDialog);
            standsOverFrame(hDialog);
            if (step.button)
            {
                PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(step.button, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(hDialog, step.button)));
                HWND hOpened = WaitForDialogOf(reader.pi.dwProcessId, [&](HWND h) { return h != hDialog; });
                ASSERT_NE(nullptr, hOpened);
                standsOverFrame(hOpened);
                cancel(hOpened);
            }
            cancel(hDialog);
        }
        PostMessageW(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, reader.Wait(20000));
        EXPECT_EQ(std::vector<std::string>(), Utf8Texts(boxes.Texts()));
    }
}
