#include "CodePage.h"
#include "Utility.h"
#include "WorkFile.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {
// One row: nCount is the room offered to the parser, nResult the number of values it reports, and
// values exactly those it must have stored.
struct IntListCase
{
    const wchar_t* text;
    int nCount;
    int nResult;
    std::vector<int> values;
};

TEST(UtilityParseIntList, Table)
{
    // Blanks are dropped even inside a field, so "1 2 3" is the single number 123. A field of 15
    // digits is clamped to 2147483647, but one of 16 digits ends the parse, leaving only the 5
    // before it. An empty field counts as 0, so "3," yields two values, and null text yields one
    // zero like empty text. With no room the result is 0.
    const IntListCase cases[] = {
        {L" 210 , 297 ", 2, 2, {210, 297}},
        {L"1,2,3", 2, 2, {1, 2}},
        {L"1,2,3", 5, 3, {1, 2, 3}},
        {L"5,1234567890123456", 4, 1, {5}},
        {L"5,123456789012345", 4, 2, {5, 2147483647}},
        {L"1 2 3", 2, 1, {123}},
        {L"", 3, 1, {0}},
        {L"3,", 3, 2, {3, 0}},
        {L",", 3, 2, {0, 0}},
        {L"-7,+8,x9,4y", 4, 4, {-7, 8, 0, 4}},
        {L"-99999999999", 1, 1, {-2147483647 - 1}},
        {nullptr, 2, 1, {0}},
        {L"1,2", 0, 0, {}},
    };
    CUtility utility;
    for (const IntListCase& c : cases)
    {
        // Eight slots are more than the largest nCount in the table, and -1 marks a slot the
        // parser did not write, which a 0 could not do.
        std::vector<int> values(8, -1);
        const int nResult = utility.ParseIntList(c.text, values.data(), c.nCount);
        // A std::wstring cannot be built from a null pointer, so the null row gets a label of its
        // own.
        const std::wstring label = c.text ? c.text : L"(null)";
        EXPECT_EQ(c.nResult, nResult) << testing::PrintToString(label);
        // Cuts the buffer to the reported count before comparing. A negative result becomes 0
        // first, because converted to size_t it would ask for an enormous vector.
        values.resize(static_cast<size_t>(nResult > 0 ? nResult : 0));
        EXPECT_EQ(c.values, values) << testing::PrintToString(label);
    }
}

TEST(UtilityParseIntList, NeverWritesPastCount)
{
    // The third slot is a guard: the text holds four numbers, the call is given room for two, and
    // the slot must still be -1 afterwards.
    int values[3] = {-1, -1, -1};
    EXPECT_EQ(2, CUtility().ParseIntList(L"1,2,3,4", values, 2));
    EXPECT_EQ(-1, values[2]);
}

TEST(UtilityFolders, ProgramAndTemporaryFolders)
{
    TempFolder folder;
    {
        // The block keeps the override alive just for this check, so it is gone before the
        // temporary folder is asked for.
        ProgramDirOverride programDir(folder.Path());
        CString str;
        CUtility().GetExeDir(str);
        EXPECT_EQ(folder.Path(), std::wstring(str));
    }
    CString strTemp;
    CUtility().GetTempDir(strTemp);
    // Stops the test here on an empty path, since the next check would otherwise index the string
    // at -1.
    ASSERT_FALSE(strTemp.IsEmpty());
    // The closing backslash is part of the result, so a file name can be appended directly.
    EXPECT_EQ(L'\\', strTemp[strTemp.GetLength() - 1]);
    EXPECT_TRUE(PathExists(std::wstring(strTemp)));
}

