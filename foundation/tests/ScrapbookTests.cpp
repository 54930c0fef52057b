// The editors' scrapbook: its file layout, damaged files, and two processes
// sharing it. Each test gives its processes a temporary folder of their own,
// so the scrapbook file is theirs alone.
#include "FileFacts.h"
#include "Folders.h"
#include "Scrapbook.h"

#include "AfxModule.h"
#include "Resource.h"
#include "TestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit;

namespace {

// UTF-16LE bytes of units given as a u16 literal, zeros included.
std::string Le(const std::u16string& units)
{
    // Low byte first: U+4E2D becomes 2D 4E.
    std::string bytes;
    for (char16_t c : units)
    {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// The units of a literal, its inner zeros included.
template <size_t N>
std::u16string U(const char16_t (&units)[N])
{
    // N counts the closing zero the compiler adds, so N - 1 leaves it out. The length is passed
    // because a string built from the pointer alone would end at the first inner zero.
    return std::u16string(units, N - 1);
}

// The folder must end in a backslash, as the asterisk is appended directly. A folder that cannot
// be searched gives an empty list.
std::vector<std::wstring> FolderNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW((folder + L"*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0)
            names.push_back(data.cFileName);
    } while (FindNextFileW(hFind, &data));
    FindClose(hFind);
    return names;
}

class Scrapbook : public ::testing::Test
{
protected:
    // Points TMP and TEMP at the test's own folder and keeps the old values for TearDown.
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i)
        {
            WCHAR szOld[MAX_PATH] = L"";
            GetEnvironmentVariableW(kTempNames[i], szOld, MAX_PATH);
            m_oldTemp[i] = szOld;
            SetEnvironmentVariableW(kTempNames[i], m_temp.Path().c_str());
        }
        CString strTemp;
        strTemp = TemporaryFolder();
        // Stops here if the redirection did not work, before a test can touch the user's real
        // scrapbook.
        ASSERT_EQ(m_temp.Path(), std::wstring(strTemp));
        // Opened as data: its resources can be read, but none of its code runs.
        m_hLanguage =
            LoadLibraryExW((BinFolder() + L"Language\\en_US\\dUzu.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, m_hLanguage);
        AfxSetResourceHandle(m_hLanguage);
    }
    // Runs even when SetUp stopped early, hence the check of the library handle. An empty old
    // value stands for a variable that was not set, and passing null removes it again.
    void TearDown() override
    {
        // Back to the folder the next test's own temporary folder goes in.
        for (int i = 0; i < 2; ++i)
            SetEnvironmentVariableW(kTempNames[i], m_oldTemp[i].empty() ? nullptr : m_oldTemp[i].c_str());
        // Let go of the handle before the library behind it is freed.
        AfxSetResourceHandle(nullptr);
        if (m_hLanguage)
            FreeLibrary(m_hLanguage);
    }
    std::wstring File() const { return m_temp / L"_scb.tmp"; }
    void Put(const std::string& bytes) const { ASSERT_TRUE(WriteBytes(File(), bytes)); }

    static constexpr const wchar_t* kTempNames[2] = {L"TMP", L"TEMP"};
    // Made before SetUp and removed after TearDown, so the folder outlasts each use of it in a
    // test.
    TempFolder m_temp{L"scrap"};
    std::wstring m_oldTemp[2];
    HMODULE m_hLanguage = nullptr;
};

// Marks a file that does not exist, which is a different case from an empty one.
const char kMissing[] = "(missing)";

struct StoreCase
{
    const char* what;
    std::string before; // kMissing: no file
    int nSlot;
    const wchar_t* text;
    std::string after;
};

TEST_F(Scrapbook, StoresASlotAsTheLayoutSays)
{
    // The layout is ten texts, each ended by a zero unit, without a byte order mark. For the
    // letter in slot 2 the file has 22 bytes: 4 for slots 0 and 1, 41 00 and two zeros for slot 2,
    // and 14 for slots 3 to 9. A shorter file is filled up to ten slots, and a last text without
    // its zero gets one.
    const StoreCase cases[] = {
        // Two empty slots, the letter and its zero unit, seven empty slots.
        {"one letter in slot 2, no file", kMissing, 2, L"A", std::string(4, '\0') + "A" + std::string(17, '\0')},
        {"slot 5 of a three-slot file", Le(U(u"x\0\0yz\0")), 5, L"Q", Le(U(u"x\0\0yz\0\0\0Q\0\0\0\0\0"))},
        {"a truncated last slot is kept", Le(U(u"ab\0cd")), 0, L"", Le(U(u"\0cd\0\0\0\0\0\0\0\0\0"))},
        {"slot 9 of a full file",
         Le(U(u"0\0"
              u"1\0"
              u"2\0"
              u"3\0"
              u"4\0"
              u"5\0"
              u"6\0"
              u"7\0"
              u"8\0"
              u"9\0")),
         9, L"\u4e2d\u6587",
         Le(U(u"0\0"
              u"1\0"
              u"2\0"
              u"3\0"
              u"4\0"
              u"5\0"
              u"6\0"
              u"7\0"
              u"8\0"
              u"\u4e2d\u6587\0"))},
        {"an empty file", "", 0, L"", std::string(20, '\0')},
    };
    for (const StoreCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts without a file, or a missing one would find what the case before it
        // left.
        DeleteFileW(File().c_str());
        if (c.before != kMissing)
            Put(c.before);
        BoxCapture boxes;
        EXPECT_EQ(0, SaveScrap(c.nSlot, c.text));
        EXPECT_EQ(c.after, ReadBytes(File()));
        // Filling up a short or truncated file is no damage and is not reported.
        EXPECT_TRUE(boxes.Boxes().empty());
        // The work file went into place: nothing else is left beside it.
        EXPECT_EQ(std::vector<std::wstring>{L"_scb.tmp"}, FolderNames(m_temp.Path()));
    }
}

struct LoadCase
{
    const char* what;
    std::string file; // kMissing: no file
    int nSlot;
    const wchar_t* text;
};

TEST_F(Scrapbook, LoadsASlotAsTheLayoutSays)
{
    // Six units: "x", an empty text and "yz", each with its zero.
    const std::string three = Le(U(u"x\0\0yz\0"));
    const LoadCase cases[] = {
        {"no file", kMissing, 0, L""},
        {"slot 2 of a three-slot file", three, 2, L"yz"},
        {"slot 9 of a three-slot file", three, 9, L""},
        {"an empty slot", three, 1, L""},
        {"a truncated slot is read to the end", Le(U(u"ab\0cd")), 1, L"cd"},
        {"the end of the file before the slot", Le(U(u"ab\0")), 1, L""},
        {"an empty file", "", 0, L""},
    };
    for (const LoadCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        DeleteFileW(File().c_str());
        if (c.file != kMissing)
            Put(c.file);
        BoxCapture boxes;
        // Filled beforehand, so an empty slot passes only if the call clears the text.
        CString strText = L"left over";
        EXPECT_EQ(0, LoadScrap(c.nSlot, strText));
        EXPECT_STREQ(c.text, strText);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST_F(Scrapbook, ADamagedFileIsRefusedAndReplacedOnlyByAStore)
{
    // Half a unit at the end, or one text more than the ten slots, cannot be a scrapbook; too few
    // texts are accepted.
    struct
    {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"an odd number of bytes", Le(U(u"ab\0")) + "c"},
        {"eleven texts", Le(U(u"0\0"
                              u"1\0"
                              u"2\0"
                              u"3\0"
                              u"4\0"
                              u"5\0"
                              u"6\0"
                              u"7\0"
                              u"8\0"
                              u"9\0"
                              u"X\0"))},
    };
    for (const auto& d : damaged)
    {
        SCOPED_TRACE(d.what);
        Put(d.bytes);
        BoxCapture boxes;
        CString strText = L"left over";
        EXPECT_EQ(SCRAP_DAMAGED, LoadScrap(0, strText));
        EXPECT_STREQ(L"", strText);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(File())) << Utf8(boxes.Boxes()[0].text);
        EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(L"damaged"));
        EXPECT_EQ(d.bytes, ReadBytes(File())) << "loading never rewrites the file";

        boxes.Clear();
        // The result reports the damage although the store went through: the old texts are dropped
        // and the file is built again with only slot 3 filled.
        EXPECT_EQ(SCRAP_DAMAGED, SaveScrap(3, L"new"));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(L"started anew"));
        EXPECT_EQ(Le(U(u"\0\0\0new\0\0\0\0\0\0\0")), ReadBytes(File()));

        boxes.Clear();
        // The rebuilt file is sound, so neither an error nor a box follows.
        EXPECT_EQ(0, LoadScrap(3, strText));
        EXPECT_STREQ(L"new", strText);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST_F(Scrapbook, AStoreThatCannotBePutInPlaceLeavesNothingBehind)
{
    // A folder in the scrapbook's place: the work file cannot replace it.
    ASSERT_TRUE(CreateDirectoryW(File().c_str(), nullptr));
    EXPECT_EQ(SCRAP_NOT_WRITTEN, SaveScrap(0, L"text"));
    // The one name left is the folder itself; the work file is gone.
    EXPECT_EQ(std::vector<std::wstring>{L"_scb.tmp"}, FolderNames(m_temp.Path()));
    CString strText;
    // A folder in the file's place reads as an empty scrapbook, not as an error.
    EXPECT_EQ(0, LoadScrap(0, strText));
    EXPECT_STREQ(L"", strText);
}

TEST_F(Scrapbook, SlotsOutsideZeroToNineAreRefused)
{
    CString strText = L"left over";
    EXPECT_EQ(SCRAP_NO_SLOT, SaveScrap(10, L"x"));
    EXPECT_EQ(SCRAP_NO_SLOT, LoadScrap(-1, strText));
    // The text is cleared even when the slot is refused.
    EXPECT_STREQ(L"", strText);
    // The refusal comes before any file is made.
    EXPECT_FALSE(FileExists(File()));
}

// Run by the test below as a second editor process: stores slot 4, then
// writes what it finds in slot 1 to the file the environment names.
TEST_F(Scrapbook, SecondProcess)
{
    WCHAR szOut[MAX_PATH] = L"";
    // Zero means the variable is not set, as in an ordinary run of the suite; only the parent test
    // sets it.
    if (GetEnvironmentVariableW(L"OVK_SCRAP_OUT", szOut, MAX_PATH) == 0)
        GTEST_SKIP() << "runs as the child of TwoProcessesShareTheSlots";
    // The parent's folder, not this test's own.
    WCHAR szFolder[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"OVK_SCRAP_FOLDER", szFolder, MAX_PATH);
    // SetUp has just pointed both names at this process's own folder, where slot 1 would be empty.
    // TearDown puts the old values back.
    for (const wchar_t* name : {L"TMP", L"TEMP"})
        SetEnvironmentVariableW(name, szFolder);
    ASSERT_EQ(0, SaveScrap(4, L"from the second editor"));
    CString strText;
    ASSERT_EQ(0, LoadScrap(1, strText));
    // Written as UTF-8, so the parent can compare plain bytes.
    ASSERT_TRUE(WriteBytes(szOut, Utf8(static_cast<LPCTSTR>(strText))));
}

TEST_F(Scrapbook, TwoProcessesShareTheSlots)
{
    // Stored before the child starts, as the child reads slot 1.
    ASSERT_EQ(0, SaveScrap(1, L"from the first editor"));
    const std::wstring out = m_temp / L"child.txt";
    // A child gets a copy of the environment when it starts, so both names are set before Start
    // and can be removed right after it. Left in place, they would make SecondProcess run in this
    // process as well.
    SetEnvironmentVariableW(L"OVK_SCRAP_OUT", out.c_str());
    SetEnvironmentVariableW(L"OVK_SCRAP_FOLDER", m_temp.Path().c_str());
    WCHAR szExe[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, szExe, MAX_PATH);
    ChildProgram child;
    ASSERT_TRUE(child.Start(szExe, L"--gtest_brief=1 --gtest_filter=Scrapbook.SecondProcess"));
    SetEnvironmentVariableW(L"OVK_SCRAP_OUT", nullptr);
    SetEnvironmentVariableW(L"OVK_SCRAP_FOLDER", nullptr);
    // A child that skipped its test would also exit with 0, but it would leave no output file for
    // the next check.
    ASSERT_EQ(0u, child.Wait(30000));
    EXPECT_EQ("from the first editor", ReadBytes(out));
    CString strText;
    ASSERT_EQ(0, LoadScrap(4, strText));
    EXPECT_STREQ(L"from the second editor", strText);
    // The child's store of slot 4 must have kept slot 1.
    ASSERT_EQ(0, LoadScrap(1, strText));
    EXPECT_STREQ(L"from the first editor", strText);
}

} // namespace
