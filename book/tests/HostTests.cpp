// The plug-in host and the open-book road, driven against the test plug-in.
#include "AfxWin.h"
#include "DozazBinder.h"
#include "PlugInHost.h"
#include "ReaderTestSupport.h"
#include "Resource.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <vector>

using namespace readertest;

namespace {

// Drives one CPlugInHost against a real plug-in library from a program folder built for each test,
// and judges it by its return codes, its window, library and path, the captured message boxes and
// the call log. A test writes a book file with Page or CDozazBinder, calls OpenBook and compares
// the log with the exact order of calls expected inside the plug-in. FAKE_ environment variables
// make the plug-in fail or refuse. Log, environment and program directory are shared by the whole
// process, so ClearLog has to precede the step being checked, and TearDown has to put the rest
// back.
class HostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = MakeProgramFolder(L"host");
        AfxSetProgramDir(m_folder.c_str());
        UseLog(m_folder + L"plugin.log");
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"host", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr));
        // Opened as data only: no code of the library runs, yet its strings can be read. A failed
        // load leaves null here and does not stop the test, so a test that depends on the texts
        // has to check the handle itself.
        m_hPublic =
            LoadLibraryExW((BinFolder() + L"Language\\en_US\\rPublic.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    // Also runs after a failed ASSERT. The plug-in goes first, while its parent window still
    // exists and before the folder is removed: Windows does not delete a DLL that is still loaded,
    // and Fake.dll lies in that folder.
    void TearDown() override
    {
        m_host.UnloadPlugIn();
        m_parent.DestroyWindow();
        if (m_hPublic)
            FreeLibrary(m_hPublic);
        // A switch left set would reach the next test in the same process and make its plug-in
        // fail or refuse there.
        for (const wchar_t* name : {L"FAKE_CREATE", L"FAKE_CAN_CLOSE", L"FAKE_LOADED"})
            SetEnv(name, nullptr);
        AfxSetProgramDir(L"");
        RemoveTree(m_folder);
    }
    std::wstring Page(const std::wstring& name, const std::string& bytes)
    {
        WriteBytes(m_folder + name, bytes);
        return m_folder + name;
    }
    // Gives the bare file name of the loaded library, or an empty string when none is loaded:
    // rfind then returns npos, npos + 1 wraps to 0, and substr(0) of the empty path is empty.
    std::wstring LoadedLibraryName() const
    {
        wchar_t path[MAX_PATH] = L"";
        if (m_host.GetLibrary())
            GetModuleFileNameW(m_host.GetLibrary(), path, MAX_PATH);
        std::wstring s(path);
        return s.substr(s.rfind(L'\\') + 1);
    }

    std::wstring m_folder;
    CWnd m_parent;
    CPlugInHost m_host;
    HMODULE m_hPublic = nullptr;
};

// With a buffer size of 0, LoadStringW stores a pointer into the resource itself instead of
// copying. That text has no terminating zero, so the string must be built from the returned
// length. A missing string gives 0 and hence an empty result.
std::wstring Text(HMODULE hModule, UINT nID)
{
    const wchar_t* p = nullptr;
    int n = LoadStringW(hModule, nID, reinterpret_cast<LPWSTR>(&p), 0);
    return n > 0 ? std::wstring(p, n) : std::wstring();
}

} // namespace

