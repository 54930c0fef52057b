// The editor's computations apart from windows: the command line, the
// plug-in table of the New menu and the pen font of setup.xml.
#include "PenCommandLine.h"
#include "PenFont.h"
#include "PlugInTable.h"
#include "Settings.h"

#include "BoxCapture.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <string>

using testkit::BoxCapture;
using testkit::ReadBytes;
using testkit::RemoveTree;
using testkit::Utf8;
using testkit::WriteBytes;

// The sign of the quoted number picks the kind: below zero the line creates a document, otherwise
// it opens one. A damaged or non-numeric number falls back to encoding 0, and the path is still
// opened.
TEST(PenCommandLine, ReadsEveryFormOfTheLine)
{
    struct Case
    {
        const wchar_t* line;
        PenRequest::Kind kind;
        const wchar_t* text;
        // The encoding for OPEN. For CREATE it is the type, which the line carries as -(type + 1):
        // "-2" gives 1 and "-1" gives 0. Adding 1 before negating keeps the smallest int in range:
        // -2147483648 + 1 = -2147483647, whose negation is 2147483647.
        int number;
    } cases[] = {
        {L"", PenRequest::NOTHING, L"", 0},
        {L"\"C:\\a b\\x.txt\" \"936\"", PenRequest::OPEN, L"C:\\a b\\x.txt", 936},
        {L"\"Vudad.dll\" \"-2\"", PenRequest::CREATE, L"Vudad.dll", 1},
        {L"\"Vudad.dll\" \"-4\"", PenRequest::CREATE, L"Vudad.dll", 3},
        {L"\"Vudad.dll\" \"-1\"", PenRequest::CREATE, L"Vudad.dll", 0},
        {L"\"C:\\x.txt\" \"0\"", PenRequest::OPEN, L"C:\\x.txt", 0},
        // The bare form: the whole line, blanks and all, with encoding 0.
        {L"C:\\a b\\x.txt", PenRequest::OPEN, L"C:\\a b\\x.txt", 0},
        {L"C:\\x.txt \"936\"", PenRequest::OPEN, L"C:\\x.txt \"936\"", 0},
        // A quoted path alone, or with the number's quotes missing: encoding 0.
        {L"\"C:\\x.txt\"", PenRequest::OPEN, L"C:\\x.txt", 0},
        {L"\"C:\\x.txt\" 936", PenRequest::OPEN, L"C:\\x.txt", 0},
        {L"\"C:\\x.txt\" \"936", PenRequest::OPEN, L"C:\\x.txt", 0},
        // An opening quote without its end: the rest of the line.
        {L"\"C:\\x.txt", PenRequest::OPEN, L"C:\\x.txt", 0},
        {L"\"C:\\x.txt\" \"abc\"", PenRequest::OPEN, L"C:\\x.txt", 0},
        // The smallest number still names a type.
        {L"\"V.dll\" \"-2147483648\"", PenRequest::CREATE, L"V.dll", 2147483647},
    };
    for (const Case& c : cases)
    {
        const PenRequest request = ParsePenCommandLine(c.line);
        EXPECT_EQ(c.kind, request.kind) << Utf8(c.line);
        // Both sides become std::wstring so that the characters are compared and not the two
        // pointers.
        EXPECT_EQ(std::wstring(c.text), std::wstring(request.strText.GetString())) << Utf8(c.line);
        EXPECT_EQ(c.number, request.nNumber) << Utf8(c.line);
    }
}

// Checks writer and parser against each other: the line must have the exact expected text, and
// parsing it must give back the same kind, text and number.
TEST(PenCommandLine, HandsEveryDocumentOnQuotedAndReadsItBack)
{
    struct Case
    {
        const wchar_t* text;
        int number;
        // TRUE writes the number as a type, -(number + 1), and FALSE writes it unchanged. Type 0
        // therefore goes out as "-1" and cannot be confused with encoding 0.
        BOOL bNew;
        const wchar_t* line;
    } cases[] = {
        {L"C:\\a b\\x.txt", 936, FALSE, L"\"C:\\a b\\x.txt\" \"936\""},
        // Encoding 0 is quoted too: a path with blanks stays one path.
        {L"C:\\a b\\x.txt", 0, FALSE, L"\"C:\\a b\\x.txt\" \"0\""},
        {L"Vudad.dll", 1, TRUE, L"\"Vudad.dll\" \"-2\""},
        {L"Vudad.dll", 0, TRUE, L"\"Vudad.dll\" \"-1\""},
    };
    for (const Case& c : cases)
    {
        const CString line = PenCommandLineFor(c.text, c.number, c.bNew);
        EXPECT_EQ(std::wstring(c.line), std::wstring(line.GetString()));
        // Parses the line just produced, not the expected literal, so a mistake in either
        // direction shows up here.
        const PenRequest back = ParsePenCommandLine(line);
        EXPECT_EQ(c.bNew ? PenRequest::CREATE : PenRequest::OPEN, back.kind);
        EXPECT_EQ(std::wstring(c.text), std::wstring(back.strText.GetString()));
        EXPECT_EQ(c.number, back.nNumber);
    }
    // A text that could close its quotes early, or break the line, is no
    // file name: nothing is handed on.
    for (const wchar_t* text : {L"x\" \"-2", L"a\nb", L""})
        EXPECT_TRUE(PenCommandLineFor(text, 0, FALSE).IsEmpty()) << Utf8(text);
}

