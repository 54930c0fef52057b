/*
 * Checks how CLanguageTable picks a language code from setup.xml, loads the matching Language.xml,
 * looks entries up and reads font pairs. The base fixture builds a small program folder in a
 * temporary place, points the program directory at it and records message boxes, so that tests can
 * count what a user would see. The constructor already reads setup.xml and loads a table, so a
 * test writes its files first and creates the table afterwards. Derived fixtures add case
 * parameters or font files to the same folder.
 */
#include "CodePage.h"
#include "LanguageTable.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {
// The length -1 makes the first call count the terminating zero too, and the resize drops it
// again: "zh_CN" gives n = 6 and 5 bytes are kept. Empty text gives n = 1 and an empty result.
Bytes Utf8(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0], n, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(n - 1));
    return bytes;
}

// One UI element of a Language.xml. LanguageXml writes nCodePage under the tag CharSet and both
// numbers in decimal.
struct Entry
{
    int nCode;
    std::wstring name;
    std::wstring simName;
    int nCodePage;
};

// A Language.xml with the given entries; field tags in the given spelling.
Bytes LanguageXml(const std::vector<Entry>& entries, int nCount = -1, const char* nameTag = "Name",
                  const char* simTag = "SimName")
{
    // A negative nCount means the true number of entries. A file with a negative Count therefore
    // cannot be made here, and the case that needs one spells out its XML.
    Bytes bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Language>\r\n<Count>" +
                  std::to_string(nCount < 0 ? static_cast<int>(entries.size()) : nCount) + "</Count>\r\n";
    for (const Entry& e : entries)
        bytes += "<UI>\r\n<Code>" + std::to_string(e.nCode) + "</Code>\r\n<" + nameTag + ">" + Utf8(e.name) + "</" +
                 nameTag + ">\r\n<" + simTag + ">" + Utf8(e.simName) + "</" + simTag + ">\r\n<CharSet>" +
                 std::to_string(e.nCodePage) + "</CharSet>\r\n</UI>\r\n";
    return bytes + "</Language>\r\n";
}

// The language goes in as it is, neither trimmed nor escaped, so " fr_FR " reaches the reader with
// its blanks.
Bytes SetupXml(const Bytes& language)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<language>" + language +
           "</language>\r\n</setup>\r\n";
}

const WORD kEnglish = 0x0809;

// A program folder with a Language folder; zh_CN, en_US and fr_FR have a
// Language.xml, de_DE none.
class LanguageFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taken from the running machine, so that the "auto" cases expect the same folder whatever
        // its language is.
        systemLanguage = GetSystemDefaultLangID();
        // The system language comes last so that it wins over a fixed entry.
        WriteLanguage(L"zh_CN", LanguageXml({{2052, L"\x7B80\x4F53\x4E2D\x6587", L"zh_CN", 936},
                                             {1028, L"\x7E41\x9AD4\x4E2D\x6587", L"zh_TW", 950},
                                             {kEnglish, L"English", L"en_US", 1252},
                                             {systemLanguage, L"System", L"fr_FR", 0}}));
        // Two entries against four in zh_CN, so the count shows which of the two tables was
        // loaded. fr_FR has two as well and is told apart by the loaded code.
        WriteLanguage(L"en_US", LanguageXml({{2052, L"Chinese (Simplified)", L"zh_CN", 936},
                                             {kEnglish, L"English", L"en_US", 1252}}));
        WriteLanguage(L"fr_FR",
                      LanguageXml({{1036, L"French", L"fr_FR", 1252}, {systemLanguage, L"System", L"fr_FR", 0}}));
        MakeFolders(folder / L"Language\\de_DE");
        // Where a code leaving the Language folder would point.
        MakeFolders(folder / L"zh_CN");
        // With a real file here, "..\zh_CN" names a table that exists, so its case tests that the
        // code is refused and not merely that a file is missing.
        WriteBytes(folder / L"zh_CN\\Language.xml", LanguageXml({}));
    }

    // Makes the folder when needed, so a test can add a language such as "xx" in one call.
    // FontPairs passes Font.xml as the file name.
    void WriteLanguage(const std::wstring& code, const Bytes& bytes, const wchar_t* file = L"Language.xml")
    {
        MakeFolders(folder / (L"Language\\" + code));
        WriteBytes(folder / (L"Language\\" + code + L"\\" + file), bytes);
    }
    void WriteSetup(const Bytes& bytes) { WriteBytes(folder / L"setup.xml", bytes); }

    WORD systemLanguage = 0;
    MessageBoxRecorder boxes;
    TempFolder folder;
    // Must stay below folder, whose path it is built from. Members are destroyed in reverse order,
    // so the override ends before the folder goes.
    ProgramDirOverride programDir{folder.Path()};
};

