/*
 * Checks the XML form of the book information record in both directions. The writing tests compare
 * the file byte for byte, because the order of the elements, the line ends and the choice of
 * fields left out are all part of the format, and then read the bytes back to get the same record.
 * The reading tests start from a record with known values, so that a field the document does not
 * set can be told from one it does. Files go to the temporary folder and are removed after use.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BookInfo.h"
#include "TempFiles.h"

namespace {

// The process id in the name keeps two runs of the tests at the same time from sharing a file.
std::wstring TempPath(const wchar_t* name)
{
    WCHAR dir[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + L"ovk_" + std::to_wstring(GetCurrentProcessId()) + L"_" + name;
}

// The file is deleted before the write too, so that one left by a broken run cannot be taken for
// the new output.
std::string Written(const CBookInfo& info)
{
    std::wstring path = TempPath(L"bookmessage.xml");
    DeleteFileW(path.c_str());
    info.WriteBookMessage(path.c_str());
    std::string bytes = testkit::ReadBytes(path);
    DeleteFileW(path.c_str());
    return bytes;
}

// A full field has no terminator. The text is therefore built from the unit count first and cut at
// the first zero after that; when there is none, find gives npos and substr keeps all the units.
std::wstring Field(const WCHAR* field, int units)
{
    std::wstring text(field, units);
    return text.substr(0, text.find(L'\0'));
}

const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n";

} // namespace

TEST(WriteBookMessage, RecordWithOnlyATitle)
{
    CBookInfo info;
    // A new record holds the system's language, which would be written as an element and make the
    // expected text differ between machines.
    info.m_Info.Language = 0;
    SetBookInfoText(info.m_Info.BookName, 64, L"T<1>");
    // File name, title, class, date and page size are written even when empty or zero; the other
    // fields are left out.
    EXPECT_EQ(std::string(kHead) + "<BookMessage>\r\n\r\n"
                                   "<FileName></FileName>\r\n"
                                   "<BookName>T&lt;1&gt;</BookName>\r\n"
                                   "<BookClass>0</BookClass>\r\n"
                                   "<CreatDate>0</CreatDate>\r\n"
                                   "<PageSize>0,0</PageSize>\r\n"
                                   "</BookMessage>\r\n",
              Written(info));
}

// Sets every field, with values at the edges of their types, so that the expected text shows both
// the order of the elements and how each number is printed.
TEST(WriteBookMessage, EveryFieldInItsOrder)
{
    CBookInfo info;
    BookInfoRecord& r = info.m_Info;
    SetBookInfoText(r.FileName, 32, L"main.txt");
    SetBookInfoText(r.BookName, 64, L"\x4E2D\x6587"); // UTF-8 E4 B8 AD E6 96 87
    SetBookInfoText(r.SecondName, 64, L"S");
    SetBookInfoText(r.Author, 32, L"A");
    SetBookInfoText(r.Translator, 32, L"Tr");
    SetBookInfoText(r.Producer, 32, L"P");
    SetBookInfoText(r.BookMan, 32, L"M");
    SetBookInfoText(r.Country, 8, L"CN");
    SetBookInfoText(r.Type, 8, L"NOVBOOK");
    SetBookInfoText(r.ISBN, 24, L"978");
    r.BookClass = 10001;
    // The date is a signed number, and its minus sign must survive.
    r.CreatDate = -5;
    r.BookNumber = 7;
    r.MPSN = 8;
    r.ReaderLevel = 1;
    r.BookLevel = 2;
    r.Age = 3;
    // The largest value of a byte; read as signed it would come out as -1.
    r.Pass = 255;
    r.Word = 1000;
    r.Page = 12;
    r.CharSet = 936;
    // This and the version below have their top bit set and must be printed as unsigned: 65535 and
    // 32769.
    r.Language = 0xFFFF;
    r.Ver = 0x8001;
    r.PageSize[0] = 800;
    r.PageSize[1] = 600;
    // The price is written with two decimals, so 12.5 becomes 12.50.
    r.Price = 12.5f;
    SetBookInfoText(r.Cover, 32, L"c.jpg");
    SetBookInfoText(r.LCover, 32, L"l.jpg");
    // Text that already looks escaped is still plain text: its ampersand is escaped again, and
    // reading it back gives the same letters rather than a bracket.
    SetBookInfoText(r.KeyWord, 32, L"k&lt;1&gt; & co");
    // The line break of two units is written as the single reference for character 13; the
    // comparison after the read expects both units back.
    SetBookInfoText(r.Brief, 320, L"line1\r\nline2 \"q\"");
    // Age is expected twice, after BookLevel and again after Page. Both carry the same value, so
    // the second one changes nothing when the text is read back.
    EXPECT_EQ(std::string(kHead) + "<BookMessage>\r\n\r\n"
                                   "<FileName>main.txt</FileName>\r\n"
                                   "<BookName>\xE4\xB8\xAD\xE6\x96\x87</BookName>\r\n"
                                   "<SecondName>S</SecondName>\r\n"
                                   "<Author>A</Author>\r\n"
                                   "<Translator>Tr</Translator>\r\n"
                                   "<Producer>P</Producer>\r\n"
                                   "<BookMan>M</BookMan>\r\n"
                                   "<Country>CN</Country>\r\n"
                                   "<Type>NOVBOOK</Type>\r\n"
                                   "<ISBN>978</ISBN>\r\n"
                                   "<BookClass>10001</BookClass>\r\n"
                                   "<CreatDate>-5</CreatDate>\r\n"
                                   "<BookNumber>7</BookNumber>\r\n"
                                   "<MPSN>8</MPSN>\r\n"
                                   "<ReaderLevel>1</ReaderLevel>\r\n"
                                   "<BookLevel>2</BookLevel>\r\n"
                                   "<Age>3</Age>\r\n"
                                   "<Pass>255</Pass>\r\n"
                                   "<Word>1000</Word>\r\n"
                                   "<Page>12</Page>\r\n"
                                   "<Age>3</Age>\r\n"
                                   "<CharSet>936</CharSet>\r\n"
                                   "<Language>65535</Language>\r\n"
                                   "<Ver>32769</Ver>\r\n"
                                   "<PageSize>800,600</PageSize>\r\n"
                                   "<Price>12.50</Price>\r\n"
                                   "<Cover>c.jpg</Cover>\r\n"
                                   "<LCover>l.jpg</LCover>\r\n"
                                   "<KeyWord>k&amp;lt;1&amp;gt; &amp; co</KeyWord>\r\n"
                                   "<Brief>line1&#13;line2 &quot;q&quot;</Brief>\r\n"
                                   "</BookMessage>\r\n",
              Written(info));

    // Read back into a fresh record, it is the same record.
    std::string bytes = Written(info);
    CBookInfo back;
    EXPECT_EQ(0, back.ReadBookMessage(bytes.c_str(), static_cast<int>(bytes.size())));
    // Compares the raw memory, so the units behind each text's terminator must match as well. It
    // also shows that the written Type replaces the root's name and that the written Word, 1000,
    // replaces the document's length.
    EXPECT_EQ(0, std::memcmp(&info.m_Info, &back.m_Info, sizeof(BookInfoRecord)));
}

// Texts that fill their fields to the last unit leave no room for a terminator, so writer and
// reader must both go by the field's size.
TEST(WriteBookMessage, FullFieldsRoundTripWithoutTerminator)
{
    CBookInfo info;
    SetBookInfoText(info.m_Info.BookName, 64, std::wstring(64, L'B').c_str());
    // Each of these characters takes three bytes in UTF-8, so the 320 units become 960 bytes in
    // the file.
    SetBookInfoText(info.m_Info.Brief, 320, std::wstring(320, L'\x4E2D').c_str());
    SetBookInfoText(info.m_Info.Type, 8, L"TESTPAPX");
    std::string bytes = Written(info);
    CBookInfo back;
    ASSERT_EQ(0, back.ReadBookMessage(bytes.c_str(), static_cast<int>(bytes.size())));
    // Built with an explicit count, since reading up to a terminator would run on into the next
    // field.
    EXPECT_EQ(std::wstring(64, L'B'), std::wstring(back.m_Info.BookName, 64));
    EXPECT_EQ(std::wstring(320, L'\x4E2D'), std::wstring(back.m_Info.Brief, 320));
    EXPECT_EQ(L"TESTPAPX", std::wstring(back.m_Info.Type, 8));
    // Word was 0: not written, read back as the document's length.
    EXPECT_EQ(std::string::npos, bytes.find("<Word>"));
    EXPECT_EQ(static_cast<int>(bytes.size()), back.m_Info.Word);
}

TEST(WriteBookMessage, EmptyPathWritesNothing)
{
    // Run in an empty current folder: a file of an empty name would land there.
    testkit::TempFolder folder(L"bookmessage");
    // The current folder belongs to the whole process, so it is remembered here and put back for
    // the tests that follow.
    WCHAR previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    // Stops the test on failure; otherwise a stray file would land in some other folder and the
    // listing at the end would prove nothing.
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));
    CBookInfo info;
    SetBookInfoText(info.m_Info.BookName, 64, L"Title");
    EXPECT_FALSE(info.WriteBookMessage(L""));
    EXPECT_FALSE(info.WriteBookMessage(nullptr));
    EXPECT_FALSE(info.WriteBookMessage((folder.Path() + L"no such folder\\info.xml").c_str()));
    EXPECT_TRUE(info.WriteBookMessage((folder.Path() + L"written.xml").c_str())) << "a path is written";
    // Put back before the temporary folder is removed, because Windows does not delete a folder
    // that is a process's current one.
    SetCurrentDirectoryW(previous);
    // The only name is that of the successful write, so the three refused calls left nothing in
    // the folder.
    EXPECT_EQ(std::vector<std::wstring>{L"written.xml"}, testkit::NamesIn(folder.Path()));
}

TEST(ReadBookMessage, TableOfDocuments)
{
    struct Row
    {
        const char* label;
        std::string document;
        // What ReadBookMessage returns: 0 when it was read, 1 for a missing or wrong declaration,
        // 3 for an encoding other than UTF-8.
        int result;
        // The reader puts the root element's name here, cut to 8 units, so BookMessage is seen as
        // BookMess unless a Type element follows.
        std::wstring type; // expected Type (8 units, terminator not required)
        std::wstring bookName;
        std::wstring author;
        int width;
        int height;
        int age;
    };
    // Before each row: Type "old", BookName "Old", Author "Keep", PageSize 1,2, Age 9.
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // Rows with a result other than 0 keep every earlier value shown here. In the others only the
    // elements inside BookMessage count: in the Wrap row the title before it and the author after
    // it are ignored, while the Age inside is taken. Numbers skip leading blanks and end at the
    // first other character, so " 258x" is 258, and its low 8 bits are 258 - 256 = 2.
    const std::vector<Row> rows = {
        {"fields of a proper document",
         decl + "<BookMessage><BookName>N</BookName><Author>A</Author>"
                "<PageSize>210, 297</PageSize><Age>2</Age></BookMessage>",
         0, L"BookMess", L"N", L"A", 210, 297, 2},
        {"root other than BookMessage", decl + "<Other><BookName>N</BookName></Other>", 0, L"Other", L"Old", L"Keep", 1,
         2, 9},
        {"root name cut to 8 units", decl + "<LongRootName></LongRootName>", 0, L"LongRoot", L"Old", L"Keep", 1, 2, 9},
        {"element names are case-sensitive", decl + "<BookMessage><bookname>N</bookname></BookMessage>", 0, L"BookMess",
         L"Old", L"Keep", 1, 2, 9},
        {"PageSize needs two numbers", decl + "<BookMessage><PageSize>210</PageSize></BookMessage>", 0, L"BookMess",
         L"Old", L"Keep", 1, 2, 9},
        {"three numbers set the first two", decl + "<BookMessage><PageSize>3,4,5</PageSize></BookMessage>", 0,
         L"BookMess", L"Old", L"Keep", 3, 4, 9},
        {"text cut to the field", decl + "<BookMessage><Author>" + std::string(40, 'a') + "</Author></BookMessage>", 0,
         L"BookMess", L"Old", std::wstring(32, L'a'), 1, 2, 9},
        {"byte field keeps the low 8 bits", decl + "<BookMessage><Age> 258x</Age></BookMessage>", 0, L"BookMess",
         L"Old", L"Keep", 1, 2, 2},
        {"a Type element replaces the root name", decl + "<BookMessage><Type>PICBOOK</Type></BookMessage>", 0,
         L"PICBOOK", L"Old", L"Keep", 1, 2, 9},
        {"empty element leaves the field", decl + "<BookMessage><Author></Author></BookMessage>", 0, L"BookMess",
         L"Old", L"Keep", 1, 2, 9},
        {"an empty-element field does not swallow the next element",
         decl + "<BookMessage><Author/><BookName>N</BookName></BookMessage>", 0, L"BookMess", L"N", L"Keep", 1, 2, 9},
        {"only tokens after the BookMessage tag count, up to its end tag",
         decl + "<Wrap><BookName>N</BookName><BookMessage><Age>1</Age></BookMessage><Author>A</Author></Wrap>", 0,
         L"Wrap", L"Old", L"Keep", 1, 2, 1},
        {"encoding other than UTF-8",
         "<?xml version=\"1.0\" encoding=\"GB2312\"?><BookMessage>"
         "<BookName>N</BookName></BookMessage>",
         3, L"old", L"Old", L"Keep", 1, 2, 9},
        {"encoding compared without case",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><BookMessage>"
         "<BookName>N</BookName></BookMessage>",
         0, L"BookMess", L"N", L"Keep", 1, 2, 9},
        {"version other than 1.0 fails the declaration", "<?xml version=\"1.1\"?><BookMessage/>", 1, L"old", L"Old",
         L"Keep", 1, 2, 9},
        {"no declaration", "<BookMessage><BookName>N</BookName></BookMessage>", 1, L"old", L"Old", L"Keep", 1, 2, 9},
        {"empty document", "", 1, L"old", L"Old", L"Keep", 1, 2, 9},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        CBookInfo info;
        // None of these starting values occurs in a document of the table, so finding one
        // afterwards means that the field was left alone.
        SetBookInfoText(info.m_Info.Type, 8, L"old");
        SetBookInfoText(info.m_Info.BookName, 64, L"Old");
        SetBookInfoText(info.m_Info.Author, 32, L"Keep");
        info.m_Info.PageSize[0] = 1;
        info.m_Info.PageSize[1] = 2;
        info.m_Info.Age = 9;
        EXPECT_EQ(row.result, info.ReadBookMessage(row.document.c_str(), static_cast<int>(row.document.size())));
        // No document of the table has a Word element, so Word holds the length of the document,
        // even when the document is refused.
        EXPECT_EQ(static_cast<int>(row.document.size()), info.m_Info.Word);
        EXPECT_EQ(row.type, Field(info.m_Info.Type, 8));
        EXPECT_EQ(row.bookName, Field(info.m_Info.BookName, 64));
        EXPECT_EQ(row.author, Field(info.m_Info.Author, 32));
        EXPECT_EQ(row.width, info.m_Info.PageSize[0]);
        EXPECT_EQ(row.height, info.m_Info.PageSize[1]);
        EXPECT_EQ(row.age, info.m_Info.Age);
    }
}

TEST(ReadBookMessage, UsesTheLengthItIsGiven)
{
    // Bytes past the given length are never read, even without a terminator.
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><BookMessage><BookName>N</BookName>";
    // A vector adds no terminator, unlike a string, so only the length given can stop the reader.
    std::vector<char> buffer(document.begin(), document.end());
    std::string tail = "<Author>A</Author></BookMessage>";
    buffer.insert(buffer.end(), tail.begin(), tail.end());
    CBookInfo info;
    // The length ends after the title, before the closing tag of BookMessage: an unclosed document
    // still counts as read, and the author in the tail must not appear.
    EXPECT_EQ(0, info.ReadBookMessage(buffer.data(), static_cast<int>(document.size())));
    EXPECT_EQ(L"N", Field(info.m_Info.BookName, 64));
    EXPECT_EQ(0, info.m_Info.Author[0]);
    EXPECT_EQ(static_cast<int>(document.size()), info.m_Info.Word);

    // A zero byte within the length ends the document.
    std::string withZero = document + "</BookMessage>" + std::string(1, '\0') + "junk";
    CBookInfo second;
    EXPECT_EQ(0, second.ReadBookMessage(withZero.data(), static_cast<int>(withZero.size())));
    EXPECT_EQ(L"N", Field(second.m_Info.BookName, 64));
    // Word counts the bytes before the zero, not the length passed in, which includes the zero and
    // the junk after it.
    EXPECT_EQ(static_cast<int>(withZero.find('\0')), second.m_Info.Word);

    CBookInfo none;
    // A null document gives the same result as a missing declaration, and Word becomes 0 although
    // a length of 10 was passed.
    EXPECT_EQ(1, none.ReadBookMessage(nullptr, 10));
    EXPECT_EQ(0, none.m_Info.Word);
}