TEST(UtilityFiles, FileExistsAcceptsWildcards)
{
    TempFolder folder;
    WriteBytes(folder / L"a.txt", "x");
    CUtility utility;
    EXPECT_TRUE(utility.FileExists((folder / L"a.txt").c_str()));
    // A pattern counts as existing when at least one file matches: "*.txt" finds a.txt, while
    // "*.xml" finds nothing. Empty and null names are answered with FALSE.
    EXPECT_TRUE(utility.FileExists((folder / L"*.txt").c_str()));
    EXPECT_FALSE(utility.FileExists((folder / L"b.txt").c_str()));
    EXPECT_FALSE(utility.FileExists((folder / L"*.xml").c_str()));
    EXPECT_FALSE(utility.FileExists(L""));
    EXPECT_FALSE(utility.FileExists(nullptr));
}

TEST(UtilityFiles, ReadWholeFileReadsUpToItsLimit)
{
    TempFolder folder;
    WriteBytes(folder / L"empty.bin", "");
    // The length 10 must be given: built from the literal alone, the string would end at the zero
    // byte after seven characters.
    WriteBytes(folder / L"ten.bin", std::string("0123456\0"
                                                "89",
                                                10));
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9, and an empty file
    // passes even with a limit of 0.
    struct Case
    {
        const wchar_t* name;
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
    CUtility utility;
    for (const Case& c : cases)
    {
        // Starts with old content so that a successful read has to replace it, not append to it;
        // for the empty file the result must be empty again.
        std::string bytes = "old";
        EXPECT_EQ(c.ok, utility.ReadWholeFile((folder / c.name).c_str(), c.limit, bytes)) << c.name << " " << c.limit;
        // The content is compared after success only; what a failed read leaves in the string is
        // not fixed by this test.
        if (c.ok)
        {
            EXPECT_EQ(c.bytes, bytes) << c.name;
        }
    }
    std::string bytes;
    EXPECT_FALSE(utility.ReadWholeFile(L"", 10, bytes));
    EXPECT_FALSE(utility.ReadWholeFile(nullptr, 10, bytes));
}

// The names of the files in the folder.
std::vector<std::wstring> FileNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    // The pattern is appended without a separator, so the folder must be passed with its closing
    // backslash.
    HANDLE hFind = FindFirstFileW((folder + L"*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        // Skips subfolders, and with them the "." and ".." entries that the search also returns.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (FindNextFileW(hFind, &data));
    FindClose(hFind);
    return names;
}

// A work file replaces the target only whole: the target keeps its old
// bytes when the work file cannot be put over it, and no work file stays
// behind either way.
TEST(UtilityFiles, AWorkFileReplacesItsTargetWholeOrNotAtAll)
{
    TempFolder folder;
    const std::wstring target = folder / L"out.txt";
    {
        // Two writes must join into one text. The block destroys the work file before the target
        // is read, so the check also covers what its destructor does.
        CWorkFile file(target.c_str());
        EXPECT_TRUE(file.Write("new ", 4));
        EXPECT_TRUE(file.Write("text", 4));
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ("new text", ReadBytes(target));

    // A reader holds the target open without letting it be replaced.
    HANDLE hHeld = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle shares reading but not deletion, which is what makes Windows refuse to replace
    // the file while it is open.
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    {
        CWorkFile file(target.c_str());
        // The write still succeeds because it goes to the work file; the held target matters only
        // when Commit tries to put the new file in its place.
        EXPECT_TRUE(file.Write("other", 5));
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
    // Checked after the committed, the refused and the abandoned work file, so a leftover from one
    // of the three would appear as a second name.
    EXPECT_EQ(std::vector<std::wstring>{L"out.txt"}, FileNames(folder.Path()));

    // No folder to make the work file in: nothing is written.
    CWorkFile nowhere((folder / L"missing\\out.txt").c_str());
    // Construction gives no result to test, so the failure shows at the first Write, and Commit
    // must then fail as well.
    EXPECT_FALSE(nowhere.Write("x", 1));
    EXPECT_FALSE(nowhere.Commit());
}

TEST(UtilityFiles, MakeTempFileNameMakesUniqueEmptyFiles)
{
    CUtility utility;
    CString strFirst, strSecond;
    // The call creates the file as well as naming it. The existing empty file keeps the name
    // taken, and the caller has to delete it.
    utility.MakeTempFileName(strFirst);
    utility.MakeTempFileName(strSecond);
    ASSERT_FALSE(strFirst.IsEmpty());
    EXPECT_NE(std::wstring(strFirst), std::wstring(strSecond));
    EXPECT_TRUE(PathExists(std::wstring(strFirst)));
    EXPECT_EQ("", ReadBytes(std::wstring(strFirst)));
    DeleteFileW(strFirst);
    DeleteFileW(strSecond);
}

TEST(UtilityReplaceAll, Table)
{
    struct
    {
        const wchar_t* text;
        const wchar_t* find;
        const wchar_t* replacement;
        const wchar_t* result;
        int nReplaced;
    } const cases[] = {
        {L"aaa", L"aa", L"b", L"ba", 1},
        {L"abcabc", L"bc", L"", L"aa", 2},
        {L"abc", L"", L"x", L"abc", 0},
        {L"abc", L"d", L"x", L"abc", 0},
        {L"\x4E2D-\x4E2D", L"\x4E2D", L"\x6587\x6587", L"\x6587\x6587-\x6587\x6587", 2},
        {L"", L"a", L"b", L"", 0},
    };
    for (const auto& c : cases)
    {
        CString str = c.text;
        EXPECT_EQ(c.nReplaced, CUtility().ReplaceAll(str, c.find, c.replacement))
            << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(c.result, std::wstring(str));
    }
}

TEST(UtilityRegistry, WritesTextAndNumberValues)
{
    const wchar_t* const key = L"Software\\OvkSuiteTests\\UtilityRegistry";
    struct Cleanup
    {
        // As a destructor this also runs when an ASSERT leaves the test early. It removes the
        // parent key and so everything the test has written below it.
        ~Cleanup() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OvkSuiteTests"); }
    } cleanup;
    CUtility utility;
    const DWORD dwValue = 0x12345678;
    // The results are 0 for a stored value, 1 when the key cannot be opened, 2 for a type other
    // than text or DWORD, and 3 for null data. The second write to "Text" must replace the first.
    EXPECT_EQ(0, utility.WriteRegistry(HKEY_CURRENT_USER, key, L"Text", REG_SZ, L"\x4E2D abc"));
    EXPECT_EQ(0, utility.WriteRegistry(HKEY_CURRENT_USER, key, L"Number", REG_DWORD, &dwValue));
    EXPECT_EQ(0, utility.WriteRegistry(HKEY_CURRENT_USER, key, L"Text", REG_SZ, L"again"));
    EXPECT_EQ(2, utility.WriteRegistry(HKEY_CURRENT_USER, key, L"Binary", REG_BINARY, &dwValue));
    // The type must be refused before the key is created; the last check of this test confirms
    // that no "Never" key came into being.
    EXPECT_EQ(2,
              utility.WriteRegistry(HKEY_CURRENT_USER, L"Software\\OvkSuiteTests\\Never", L"v", REG_QWORD, &dwValue));
    EXPECT_EQ(3, utility.WriteRegistry(HKEY_CURRENT_USER, key, L"Null", REG_SZ, nullptr));
    EXPECT_EQ(1, utility.WriteRegistry(reinterpret_cast<HKEY>(static_cast<INT_PTR>(0x7777)), L"x", L"v", REG_SZ, L"x"));

    WCHAR szText[32] = {};
    // RegGetValueW takes the buffer size in this variable and returns the data size in it, so it
    // must be set again before the next read.
    DWORD nBytes = sizeof szText;
    DWORD dwType = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, key, L"Text", RRF_RT_ANY, &dwType, szText, &nBytes));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), dwType);
    EXPECT_EQ(std::wstring(L"again"), szText);
    // The size counts the ending zero: six characters of two bytes make 12.
    EXPECT_EQ(sizeof(L"again"), nBytes);
    DWORD dwRead = 0;
    nBytes = sizeof dwRead;
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, key, L"Number", RRF_RT_ANY, &dwType, &dwRead, &nBytes));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dwType);
    EXPECT_EQ(dwValue, dwRead);
    EXPECT_NE(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, key, L"Binary", RRF_RT_ANY, nullptr, nullptr, nullptr));
    HKEY hNever = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\OvkSuiteTests\\Never", 0, KEY_READ, &hNever));
}