// The label becomes part of the test's name, so within a table it must be unique and made of
// letters and digits only.
struct CodeCase
{
    const char* label;
    Bytes language;
    const wchar_t* expected;
};

class LanguageCode : public LanguageFolder, public ::testing::WithParamInterface<CodeCase>
{
};

TEST_P(LanguageCode, ChoosesAFolderWithALanguageTable)
{
    WriteSetup(SetupXml(GetParam().language));
    CLanguageTable table;
    // Starts with a value that no case expects, so a call that leaves the string alone fails.
    CString strCode = L"stale";
    EXPECT_EQ(0, table.GetLanguageCode(strCode));
    EXPECT_EQ(GetParam().expected, std::wstring(strCode));
    EXPECT_TRUE(boxes.Texts().empty());
}

// The text must be the plain name of a folder that has a Language.xml, or en_US is used. "auto" is
// looked up in the table instead: the system language's last entry in zh_CN has the SimName fr_FR.
// "Auto" is taken as a folder name, and there is no such folder. "de_DE\..\fr_FR" would lead to an
// existing table and still gives en_US.
const CodeCase kCodeCases[] = {
    {"Base", "zh_CN", L"zh_CN"},
    {"Fallback", "en_US", L"en_US"},
    {"OtherWithTable", "fr_FR", L"fr_FR"},
    {"FolderWithoutTable", "de_DE", L"en_US"},
    {"NoFolder", "ja_JP", L"en_US"},
    {"AutoIsCaseSensitive", "Auto", L"en_US"},
    {"AutoTakesTheSystemLanguage", "auto", L"fr_FR"},
    {"Empty", "", L"en_US"},
    {"BlankAround", " fr_FR ", L"fr_FR"},
    {"LeavesTheLanguageFolder", "..\\zh_CN", L"en_US"},
    {"ThroughAnotherFolder", "de_DE\\..\\fr_FR", L"en_US"},
    {"Wildcard", "fr_*", L"en_US"},
    {"Separator", "fr_FR/", L"en_US"},
    {"AbsolutePath", "C:\\fr_FR", L"en_US"},
};

INSTANTIATE_TEST_SUITE_P(Table, LanguageCode, ::testing::ValuesIn(kCodeCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return info.param.label; });

// When bWrite is false no setup.xml is written at all and bytes is not used.
struct SetupFailure
{
    const char* label;
    Bytes bytes;
    bool bWrite;
    int nResult;
    const wchar_t* message;
};

class LanguageSetupFailure : public LanguageFolder, public ::testing::WithParamInterface<SetupFailure>
{
};

TEST_P(LanguageSetupFailure, ReportsAndGivesNoCode)
{
    const SetupFailure& c = GetParam();
    if (c.bWrite)
        WriteSetup(c.bytes);
    // As every program starts: the table, then its language code. The
    // reason is shown once.
    boxes.Clear();
    // Created after the boxes are cleared, so a message from the constructor would be counted
    // along with the one from GetLanguageCode.
    CLanguageTable table;
    CString strCode = L"stale";
    EXPECT_EQ(c.nResult, table.GetLanguageCode(strCode));
    EXPECT_TRUE(strCode.IsEmpty());
    // An assertion that stops the test, because the next line reads the first text and there must
    // be one.
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_EQ(c.message, boxes.Texts()[0]);
}

// Result 1 is a missing file, 2 a file without a usable declaration, and 3 a well-declared file in
// which the setup root or its language tag is not found; the case of both tags counts. The UTF-16
// bytes need their length of 6, since a plain literal would end at the first zero byte after 3.
const SetupFailure kSetupFailures[] = {
    {"Missing", "", false, 1, L"Setup.xml No Find!"},
    {"NoDeclaration", "<setup><language>en_US</language></setup>", true, 2, L"Setup.xml Error!"},
    {"Utf16", Bytes("\xFF\xFE<\0?\0", 6), true, 2, L"Setup.xml Error!"},
    {"NoLanguage", "<?xml version=\"1.0\"?><setup><Language>en_US</Language></setup>", true, 3, L"Setup.xml Error!"},
    {"OtherRoot", "<?xml version=\"1.0\"?><Setup><language>en_US</language></Setup>", true, 3, L"Setup.xml Error!"},
};

