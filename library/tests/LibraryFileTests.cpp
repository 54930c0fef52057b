// library.xml read and written through the suite's XML classes: the layout
// byte for byte, the count and ui cases, and hostile files.
#include <gtest/gtest.h>

#include "LibraryFile.h"
#include "ShelfTestSupport.h"

using namespace shelftest;

namespace {

// Builds one record with the element order, CRLF ends and plain numbers that the writer has to
// give back, because the round trip compares whole files. Text goes in unescaped, so a caller who
// wants a quote in a name must pass &quot; itself.
std::string Ui(const std::string& file, const std::string& name, const std::string& author, int size, int cls, int pass)
{
    return "<ui>\r\n<file>" + file + "</file>\r\n<name>" + name + "</name>\r\n<author>" + author +
           "</author>\r\n<size>" + std::to_string(size) + "</size>\r\n<class>" + std::to_string(cls) +
           "</class>\r\n<pass>" + std::to_string(pass) + "</pass>\r\n</ui>\r\n";
}

// The count is independent of the books, which lets a case claim 3 over two records. The blank
// before the closing ?> belongs to the layout compared byte for byte.
std::string LibraryXml(int count, const std::string& books,
                       const std::string& declaration = "version=\"1.0\" encoding=\"UTF-8\"")
{
    return "<?xml " + declaration + " ?>\r\n<library>\r\n<count>" + std::to_string(count) + "</count>\r\n" + books +
           "</library>\r\n";
}

// Each test gets a folder of its own, but Read fills the same m_library again and again, so a
// table of cases also checks that a reading leaves nothing of the one before it.
class LibraryFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = NewFolder(L"file");
        m_path = m_dir + L"library.xml";
    }
    void TearDown() override { RemoveTree(m_dir); }

    // The reader object ends with the call and only its result survives. Tests that ask for the
    // damage afterwards keep a CLibraryFile of their own.
    int Read(const std::string& bytes)
    {
        WriteBytes(m_path, bytes);
        CLibraryFile file;
        return file.Read(m_path.c_str(), m_library);
    }
    std::wstring File(int i) const { return CLibrary::FileOf(m_library[i]).GetString(); }
    std::wstring Name(int i) const { return CLibrary::NameOf(m_library[i]).GetString(); }

    std::wstring m_dir, m_path;
    CLibrary m_library;
};

TEST_F(LibraryFile, WrittenFileIsReadAndWrittenBackByteForByte)
{
    const std::string name64(64, 'N');
    // The values sit at the edges: a name filling its 64 units, an empty author, 255 as the
    // highest value of a byte and 2147483647 as the highest of a signed 32-bit size.
    const std::string books = Ui("poems.ovk", "唐诗 &quot;选&quot; &lt;一&gt;", "李白", 9799, 10001, 0) +
                              Ui("a.ovk", name64, "", 0, 10002, 255) +
                              Ui("中文书名很长的一本书.ovk", "Book", "Author", 2147483647, 10003, 1);
    const std::string original = LibraryXml(3, books);
    ASSERT_EQ(CLibraryFile::READ_OK, Read(original));
    ASSERT_EQ(3, m_library.GetCount());
    EXPECT_EQ(L"唐诗 \"选\" <一>", Name(0));
    EXPECT_EQ(64u, Name(1).size());
    EXPECT_EQ(255, m_library[1].Pass);
    EXPECT_EQ(2147483647, m_library[2].Size);
    // The array is sized from the count plus the spare records, so an empty record follows the
    // last book.
    EXPECT_EQ(3 + CLibrary::kSpareRecords, m_library.GetCapacity());

    const std::wstring copy = m_dir + L"copy.xml";
    CLibraryFile writer;
    ASSERT_EQ(CLibraryFile::WRITE_OK, writer.Write(copy.c_str(), m_library));
    // Equality here also proves that quotes and angle brackets became entities again and that the
    // empty author kept its element.
    EXPECT_EQ(original, ReadBytes(copy));
}

struct ReadCase
{
    const char* what;
    std::string bytes;
    // 0 is success. The loop ties it to the array: with 0 the library has one, even for no books,
    // and with another result it has none.
    int result;
    int count;
    std::vector<std::wstring> files; // of the first records
};

