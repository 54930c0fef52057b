// The bookshelf's computations that need no window: its settings in
// setup.xml, the copy kept of a damaged library.xml, and the names books
// take in the library folder and the sizes a listing shows.
#include <gtest/gtest.h>

#include "BookSizes.h"
#include "LibraryBooks.h"
#include "DamagedCopy.h"
#include "Settings.h"
#include "ShelfSettings.h"
#include "ShelfTestSupport.h"

using namespace shelftest;

namespace {

std::string SetupXml(const std::string& library)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<reader>\r\n<last>7</last>\r\n</reader>\r\n"
           "<library>\r\n" +
           library + "</library>\r\n</setup>\r\n";
}

class ShelfParts : public ::testing::Test
{
protected:
    void SetUp() override { m_dir = NewFolder(L"parts"); }
    void TearDown() override { RemoveTree(m_dir); }
    std::wstring m_dir;
};

} // namespace

TEST_F(ShelfParts, SettingsOutOfRangeOrNotNumbersKeepTheirDefaults)
{
    struct Case
    {
        const char* library;
        int covers, details, find; // find 6: names and authors, the find dialog's default
    } cases[] = {
        {"<cover>30</cover><details>12</details><find>34</find>", 30, 12, 34},
        {"<cover>0</cover><details>1000</details><find></find>", 24, 10, 6},
        {"<cover> </cover><details>x</details>", 24, 10, 6},
        {"", 24, 10, 6},
        // A stored word that names nothing to search in is no choice.
        {"<find>0</find>", 24, 10, 6},
        {"<find>32</find>", 24, 10, 6},
        {"<find>1</find>", 24, 10, 1},
    };
    const std::wstring path = m_dir + L"setup.xml";
    CSettings file(path.c_str()); // one object, the file changed under it
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.library);
        WriteBytes(path, SetupXml(std::string("<local>D:\\books</local>") + c.library));
        CShelfSettings settings;
        ASSERT_TRUE(settings.Read(file, L"C:\\default"));
        EXPECT_EQ(CString(L"D:\\books"), settings.m_strFolder);
        EXPECT_EQ(c.covers, settings.m_nCovers);
        EXPECT_EQ(c.details, settings.m_nDetails);
        EXPECT_EQ(c.find, settings.m_nSearchOptions);
    }
}

TEST_F(ShelfParts, AnEmptyFolderSettingIsFilledInAndWritingKeepsTheRestOfTheFile)
{
    const std::wstring path = m_dir + L"setup.xml";
    WriteBytes(path, SetupXml("<local></local><cover>24</cover><details>10</details><find>0</find>"));
    CSettings file(path.c_str());
    CShelfSettings settings;
    ASSERT_TRUE(settings.Read(file, L"C:\\program\\library"));
    EXPECT_EQ(CString(L"C:\\program\\library"), settings.m_strFolder);
    EXPECT_NE(std::string::npos, ReadBytes(path).find("<local>C:\\program\\library</local>"));

    settings.m_nCovers = 36;
    settings.m_nSearchOptions = 33;
    settings.Write(file);
    CSettings written(path.c_str()); // the file as another program reads it
    CShelfSettings again;
    ASSERT_TRUE(again.Read(written, L"C:\\other"));
    EXPECT_EQ(CString(L"C:\\program\\library"), again.m_strFolder);
    EXPECT_EQ(36, again.m_nCovers);
    EXPECT_EQ(33, again.m_nSearchOptions);
    EXPECT_NE(std::string::npos, ReadBytes(path).find("<last>7</last>"));

    CShelfSettings none;
    CSettings missing((m_dir + L"missing.xml").c_str());
    EXPECT_FALSE(none.Read(missing, L"C:\\default"));
}