INSTANTIATE_TEST_SUITE_P(Table, LanguageSetupFailure, ::testing::ValuesIn(kSetupFailures),
                         [](const ::testing::TestParamInfo<SetupFailure>& info) { return info.param.label; });

TEST_F(LanguageFolder, ConstructorLoadsTheConfiguredTable)
{
    struct
    {
        Bytes language;
        const wchar_t* loaded;
        int nCount;
    } const cases[] = {{"zh_CN", L"zh_CN", 4}, {"en_US", L"en_US", 2}, {"de_DE", L"en_US", 2}, {"fr_FR", L"fr_FR", 2}};
    for (const auto& c : cases)
    {
        // The constructor reads setup.xml, so each case writes the file and then creates a new
        // table. de_DE has no table and ends up with the two entries of en_US.
        WriteSetup(SetupXml(c.language));
        CLanguageTable table;
        EXPECT_EQ(c.loaded, std::wstring(table.GetLoadedCode())) << c.language;
        EXPECT_EQ(c.nCount, table.GetCount()) << c.language;
    }
    EXPECT_TRUE(boxes.Texts().empty());
}

// The constructor falls back to zh_CN silently when setup.xml is missing. The failure is reported
// later, by GetLanguageCode, which returns 1 and shows the message.
TEST_F(LanguageFolder, ConstructorWithoutSetupKeepsTheBaseTable)
{
    CLanguageTable table;
    EXPECT_EQ(L"zh_CN", std::wstring(table.GetLoadedCode()));
    EXPECT_EQ(4, table.GetCount());
    EXPECT_TRUE(boxes.Texts().empty()); // the code's reader tells
    CString strCode;
    EXPECT_EQ(1, table.GetLanguageCode(strCode));
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_EQ(L"Setup.xml No Find!", boxes.Texts()[0]);
}

// nCount is the number of entries after the call, whether they are new or left from before, and
// nBoxes the number of messages shown.
struct LoadCase
{
    const char* label;
    Bytes bytes;
    int nResult;
    int nCount;
    size_t nBoxes;
};

class LanguageLoad : public LanguageFolder, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(LanguageLoad, ReadsTheTable)
{
    const LoadCase& c = GetParam();
    WriteSetup(SetupXml("zh_CN"));
    CLanguageTable table;
    ASSERT_EQ(4, table.GetCount());
    // Empty bytes mean that no folder "xx" is made, which is the Missing case.
    if (!c.bytes.empty())
        WriteLanguage(L"xx", c.bytes);
    EXPECT_EQ(c.nResult, table.Load(L"xx"));
    EXPECT_EQ(c.nCount, table.GetCount());
    // The loaded code changes only on result 0. With result 6 the entries have already been
    // replaced but the code stays: MoreEntriesThanCount ends with 2 entries and still says zh_CN.
    EXPECT_EQ(c.nResult == 0 ? L"xx" : L"zh_CN", std::wstring(table.GetLoadedCode()));
    EXPECT_EQ(c.nBoxes, boxes.Texts().size());
}