TEST_F(LibraryFile, CountAndUiElementsAsTheyComeInTheFile)
{
    const std::string two = Ui("a.ovk", "A", "x", 1, 10001, 0) + Ui("b.ovk", "B", "y", 2, 10002, 0);
    const std::string three = two + Ui("c.ovk", "C", "z", 3, 10003, 0);
    const std::vector<ReadCase> cases = {
        {"count 2, three books", LibraryXml(2, three), 0, 2, {L"a.ovk", L"b.ovk", L""}},
        {"count 3, two books: the books listed count", LibraryXml(3, two), 0, 2, {L"a.ovk", L"b.ovk"}},
        {"a file element before the first ui ends the reading, before any book",
         LibraryXml(2, "<file>early.ovk</file>\r\n" + two),
         0,
         0,
         {}},
        {"an empty name element leaves the name empty and goes on",
         LibraryXml(2, "<ui>\r\n<file>a.ovk</file>\r\n<name></name>\r\n</ui>\r\n" + Ui("b.ovk", "B", "", 0, 1, 0)),
         0,
         2,
         {L"a.ovk", L"b.ovk"}},
        {"encoding in lower case",
         LibraryXml(2, two, "version=\"1.0\" encoding=\"utf-8\""),
         0,
         2,
         {L"a.ovk", L"b.ovk"}},
        // The XML reader refuses a declaration of another version as it opens.
        {"version 1.1", LibraryXml(2, two, "version=\"1.1\" encoding=\"UTF-8\""), 4, 0, {}},
        {"other encoding", LibraryXml(2, two, "version=\"1.0\" encoding=\"GB2312\""), 6, 0, {}},
        {"other root", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<books>\r\n</books>\r\n", 7, 0, {}},
        {"ui before count",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<library>\r\n" + two + "</library>\r\n",
         101,
         0,
         {}},
        {"no declaration", "<library></library>", 4, 0, {}},
        {"a second count replaces the array",
         LibraryXml(1, Ui("a.ovk", "A", "", 0, 1, 0) + "<count>2</count>\r\n" + two),
         0,
         2,
         {L"a.ovk", L"b.ovk"}},
    };
    // The cases share m_library, so one that is refused must also drop the books of the case
    // before it: "version 1.1" follows a case with two books and still expects a count of 0.
    for (const ReadCase& c : cases)
    {
        BoxCapture boxes;
        EXPECT_EQ(c.result, Read(c.bytes)) << c.what;
        EXPECT_EQ(c.count, m_library.GetCount()) << c.what;
        EXPECT_EQ(c.result == 0, m_library.HasArray() != FALSE) << c.what;
        // The second bound serves the first case, which lists three names for a count of 2:
        // records 0 and 1 are compared, the third name is not.
        for (size_t i = 0; i < c.files.size() && static_cast<int>(i) < m_library.GetCount(); ++i)
            EXPECT_EQ(c.files[i], File(static_cast<int>(i))) << c.what << " record " << i;
        // Refusals come back as a result only; telling the user is left to the caller.
        EXPECT_TRUE(boxes.texts.empty()) << c.what;
    }
}

TEST_F(LibraryFile, MissingFileGivesAnEmptyShelf)
{
    // An array is there beforehand, so the checks below show that a failed opening releases it
    // instead of keeping five old records.
    ASSERT_TRUE(m_library.Allocate(5));
    CLibraryFile file;
    EXPECT_EQ(CLibraryFile::READ_CANNOT_OPEN, file.Read((m_dir + L"none.xml").c_str(), m_library));
    EXPECT_FALSE(m_library.HasArray());
    EXPECT_EQ(0, m_library.GetCount());
    EXPECT_EQ(CLibraryFile::READ_NO_PATH, file.Read(L"", m_library));
}

TEST_F(LibraryFile, CountIsHeldToWhatTheFileCanHoldBeforeItSizesTheArray)
{
    const std::string one = Ui("a.ovk", "A", "", 0, 1, 0);
    struct
    {
        // 2000000000 still fits an int, 99999999999999 does not, and the last two are negative and
        // no number at all. All four files read with result 0; only the size of the array is held
        // down.
        const char* count;
        int atMost;
    } cases[] = {{"2000000000", 100}, {"99999999999999", 100}, {"-7", 0}, {"junk", 0}};
    for (const auto& c : cases)
    {
        const std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<library>\r\n<count>" +
                                  std::string(c.count) + "</count>\r\n" + one + "</library>\r\n";
        ASSERT_EQ(0, Read(bytes)) << c.count;
        EXPECT_LE(m_library.GetCount(), c.atMost) << c.count;
        // The file's own length gives the limit: no more records than its bytes divided by the
        // least a record can take, whatever the count element says.
        EXPECT_LE(m_library.GetCount(), static_cast<int>(bytes.size()) / CLibraryFile::kMinRecordBytes) << c.count;
        EXPECT_LE(m_library.GetCapacity(), c.atMost + CLibrary::kSpareRecords) << c.count;
    }
}

TEST_F(LibraryFile, FieldsAreCutToTheirWidthsWithoutTouchingTheNeighbours)
{
    // Each text is longer than its field: 40 units for 32, 100 for 64 and 50 for 32. A field
    // filled to its width has no terminator, so FileOf, NameOf and AuthorOf must stop at the
    // width.
    const std::string file40(40, 'f'), name100(100, 'n'), author50(50, 'a');
    ASSERT_EQ(0,
              Read(LibraryXml(2, Ui(file40, name100, author50, 5, 10001, 300) + Ui("b.ovk", "B", "y", 6, 10002, 1))));
    EXPECT_EQ(std::wstring(32, L'f'), File(0));
    EXPECT_EQ(std::wstring(64, L'n'), Name(0));
    EXPECT_EQ(std::wstring(32, L'a'), std::wstring(CLibrary::AuthorOf(m_library[0]).GetString()));
    EXPECT_EQ(5, m_library[0].Size);
    EXPECT_EQ(10001, m_library[0].Class);
    // Pass keeps the low byte: 300 is 0x12C, so 0x2C, or 44, remains.
    EXPECT_EQ(300 & 0xFF, m_library[0].Pass);
    EXPECT_EQ(L"b.ovk", File(1));
}

TEST_F(LibraryFile, FileEndingEarlyKeepsTheBooksReadAndTellsTheDamageWithoutABoxOfItsOwn)
{
    struct Case
    {
        const char* what;
        std::string tail;
        std::vector<std::wstring> files;
    } cases[] = {
        {"cut after a book's file name", "<ui>\r\n<file>b.ovk</file>\r\n<name>B", {L"a.ovk", L"b.ovk"}},
        {"cut before a book's file name", "<ui>\r\n<na", {L"a.ovk"}},
        {"a damaged tag", "<ui>\r\n<file x=>b.ovk</file>\r\n</ui>\r\n</library>\r\n", {L"a.ovk"}},
    };
    for (const Case& c : cases)
    {
        BoxCapture boxes;
        // The count claims 3 while at most two file names can be read. A book counts from its file
        // element on, so "b.ovk" is kept though its name breaks off.
        const std::string cut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<library>\r\n<count>3</count>\r\n" +
                                Ui("a.ovk", "A", "", 0, 1, 0) + c.tail;
        WriteBytes(m_dir + L"library.xml", cut);
        CLibraryFile file;
        ASSERT_EQ(0, file.Read((m_dir + L"library.xml").c_str(), m_library)) << c.what;
        // Result and damage are separate: the reading succeeds with the books it got, and
        // GetDamage alone tells that the file was not whole.
        EXPECT_NE(0, file.GetDamage()) << c.what;
        ASSERT_EQ(static_cast<int>(c.files.size()), m_library.GetCount()) << c.what;
        for (size_t i = 0; i < c.files.size(); ++i)
            EXPECT_EQ(c.files[i], File(static_cast<int>(i))) << c.what;
        EXPECT_TRUE(boxes.texts.empty()) << c.what;
    }
}

TEST_F(LibraryFile, FailedWriteLeavesTheOldFileAndNoWorkFile)
{
    const std::string old = LibraryXml(1, Ui("old.ovk", "Old", "", 0, 1, 0));
    WriteBytes(m_path, old);
    CLibrary library;
    LibraryRecord record = {};
    wcscpy(record.File, L"new.ovk");
    ASSERT_TRUE(library.Add(record));

    // The target is a folder: the finished work file cannot be moved there.
    const std::wstring blocked = m_dir + L"blocked.xml";
    CreateDirectoryW(blocked.c_str(), nullptr);
    CLibraryFile writer;
    EXPECT_EQ(CLibraryFile::WRITE_CANNOT_REPLACE, writer.Write(blocked.c_str(), library));
    // The folder of the library is missing: nothing is created.
    EXPECT_EQ(CLibraryFile::WRITE_CANNOT_CREATE, writer.Write((m_dir + L"gone\\library.xml").c_str(), library));
    // A default CLibrary has no array, which is refused before the existing library.xml is
    // touched; the comparison with old below depends on that.
    EXPECT_EQ(CLibraryFile::WRITE_NO_ARRAY, writer.Write(m_path.c_str(), CLibrary()));
    EXPECT_EQ(CLibraryFile::WRITE_NO_PATH, writer.Write(L"", library));

    EXPECT_EQ(old, ReadBytes(m_path));
    const std::vector<std::wstring> files = NamesIn(m_dir);
    // A work file left by any of the failed writes would be a third name.
    EXPECT_EQ(2u, files.size()); // library.xml and the folder
    // The same writer object is used after four failures, so a failure must leave nothing in it
    // that stops the next write.
    ASSERT_EQ(CLibraryFile::WRITE_OK, writer.Write(m_path.c_str(), library));
    EXPECT_NE(std::string::npos, ReadBytes(m_path).find("<file>new.ovk</file>"));
    EXPECT_EQ(2u, NamesIn(m_dir).size());
}

TEST(Library, AddingKeepsAZeroedRecordAfterTheUsedOnes)
{
    CLibrary library;
    LibraryRecord record = {};
    record.Size = 1;
    // Five more than the spare records forces the array to grow on the way. The index GetCount()
    // lies one past the used records, hence the check against the capacity first. Size is 1 in the
    // added records, so a 0 there can only be the cleared one.
    for (int i = 0; i < CLibrary::kSpareRecords + 5; ++i)
    {
        ASSERT_TRUE(library.Add(record));
        ASSERT_LT(library.GetCount(), library.GetCapacity());
        ASSERT_EQ(0, library[library.GetCount()].Size);
    }
    EXPECT_EQ(CLibrary::kSpareRecords + 5, library.GetCount());
}

TEST(Library, BookPathsAreBuiltOnlyFromBareFileNames)
{
    struct
    {
        const wchar_t* file;
        bool bare;
    } cases[] = {{L"poems.ovk", true}, {L"唐诗.ovk", true}, {L"..\\x.ovk", false}, {L"a/b.ovk", false},
                 {L"C:x.ovk", false},  {L"CON", false},     {L"nul.ovk", false},   {L"", false},
                 {L"..", false},       {L"a.ovk.", false},  {L"a*.ovk", false},    {L"\\\\server\\s", false}};
    for (const auto& c : cases)
    {
        LibraryRecord record = {};
        // wcsncpy fills the rest of the 32 units with zeros, and the names here are shorter, so
        // each stays terminated.
        wcsncpy(record.File, c.file, 32);
        CString strPath;
        EXPECT_EQ(c.bare, CLibrary::BookPath(L"C:\\shelf", record, strPath) != FALSE) << Utf8(c.file);
        // For a refused name the path must not be the joined one either, so a caller who overlooks
        // the result does not get it.
        EXPECT_EQ(c.bare, strPath == CString(L"C:\\shelf\\") + c.file) << Utf8(c.file);
    }
    // A file name of 32 units has no terminator: the path takes the 32.
    LibraryRecord full = {};
    wmemset(full.File, L'x', 32);
    // A mark in another field: if the 32 units were read on into Name, the y would turn up in the
    // path.
    full.Name[0] = L'y';
    CString strPath;
    ASSERT_TRUE(CLibrary::BookPath(L"D:", full, strPath));
    EXPECT_EQ(CString(L"D:\\") + CString(std::wstring(32, L'x').c_str()), strPath);
}

} // namespace