TEST_F(HostTest, RoadRefusesMissingParentPathAndFile)
{
    // A valid page with a known type word, so that in the first call the null parent alone can be
    // the reason for refusal.
    const std::wstring page = Page(L"a.txt", "FAKEBOK");
    EXPECT_EQ(1, m_host.OpenBook(nullptr, page.c_str(), FALSE, 0));
    // A null path and an empty path have separate codes, 2 and 3. The empty log at the end shows
    // that none of the four refusals got as far as the plug-in.
    EXPECT_EQ(2, m_host.OpenBook(&m_parent, nullptr, FALSE, 0));
    EXPECT_EQ(3, m_host.OpenBook(&m_parent, L"", FALSE, 0));
    EXPECT_EQ(4, m_host.OpenBook(&m_parent, (m_folder + L"missing.txt").c_str(), FALSE, 0));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(HostTest, TypeWordOfLooseFilesChoosesThePlugIn)
{
    struct Case
    {
        const wchar_t* name;
        // The UTF-16 case passes its length because the embedded zeros would end a C string after
        // three bytes: 2 for the mark plus 8 characters of 2 bytes make 18. The literals are split
        // after the marks because a hex escape would otherwise swallow the following F and A as
        // further digits.
        std::string bytes;
        const wchar_t* library;
        const char* create;
    } cases[] = {
        {L"plain.dat", "FAKEBOK<HEAD NAME=x>", L"Fake.dll", "CREATE 7"},
        {L"utf8.dat",
         "\xEF\xBB\xBF"
         "FAKEBOK text",
         L"Fake.dll", "CREATE 7"},
        {L"utf16.dat",
         std::string("\xFF\xFE"
                     "F\0A\0K\0E\0B\0O\0K\0x\0",
                     18),
         L"Fake.dll", "CREATE 7"},
        {L"root.dat", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<FAKEBOK><a>1</a></FAKEBOK>\r\n", L"Fake.dll",
         "CREATE 7"},
        {L"notes.TXT", "just words", L"Vudad.dll", "CREATE 0"},
        {L"page.htm", "just words", L"Vudad.dll", "CREATE 0"},
        {L"page.html", "just words", L"Vudad.dll", "CREATE 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.create) + " " + std::to_string(c.bytes.size()));
        ClearLog();
        BoxCapture boxes;
        const std::wstring page = Page(c.name, c.bytes);
        ASSERT_EQ(0, m_host.OpenBook(&m_parent, page.c_str(), FALSE, 0));
        EXPECT_EQ(c.library, LoadedLibraryName());
        EXPECT_EQ(page, std::wstring(m_host.GetPath()));
        // The last argument of OpenBook arrives as SET_ENCODING after the window is created. No
        // OPEN line appears, since reading the document is left to LoadDocument.
        const std::vector<std::string> expected = {c.create, "SET_ENCODING 0"};
        EXPECT_EQ(expected, LogLines());
        EXPECT_TRUE(boxes.Texts().empty());
        // Without this the next case would replace an open plug-in, and its log would begin with
        // CAN_CLOSE, DESTROY and DELETE.
        m_host.UnloadPlugIn();
    }
}

TEST_F(HostTest, UnknownWordAsksAndNoEndsTheRoad)
{
    const std::wstring first = Page(L"first.dat", "FAKEBOK");
    const std::wstring data = Page(L"data.bin", "UNKNOWNWORD");
    // Without a message module the road cannot ask.
    EXPECT_EQ(6, m_host.OpenBook(&m_parent, data.c_str(), FALSE, 0));

    ASSERT_NE(nullptr, m_hPublic);
    m_host.SetMessageModule(m_hPublic);
    // Opens a known book first, so that the refusal below has a shown plug-in and a path that it
    // must leave alone.
    ASSERT_EQ(0, m_host.OpenBook(&m_parent, first.c_str(), FALSE, 0));
    {
        BoxCapture boxes(IDNO);
        EXPECT_EQ(6, m_host.OpenBook(&m_parent, data.c_str(), FALSE, 0));
        ASSERT_EQ(1u, boxes.Texts().size());
        CString ask;
        // The expected question is built from the same resource string with the full path filled
        // in, so the test does not depend on the wording.
        ask.Format(Text(m_hPublic, IDS_PUB_ASK_PLAIN_TEXT).c_str(), data.c_str());
        EXPECT_EQ(std::wstring(ask), boxes.Texts()[0]);
    }
    EXPECT_NE(nullptr, m_host.GetWindow()); // the previous plug-in stays
    EXPECT_EQ(first, std::wstring(m_host.GetPath()));
    {
        BoxCapture boxes(IDYES);
        EXPECT_EQ(0, m_host.OpenBook(&m_parent, data.c_str(), FALSE, 3));
        EXPECT_EQ(L"Vudad.dll", LoadedLibraryName());
        // Only the last line is compared, because the log still holds the calls for the first book
        // and its closing.
        EXPECT_EQ("SET_ENCODING 3", LogLines().back());
    }
}

// What can be found out before the new plug-in is loaded (no file, a kind
// that nothing shows, no library for it, a damaged container) leaves the
// plug-in shown so far as it was, not even asked to close.
TEST_F(HostTest, FailuresFoundBeforeLoadingKeepThePlugInShown)
{
    const std::wstring first = Page(L"first.dat", "FAKEBOK");
    const std::wstring damaged = m_folder + L"damaged.ovk";
    {
        // This block builds a valid container and then spoils it. The pages folder is gone before
        // the container is opened, so the container is the only source.
        const std::wstring pages = NewFolder(L"pages3");
        WriteBytes(pages + L"p.htm", "FAKEBOK words words words words");
        const std::string info =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<Type>FAKEBOK</Type>\r\n"
            "</BookMessage>\r\n";
        CDozazBinder binder;
        ASSERT_EQ(0, binder.Create(damaged.c_str(), pages.c_str(), info.data(), static_cast<int>(info.size()), 0));
        RemoveTree(pages);
        std::string bytes = ReadBytes(damaged);
        // XOR with a nonzero value changes every one of the last six bytes but not the file size.
        // The information at the front stays readable, so the type is still found and the failure
        // comes from the extraction.
        for (size_t i = bytes.size() - 6; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        WriteBytes(damaged, bytes);
    }
    m_host.SetMessageModule(m_hPublic);
    ASSERT_EQ(0, m_host.OpenBook(&m_parent, first.c_str(), FALSE, 0));
    // Kept to compare by address: a plug-in that was closed and created again would also show up
    // in the log as DESTROY and CREATE.
    CWnd* pShown = m_host.GetWindow();
    const struct
    {
        std::wstring path;
        int result; // 0: 20 + the extraction's status
    } cases[] = {
        {m_folder + L"missing.dat", CPlugInHost::NO_FILE},
        {Page(L"data.bin", "UNKNOWNWORD"), CPlugInHost::NO_PLUGIN}, // answered No
        {Page(L"lost.dat", "MISSING"), CPlugInHost::CANNOT_LOAD},
        {damaged, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        ClearLog();
        // Only data.bin leads to a question. No is the answer that ends the road there; Yes would
        // open the file as text and replace the shown plug-in.
        BoxCapture boxes(IDNO);
        const int result = m_host.OpenBook(&m_parent, c.path.c_str(), FALSE, 0);
        // The damaged container's exact status is not fixed here, only that it lies above the
        // base; a status of 5, for example, would come back as 25.
        if (c.result)
            EXPECT_EQ(c.result, result);
        else
            EXPECT_GT(result, CPlugInHost::EXTRACT_BASE);
        EXPECT_EQ(pShown, m_host.GetWindow());
        EXPECT_EQ(first, std::wstring(m_host.GetPath()));
        EXPECT_TRUE(LogLines().empty()); // neither asked nor destroyed
    }
}

// Two kinds of trouble are kept apart. A table that is absent or has a faulty entry is reported in
// one box, and the book still opens in Vudad.dll with result 0. An entry whose library cannot be
// used gives 9 with no box and no fallback.
TEST_F(HostTest, TableProblemsAreReportedAndFallBack)
{
    struct Case
    {
        const char* word;
        bool removeTable;
        // These boxes appear although no message module is set, unlike the plain-text question,
        // which needs one.
        const wchar_t* message; // null: none
        int result;
    } cases[] = {
        {"NOTYPE", false, L"PlugIns.xml Error!", 0},
        {"FAKEBAD", false, nullptr, 9},
        {"MISSING", false, nullptr, 9},
        {"FAKEBOK", true, L"PlugIns.xml No Find!", 0},
    };
    const std::wstring table = m_folder + L"Language\\en_US\\PlugIns.xml";
    // Kept so the table can be written back before each case that needs it. The same host serves
    // all cases, so a change to the file has to take effect at the next OpenBook.
    const std::string tableBytes = ReadBytes(table);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        if (c.removeTable)
            DeleteFileW(table.c_str());
        else
            WriteBytes(table, tableBytes);
        BoxCapture boxes;
        // A .txt name: the fallback needs no question.
        const std::wstring page = Page(L"page.txt", c.word);
        EXPECT_EQ(c.result, m_host.OpenBook(&m_parent, page.c_str(), FALSE, 0));
        if (c.message)
        {
            ASSERT_EQ(1u, boxes.Texts().size());
            EXPECT_EQ(c.message, boxes.Texts()[0]);
            EXPECT_EQ(L"Vudad.dll", LoadedLibraryName());
        }
        else
        {
            EXPECT_TRUE(boxes.Texts().empty());
        }
        // Runs after the refused cases too, so unloading has to cope with a host that shows no
        // window.
        m_host.UnloadPlugIn();
    }
}

// A library can be held without a window: OpenBook returns 10, the path stays empty, and the
// library is freed only by UnloadPlugIn. Whether a book is shown therefore has to be read from
// GetWindow, not from GetLibrary.
TEST_F(HostTest, FactoryWithoutWindowKeepsTheLibraryUntilUnload)
{
    SetEnv(L"FAKE_CREATE", L"0");
    const std::wstring page = Page(L"p.dat", "FAKEBOK");
    EXPECT_EQ(10, m_host.OpenBook(&m_parent, page.c_str(), FALSE, 0));
    EXPECT_EQ(nullptr, m_host.GetWindow());
    EXPECT_NE(nullptr, m_host.GetLibrary());
    EXPECT_TRUE(m_host.GetPath().IsEmpty());
    m_host.UnloadPlugIn();
    EXPECT_EQ(nullptr, m_host.GetLibrary());
}

// Before any book is opened the calls answer by themselves without reaching a plug-in. CanClose
// gives 1, so an empty host never blocks closing, and LoadDocument gives 101, distinct from the
// 103 for a document that did not load.
TEST_F(HostTest, CommandsWithoutWindowAnswerDefaults)
{
    EXPECT_EQ(255, m_host.SendCommand(HC_RELAYOUT, 0));
    EXPECT_EQ(1, m_host.CanClose());
    EXPECT_EQ(0, m_host.ShowAbout());
    EXPECT_EQ(1, m_host.GetBookInfo(nullptr));
    EXPECT_EQ(101, m_host.LoadDocument());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(HostTest, UnloadDestroysInsideThePlugInThenFreesIt)
{
    const std::wstring page = Page(L"p.dat", "FAKEBOK");
    ASSERT_EQ(0, m_host.OpenBook(&m_parent, page.c_str(), FALSE, 0));
    const std::wstring path = m_folder + L"Fake.dll";
    // GetModuleHandleW does not raise the library's reference count, so this check cannot keep it
    // loaded. The null result after unloading therefore shows that the host gave up the last
    // reference.
    EXPECT_NE(nullptr, GetModuleHandleW(path.c_str()));
    EXPECT_EQ(0, m_host.LoadDocument());
    ClearLog();
    m_host.UnloadPlugIn();
    // Window and object must both go while the library is still loaded, because the code that
    // destroys them lies inside it.
    const std::vector<std::string> expected = {"DESTROY", "DELETE"};
    EXPECT_EQ(expected, LogLines());
    EXPECT_EQ(nullptr, GetModuleHandleW(path.c_str()));
    EXPECT_TRUE(m_host.GetPath().IsEmpty());
}

TEST_F(HostTest, LoadDocumentReportsAnUnloadedDocument)
{
    const std::wstring page = Page(L"p.dat", "FAKEBOK");
    ASSERT_EQ(0, m_host.OpenBook(&m_parent, page.c_str(), FALSE, 0));
    // Set after OpenBook, so creation runs as usual and only the later question about the document
    // is affected.
    SetEnv(L"FAKE_LOADED", L"0");
    ClearLog();
    EXPECT_EQ(103, m_host.LoadDocument());
    // LoadDocument first has the plug-in open the path remembered by OpenBook, then asks whether a
    // document is loaded; here the answer to that second call leads to 103.
    const std::vector<std::string> expected = {"OPEN " + std::string(page.begin(), page.end()), "IS_LOADED"};
    EXPECT_EQ(expected, LogLines());
}

TEST_F(HostTest, AVetoOfTheOpenPlugInKeepsIt)
{
    const std::wstring first = Page(L"first.dat", "FAKEBOK");
    const std::wstring second = Page(L"second.dat", "FAKEBOK");
    ASSERT_EQ(0, m_host.OpenBook(&m_parent, first.c_str(), FALSE, 0));
    CWnd* pWnd = m_host.GetWindow();
    SetEnv(L"FAKE_CAN_CLOSE", L"0");
    ClearLog();
    // The refusal comes before anything is torn down, so window and path still belong to the first
    // book.
    EXPECT_EQ(CPlugInHost::CLOSE_REFUSED, m_host.OpenBook(&m_parent, second.c_str(), FALSE, 0));
    EXPECT_EQ(pWnd, m_host.GetWindow());
    EXPECT_EQ(first, std::wstring(m_host.GetPath()));
    SetEnv(L"FAKE_CAN_CLOSE", nullptr);
    ClearLog();
    EXPECT_EQ(0, m_host.OpenBook(&m_parent, second.c_str(), FALSE, 0));
    // The old plug-in is asked, destroyed and deleted before the new one is created. This holds
    // even when both books use the same library; the window is not reused.
    const std::vector<std::string> expected = {"CAN_CLOSE", "DESTROY", "DELETE", "CREATE 7", "SET_ENCODING 0"};
    EXPECT_EQ(expected, LogLines());
}

TEST_F(HostTest, ContainerTypeFromItsBookInformation)
{
    const std::wstring pages = NewFolder(L"pages");
    WriteBytes(pages + L"p.htm", "FAKEBOK words");
    const std::string info =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<FileName>p.htm</FileName>\r\n"
        "<BookName>Box</BookName>\r\n<Type>FAKEBOK</Type>\r\n</BookMessage>\r\n";
    const std::wstring container = m_folder + L"box.ovk";
    {
        CDozazBinder binder;
        ASSERT_EQ(0, binder.Create(container.c_str(), pages.c_str(), info.data(), static_cast<int>(info.size()), 0));
    }
    // With the loose page gone, the type can come only from the information stored in the
    // container.
    RemoveTree(pages);
    EXPECT_EQ(0, m_host.OpenBook(&m_parent, container.c_str(), FALSE, 0));
    EXPECT_EQ(L"Fake.dll", LoadedLibraryName());
    m_host.UnloadPlugIn();

    // The editor never opens a container: code 30, nothing loaded; the road
    // shows no box, the host's one box tells message 61540.
    m_host.SetMessageModule(m_hPublic);
    ClearLog();
    BoxCapture boxes;
    EXPECT_EQ(30, m_host.OpenBook(&m_parent, container.c_str(), TRUE, 0));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(Text(m_hPublic, IDS_PUB_CONTAINER_IN_EDITOR), std::wstring(m_host.FailureCause(30)));
    EXPECT_TRUE(LogLines().empty());
}

// A container is never offered as text, whatever it lacks: without its
// information, with information naming no known kind, or (named as a book)
// without a single byte.
TEST_F(HostTest, AContainerWithoutAKnownKindIsRefusedWithoutAQuestion)
{
    const std::wstring pages = NewFolder(L"pages4");
    WriteBytes(pages + L"p.htm", "FAKEBOK words");
    const std::string info = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n"
                             "<FileName>p.htm</FileName>\r\n<Type>NOSUCH</Type>\r\n</BookMessage>\r\n";
    {
        CDozazBinder binder;
        // No information is stored at all. The page inside begins with FAKEBOK, yet the result is
        // NO_BOOK_TYPE, so the word of a contained page does not stand in for the missing type.
        ASSERT_EQ(0, binder.Create((m_folder + L"bare.ovk").c_str(), pages.c_str(), nullptr, 0, 0));
        ASSERT_EQ(0, binder.Create((m_folder + L"other.ovk").c_str(), pages.c_str(), info.data(),
                                   static_cast<int>(info.size()), 0));
    }
    RemoveTree(pages);
    // With no bytes there is no content to recognise, so the .ovk name alone marks this file as a
    // container.
    WriteBytes(m_folder + L"empty.ovk", "");
    m_host.SetMessageModule(m_hPublic);
    const struct
    {
        const wchar_t* name;
        BOOL bEditor;
        int result;
    } cases[] = {
        {L"bare.ovk", FALSE, CPlugInHost::NO_BOOK_TYPE},
        {L"other.ovk", FALSE, CPlugInHost::NO_BOOK_TYPE},
        {L"empty.ovk", FALSE, CPlugInHost::EMPTY_BOOK},
        {L"bare.ovk", TRUE, CPlugInHost::CONTAINER_IN_EDITOR},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)) + (c.bEditor ? " in the editor" : ""));
        // Yes is the revealing answer: if a question were asked, the file would open as text, and
        // the result and window checks would fail as well.
        BoxCapture boxes(IDYES);
        EXPECT_EQ(c.result, m_host.OpenBook(&m_parent, (m_folder + c.name).c_str(), c.bEditor, 0));
        EXPECT_TRUE(boxes.Texts().empty()) << "no question";
        EXPECT_EQ(nullptr, m_host.GetWindow());
    }
}

TEST_F(HostTest, ADamagedContainerReturnsItsExtractionStatusAndCause)
{
    const std::wstring pages = NewFolder(L"pages2");
    WriteBytes(pages + L"p.htm", "FAKEBOK words words words words");
    const std::string info = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<Type>FAKEBOK</Type>\r\n"
                             "</BookMessage>\r\n";
    const std::wstring container = m_folder + L"bad.ovk";
    {
        CDozazBinder binder;
        ASSERT_EQ(0, binder.Create(container.c_str(), pages.c_str(), info.data(), static_cast<int>(info.size()), 0));
    }
    RemoveTree(pages);
    // Damage the last bytes (entry data): the check-only extraction fails.
    std::string bytes = ReadBytes(container);
    // Keeps size() - 6 below from wrapping around, as the size is unsigned.
    ASSERT_GT(bytes.size(), 8u);
    for (size_t i = bytes.size() - 6; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    WriteBytes(container, bytes);

    CDozazBinder binder;
    // Asks the binder directly for the status, so the host's code can be compared with it instead
    // of a fixed number.
    const int status = binder.Extract(container.c_str(), L"", nullptr);
    ASSERT_NE(0, status);
    // Without a message module the damage is reported as the general 11; once one is set, the same
    // file gives 20 plus the status. A status of 3 would give 23 and the text at
    // IDS_PUB_EXTRACT_BASE + 3.
    EXPECT_EQ(11, m_host.OpenBook(&m_parent, container.c_str(), FALSE, 0));
    m_host.SetMessageModule(m_hPublic);
    BoxCapture boxes;
    EXPECT_EQ(20 + status, m_host.OpenBook(&m_parent, container.c_str(), FALSE, 0));
    // Told by the host in its one box, not by the road.
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(Text(m_hPublic, IDS_PUB_EXTRACT_BASE + status), std::wstring(m_host.FailureCause(20 + status)));
    EXPECT_EQ(nullptr, m_host.GetWindow());
}

TEST_F(HostTest, ALyingInfoLengthIsRefusedWithoutTakingItsMemory)
{
    const std::wstring pages = NewFolder(L"pages3");
    WriteBytes(pages + L"p.htm", "FAKEBOK words");
    const std::string info = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<FileName>p.htm</FileName>"
                             "\r\n<Type>FAKEBOK</Type>\r\n</BookMessage>\r\n";
    const std::wstring container = m_folder + L"liar.ovk";
    {
        CDozazBinder binder;
        ASSERT_EQ(0, binder.Create(container.c_str(), pages.c_str(), info.data(), static_cast<int>(info.size()), 0));
    }
    RemoveTree(pages);
    // The info length field follows the 32-byte header and the entry table.
    std::string bytes = ReadBytes(container);
    ASSERT_GT(bytes.size(), 40u);
    // The table length is read from offset 8 of the header. With a length of 60, the info length
    // would occupy bytes 92 to 95, and the check ensures that these lie inside the file. memcpy is
    // used because the offset need not be aligned.
    UINT32 tableLength = 0;
    memcpy(&tableLength, &bytes[8], 4);
    ASSERT_LT(32u + tableLength + 4, bytes.size());
    // This is 4294967292, far beyond the file's size. Adding the 4 bytes of the field itself in 32
    // bits would wrap to 0, so a check on such a sum would let it pass.
    const UINT32 lie = 0xFFFFFFFCu;
    memcpy(&bytes[32 + tableLength], &lie, 4);
    WriteBytes(container, bytes);
    {
        CDozazBinder binder;
        // GetInfoLen returns the stored number unchecked; the limit is applied in ReadInfo.
        ASSERT_EQ(lie, binder.GetInfoLen(container.c_str()));
        std::vector<char> read;
        // Starts at 1 so that the 0 expected below must have been written by ReadInfo.
        UINT nLength = 1;
        EXPECT_EQ(CDozazBinder::INFO_TOO_LONG, binder.ReadInfo(container.c_str(), read, nLength));
        EXPECT_EQ(0u, nLength);
        EXPECT_TRUE(read.empty());
    }

    // The peak never falls, so it also catches a large buffer that was filled and released again
    // before OpenBook returned.
    PROCESS_MEMORY_COUNTERS before = {};
    before.cb = sizeof(before);
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof(before)));
    EXPECT_EQ(CPlugInHost::NO_BOOKINFO, m_host.OpenBook(&m_parent, container.c_str(), FALSE, 0));
    PROCESS_MEMORY_COUNTERS after = {};
    after.cb = sizeof(after);
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof(after)));
    const SIZE_T grown = after.PeakWorkingSetSize - before.PeakWorkingSetSize;
    printf("peak working set %llu KB, grown by %llu KB\n",
           static_cast<unsigned long long>(after.PeakWorkingSetSize / 1024),
           static_cast<unsigned long long>(grown / 1024));
    // The limit is 16 × 1,048,576 = 16,777,216 bytes: room for ordinary work, but far below the
    // nearly 4 GB that the false length claims.
    EXPECT_LT(grown, SIZE_T(16) << 20);
    EXPECT_EQ(nullptr, m_host.GetWindow());
}
