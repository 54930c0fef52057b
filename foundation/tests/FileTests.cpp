/*
 * Checks the file helpers on real folders: finding and reading files, replacing a target through a
 * work file, making temporary files and exporting a resource to one. Most tests follow one
 * pattern: prepare a temporary folder, run the operation, then compare both the target's bytes and
 * the names left in the folder, so that a stray work file fails the test as surely as wrong
 * content. Work files live in inner scopes because their cleanup has to be over before the folder
 * is listed. The last test starts this same program twice and uses named system objects to make
 * both children export together.
 */
#include "FileFacts.h"
#include "Folders.h"
#include "ResourceFile.h"
#include "Settings.h"
#include "WholeFile.h"
#include "WorkFile.h"
#include "XmlFile.h"
#include "TempFiles.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace xmltest;

namespace {
TEST(Folders, ProgramAndTemporaryFolders)
{
    TempFolder folder;
    {
        // The override lives only in this block, so the lookup of the temporary folder below runs
        // without it.
        ProgramDirOverride programDir(folder.Path());
        CString str;
        str = AfxGetProgramDir();
        EXPECT_EQ(folder.Path(), std::wstring(str));
    }
    CString strTemp;
    strTemp = TemporaryFolder();
    ASSERT_FALSE(strTemp.IsEmpty());
    // The trailing backslash is part of the result, so a file name can be appended directly.
    EXPECT_EQ(L'\\', strTemp[strTemp.GetLength() - 1]);
    EXPECT_TRUE(PathExists(std::wstring(strTemp)));
}

TEST(Files, FileExistsAcceptsWildcards)
{
    TempFolder folder;
    WriteBytes(folder / L"a.txt", "x");
    EXPECT_TRUE(FileExists((folder / L"a.txt").c_str()));
    // A pattern counts as existing when a file matches it; the pattern for .xml below matches
    // nothing here.
    EXPECT_TRUE(FileExists((folder / L"*.txt").c_str()));
    EXPECT_FALSE(FileExists((folder / L"b.txt").c_str()));
    EXPECT_FALSE(FileExists((folder / L"*.xml").c_str()));
    EXPECT_FALSE(FileExists(L""));
    EXPECT_FALSE(FileExists(nullptr));
}

TEST(Files, ReadWholeFileReadsUpToItsLimit)
{
    TempFolder folder;
    WriteBytes(folder / L"empty.bin", "");
    // The explicit length keeps what follows the zero: seven digits, the zero and two more digits
    // make ten bytes. Built from the pointer alone, the string would stop after seven.
    WriteBytes(folder / L"ten.bin", std::string("0123456\0"
                                                "89",
                                                10));
    struct Case
    {
        const wchar_t* name;
        // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9, and an empty
        // file passes with 0.
        ULONGLONG limit;
        BOOL ok;
        std::string bytes;
    } const cases[] = {
        {L"ten.bin", 10, TRUE,
         std::string("0123456\0"
                     "89",
                     10)},          // a zero inside is kept
        {L"ten.bin", 9, FALSE, ""}, // one byte over the limit
        {L"empty.bin", 0, TRUE, ""},
        {L"missing.bin", 100, FALSE, ""},
    };
    for (const Case& c : cases)
    {
        // The old content must be replaced by a successful read, also by that of an empty file.
        // What a failed read leaves in the string is not compared.
        std::string bytes = "old";
        EXPECT_EQ(c.ok, ReadWholeFile((folder / c.name).c_str(), c.limit, bytes)) << c.name << " " << c.limit;
        if (c.ok)
        {
            EXPECT_EQ(c.bytes, bytes) << c.name;
        }
    }
    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(L"", 10, bytes));
    EXPECT_FALSE(ReadWholeFile(nullptr, 10, bytes));
}