TEST_F(ShelfParts, ADamagedLibraryFileIsKeptOnceForTheSameBytesAndBesideEarlierCopiesForOthers)
{
    const std::wstring path = m_dir + L"library.xml";
    WriteBytes(path, "<library><count>2");
    EXPECT_EQ(CString((m_dir + L"library.damaged.xml").c_str()), KeepDamagedCopy(path.c_str()));
    EXPECT_EQ(CString((m_dir + L"library.damaged.xml").c_str()), KeepDamagedCopy(path.c_str()));
    EXPECT_EQ(2u, NamesIn(m_dir).size());

    WriteBytes(path, "<library><count>3");
    EXPECT_EQ(CString((m_dir + L"library.damaged~2.xml").c_str()), KeepDamagedCopy(path.c_str()));
    EXPECT_EQ("<library><count>2", ReadBytes(m_dir + L"library.damaged.xml"));
    EXPECT_EQ("<library><count>3", ReadBytes(m_dir + L"library.damaged~2.xml"));
}

TEST_F(ShelfParts, BooksTakeNamesOfAtMost32UnitsThatNoFileOfTheFolderHas)
{
    CLibrary library;
    CLibraryBooks books(library);
    books.SetFolder(m_dir.substr(0, m_dir.size() - 1).c_str());
    EXPECT_EQ(CString(L"short.ovk"), books.LibraryNameFor(L"C:\\from\\short.ovk"));

    const std::wstring longName = std::wstring(40, L'a') + L".ovk";
    const CString first = books.LibraryNameFor((L"C:\\from\\" + longName).c_str());
    EXPECT_EQ(CString((std::wstring(26, L'a') + L"~1.ovk").c_str()), first);
    WriteBytes(m_dir + first.GetString(), "x");
    EXPECT_EQ(CString((std::wstring(26, L'a') + L"~2.ovk").c_str()), books.FreeNameLike(longName.c_str()));

    // A cut never falls between the two halves of a pair.
    const std::wstring pairs = std::wstring(25, L'b') + L"\xD840\xDC00\xD840\xDC00.ovk";
    EXPECT_EQ(CString((std::wstring(25, L'b') + L"~1.ovk").c_str()), books.FreeNameLike(pairs.c_str()));
}

// A listing takes each book's size from one walk of the library folder:
// names match whatever their capitals, and a book whose file is gone (or
// whose name could not name a file there) keeps the size recorded.
TEST_F(ShelfParts, BookSizesComeFromTheFolderAndAMissingBookKeepsItsRecordedSize)
{
    WriteBytes(m_dir + L"a.ovk", std::string(10, 'a'));
    WriteBytes(m_dir + L"B.OVK", std::string(20, 'b'));
    WriteBytes(m_dir + L"\x4E66.ovk", std::string(30, 'c'));
    WriteBytes(m_dir + L"empty.ovk", "");
    CreateDirectoryW((m_dir + L"sub.ovk").c_str(), nullptr);
    WriteBytes(m_dir + L"sub.ovk\\inner.ovk", std::string(40, 'd'));
    CBookSizes sizes;
    sizes.Read(m_dir.substr(0, m_dir.size() - 1).c_str());

    const struct
    {
        const wchar_t* file;
        INT32 expected; // the record holds 77 before
        BOOL fromFile;
    } cases[] = {
        {L"a.ovk", 10, TRUE},      {L"A.OVK", 10, TRUE},      {L"b.ovk", 20, TRUE},
        {L"\x4E66.OVK", 30, TRUE}, {L"empty.ovk", 0, TRUE},   {L"gone.ovk", 77, FALSE},
        {L"sub.ovk", 77, FALSE},   {L"inner.ovk", 77, FALSE}, {L"sub.ovk\\inner.ovk", 77, FALSE},
        {L"..\\a.ovk", 77, FALSE}, {L"", 77, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Utf8(c.file));
        LibraryRecord record = {};
        wcsncpy(record.File, c.file, 32);
        record.Size = 77;
        EXPECT_EQ(c.fromFile, sizes.Refresh(record));
        EXPECT_EQ(c.expected, record.Size);
    }

    // The folder is read again for the next listing: a book grown since
    // shows its new size.
    WriteBytes(m_dir + L"a.ovk", std::string(15, 'a'));
    LibraryRecord record = {};
    wcsncpy(record.File, L"a.ovk", 32);
    EXPECT_TRUE(sizes.Refresh(record));
    EXPECT_EQ(10, record.Size);
    sizes.Read(m_dir.c_str());
    EXPECT_TRUE(sizes.Refresh(record));
    EXPECT_EQ(15, record.Size);
}