namespace {

// The index alone determines the content, so tests can work out what to expect: Entry(6) has the
// type word KIND6, the type 6 % 4 = 2 and the name "Kind 6".
std::string Entry(int i, bool withName = true)
{
    std::string word = "KIND" + std::to_string(i);
    return "<" + word + ">\r\n<file>Vudad.dll</file>\r\n<type>" + std::to_string(i % 4) + "</type>\r\n" +
           (withName ? "<name>Kind " + std::to_string(i) + "</name>\r\n" : "") + "</" + word + ">\r\n";
}

std::string Table(int entries)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<plug>\r\n";
    for (int i = 0; i < entries; ++i)
        xml += Entry(i);
    return xml + "</plug>\r\n";
}

// Gives each test its own folder, table object and box capture. The table lives for the whole
// test, so several reads in one test go into the same object.
class PlugInTableTest : public ::testing::Test
{
protected:
    void SetUp() override { m_folder = testkit::NewFolder(L"ovkpen-table-"); }
    void TearDown() override { RemoveTree(m_folder); }
    // Overwrites the same PlugIns.xml on each call and returns the table's own result: 0 when it
    // was read, otherwise one of the CPlugInTable codes.
    int Read(const std::string& xml)
    {
        WriteBytes(m_folder + L"PlugIns.xml", xml);
        return m_table.Read((m_folder + L"PlugIns.xml").c_str());
    }
    std::wstring m_folder;
    CPlugInTable m_table;
    BoxCapture m_boxes;
};

} // namespace

