// Where an open book's remarks are read from and saved to, without a window:
// beside a loose book, or as the remark entry of its container.
#include <gtest/gtest.h>

#include <string>

#include "BookDocument.h"
#include "DozazBinder.h"
#include "RemarkFile.h"
#include "RemarkList.h"
#include "TempFiles.h"

namespace {

// Serves as the loose book and as main.txt inside a container, so both kinds of test open the same
// page.
const char kPage[] = "NOVBOOK<HEAD NAME=\"Book\" WIDTH=600 HEIGHT=400>\r\nSome text.\r\n";

// A remark file holding `count` rectangles.
void WriteRemarks(const std::wstring& path, int count)
{
    // Read comes before Write because it gives the list the name Write saves under, even when no
    // file is there yet. A count of 0 still writes a file, one without remarks.
    CRemarkList list(L"");
    list.SetLocalCode(L"0123456789ABCDEF");
    list.Read(path.c_str());
    for (int i = 0; i < count; ++i)
        list.Add(0, REMARK_RECT, L"", 10 + i, 10, 50, 50);
    ASSERT_EQ(CRemarkList::WRITE_OK, list.Write());
}

// A file that cannot be read gives -1, which keeps it apart from a readable file with 0 remarks.
int CountRemarks(const std::wstring& path)
{
    CRemarkList list(L"");
    return list.Read(path.c_str()) == CRemarkList::READ_OK ? list.GetCount() : -1;
}

bool Exists(const CString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// Joins one remark list and one binder to the CRemarkFile under test. Tests change m_remarks
// directly and then call m_file.Save, which works on that same list by reference.
class RemarkBookFile : public ::testing::Test
{
protected:
    RemarkBookFile() : m_dir(L"remarkbookfile"), m_remarks(L""), m_file(m_remarks, m_binder)
    {
        m_remarks.SetLocalCode(L"0123456789ABCDEF");
    }

    // A container of main.txt and, when count >= 0, main.rmk with count remarks.
    std::wstring MakeContainer(int count)
    {
        const std::wstring src = m_dir / L"src\\";
        CreateDirectoryW(src.c_str(), nullptr);
        EXPECT_TRUE(testkit::WriteBytes(src + L"main.txt", kPage));
        if (count >= 0)
            WriteRemarks(src + L"main.rmk", count);
        const std::string info = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<Type>NOVBOOK</Type>\r\n"
                                 "<FileName>main.txt</FileName>\r\n<BookName>Book</BookName>\r\n</BookMessage>\r\n";
        const std::wstring book = m_dir / L"book.ovk";
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the path.
        EXPECT_EQ(0, m_binder.Create(book.c_str(), src.c_str(), info.data(), static_cast<int>(info.size()), 0));
        // With the source folder gone, the container is the one place the page and its remarks can
        // still come from.
        testkit::RemoveTree(src);
        return book;
    }

    // Order matters: m_file refers to m_remarks and m_binder, so they are built before it and
    // destroyed after it. m_dir comes first and so outlives everything that works on files in it.
    testkit::TempFolder m_dir;
    CDozazBinder m_binder;
    CRemarkList m_remarks;
    CRemarkFile m_file;
};

TEST(RemarkBookFileName, IsTheNameUpToItsLastDotThenRmk)
{
    // Just the last ending is replaced, so page.old.txt keeps its .old, and a name without a dot
    // of its own gets .rmk added.
    const struct
    {
        const wchar_t* name;
        const wchar_t* remarks;
    } cases[] = {
        {L"main.txt", L"main.rmk"},
        {L"C:\\books\\page.txt", L"C:\\books\\page.rmk"},
        {L"C:\\books\\page.old.txt", L"C:\\books\\page.old.rmk"},
        {L"C:\\books.old\\page", L"C:\\books.old\\page.rmk"}, // a dot of the folder is not the name's
        {L"page", L"page.rmk"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.remarks, CBookDocument::RemarkNameOf(c.name)) << c.name;
}

TEST_F(RemarkBookFile, ALooseBooksRemarksAreReadAndSavedBesideIt)
{
    const std::wstring page = m_dir / L"story.txt";
    ASSERT_TRUE(testkit::WriteBytes(page, kPage));
    // One remark on disk before opening and one added afterwards make the 2 counted at the end, so
    // Save has to keep what was read.
    WriteRemarks(m_dir / L"story.rmk", 1);
    CBookDocument document(m_binder);
    ASSERT_EQ(0, document.Open(page.c_str(), nullptr));

    EXPECT_EQ(m_dir / L"story.rmk", std::wstring(m_file.Open(document).GetString()));
    EXPECT_FALSE(m_file.IsInContainer());
    EXPECT_TRUE(m_file.GetEntry().IsEmpty());
    ASSERT_EQ(1, m_remarks.GetCount());
    m_remarks.Add(0, REMARK_ELLIPSE, L"", 100, 100, 150, 150);
    CString where;
    EXPECT_EQ(0, m_file.Save(where));
    m_file.Close();
    EXPECT_EQ(2, CountRemarks(m_dir / L"story.rmk")) << "the file beside the book stays";
}

TEST_F(RemarkBookFile, ALooseBookWhoseRemarkFileCannotBeWrittenNamesTheFileBesideIt)
{
    // Windows creates no file where a folder of that name stands, which makes the save fail
    // without touching access rights.
    const std::wstring page = m_dir / L"story.txt";
    ASSERT_TRUE(testkit::WriteBytes(page, kPage));
    // A folder where the remark file would be.
    ASSERT_TRUE(CreateDirectoryW((m_dir / L"story.rmk").c_str(), nullptr));
    CBookDocument document(m_binder);
    ASSERT_EQ(0, document.Open(page.c_str(), nullptr));
    m_file.Open(document);
    m_remarks.Add(0, REMARK_RECT, L"", 10, 10, 50, 50);

    CString where;
    // After a failure the out parameter names the path that could not be written, and the list
    // stays modified so that the change is not taken for saved.
    EXPECT_EQ(CRemarkFile::SAVE_FILE_FAILED, m_file.Save(where));
    EXPECT_EQ(m_dir / L"story.rmk", std::wstring(where.GetString()));
    EXPECT_TRUE(m_remarks.IsModified());
    RemoveDirectoryW((m_dir / L"story.rmk").c_str());
}

TEST_F(RemarkBookFile, AContainersRemarksAreTakenOutReadAndPutBack)
{
    const std::wstring book = MakeContainer(1);
    CBookDocument document(m_binder);
    ASSERT_EQ(0, document.Open(book.c_str(), nullptr));

    // For a container the returned name is the book's path with the entry added as if the book
    // were a folder; it is not a path a file can be opened by.
    EXPECT_EQ(book + L"\\main.rmk", std::wstring(m_file.Open(document).GetString()));
    EXPECT_TRUE(m_file.IsInContainer());
    EXPECT_STREQ(L"main.rmk", m_file.GetEntry());
    ASSERT_EQ(1, m_remarks.GetCount());
    // GetFileName keeps naming the temporary copy after it is deleted. Save writes the copy there
    // again before it goes into the container, and Close removes it.
    EXPECT_FALSE(Exists(m_remarks.GetFileName())) << "the copy read goes at once";

    m_remarks.Add(0, REMARK_ELLIPSE, L"", 100, 100, 150, 150);
    CString where;
    ASSERT_EQ(0, m_file.Save(where));
    EXPECT_TRUE(Exists(m_remarks.GetFileName()));
    m_file.Close();
    EXPECT_FALSE(Exists(m_remarks.GetFileName())) << "closing drops the copy written";

    // The binder takes the entry out into a second folder, so the 2 remarks counted (1 packed, 1
    // added) come from the container and not from the list in memory.
    testkit::TempFolder out(L"remarkbookfileout");
    ASSERT_EQ(0, m_binder.Extract(book.c_str(), out.Path().c_str(), L"main.rmk"));
    EXPECT_EQ(2, CountRemarks(out / L"main.rmk"));
}

TEST_F(RemarkBookFile, AContainerWithoutRemarksGetsItsEntryOnSave)
{
    // -1 leaves main.rmk out altogether, unlike 0, which packs one without remarks. Opening must
    // accept the gap, and Save must add the entry instead of replacing one.
    const std::wstring book = MakeContainer(-1);
    CBookDocument document(m_binder);
    ASSERT_EQ(0, document.Open(book.c_str(), nullptr));
    m_file.Open(document);
    EXPECT_EQ(0, m_remarks.GetCount());
    m_remarks.Add(0, REMARK_RECT, L"", 10, 10, 50, 50);
    CString where;
    ASSERT_EQ(0, m_file.Save(where));
    m_file.Close();

    testkit::TempFolder out(L"remarkbookfileout");
    ASSERT_EQ(0, m_binder.Extract(book.c_str(), out.Path().c_str(), L"main.rmk"));
    EXPECT_EQ(1, CountRemarks(out / L"main.rmk"));
}

TEST_F(RemarkBookFile, AContainerThatRefusesTheRemarksKeepsThemUnsavedUntilItTakesThem)
{
    const std::wstring book = MakeContainer(0);
    CBookDocument document(m_binder);
    ASSERT_EQ(0, document.Open(book.c_str(), nullptr));
    m_file.Open(document);
    m_remarks.Add(0, REMARK_RECT, L"", 10, 10, 50, 50);
    CString where;
    {
        // Another program holds the book open.
        HANDLE hBook = CreateFileW(book.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // A share mode of 0 refuses every other open of the book until the handle is closed, so
        // Save can write its copy but not update the container.
        ASSERT_NE(INVALID_HANDLE_VALUE, hBook);
        EXPECT_EQ(CRemarkFile::SAVE_CONTAINER_FAILED, m_file.Save(where));
        CloseHandle(hBook);
    }
    // The path reported is the book's and not the temporary copy's, since the book is what the
    // reader can do something about.
    EXPECT_EQ(book, std::wstring(where.GetString()));
    EXPECT_TRUE(m_remarks.IsModified());
    // The second Save follows no new edit: the remark kept from the failed one is still there to
    // be written.
    EXPECT_EQ(0, m_file.Save(where));
    m_file.Close();
}

} // namespace