// A work file replaces the target only whole: the target keeps its old
// bytes when the work file cannot be put over it, and no work file stays
// behind either way.
TEST(Files, AWorkFileReplacesItsTargetWholeOrNotAtAll)
{
    TempFolder folder;
    const std::wstring target = folder / L"out.txt";
    {
        // The block ends the work file's life before the target is read.
        CWorkFile file(target.c_str());
        EXPECT_TRUE(file.Write("new ", 4));
        EXPECT_TRUE(file.Write("text", 4));
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ("new text", ReadBytes(target));

    // A reader holds the target open without letting it be replaced.
    HANDLE hHeld = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle shares reading but not deletion, which is what stops another file from being put
    // over the target. If it could not be opened, the commit below would succeed and prove
    // nothing.
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    {
        CWorkFile file(target.c_str());
        EXPECT_TRUE(file.Write("other", 5));
        // Writing still succeeds, because it goes to the work file; the held target is only met at
        // the commit.
        EXPECT_FALSE(file.Commit());
    }
    CloseHandle(hHeld);
    EXPECT_EQ("new text", ReadBytes(target));

    // Left without a commit.
    {
        CWorkFile file(target.c_str());
        EXPECT_TRUE(file.Write("lost", 4));
    }
    EXPECT_EQ("new text", ReadBytes(target));
    // One name in the folder covers the three endings so far: committed, refused and abandoned.
    EXPECT_EQ(std::vector<std::wstring>{L"out.txt"}, testkit::FileNamesIn(folder.Path()));

    // No folder to make the work file in: nothing is written.
    CWorkFile nowhere((folder / L"missing\\out.txt").c_str());
    // The constructor reports nothing, so a missing folder first shows up as a failed write.
    EXPECT_FALSE(nowhere.Write("x", 1));
    EXPECT_FALSE(nowhere.Commit());
}

// What a user finds at the target after a save, for each way a save ends:
// the new bytes only after a commit that succeeded, the old ones otherwise,
// and never a work file left beside it.
TEST(Files, AWorkFileEndsInTheWholeNewFileOrTheOldOne)
{
    struct Case
    {
        const char* label;
        const wchar_t* target;
        bool readOnly;
        bool failAWrite;
        bool commit;
        // The expected result of Commit, or FALSE where the case never calls it.
        BOOL committed;
        const char* after; // the target's bytes; nullptr: no file
    } const cases[] = {
        {"committed", L"out.txt", false, false, true, TRUE, "new text"},
        {"a new file", L"fresh.txt", false, false, true, TRUE, "new text"},
        {"not committed", L"out.txt", false, false, false, FALSE, "old"},
        {"a write failed", L"out.txt", false, true, true, FALSE, "old"},
        {"read-only target", L"out.txt", true, false, true, FALSE, "old"},
        {"missing folder", L"missing\\out.txt", false, false, true, FALSE, nullptr},
        {"target is a folder", L"sub", false, false, true, FALSE, nullptr},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        WriteBytes(folder / L"out.txt", "old");
        // Gives the case whose target is a folder something to collide with.
        CreateDirectoryW((folder / L"sub").c_str(), nullptr);
        const std::wstring target = folder / c.target;
        if (c.readOnly)
            SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
        // Stays FALSE when the case skips the commit, which is what its row expects.
        BOOL committed = FALSE;
        {
            CWorkFile file(target.c_str());
            file.Write("new ", 4);
            // A null source makes this write fail. The good write after it must not hide that: the
            // commit still has to refuse, or the target would get a text with a hole in it.
            if (c.failAWrite)
                EXPECT_FALSE(file.Write(nullptr, 4)) << c.label;
            file.Write("text", 4);
            if (c.commit)
                committed = file.Commit();
        }
        EXPECT_EQ(c.committed, committed) << c.label;
        // Without expected bytes there must be no file at the target, but a folder may be there,
        // as in the case that aims at "sub".
        if (c.after)
            EXPECT_EQ(c.after, ReadBytes(target)) << c.label;
        else
            EXPECT_FALSE(PathExists(target) && !(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY))
                << c.label;
        // The first file is made for each case and must survive each one; only a committed new
        // file adds a name. The folder "sub" is not expected, since the listing covers files only.
        std::vector<std::wstring> expected{L"out.txt"};
        if (c.after && std::wstring(c.target) != L"out.txt")
            expected.push_back(c.target);
        std::vector<std::wstring> names = testkit::FileNamesIn(folder.Path());
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, names) << c.label;
        // Windows refuses to delete a read-only file, so the attribute is cleared before the
        // temporary folder goes away.
        SetFileAttributesW((folder / L"out.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(Files, WholeFilesAreWrittenAndCopiedIntoPlace)
{
    TempFolder folder;
    const std::wstring target = folder / L"out.bin";
    // The zero in the middle shows that the length comes from the string and not from a
    // terminator.
    EXPECT_TRUE(WriteWholeFile(target.c_str(), std::string("a\0b", 3)));
    EXPECT_EQ(std::string("a\0b", 3), ReadBytes(target));
    // Writing nothing must leave an empty file, not the earlier three bytes.
    EXPECT_TRUE(WriteWholeFile(target.c_str(), std::string()));
    EXPECT_EQ("", ReadBytes(target));

    {
        CWorkFile flushed(target.c_str());
        EXPECT_TRUE(flushed.Write("f", 1));
        // A flush between writing and committing must not close the work file or spoil the commit.
        EXPECT_TRUE(flushed.Flush());
        EXPECT_TRUE(flushed.Commit());
    }
    EXPECT_EQ("f", ReadBytes(target));

    // A copy larger than one chunk of the copy loop.
    std::string big(200 * 1024, 'x');
    // Marks spread through the 204800 bytes make a lost, repeated or swapped chunk visible. Each
    // mark is the low byte of its offset, so offset 997 gets 0xE5.
    for (size_t i = 0; i < big.size(); i += 997)
        big[i] = static_cast<char>(i);
    WriteBytes(folder / L"source.bin", big);
    EXPECT_TRUE(CopyFileIntoPlace((folder / L"source.bin").c_str(), target.c_str()));
    EXPECT_EQ(big, ReadBytes(target));

    // No source: the target stays as it was.
    EXPECT_FALSE(CopyFileIntoPlace((folder / L"gone.bin").c_str(), target.c_str()));
    EXPECT_EQ(big, ReadBytes(target));
    // Only the source and the target remain, so the failed copy left no work file either.
    EXPECT_EQ(2u, testkit::FileNamesIn(folder.Path()).size());
}

TEST(Files, MakeTempFileNameMakesUniqueEmptyFiles)
{
    CString strFirst, strSecond;
    // The call creates the file as well as naming it, which keeps the name taken for the next
    // call. Deleting the file is up to the caller.
    MakeTempFileName(strFirst);
    MakeTempFileName(strSecond);
    ASSERT_FALSE(strFirst.IsEmpty());
    EXPECT_NE(std::wstring(strFirst), std::wstring(strSecond));
    EXPECT_TRUE(PathExists(std::wstring(strFirst)));
    EXPECT_EQ("", ReadBytes(std::wstring(strFirst)));
    DeleteFileW(strFirst);
    DeleteFileW(strSecond);
}

// Every writer that sits on the work file, into folders longer than the
// system's temporary names take (MAX_PATH): the new bytes in place, nothing
// else left in the folder.
TEST(Files, WritersPutWholeFilesIntoFoldersOfAnyLength)
{
    const std::string setupXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<setup><language>en_US</language></setup>";
    struct Writer
    {
        const char* label;
        const wchar_t* name;
        // Writers share one signature so that a single loop can run them; only the copy uses the
        // source.
        std::function<BOOL(const std::wstring& target, const std::wstring& source)> write;
        std::string old;      // the target before
        // Only a part is compared, because the XML writers put a declaration and other markup
        // around it.
        const char* expected; // a part of the target after
    } const writers[] = {
        {"work file", L"t.txt",
         [](const std::wstring& target, const std::wstring&) {
             CWorkFile file(target.c_str());
             return file.Write("typed xyz", 9) && file.Flush() && file.Commit();
         },
         "old", "typed xyz"},
        {"whole file", L"t.bin",
         [](const std::wstring& target, const std::wstring&) {
             return WriteWholeFile(target.c_str(), std::string("typed xyz"));
         },
         "old", "typed xyz"},
        {"copy into place", L"copy.bin",
         [](const std::wstring& target, const std::wstring& source) {
             return CopyFileIntoPlace(source.c_str(), target.c_str());
         },
         "old", "copied xyz"},
        {"xml file", L"list.xml",
         [](const std::wstring& target, const std::wstring&) {
             CXmlFile file;
             // Create reports success as 0, the opposite of the BOOL this function returns.
             if (file.Create(target.c_str()) != 0)
                 return FALSE;
             file.WriteDeclaration(L"UTF-8", nullptr);
             file.WriteElement(L"list", L"xyz");
             file.Close();
             return TRUE;
         },
         "old", "<list>xyz</list>"},
        {"setup.xml", L"setup.xml",
         [](const std::wstring& target, const std::wstring&) {
             CSettings settings(target.c_str());
             // Two conventions meet here: SetValue answers 1 for a value it has set, while Change
             // answers 0 for success.
             return static_cast<BOOL>(settings.Change([](CXmlDocument& doc) {
                 return doc.SetValue({L"setup", L"language"}, L"zh_CN") == 1;
             }) == 0);
         },
         setupXml, "<language>zh_CN</language>"},
    };
    MessageBoxRecorder boxes;
    TempFolder root;
    // The source stays outside the long folders, so their listings should show the target alone.
    const std::wstring source = root / L"source.bin";
    WriteBytes(source, "copied xyz");
    // All three lengths are beyond MAX_PATH, which is 260 characters.
    for (const size_t length : {300u, 1000u, 2500u})
    {
        const std::wstring folder = testkit::LongFolder(root.Path(), length);
        ASSERT_TRUE(PathExists(folder)) << length;
        for (const Writer& w : writers)
        {
            const std::wstring target = folder + w.name;
            // The old bytes never contain the expected text, so finding it proves that the writer
            // replaced them. The settings writer needs a real document here, because it changes an
            // existing value.
            WriteBytes(target, w.old);
            EXPECT_TRUE(w.write(target, source)) << w.label << " in " << folder.size();
            EXPECT_NE(std::string::npos, ReadBytes(target).find(w.expected)) << w.label << " in " << folder.size();
            EXPECT_EQ(std::vector<std::wstring>{w.name}, testkit::FileNamesIn(folder))
                << w.label << " in " << folder.size();
            // Each writer has to find the folder empty, or the listing for the next one would show
            // two names.
            DeleteFileW(target.c_str());
        }
    }
    // None of the writers may have reported trouble in a message box on the way.
    EXPECT_TRUE(boxes.Texts().empty());
}

// A temporary folder as long as the system takes one (MAX_PATH), too long
// for the system's own temporary names beside it: the programs' temporary
// files are made there all the same.
TEST(Files, TemporaryFilesInTheLongestTemporaryFolder)
{
    TempFolder root;
    // The system's GetTempFileName takes folders of up to MAX_PATH - 14 = 246 characters, so both
    // lengths are too long for it while still fitting MAX_PATH.
    for (const size_t length : {250u, 255u})
    {
        const std::wstring folder = testkit::LongFolder(root.Path(), length);
        // Redirects the temporary folder for one round of the loop; the next line confirms that
        // the lookup follows it.
        testkit::TempVariables temp(folder);
        EXPECT_EQ(folder, std::wstring(TemporaryFolder())) << length;
        CString strFirst, strSecond;
        MakeTempFileName(strFirst);
        MakeTempFileName(strSecond);
        ASSERT_FALSE(strFirst.IsEmpty()) << length;
        EXPECT_NE(std::wstring(strFirst), std::wstring(strSecond)) << length;
        EXPECT_EQ(folder, std::wstring(strFirst).substr(0, folder.size())) << length;
        // Exactly two files show that both names were really created in this folder and that no
        // helper file stayed.
        EXPECT_EQ(2u, testkit::FileNamesIn(folder).size()) << length;
        EXPECT_EQ("", ReadBytes(std::wstring(strSecond))) << length;
        DeleteFileW(strFirst);
        DeleteFileW(strSecond);
    }
}

} // namespace

namespace {
TEST(ResourceFile, WritesAResourceToATemporaryFile)
{
    // The string works in both directions: it brings the wanted file name in and takes the full
    // path of the written file out.
    CString strName = L"res.bin";
    ASSERT_EQ(0, ResourceToTempFile(100, RT_RCDATA, strName));
    CString strTemp;
    strTemp = TemporaryFolder();
    EXPECT_EQ(std::wstring(strTemp), std::wstring(strName.Left(strTemp.GetLength())));
    // The wanted name is kept at the end of the path, so the extension survives whatever is added
    // to make the path unique.
    EXPECT_EQ(L"res.bin", std::wstring(strName.Right(7)));
    EXPECT_EQ("ovk-resource", ReadBytes(std::wstring(strName)));
    DeleteFileW(strName);

    // Another call of this program: a name of its own.
    CString strFirst = L"res.bin", strSecond = L"res.bin";
    ASSERT_EQ(0, ResourceToTempFile(100, RT_RCDATA, strFirst));
    ASSERT_EQ(0, ResourceToTempFile(100, RT_RCDATA, strSecond));
    EXPECT_NE(std::wstring(strFirst), std::wstring(strSecond));
    // Deleting the first file must leave the second intact, which would fail if both calls shared
    // one file.
    DeleteFileW(strFirst);
    EXPECT_EQ("ovk-resource", ReadBytes(std::wstring(strSecond)));
    DeleteFileW(strSecond);

    strName = L"missing.bin";
    // A resource that does not exist gives 1, while a file that cannot be made gives 3 below. The
    // latter also empties the name, so no path to a missing file is left.
    EXPECT_EQ(1, ResourceToTempFile(999, RT_RCDATA, strName));
    strName = L"no\\such\\folder.bin";
    EXPECT_EQ(3, ResourceToTempFile(100, RT_RCDATA, strName));
    EXPECT_TRUE(strName.IsEmpty());
}

// This variable has two uses: its value tells a child where to write its answer, and its presence
// marks the process as a child.
const wchar_t kExportOut[] = L"OVK_TEST_EXPORT_OUT";

// The children say they are ready and then wait for the gate, so that both
// export within the same moment.
std::wstring GateName(DWORD parent, const wchar_t* what)
{
    // The parent's process id keeps two test runs on one machine apart. For id 1234 the names are
    // ovk-export-1234-ready and ovk-export-1234-gate.
    return L"ovk-export-" + std::to_wstring(parent) + L"-" + what;
}

// Run by the test below as a program of its own: exports the resource, keeps
// the file and writes its path to the file named by the environment.
TEST(ResourceFile, ExportInAChildProcess)
{
    // In an ordinary run the variable is not set, the call returns 0 and the test skips itself.
    WCHAR szOut[MAX_PATH] = {};
    if (GetEnvironmentVariableW(kExportOut, szOut, MAX_PATH) == 0)
        GTEST_SKIP() << "runs as a child of ProgramsStartedTogetherGetFilesOfTheirOwn";
    WCHAR szParent[16] = {};
    GetEnvironmentVariableW(L"OVK_TEST_EXPORT_PARENT", szParent, 16);
    const DWORD parent = wcstoul(szParent, nullptr, 10);
    // The child opens these objects and does not create them, so the parent must have made both
    // before starting it. Each is opened with just the right it needs: releasing the semaphore and
    // waiting for the event.
    HANDLE hReady = OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, GateName(parent, L"ready").c_str());
    HANDLE hGate = OpenEventW(SYNCHRONIZE, FALSE, GateName(parent, L"gate").c_str());
    ASSERT_TRUE(hReady && hGate);
    // Readiness has to be announced before the wait. The parent opens the gate only after hearing
    // from the children, so the reverse order would stall both sides until their timeouts.
    ReleaseSemaphore(hReady, 1, nullptr);
    WaitForSingleObject(hGate, 30000);
    CloseHandle(hReady);
    CloseHandle(hGate);
    CString strName = L"res.bin";
    ASSERT_EQ(0, ResourceToTempFile(100, RT_RCDATA, strName));
    // The path goes out as raw UTF-16 without a terminator; the parent recovers its length from
    // the size of the file.
    WriteBytes(szOut, Bytes(reinterpret_cast<const char*>(strName.GetString()),
                            static_cast<size_t>(strName.GetLength()) * sizeof(WCHAR)));
}

TEST(ResourceFile, ProgramsStartedTogetherGetFilesOfTheirOwn)
{
    TempFolder folder;
    WCHAR szExe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, szExe, MAX_PATH);
    // The path is quoted in case it contains spaces, and the filter limits the child to the export
    // test, so it does not start children of its own.
    std::wstring line =
        L"\"" + std::wstring(szExe) + L"\" --gtest_brief=1 --gtest_filter=ResourceFile.ExportInAChildProcess";
    // The semaphore starts at 0 and can count both children. The event is a manual-reset one, so a
    // single SetEvent lets both through; an automatic one would release just one of them.
    HANDLE hReady = CreateSemaphoreW(nullptr, 0, 2, GateName(GetCurrentProcessId(), L"ready").c_str());
    HANDLE hGate = CreateEventW(nullptr, TRUE, FALSE, GateName(GetCurrentProcessId(), L"gate").c_str());
    ASSERT_TRUE(hReady && hGate);
    // A child inherits the environment as it is when CreateProcessW runs, so the variables have to
    // be set before that call.
    SetEnvironmentVariableW(L"OVK_TEST_EXPORT_PARENT", std::to_wstring(GetCurrentProcessId()).c_str());
    PROCESS_INFORMATION children[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        const std::wstring out = folder / (L"child" + std::to_wstring(i) + L".txt");
        // Changed before each start, so that each child gets an answer file of its own.
        SetEnvironmentVariableW(kExportOut, out.c_str());
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        // CreateProcessW may write into its command line, so each start gets a writable copy.
        std::wstring command = line;
        ASSERT_TRUE(
            CreateProcessW(szExe, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &children[i]));
    }
    // Cleared again so that the export test skips itself if it runs later in this process.
    SetEnvironmentVariableW(kExportOut, nullptr);
    SetEnvironmentVariableW(L"OVK_TEST_EXPORT_PARENT", nullptr);
    // Each successful wait takes one count, so two of them mean that both children stand at the
    // gate.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hReady, 30000));
    SetEvent(hGate);
    std::vector<std::wstring> paths;
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(children[i].hProcess, 30000));
        // Starting from 1 keeps a failed query from looking like a child that passed.
        DWORD code = 1;
        GetExitCodeProcess(children[i].hProcess, &code);
        EXPECT_EQ(0u, code);
        CloseHandle(children[i].hThread);
        CloseHandle(children[i].hProcess);
        const Bytes bytes = ReadBytes(folder / (L"child" + std::to_wstring(i) + L".txt"));
        // Undoes the child's raw write: the byte count divided by the size of a wide character
        // gives the length.
        paths.push_back(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)));
    }
    CloseHandle(hReady);
    CloseHandle(hGate);
    EXPECT_NE(paths[0], paths[1]);
    for (const std::wstring& path : paths)
    {
        // Different paths alone are not enough; each file must also hold the whole resource. The
        // children leave their files behind, so they are deleted here.
        EXPECT_EQ("ovk-resource", ReadBytes(path)) << testing::PrintToString(path);
        DeleteFileW(path.c_str());
    }
}
} // namespace