// One text in both forms, so the same row checks decoding and encoding. The label becomes part of
// the test name.
struct ConversionCase
{
    const char* label;
    Bytes bytes;
    UINT nCodePage;
    std::wstring text;
};

class CodePageConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(CodePageConversion, BothWays)
{
    const ConversionCase& c = GetParam();
    CCodePage converter;
    // One slot more than there are bytes, for the ending zero; none of these encodings yields more
    // characters than bytes. The returned length leaves that zero out.
    std::vector<WCHAR> wide(c.bytes.size() + 1, L'#');
    EXPECT_EQ(static_cast<int>(c.text.size()),
              converter.ToWide(c.bytes.c_str(), wide.data(), static_cast<int>(wide.size()), c.nCodePage));
    EXPECT_EQ(c.text, std::wstring(wide.data()));

    // A null buffer with size 0 only asks for the length. It does not include the ending zero,
    // hence the extra byte allocated below.
    const int nBytes = converter.ToMultiByte(c.text.c_str(), nullptr, 0, c.nCodePage);
    EXPECT_EQ(static_cast<int>(c.bytes.size()), nBytes);
    std::vector<char> narrow(static_cast<size_t>(nBytes) + 1, '#');
    EXPECT_EQ(nBytes, converter.ToMultiByte(c.text.c_str(), narrow.data(), nBytes + 1, c.nCodePage));
    EXPECT_EQ(c.bytes, Bytes(narrow.data()));