// Defined above the tables that use it, because globals of one source file are initialised from
// top to bottom.
const Bytes kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// Count alone sets the size of the table: a Count of 1 with no UI element gives one entry, and -3
// gives none, so the first UI is already too many and the result is 6. A count of 4 in the results
// means the zh_CN table was kept. XML that breaks off or has a bad tag after Count still returns
// 0, with one message box.
const LoadCase kLoadCases[] = {
    {"Loaded", LanguageXml({{1, L"a", L"a", 0}, {2, L"b", L"b", 0}}), 0, 2, 0},
    {"Missing", "", 2, 4, 0},
    {"Version", "<?xml version=\"1.1\" encoding=\"UTF-8\"?><Language></Language>", 2, 4, 0},
    {"Encoding", "<?xml version=\"1.0\" encoding=\"GB2312\"?><Language></Language>", 4, 4, 0},
    {"EncodingAnyCase", "<?xml version=\"1.0\" encoding=\"utf-8\"?><Language><Count>1</Count></Language>", 0, 1, 0},
    {"Root", kDecl + "<language><Count>1</Count></language>", 5, 4, 0},
    {"MoreEntriesThanCount", LanguageXml({{1, L"a", L"a", 0}, {2, L"b", L"b", 0}, {3, L"c", L"c", 0}}, 2), 6, 2, 0},
    {"NegativeCount", kDecl + "<Language><Count>-3</Count><UI><Code>1</Code></UI></Language>", 6, 0, 0},
    {"HugeCountIsCut", LanguageXml({{1, L"a", L"a", 0}}, 2000000000), 0, CLanguageTable::MAX_ENTRIES, 0},
    {"EntriesBeforeCountIgnored", kDecl + "<Language><UI><Code>1</Code></UI><Count>1</Count></Language>", 0, 1, 0},
    {"NoCountKeepsTheOldTable", kDecl + "<Language><UI><Code>1</Code></UI></Language>", 0, 4, 0},
    {"EndsBeforeItsEndTag", kDecl + "<Language><Count>1</Count><UI><Code>1</Code></UI>", 0, 1, 1},
    {"TagError", kDecl + "<Language><Count>1</Count><UI><Code x=1>1</Code></UI></Language>", 0, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, LanguageLoad, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.label; });

TEST_F(LanguageFolder, FieldTagsAndLookups)
{
    WriteSetup(SetupXml("zh_CN"));
    // The entries mix spellings on purpose. Name is also accepted as "name", while "code" and
    // "charset" are ignored. Code 2052 and code page 936 each occur twice, to show which match is
    // returned.
    WriteLanguage(L"xx", kDecl +
                             "<Language><Count>4</Count>"
                             "<UI><Code>2052</Code><name>A</name><SIMNAME>zh_CN</SIMNAME><CharSet>936</CharSet></UI>"
                             "<UI><code>1</code><Name>B</Name><charset>950</charset><Other>x</Other></UI>"
                             "<UI><Code>2052</Code><Name>C</Name><SimName>zh_SG</SimName><CharSet>936</CharSet></UI>"
                             "<UI><Code>1033</Code><Name>English</Name><SimName>en_US</SimName></UI>"
                             "</Language>");
    CLanguageTable table;
    ASSERT_EQ(0, table.Load(L"xx"));
    // Loading the code that is already loaded returns 1 and leaves the table as it is.
    EXPECT_EQ(1, table.Load(L"xx"));
    ASSERT_EQ(4, table.GetCount());
    EXPECT_EQ(0, table.GetEntry(1)->wLanguageId); // "code" is not "Code"
    // The lower-case "charset" is not read, so its 950 never arrives and the field stays 0.
    EXPECT_EQ(0, table.GetEntry(1)->nCodePage);

    CString str = L"unchanged";
    EXPECT_EQ(4, table.GetName(2052, str));
    EXPECT_EQ(L"C", std::wstring(str)); // the last match wins
    EXPECT_EQ(4, table.GetSimName(2052, str));
    EXPECT_EQ(L"zh_SG", std::wstring(str));
    str = L"unchanged";
    // The lookups return the number of entries, here 4, even without a match. Only the untouched
    // string shows that nothing was found.
    EXPECT_EQ(4, table.GetName(0x0407, str));
    EXPECT_EQ(L"unchanged", std::wstring(str));

    EXPECT_EQ(4, table.GetCodePageName(936, str));
    EXPECT_EQ(L"C", std::wstring(str));
    CStringArray arr;
    arr.Add(L"old");
    table.GetCodePageNames(arr);
    // The old content is dropped, and entries without a code page are left out: B and English have
    // 0, so A and C remain.
    ASSERT_EQ(2, arr.GetSize());
    EXPECT_EQ(L"A", std::wstring(arr[0]));
    EXPECT_EQ(L"C", std::wstring(arr[1]));
    // Names are compared without regard to case, so "a" finds A. "B" is found too, but its code
    // page is 0, the same answer as for a missing name.
    EXPECT_EQ(936, table.GetCodePage(L"a"));
    EXPECT_EQ(0, table.GetCodePage(L"B"));
    EXPECT_EQ(0, table.GetCodePage(L"missing"));
    EXPECT_TRUE(boxes.Texts().empty());
}