// A hundred is the largest count accepted. The first and last entries are checked because they
// would show a shifted order or a lost end.
TEST_F(PlugInTableTest, TakesAHundredEntriesInFileOrder)
{
    ASSERT_EQ(0, Read(Table(100)));
    ASSERT_EQ(100, m_table.GetCount());
    EXPECT_EQ(L"KIND0", std::wstring(m_table.GetEntry(0).szTypeWord));
    EXPECT_EQ(L"Kind 99", std::wstring(m_table.GetEntry(99).strName.GetString()));
    EXPECT_EQ(L"Vudad.dll", std::wstring(m_table.GetEntry(99).strFile.GetString()));
    // Entry 99 was written with the type 99 % 4 = 3.
    EXPECT_EQ(3, m_table.GetEntry(99).nType);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// One entry past the limit refuses the whole table; it is not cut down to the first hundred.
TEST_F(PlugInTableTest, RefusesAHundredAndFirstEntry)
{
    EXPECT_EQ(CPlugInTable::TOO_MANY, Read(Table(101)));
}

TEST_F(PlugInTableTest, ReadsTheShippedTables)
{
    for (const wchar_t* code : {L"en_US", L"zh_CN"})
    {
        const std::wstring path = testkit::BinFolder() + L"Language\\" + code + L"\\PlugIns.xml";
        ASSERT_EQ(0, m_table.Read(path.c_str())) << Utf8(code);
        // Both languages are read into one table object, so a count of 3 in the second round also
        // shows that a read replaces the earlier entries; appending would give 6.
        ASSERT_EQ(3, m_table.GetCount());
        EXPECT_EQ(L"TESTPAP", std::wstring(m_table.GetEntry(2).szTypeWord));
        EXPECT_EQ(3, m_table.GetEntry(2).nType);
    }
}

// The twelve letters of LONGTYPEWORD are cut to the first seven, LONGTYP. A missing or empty field
// gives an empty string, a type that is not a number gives 0, and even the self-closing EMPTY
// counts as an entry.
TEST_F(PlugInTableTest, KeepsSevenCharactersOfATypeWordAndEmptyMissingFields)
{
    ASSERT_EQ(0, Read("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<plug>\r\n"
                      "<LONGTYPEWORD><file>A.dll</file><type>5</type></LONGTYPEWORD>\r\n"
                      "<EMPTY/>\r\n<NONAME><name></name><type>x</type></NONAME>\r\n</plug>\r\n"));
    ASSERT_EQ(3, m_table.GetCount());
    EXPECT_EQ(L"LONGTYP", std::wstring(m_table.GetEntry(0).szTypeWord));
    EXPECT_EQ(L"", std::wstring(m_table.GetEntry(0).strName.GetString()));
    EXPECT_EQ(5, m_table.GetEntry(0).nType);
    EXPECT_EQ(L"EMPTY", std::wstring(m_table.GetEntry(1).szTypeWord));
    EXPECT_EQ(L"", std::wstring(m_table.GetEntry(2).strFile.GetString()));
    EXPECT_EQ(0, m_table.GetEntry(2).nType);
}

// The refusals are told apart by cause: no declaration or another XML version, an encoding other
// than UTF-8, and a root element that merely begins with "plug".
TEST_F(PlugInTableTest, RefusesWhatIsNoTable)
{
    struct Case
    {
        const char* xml;
        int result;
    } cases[] = {
        {"", CPlugInTable::NO_TABLE},
        {"<plug><A><file>A.dll</file></A></plug>", CPlugInTable::NO_TABLE},
        {"<?xml version=\"1.1\" encoding=\"UTF-8\" ?><plug></plug>", CPlugInTable::NO_TABLE},
        {"<?xml version=\"1.0\" encoding=\"GB2312\" ?><plug></plug>", CPlugInTable::BAD_DECLARATION},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" ?><plugs><A/></plugs>", CPlugInTable::NOT_A_TABLE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, Read(c.xml)) << c.xml;
    EXPECT_EQ(0, m_table.GetCount());
}

// Damage inside an entry is not a refusal: the read still returns 0, and the broken entry stays in
// the table with the fields read before the bad tag.
TEST_F(PlugInTableTest, KeepsTheEntriesBeforeADamagedTokenAndNamesWhereItBroke)
{
    ASSERT_EQ(0, Read("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<plug>\r\n" + Entry(0) +
                      "<KIND1><file>Last.dll</file><name x=>broken</name></KIND1>\r\n</plug>\r\n"));
    ASSERT_EQ(2, m_table.GetCount());
    EXPECT_EQ(L"Kind 0", std::wstring(m_table.GetEntry(0).strName.GetString()));
    EXPECT_EQ(L"Last.dll", std::wstring(m_table.GetEntry(1).strFile.GetString()));
    // The reader's own box about the tag, then the last text read.
    ASSERT_FALSE(m_boxes.Boxes().empty());
    EXPECT_EQ(L"Last.dll", m_boxes.Boxes().back().text);
}

TEST(PenFont, StoresAFontDialogSizeAsPixelsAt96Dpi)
{
    struct Case
    {
        int tenths;
        int pixels;
    } cases[] = {{120, 16}, {90, 12}, {105, 14}, {100, 13}, {80, 10}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.pixels, PenFont::SizeFromPointTenths(c.tenths)) << c.tenths;
}

TEST(PenFont, ReplacesTheThreeTextsThroughAWorkFileAndCreatesNone)
{
    const std::wstring folder = testkit::NewFolder(L"ovkpen-font-");
    const std::wstring setup = folder + L"setup.xml";
    // FontSize stands in two sections, the one of novel first, so a replacement that took the
    // first match in the file would change the wrong one.
    WriteBytes(setup, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<novel>\r\n<FontSize>9</FontSize>\r\n"
                      "</novel>\r\n<pen>\r\n<FontFace>SimSun</FontFace>\r\n<FontSize>16</FontSize>\r\n"
                      "<FontColor>0</FontColor>\r\n</pen>\r\n</setup>\r\n");
    CSettings file(setup.c_str());
    PenFont font;
    ASSERT_EQ(0, font.Read(file));
    EXPECT_EQ(L"SimSun", std::wstring(font.strFace.GetString()));
    font.strFace = L"\x9ED1\x4F53"; // 黑体
    font.nSize = 21;
    font.crColor = RGB(0, 0, 255);
    ASSERT_EQ(0, font.Write(file));
    const std::string text = ReadBytes(setup);
    // The face is stored in UTF-8, as the declaration says: two characters of three bytes each.
    EXPECT_NE(std::string::npos, text.find("<FontFace>\xE9\xBB\x91\xE4\xBD\x93</FontFace>")) << text;
    EXPECT_NE(std::string::npos, text.find("<FontSize>21</FontSize>")) << text;
    // A COLORREF keeps blue in its third byte, so RGB(0, 0, 255) is 255 * 65536 = 16711680,
    // written in decimal.
    EXPECT_NE(std::string::npos, text.find("<FontColor>16711680</FontColor>")) << text;
    EXPECT_NE(std::string::npos, text.find("<novel>\r\n<FontSize>9</FontSize>")) << text;
    PenFont back;
    CSettings written(setup.c_str()); // the file as another program reads it
    ASSERT_EQ(0, back.Read(written));
    EXPECT_EQ(21, back.nSize);
    EXPECT_EQ(RGB(0, 0, 255), back.crColor);
    // Nothing but setup.xml is left in the folder.
    EXPECT_EQ(std::vector<std::wstring>{L"setup.xml"}, testkit::FileNamesIn(folder));

    // Without a pen face nothing is read, and nothing is created on writing.
    WriteBytes(setup, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<pen>\r\n</pen>\r\n</setup>\r\n");
    // This settings object was made before the file was rewritten, so NO_FACE also shows that
    // reading goes back to the disk and not to the earlier text.
    EXPECT_EQ(PenFont::NO_FACE, back.Read(file));
    // Having no element to replace counts as success, not as an error.
    EXPECT_EQ(0, back.Write(file));
    EXPECT_EQ(std::string::npos, ReadBytes(setup).find("FontFace"));
    CSettings none((folder + L"none.xml").c_str());
    EXPECT_EQ(PenFont::NO_SETUP, back.Read(none));
    RemoveTree(folder);
}