    // Too small a buffer is refused, never overrun.
    if (nBytes > 0)
    {
        // The buffer is really four bytes larger than the size passed, so an overrun lands in a
        // '#' and can be seen. The "Gb2312" row has 7 bytes and needs 8 with the zero; told 7, the
        // call returns -1 and leaves an empty string.
        std::vector<char> small(static_cast<size_t>(nBytes) + 4, '#');
        EXPECT_EQ(-1, converter.ToMultiByte(c.text.c_str(), small.data(), nBytes, c.nCodePage));
        EXPECT_EQ('\0', small[0]);
        EXPECT_EQ('#', small[static_cast<size_t>(nBytes)]);
    }
}

// The blank after \xC4 also ends the escape, as 'a' and 'b' are hex digits. The second Big5
// character ends in 0x5C, the code of a backslash, and must still be read as half of a pair.
const ConversionCase kConversions[] = {
    {"Gb2312", "\xD6\xD0\xCE\xC4 ab", 936, L"\x4E2D\x6587 ab"},
    {"Big5", "\xA4\xA4\xB3\x5C", 950, L"\x4E2D\x8A31"},
    {"Utf8", "\xE4\xB8\xAD\xE6\x96\x87", 65001, L"\x4E2D\x6587"},
    {"Ascii", "plain", 65001, L"plain"},
};

// The labels serve as test names, so they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, CodePageConversion, ::testing::ValuesIn(kConversions),
                         [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.label; });

TEST(CodePage, EmptyTextLeavesTheBufferUntouched)
{
    CCodePage converter;
    WCHAR wide[4] = {L'#', L'#', L'#', L'#'};
    char narrow[4] = {'#', '#', '#', '#'};
    // Empty and null text return 0 without even writing an ending zero, so a caller that reads the
    // buffer afterwards must have initialised it.
    EXPECT_EQ(0, converter.ToWide("", wide, 4, 936));
    EXPECT_EQ(0, converter.ToWide(nullptr, wide, 4, 936));
    EXPECT_EQ(L'#', wide[0]);
    EXPECT_EQ(0, converter.ToMultiByte(L"", narrow, 4, 936));
    EXPECT_EQ('#', narrow[0]);
}

