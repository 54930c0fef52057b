/*
 * Checks the helpers that split paths, name backups, read encoding marks and replace files on
 * disk, then the font that goes from the settings file into a rich edit character format. The
 * first two tests work on strings alone; the others write small files into a temporary folder and
 * look at what comes back. Steps inside one test build on each other: the replace test goes on
 * with the bytes its last successful step left, and the font test rewrites the file under one
 * settings object.
 */
#include <gtest/gtest.h>

#include "MarkupFile.h"
#include "PenFont.h"
#include "Settings.h"
#include "TempFiles.h"

namespace {

// Folder and name joined give the path back: the folder keeps its last slash, and is empty when
// the path has none.
struct PathCase
{
    const wchar_t* path;
    const wchar_t* name;
    const wchar_t* folder;
};

TEST(MarkupFile, SplitsPathsAtEitherSlash)
{
    // The mixed rows show that the last slash of either kind decides where to split.
    const PathCase cases[] = {
        {L"C:\\books\\page.txt", L"page.txt", L"C:\\books\\"},
        {L"C:/books/page.txt", L"page.txt", L"C:/books/"},
        {L"C:\\books/sub\\page.txt", L"page.txt", L"C:\\books/sub\\"},
        {L"C:\\books\\sub/page.txt", L"page.txt", L"C:\\books\\sub/"},
        {L"page.txt", L"page.txt", L""},
    };
    for (const PathCase& c : cases)
    {
        EXPECT_STREQ(c.name, CMarkupFile::FileNameOf(c.path)) << c.path;
        EXPECT_STREQ(c.folder, CMarkupFile::FolderOf(c.path)) << c.path;
    }
}

TEST(MarkupFile, BackupsOfOneNameInTwoFoldersDifferButNotByCase)
{
    const CString a = CMarkupFile::BackupPathOf(L"D:\\prog\\", L"C:\\one\\page.txt");
    const CString b = CMarkupFile::BackupPathOf(L"D:\\prog\\", L"C:\\two\\page.txt");
    const CString upper = CMarkupFile::BackupPathOf(L"D:\\prog\\", L"C:\\ONE\\PAGE.txt");
    EXPECT_NE(a, b);
    // Cuts off the 8 characters of the file name, which keeps the case it was given, so that only
    // the folder and the mark are compared.
    EXPECT_EQ(a.Left(a.GetLength() - 8), upper.Left(upper.GetLength() - 8)); // the mark ignores case
    EXPECT_EQ(0, a.Find(L"D:\\prog\\work\\~$"));
    // The 9 characters of "_page.txt" have to stand at the very end.
    EXPECT_EQ(a.GetLength() - 9, a.Find(L"_page.txt"));
}

TEST(MarkupFile, TheMarkFixesTheEncoding)
{
    testkit::TempFolder dir(L"markup_file");
    // The literals are split after the mark because a hex escape takes in following hex digits,
    // and 'a' is one.
    const struct
    {
        std::string head;
        int encoding;
    } cases[] = {{"\xFF\xFE"
                  "a",
                  1},
                 {"\xEF\xBB\xBF"
                  "a",
                  2},
                 {"abc", -1},
                 {"", -1}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(testkit::WriteBytes(dir / L"page.txt", c.head));
        EXPECT_EQ(c.encoding, CMarkupFile::MarkedEncodingOf((dir / L"page.txt").c_str())) << c.head;
    }
    // A missing file gives the same -1 as an unmarked or empty one.
    EXPECT_EQ(-1, CMarkupFile::MarkedEncodingOf((dir / L"none.txt").c_str()));
}

TEST(MarkupFile, ReplacesThroughAWorkFileAndLeavesReadOnlyFilesAlone)
{
    testkit::TempFolder dir(L"markup_file");
    const std::wstring page = dir / L"page.txt";
    ASSERT_TRUE(testkit::WriteBytes(page, "old text"));
    EXPECT_TRUE(CMarkupFile::Replace(page.c_str(), "new"));
    EXPECT_EQ("new", testkit::ReadBytes(page));
    EXPECT_EQ(1u, testkit::FileNamesIn(dir.Path()).size()); // no work file left beside it

    SetFileAttributesW(page.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(CMarkupFile::Replace(page.c_str(), "newer"));
    EXPECT_EQ("new", testkit::ReadBytes(page));
    EXPECT_EQ(1u, testkit::FileNamesIn(dir.Path()).size());

    EXPECT_FALSE(CMarkupFile::Replace((dir / L"missing\\page.txt").c_str(), "x"));
}

TEST(PenFont, TheSettingsPenEntryGivesFaceSizeAndColour)
{
    testkit::TempFolder dir(L"pen_font");
    const std::wstring setup = dir / L"setup.xml";
    CSettings file(setup.c_str()); // one object, the file changed under it
    CPenFont font;
    // The settings file does not exist yet, so there is no pen entry to read.
    EXPECT_FALSE(font.Read(file));

    ASSERT_TRUE(testkit::WriteBytes(setup, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<pen>\r\n"
                                           "<FontFace>Courier New</FontFace>\r\n<FontSize>21</FontSize>\r\n"
                                           "<FontColor>255</FontColor>\r\n</pen>\r\n</setup>\r\n"));
    ASSERT_TRUE(font.Read(file));
    CHARFORMAT2W cf = {};
    // Both bits are set beforehand to show that ToCharFormat clears them; with CFE_AUTOCOLOR left
    // on, the control would ignore crTextColor.
    cf.dwEffects = CFE_BOLD | CFE_AUTOCOLOR;
    font.ToCharFormat(cf);
    EXPECT_STREQ(L"Courier New", cf.szFaceName);
    // For 21 this is 10 * 30 = 300 twips, or 15 points.
    EXPECT_EQ(21 / 2 * 30, cf.yHeight); // half the size, rounded down, times 30 twips
    // A COLORREF holds red in its low byte, so 255 is pure red.
    EXPECT_EQ(RGB(255, 0, 0), cf.crTextColor);
    EXPECT_EQ(0u, cf.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR));

    // Entries the file lacks keep the defaults.
    ASSERT_TRUE(testkit::WriteBytes(setup, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<pen>\r\n"
                                           "<FontSize>12</FontSize>\r\n</pen>\r\n</setup>\r\n"));
    // A new object, so that values read into the first font cannot pass for defaults.
    CPenFont plain;
    ASSERT_TRUE(plain.Read(file));
    EXPECT_STREQ(L"Arial", plain.strFace);
    EXPECT_EQ(12, plain.nSize);
    EXPECT_EQ(0u, plain.crColour);
}

} // namespace