// Language 0 means the system's language and code page 0 its default code page. The entries are
// built from the machine's own values, and the second gets nDefault + 1 so that it cannot match.
TEST_F(LanguageFolder, SystemDefaultsStandForZero)
{
    WriteSetup(SetupXml("zh_CN"));
    const int nDefault = CCodePage().GetDefaultCodePage();
    WriteLanguage(L"xx",
                  LanguageXml({{systemLanguage, L"Mine", L"mine", nDefault}, {1, L"Other", L"o", nDefault + 1}}));
    CLanguageTable table;
    ASSERT_EQ(0, table.Load(L"xx"));
    CString str;
    table.GetName(0, str);
    EXPECT_EQ(L"Mine", std::wstring(str));
    table.GetSimName(0, str);
    EXPECT_EQ(L"mine", std::wstring(str));
    // Emptied so that the last lookup has to fill the string itself.
    str.Empty();
    table.GetCodePageName(0, str);
    EXPECT_EQ(L"Mine", std::wstring(str));
}

class FontPairs : public LanguageFolder
{
protected:
    void SetUp() override
    {
        LanguageFolder::SetUp();
        WriteSetup(SetupXml("zh_CN"));
        // Only UI elements count, and one without a bar is skipped. The split is at the first bar,
        // so "A|B|C" gives "A" and "B|C".
        WriteLanguage(L"zh_CN",
                      kDecl + "<Font><UI>\xE5\xAE\x8B\xE4\xBD\x93|SimSun</UI><UI>nobar</UI><Other>X|Y</Other>"
                              "<UI>A|B|C</UI></Font>",
                      L"Font.xml");
        WriteLanguage(L"en_US", kDecl + "<Font><UI>Arial|Tahoma</UI></Font>", L"Font.xml");
        // The end tag of Font is left out, so reading this file gives its pair and then one
        // message box.
        WriteLanguage(L"fr_FR", kDecl + "<Font><UI>P|Q</UI>", L"Font.xml");
    }
    // Copies the array into a vector, which can be compared as a whole and printed when a test
    // fails.
    std::vector<std::wstring> Items(const CStringArray& arr)
    {
        std::vector<std::wstring> items;
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            items.push_back(std::wstring(arr[i]));
        return items;
    }
};

TEST_F(FontPairs, BookLanguageThenSecondLanguageReversed)
{
    CLanguageTable table;
    CStringArray arr;
    arr.Add(L"old");
    // The result is 1 when both files were read to the end. The second language's pairs are
    // swapped, so "Arial|Tahoma" is added as Tahoma, Arial.
    EXPECT_EQ(1, table.LoadFontPairs(2052, kEnglish, arr));
    const std::vector<std::wstring> expected = {L"\x5B8B\x4F53", L"SimSun", L"A", L"B|C", L"Tahoma", L"Arial"};
    EXPECT_EQ(expected, Items(arr));
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(FontPairs, Cases)
{
    CLanguageTable table;
    // A result of 0 does not mean an empty list, since what was read before the failure stays. If
    // the first language fails, the second is not added. In the last case 0 stands for the system
    // language, which the zh_CN table maps to fr_FR, so "P|Q" is added as Q, P.
    struct
    {
        WORD wFirst, wSecond;
        int nResult;
        std::vector<std::wstring> items;
        size_t nBoxes;
    } const cases[] = {
        {kEnglish, kEnglish, 0, {L"old"}, 0},                   // equal: nothing happens
        {0x0407, kEnglish, 0, {}, 0},                           // first language unknown
        {1028, kEnglish, 0, {}, 0},                             // zh_TW has no Font.xml
        {kEnglish, 0x0407, 0, {L"Arial", L"Tahoma"}, 0},        // second language unknown
        {kEnglish, 0, 0, {L"Arial", L"Tahoma", L"Q", L"P"}, 1}, // second file unfinished
    };
    for (const auto& c : cases)
    {
        boxes.Clear();
        CStringArray arr;
        // Tells an untouched array, which keeps this item, from one that was emptied.
        arr.Add(L"old");
        EXPECT_EQ(c.nResult, table.LoadFontPairs(c.wFirst, c.wSecond, arr)) << c.wFirst << " " << c.wSecond;
        EXPECT_EQ(c.items, Items(arr)) << c.wFirst << " " << c.wSecond;
        EXPECT_EQ(c.nBoxes, boxes.Texts().size()) << c.wFirst << " " << c.wSecond;
    }
}
} // namespace