TEST(CodePage, GbTextToUtf8)
{
    CCodePage converter;
    WCHAR wide[8] = {};
    ASSERT_EQ(2, converter.ToWide("\xD6\xD0\xCE\xC4", wide, 8, 936));
    char utf8[16] = {};
    EXPECT_EQ(6, converter.ToMultiByte(wide, utf8, 16, 65001));
    EXPECT_EQ(Bytes("\xE4\xB8\xAD\xE6\x96\x87"), Bytes(utf8));
    // Two characters need three slots with the zero. Given two, the call returns -1, clears the
    // first slot and leaves the second alone.
    WCHAR small[2] = {L'#', L'#'};
    EXPECT_EQ(-1, converter.ToWide("\xD6\xD0\xCE\xC4", small, 2, 936));
    EXPECT_EQ(L'\0', small[0]);
    EXPECT_EQ(L'#', small[1]);
}
} // namespace

namespace {
TEST(UtilityResource, WritesAResourceToATemporaryFile)
{
    CUtility utility;
    // The string is both input and output: it goes in as a bare file name and comes back as a full
    // path in the temporary folder that still ends in that name. Resource 100 has to be linked
    // into the test program.
    CString strName = L"res.bin";
    ASSERT_EQ(0, utility.ResourceToTempFile(100, RT_RCDATA, strName));
    CString strTemp;
    utility.GetTempDir(strTemp);
    EXPECT_EQ(std::wstring(strTemp), std::wstring(strName.Left(strTemp.GetLength())));
    EXPECT_EQ(L"res.bin", std::wstring(strName.Right(7)));
    EXPECT_EQ("ovk-resource", ReadBytes(std::wstring(strName)));
    DeleteFileW(strName);

    // Another call of this program: a name of its own.
    CString strFirst = L"res.bin", strSecond = L"res.bin";
    ASSERT_EQ(0, utility.ResourceToTempFile(100, RT_RCDATA, strFirst));
    ASSERT_EQ(0, utility.ResourceToTempFile(100, RT_RCDATA, strSecond));
    EXPECT_NE(std::wstring(strFirst), std::wstring(strSecond));
    // Deleting the first file before reading the second shows that they are separate files, not
    // two spellings of one path.
    DeleteFileW(strFirst);
    EXPECT_EQ("ovk-resource", ReadBytes(std::wstring(strSecond)));
    DeleteFileW(strSecond);

    strName = L"missing.bin";
    // 1 means the resource was not found and 3 that the file could not be made. In the second case
    // the name is emptied, so no path to a nonexistent file is left behind.
    EXPECT_EQ(1, utility.ResourceToTempFile(999, RT_RCDATA, strName));
    strName = L"no\\such\\folder.bin";
    EXPECT_EQ(3, utility.ResourceToTempFile(100, RT_RCDATA, strName));
    EXPECT_TRUE(strName.IsEmpty());
}

// Holds the path a child reports to. Its presence also tells the child test that it really runs as
// a child.
const wchar_t kExportOut[] = L"OVK_TEST_EXPORT_OUT";

// The children say they are ready and then wait for the gate, so that both
// export within the same moment.
std::wstring GateName(DWORD parent, const wchar_t* what)
{
    // The parent's process id keeps runs going on at the same time from sharing these named
    // objects.
    return L"ovk-export-" + std::to_wstring(parent) + L"-" + what;
}

// Run by the test below as a program of its own: exports the resource, keeps
// the file and writes its path to the file named by the environment.
TEST(UtilityResource, ExportInAChildProcess)
{
    WCHAR szOut[MAX_PATH] = {};
    // In an ordinary run the variable is not set, the call returns 0 and the test skips itself.
    if (GetEnvironmentVariableW(kExportOut, szOut, MAX_PATH) == 0)
        GTEST_SKIP() << "runs as a child of ProgramsStartedTogetherGetFilesOfTheirOwn";
    WCHAR szParent[16] = {};
    GetEnvironmentVariableW(L"OVK_TEST_EXPORT_PARENT", szParent, 16);
    const DWORD parent = wcstoul(szParent, nullptr, 10);
    HANDLE hReady = OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, GateName(parent, L"ready").c_str());
    HANDLE hGate = OpenEventW(SYNCHRONIZE, FALSE, GateName(parent, L"gate").c_str());
    ASSERT_TRUE(hReady && hGate);
    // Reports readiness only once both handles are open, so the parent cannot open the gate before
    // this child is able to wait on it.
    ReleaseSemaphore(hReady, 1, nullptr);
    WaitForSingleObject(hGate, 30000);
    CloseHandle(hReady);
    CloseHandle(hGate);
    CString strName = L"res.bin";
    ASSERT_EQ(0, CUtility().ResourceToTempFile(100, RT_RCDATA, strName));
    // Writes the raw UTF-16 characters without an ending zero; the parent recovers the length from
    // the file size.
    WriteBytes(szOut, Bytes(reinterpret_cast<const char*>(strName.GetString()),
                            static_cast<size_t>(strName.GetLength()) * sizeof(WCHAR)));
}

