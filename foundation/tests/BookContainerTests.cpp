// The shared open-and-check of a book container over small damaged books:
// what the quick read of the book information and the whole check each
// find, and the parser's code the page views report.
#include "BookContainer.h"

#include <gtest/gtest.h>

#include "BookInfo.h"
#include "DozazBinder.h"
#include "TestKit.h"

#include <functional>
#include <string>

namespace {

using testkit::NewFolder;
using testkit::ReadBytes;
using testkit::RemoveTree;
using testkit::WriteBytes;

// The caller's fields go in after a fixed Type; the encoding is a parameter so that a case can
// declare one the parser refuses while the bytes stay plain ASCII.
std::string Message(const std::string& fields, const std::string& encoding = "UTF-8")
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n<BookMessage>\r\n<Type>NOVBOOK</Type>\r\n" +
           fields + "</BookMessage>\r\n";
}

// The page named here must match the file Make packs, or the whole check could not end in BOOK_OK.
const std::string kNamesPage = Message("<FileName>page.txt</FileName>\r\n<BookName>Whole</BookName>\r\n");

// Each byte goes through unsigned char, since a plain char of 0x80 or more may be negative and
// would spread its sign over the higher bits. The top byte is made unsigned before its shift so
// that it cannot run into a sign bit. The bytes 20 01 00 00 give 0x120, or 288.
unsigned Le32(const std::string& bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
           static_cast<unsigned char>(bytes[at + 2]) << 16 |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// The header gives the entry table's length (at 8) and the information
// section's (at 4); the section starts with the document's length and the
// entries' stored bytes follow it.
size_t InfoStart(const std::string& bytes)
{
    // The table starts after the 32 bytes of the header, so a table of 40 bytes puts the
    // information section at 72.
    return 32 + Le32(bytes, 8);
}

size_t DataStart(const std::string& bytes)
{
    return InfoStart(bytes) + Le32(bytes, 4);
}

// Every test gets a new folder and a binder of its own. The box capture is declared before the
// binder, so it is constructed first and destroyed last; TearDown expects it to hold no text,
// which makes any captured message box fail the test.
class BookContainerCheck : public ::testing::Test
{
protected:
    void SetUp() override { m_dir = NewFolder(L"bookcheck"); }
    void TearDown() override
    {
        RemoveTree(m_dir);
        EXPECT_TRUE(m_boxes.Texts().empty());
    }

    // A container of one page file with the given information; its bytes.
    std::string Make(const std::wstring& name, const std::string& info)
    {
        // The page is packed from a subfolder, so the containers written to m_dir never become
        // entries of a later one.
        const std::wstring src = m_dir + L"src\\";
        CreateDirectoryW(src.c_str(), nullptr);
        EXPECT_TRUE(WriteBytes(src + L"page.txt", "NOVBOOK " + std::string(200, 'a')));
        // An EXPECT is used because ASSERT cannot stand in a function that returns a value; a
        // failed Create is reported and the test goes on.
        EXPECT_EQ(0,
                  m_binder.Create((m_dir + name).c_str(), src.c_str(), info.data(), static_cast<int>(info.size()), 0));
        // The caller gets the bytes, not the file, so a case can damage them and write them under
        // another name.
        return ReadBytes(m_dir + name);
    }

    testkit::BoxCapture m_boxes;
    CDozazBinder m_binder;
    std::wstring m_dir;
};

TEST_F(BookContainerCheck, EachDamageIsToldApartAndTheQuickReadSeesOnlyTheInformation)
{
    using R = CBookContainer;
    struct Case
    {
        const char* what;
        // Writes the file to check at the path given.
        std::function<void(const std::wstring&)> make;
        // What ReadBook, the quick read, returns; damage outside the information section is not
        // seen by it.
        CBookContainer::Result quick;
        // What CheckBook, the whole check, returns for the same file.
        CBookContainer::Result whole;
        int infoError; // the parser's code after the quick read
    };
    const Case cases[] = {
        {"a whole book", [&](const std::wstring& p) { WriteBytes(p, Make(L"w.ovk", kNamesPage)); }, R::BOOK_OK,
         R::BOOK_OK, 0},
        {"no file", [](const std::wstring&) {}, R::BOOK_NOT_CONTAINER, R::BOOK_CANNOT_OPEN, 0},
        {"a text file", [](const std::wstring& p) { WriteBytes(p, "NOVBOOK just a page"); }, R::BOOK_NOT_CONTAINER,
         R::BOOK_NOT_CONTAINER, 0},
        {"cut short",
         [&](const std::wstring& p) {
             // The 40 bytes are lost from the end, behind the information section, so the quick
             // read still succeeds.
             const std::string whole = Make(L"w.ovk", kNamesPage);
             WriteBytes(p, whole.substr(0, whole.size() - 40));
         },
         R::BOOK_OK, R::BOOK_DAMAGED, 0},
        {"the first entry's bytes changed",
         [&](const std::wstring& p) {
             std::string bytes = Make(L"w.ovk", kNamesPage);
             // XOR with a mask that is not zero changes the byte whatever it held, so the damage
             // does not depend on how the entry was stored.
             bytes[DataStart(bytes) + 1] ^= 0x5A;
             WriteBytes(p, bytes);
         },
         R::BOOK_OK, R::BOOK_DAMAGED, 0},
        {"information claiming 2 MiB",
         [&](const std::wstring& p) {
             std::string bytes = Make(L"w.ovk", kNamesPage);
             // The section starts with a little-endian length, whose third byte counts units of
             // 65536: 0x20 * 65536 is 2 MiB, on top of what the two low bytes already say.
             bytes[InfoStart(bytes) + 2] = 0x20;
             WriteBytes(p, bytes);
         },
         R::BOOK_INFO_TOO_LONG, R::BOOK_INFO_TOO_LONG, 0},
        {"information that is no document", [&](const std::wstring& p) { WriteBytes(p, Make(L"w.ovk", "not xml")); },
         R::BOOK_NO_INFO, R::BOOK_NO_INFO, CBookInfo::MESSAGE_UNREADABLE},
        {"information in another encoding",
         [&](const std::wstring& p) {
             WriteBytes(p, Make(L"w.ovk", Message("<FileName>page.txt</FileName>", "GB2312")));
         },
         R::BOOK_NO_INFO, R::BOOK_NO_INFO, CBookInfo::MESSAGE_BAD_ENCODING},
        {"no page named",
         [&](const std::wstring& p) { WriteBytes(p, Make(L"w.ovk", Message("<BookName>B</BookName>"))); }, R::BOOK_OK,
         R::BOOK_NO_PAGE_NAME, 0},
        {"a page that is not there",
         [&](const std::wstring& p) { WriteBytes(p, Make(L"w.ovk", Message("<FileName>other.txt</FileName>"))); },
         R::BOOK_OK, R::BOOK_NO_PAGE, 0},
        {"a page named by a path",
         [&](const std::wstring& p) { WriteBytes(p, Make(L"w.ovk", Message("<FileName>..\\page.txt</FileName>"))); },
         R::BOOK_OK, R::BOOK_NO_PAGE, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::wstring path = m_dir + L"book.ovk";
        // The row without a file writes nothing, so the book of the row before must be gone.
        DeleteFileW(path.c_str());
        c.make(path);
        // A new checker for each row keeps the parser's code of one row out of the next; the
        // binder is shared by all of them.
        CBookContainer check(m_binder);
        CBookInfo book;
        EXPECT_EQ(c.quick, check.ReadBook(path.c_str(), book));
        // Asked before CheckBook runs, so that the code is the quick read's own.
        EXPECT_EQ(c.infoError, check.GetInfoError());
        EXPECT_EQ(c.whole, check.CheckBook(path.c_str(), book));
        if (c.whole == R::BOOK_OK)
        {
            EXPECT_STREQ(L"Whole", CString(book.m_Info.BookName, 64).GetString());
        }
    }
}

// The second book names no page, so a page name found after reading it could only be left over
// from the first.
TEST_F(BookContainerCheck, AReadStartsFromAnEmptyRecord)
{
    const std::wstring first = m_dir + L"first.ovk", second = m_dir + L"second.ovk";
    WriteBytes(first, Make(L"w.ovk", kNamesPage));
    WriteBytes(second, Make(L"w2.ovk", Message("<BookName>Second</BookName>")));
    CBookContainer check(m_binder);
    CBookInfo book;
    ASSERT_EQ(CBookContainer::BOOK_OK, check.ReadBook(first.c_str(), book));
    ASSERT_EQ(CBookContainer::BOOK_OK, check.ReadBook(second.c_str(), book));
    // A zero first unit means that the text is empty.
    EXPECT_EQ(0, book.m_Info.FileName[0]) << "the first book's page name is not kept";
    EXPECT_STREQ(L"Second", CString(book.m_Info.BookName, 64).GetString());
}

} // namespace
