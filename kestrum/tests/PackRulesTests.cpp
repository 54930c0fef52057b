// The packing tool's rules without windows: creation dates, main page entry
// names, import kinds, unpack folders, plain-text copy names, books text.
#include "PackRules.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME Day(WORD year, WORD month, WORD day)
{
    // Zeroing first leaves the weekday and clock fields at 0, so a case differs from another only
    // in year, month and day.
    SYSTEMTIME t = {};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    return t;
}

} // namespace

// The expected value is 372 x (year - 2000) + 31 x (month - 1) + (day - 1), with every month taken
// as 31 days. The result has to be signed: 31 December 1999 gives -372 + 341 + 30 = -1, just below
// 0 for 1 January 2000.
TEST(PackRules, CreationDateCountsFromTheYear2000)
{
    struct Case
    {
        SYSTEMTIME day;
        INT32 date;
    } cases[] = {
        {Day(2005, 3, 14), 1935}, // 372 x 5 + 31 x 2 + 13
        {Day(2000, 1, 1), 0},
        {Day(2010, 3, 5), 3786},
        {Day(1999, 12, 31), -372 + 11 * 31 + 30},
        {Day(2026, 12, 31), 372 * 26 + 11 * 31 + 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.date, BookCreationDate(c.day)) << c.day.wYear << "-" << c.day.wMonth << "-" << c.day.wDay;
}

TEST(PackRules, MainPageNameMustNameAnEntryOfTheBook)
{
    // The cut to 32 units leaves the letters and 012345, so the extension is lost and the name
    // still counts as usable.
    const CString forty = L"abcdefghijklmnopqrstuvwxyz0123456789.txt"; // 40 characters
    CString dotAt32 = L"abcdefghijklmnopqrstuvwxyz01234.page.txt";     // unit 32 is a dot
    // The high surrogate is unit 32 and its partner unit 33. The expected name drops the half pair
    // and keeps 31 letters, and the path is refused.
    CString pairAt32 = CString(L'a', 31) + L"\xD840\xDC0B" + L".txt";  // a pair across the cut
    struct Case
    {
        CString path;
        BOOL usable;
        // Checked for refused paths too, so the name must be filled in even when the result is
        // FALSE.
        CString name;
    } cases[] = {
        {L"C:\\books\\poems\\page.txt", TRUE, L"page.txt"},
        {L"C:\\books\\" + forty, TRUE, forty.Left(32)},
        {L"page.txt", TRUE, L"page.txt"},
        {L"C:\\books\\" + dotAt32, FALSE, dotAt32.Left(32)},
        {L"C:\\books\\" + pairAt32, FALSE, CString(L'a', 31)},
        {L"C:\\books\\", FALSE, L""},
        {L"", FALSE, L""},
        {L"C:\\books\\CON.txt", FALSE, L"CON.txt"},
    };
    for (const Case& c : cases)
    {
        CString name;
        EXPECT_EQ(c.usable, MainPageEntryName(c.path, name)) << static_cast<LPCTSTR>(c.path);
        EXPECT_EQ(std::wstring(c.name), std::wstring(name));
    }
    EXPECT_EQ(std::wstring(L"C:\\books\\poems\\"), std::wstring(MainPageFolder(L"C:\\books\\poems\\page.txt")));
}

TEST(PackRules, OnlyALowerCaseXmlDeclarationMakesABookMessage)
{
    struct Case
    {
        // The UTF-16 case passes its length of 12 because the bytes hold zeros; without it the
        // string would end after three bytes.
        std::string bytes;
        ImportKind kind;
        // Offset of the declaration: 3 after a UTF-8 mark, but 0 for a page even when it begins
        // with that mark.
        size_t start;
    } cases[] = {
        {"<?xml version=\"1.0\"?><BookMessage/>", IMPORT_BOOK_MESSAGE, 0},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>", IMPORT_BOOK_MESSAGE, 3},
        {"<?XML version=\"1.0\"?>", IMPORT_PAGE, 0},
        {"\xEF\xBB\xBF<?XM", IMPORT_PAGE, 0},
        {std::string("\xFF\xFE<\0?\0x\0m\0l\0", 12), IMPORT_PAGE, 0},
        {"NOVBOOK<HEAD NAME=a>", IMPORT_PAGE, 0},
        {"", IMPORT_PAGE, 0},
    };
    for (const Case& c : cases)
    {
        // No case expects 99, so a call that leaves start unset fails.
        size_t start = 99;
        EXPECT_EQ(c.kind, ClassifyImport(c.bytes, start)) << c.bytes;
        EXPECT_EQ(c.start, start) << c.bytes;
    }
}

// Only dots in the book's file name count: lib.old and my.books stay whole. Trailing blanks and
// tabs on the destination are dropped, and one backslash joins the parts whether or not the
// destination ends in one.
TEST(PackRules, EachBookUnpacksIntoAFolderNamedBeforeTheFirstDot)
{
    struct Case
    {
        const wchar_t* destination;
        const wchar_t* book;
        const wchar_t* folder;
    } cases[] = {
        {L"C:\\out", L"D:\\lib\\poems.2.ovk", L"C:\\out\\poems"},
        {L"C:\\out\\", L"D:\\lib\\poems.2.ovk", L"C:\\out\\poems"},
        {L"C:\\out \t", L"D:\\lib\\poems.ovk", L"C:\\out\\poems"},
        {L"C:\\my.books", L"D:\\lib.old\\tales.ovk", L"C:\\my.books\\tales"},
        {L"C:\\out", L"D:\\lib\\noext", L"C:\\out\\noext"},
    };
    // Both sides become std::wstring so that text is compared, not pointer addresses.
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.folder), std::wstring(UnpackFolder(c.destination, c.book))) << c.book;
}

// Here the last dot of the file name decides, so a.b.htm keeps a.b, while a dot in a folder name
// is ignored.
TEST(PackRules, PlainTextCopyStaysBesideThePage)
{
    struct Case
    {
        const wchar_t* page;
        const wchar_t* copy;
    } cases[] = {
        {L"C:\\out\\poems\\page.txt", L"C:\\out\\poems\\page[new].txt"},
        {L"C:\\out\\poems\\a.b.htm", L"C:\\out\\poems\\a.b[new].txt"},
        {L"C:\\out\\poems\\page", L"C:\\out\\poems\\page[new].txt"},
        {L"C:\\out.d\\poems\\page", L"C:\\out.d\\poems\\page[new].txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.copy), std::wstring(TextCopyPath(c.page))) << c.page;
}

TEST(PackRules, BooksTextShowsOnePathOrQuotedNames)
{
    // One array grows through the zero, one and several book cases, so the order of the steps
    // matters. With several, folders are dropped and each quoted name, the last included, is
    // followed by a space.
    CStringArray books;
    EXPECT_EQ(std::wstring(L""), std::wstring(BooksText(books)));
    books.Add(L"C:\\lib\\a.ovk");
    EXPECT_EQ(std::wstring(L"C:\\lib\\a.ovk"), std::wstring(BooksText(books)));
    books.Add(L"C:\\lib\\b.1.ovk");
    books.Add(L"C:\\lib\\c.ovk");
    EXPECT_EQ(std::wstring(L"\"a.ovk\" \"b.1.ovk\" \"c.ovk\" "), std::wstring(BooksText(books)));
}