TEST(UtilityResource, ProgramsStartedTogetherGetFilesOfTheirOwn)
{
    TempFolder folder;
    WCHAR szExe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, szExe, MAX_PATH);
    std::wstring line =
        L"\"" + std::wstring(szExe) + L"\" --gtest_brief=1 --gtest_filter=UtilityResource.ExportInAChildProcess";
    HANDLE hReady = CreateSemaphoreW(nullptr, 0, 2, GateName(GetCurrentProcessId(), L"ready").c_str());
    // A manual reset event, since one SetEvent has to release both children; an automatic one
    // would let only a single waiter through.
    HANDLE hGate = CreateEventW(nullptr, TRUE, FALSE, GateName(GetCurrentProcessId(), L"gate").c_str());
    ASSERT_TRUE(hReady && hGate);
    SetEnvironmentVariableW(L"OVK_TEST_EXPORT_PARENT", std::to_wstring(GetCurrentProcessId()).c_str());
    PROCESS_INFORMATION children[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        const std::wstring out = folder / (L"child" + std::to_wstring(i) + L".txt");
        // A child receives a copy of the environment when it starts, so the variable can be
        // changed for the next child without affecting the first.
        SetEnvironmentVariableW(kExportOut, out.c_str());
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        // CreateProcessW may write into its command line, so it gets a fresh writable copy each
        // time.
        std::wstring command = line;
        ASSERT_TRUE(
            CreateProcessW(szExe, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &children[i]));
    }
    // Clears both variables so that the export test skips itself if this process reaches it later.
    SetEnvironmentVariableW(kExportOut, nullptr);
    SetEnvironmentVariableW(L"OVK_TEST_EXPORT_PARENT", nullptr);
    // Takes one count for each child; only after both have reported is the gate opened.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hReady, 30000));
    SetEvent(hGate);
    std::vector<std::wstring> paths;
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(children[i].hProcess, 30000));
        // Starts as a failure code, so a call that leaves it unwritten does not pass for success.
        DWORD code = 1;
        GetExitCodeProcess(children[i].hProcess, &code);
        EXPECT_EQ(0u, code);
        CloseHandle(children[i].hThread);
        CloseHandle(children[i].hProcess);
        const Bytes bytes = ReadBytes(folder / (L"child" + std::to_wstring(i) + L".txt"));
        paths.push_back(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)));
    }
    CloseHandle(hReady);
    CloseHandle(hGate);
    EXPECT_NE(paths[0], paths[1]);
    for (const std::wstring& path : paths)
    {
        EXPECT_EQ("ovk-resource", ReadBytes(path)) << testing::PrintToString(path);
        // The children leave their exported files in place, so the parent removes them after
        // reading.
        DeleteFileW(path.c_str());
    }
}
} // namespace
