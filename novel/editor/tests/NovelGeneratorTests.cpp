// The new-novel wizard's page text, byte for byte, from small novels.
#include "NovelGenerator.h"
#include "NovelWizardFile.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Filled by position. The first two begin the log lines, the next two are the font names for body
// and headings, and the last is the title of the contents page.
NovelWizardTexts Texts()
{
    return {L"Title: ", L"Author: ", L"Body", L"Head", L"Contents"};
}

// Fields not set here keep their defaults, and the expected texts rely on them: 1020 by 596,
// format 0 and a contents page.
NovelWizardSettings Settings()
{
    NovelWizardSettings settings;
    settings.chapterMarks = L"\x7B2C"; // 第
    settings.categoryId = 12;
    settings.cover = L"c.jpg";
    return settings;
}

// The generator fills both a book and a log, so the log goes into a local string and is handed on
// only if the caller asked for it.
std::wstring Generate(const std::wstring& novel, const NovelWizardSettings& settings, std::wstring* log = nullptr)
{
    std::wstring book;
    std::wstring logText;
    CNovelGenerator(Texts(), settings).Generate(novel, book, logText);
    if (log != nullptr)
        *log = logText;
    return book;
}

// The names between percent signs are page text and come out exactly as they stand here.
const std::wstring kHeadPages =
    L"<BACKGROUND COLOR=\"255,255,233\" AFTERPATTERN=\"%ap%.txt\" BEFOREPATTERN=\"%bp%.txt\">"
    L"<PAGE LINESTEP=24 WORDSTEP=0><FONT NAME=\"Head\" SIZE=32 COLOR=\"0,0,0\">\r\n"
    L"<ENDPAGE>\r\n";

TEST(NovelGenerator, WritesTheHeadContentsAndChaptersOfAFixtureNovel)
{
    // The first line is the title, the second the author, and the text starts at the third. The
    // two lines that begin with the chapter mark become chapters 00 and 01, each with a link on
    // the contents page and a label of the same number for it to jump to.
    const std::wstring novel =
        L"  My Book  \r\nAnn\r\n\x7B2C\x4E00\x7AE0\r\nOne <b>.\r\n\x7B2C\x4E8C\x7AE0\r\nTwo\x3002";
    std::wstring log;
    const std::wstring book = Generate(novel, Settings(), &log);
    // The '<' of the novel's own "<b>" gets a backtick so that it shows as text and opens no tag.
    // The title loses its outer spaces here. The last line had no line end, and none is added.
    const std::wstring expected =
        L"NOVBOOK<HEAD NAME=\"My Book\" AUTHOR=\"Ann\" SORT=\"12\" COVER=\"c.jpg\" WIDTH=1020 HEIGHT=596 FORMAT=0>" +
        kHeadPages +
        L"<ALIGN MODE=\"CENTERED\">My Book<FONT NAME=\"Body\" SIZE=16>\r\n"
        L"<TITLE NAME=\"Contents\"><LABEL NAME=\"Content\">\r\n"
        L"<ALIGN MODE=\"CENTERED\">Author: Ann\r\n"
        L"<FONT NAME=\"Head\" SIZE=24>\r\n"
        L"<ALIGN MODE=\"CENTERED\">Contents\r\n"
        L"<FONT NAME=\"Body\" SIZE=16><PAGE LEFTINDENT=60>\r\n"
        L"<HOTKEY LENGTH=7 EVENT=\"LABE:\\\\00\">\x7B2C\x4E00\x7AE0\r\n"
        L"<HOTKEY LENGTH=7 EVENT=\"LABE:\\\\01\">\x7B2C\x4E8C\x7AE0\r\n"
        L"<PAGE LINESTEP=24 WORDSTEP=1 LEFTINDENT=0>"
        L"<ENDPAGE><TITLE NAME=\"\x7B2C\x4E00\x7AE0\"><LABEL NAME=\"00\"><FONT NAME=\"Body\" SIZE=24 BOLD=1>\r\n"
        L"\x7B2C\x4E00\x7AE0\r\n<FONT SIZE=18 BOLD=0>\r\n"
        // The chapter block takes the place of the line end before it.
        L"One `<b>."
        L"<ENDPAGE><TITLE NAME=\"\x7B2C\x4E8C\x7AE0\"><LABEL NAME=\"01\"><FONT NAME=\"Body\" SIZE=24 BOLD=1>\r\n"
        L"\x7B2C\x4E8C\x7AE0\r\n<FONT SIZE=18 BOLD=0>\r\n"
        L"Two\x3002";
    EXPECT_EQ(expected, book);
    // The log shows the title line as it was.
    EXPECT_EQ(L"Title:   My Book  \r\nAuthor: Ann\r\n0: \x7B2C\x4E00\x7AE0\r\n1: \x7B2C\x4E8C\x7AE0\r\n", log);
}

TEST(NovelGenerator, WithoutContentsTheBodyIsTheTextAlone)
{
    // Each missing thing drops its own piece: no contents page means no links, the empty second
    // line no AUTHOR, and the cleared cover no COVER. The chapter line then stays an ordinary line
    // of the body, without a page break or label.
    NovelWizardSettings settings = Settings();
    settings.contents = false;
    settings.cover.clear();
    const std::wstring book = Generate(L"T\r\n\r\n\x7B2C\x4E00\r\nx\r\n", settings);
    EXPECT_EQ(std::wstring::npos, book.find(L"HOTKEY"));
    EXPECT_EQ(std::wstring::npos, book.find(L"AUTHOR="));
    EXPECT_EQ(std::wstring::npos, book.find(L"COVER="));
    const std::wstring tail = L"<PAGE LINESTEP=24 WORDSTEP=1 LEFTINDENT=0>\x7B2C\x4E00\r\nx\r\n";
    // Comparing the end of the book shows that nothing follows the body. The book has to be at
    // least as long as the tail, or substr would throw.
    EXPECT_EQ(tail, book.substr(book.size() - tail.size()));
}

TEST(NovelGenerator, TheEleventhChapterIsLabelledTenAndLengthCountsTheTitle)
{
    // A lone line feed ends a line just as CR LF does.
    std::wstring novel = L"T\nA\n";
    // Eleven equal titles still make eleven chapters, numbered 00 to 10. Each has four characters
    // and gives LENGTH=9, where the three-character titles above give 7: two for each character
    // and one more.
    for (int i = 0; i < 11; ++i)
        novel += L"\x7B2C\x4E00\x4E8C\x4E09\n";
    const std::wstring book = Generate(novel, Settings());
    EXPECT_NE(std::wstring::npos, book.find(L"<HOTKEY LENGTH=9 EVENT=\"LABE:\\\\09\">"));
    EXPECT_NE(std::wstring::npos, book.find(L"<HOTKEY LENGTH=9 EVENT=\"LABE:\\\\10\">"));
    EXPECT_NE(std::wstring::npos, book.find(L"<LABEL NAME=\"10\">"));
}

// A title starts, after trimming, with one of the marks, does not end in sentence punctuation and
// is at most 96 characters long.
TEST(NovelGenerator, ChapterTitleRule)
{
    struct Case
    {
        const wchar_t* line;
        bool title;
    };
    const Case cases[] = {
        {L"\x7B2C\x4E00\x7AE0", true},
        {L"  \x7B2C\x4E00\x7AE0", true},      // the trimmed line's first character counts
        {L"\x7B2C\x4E00\x7AE0\x3002", false}, // ends in 。
        {L"\x7B2C\x4E00\x7AE0\xFF01", false}, // ends in ！
        {L"\x7B2C\x4E00\x7AE0!", false},
        {L"\x7B2C", true},  // one character: no end test
        {L"\x3002", false}, // not a mark of the combo
        {L"x\x7B2C", false},
        {L"   ", false},
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.title, CNovelGenerator::IsChapterTitle(c.line, L"\x7B2C")) << c.line;
    // The mark and 95 more characters make 96, the longest title; the next line has 97.
    EXPECT_TRUE(CNovelGenerator::IsChapterTitle(L"\x7B2C" + std::wstring(95, L'x'), L"\x7B2C"));
    EXPECT_FALSE(CNovelGenerator::IsChapterTitle(L"\x7B2C" + std::wstring(96, L'x'), L"\x7B2C"));
}

TEST(NovelGenerator, ALongLineIsNoTitleEvenWhenItsFirst96CharactersWouldBe)
{
    // This line has 121 characters. Testing a copy cut to 96 would accept it, so the full length
    // has to be judged, and the text has to reach the body whole.
    const std::wstring novel = L"T\nA\n\x7B2C" + std::wstring(120, L'x') + L"\n";
    const std::wstring book = Generate(novel, Settings());
    EXPECT_EQ(std::wstring::npos, book.find(L"HOTKEY"));
    EXPECT_NE(std::wstring::npos, book.find(std::wstring(120, L'x')));
}

TEST(NovelGenerator, NamesAndTitlesCannotBreakTheirTags)
{
    const std::wstring book = Generate(L"a\"b<c\nA\"\n\x7B2C\"<\n", Settings());
    // Inside an attribute a straight quote would end the value, so it becomes the full-width
    // U+FF02, while '<' can stay. The literal is split because the 'b' would otherwise be read as
    // part of the hex escape.
    EXPECT_NE(std::wstring::npos, book.find(L"NAME=\"a\xFF02"
                                            L"b<c\" AUTHOR=\"A\xFF02\""));
    // In the text it is the other way round: the quote stays and '<' gets the backtick.
    EXPECT_NE(std::wstring::npos, book.find(L"CENTERED\">a\"b`<c<FONT"));
    EXPECT_NE(std::wstring::npos, book.find(L"<TITLE NAME=\"\x7B2C\xFF02<\">"));
    // The caption of a link stands outside its tag and so follows the rule for text, although the
    // same title in the TITLE tag above follows the rule for attributes.
    EXPECT_NE(std::wstring::npos, book.find(L"EVENT=\"LABE:\\\\00\">\x7B2C\"`<\r\n"));
}

TEST(NovelGenerator, HeadLinesAreCutAnd0SizesAreTheDefaults)
{
    NovelWizardSettings settings = Settings();
    settings.width = 0;
    settings.height = 0;
    std::wstring log;
    const std::wstring book = Generate(std::wstring(80, L'n') + L"\n" + std::wstring(70, L'a'), settings, &log);
    // The quote right after the 65th character shows the cut: 80 and 70 characters both come down
    // to 65.
    EXPECT_NE(std::wstring::npos,
              book.find(L"NAME=\"" + std::wstring(65, L'n') + L"\" AUTHOR=\"" + std::wstring(65, L'a') + L"\""));
    EXPECT_NE(std::wstring::npos, book.find(L"WIDTH=1020 HEIGHT=596"));
    // Only a title line, without a line end: no author, an empty body.
    const std::wstring alone = Generate(L"Only", Settings());
    EXPECT_EQ(std::wstring::npos, alone.find(L"AUTHOR"));
    // The last PAGE tag opens the body, so a book that ends with it has no text.
    EXPECT_EQ(L"<PAGE LINESTEP=24 WORDSTEP=1 LEFTINDENT=0>", alone.substr(alone.rfind(L"<PAGE")));
}

TEST(NovelGenerator, DecodesBySourceMark)
{
    // FF FE marks UTF-16 with the low byte first, so 2D 4E is U+4E2D and 61 00 is 'a'. The length
    // is passed because the bytes hold a NUL, where a plain C string would end.
    EXPECT_EQ(L"\x4E2D"
              L"a",
              CNovelGenerator::DecodeSource(std::string("\xFF\xFE\x2D\x4E\x61\x00", 6)));
    EXPECT_EQ(L"\x4E2D", CNovelGenerator::DecodeSource("\xEF\xBB\xBF\xE4\xB8\xAD"));
    // ASCII reads the same in UTF-8 and in the usual Windows code pages, so this row does not
    // depend on the machine.
    EXPECT_EQ(L"abc", CNovelGenerator::DecodeSource("abc"));
    EXPECT_EQ(L"", CNovelGenerator::DecodeSource(""));
    // A NUL is a character like any other.
    EXPECT_EQ(std::wstring(L"a\0b", 3), CNovelGenerator::DecodeSource(std::string("a\0b", 3)));
}

} // namespace

namespace {

TEST(NovelWizardFile, KeepsTheChoicesAndRefusesOtherFiles)
{
    testkit::TempFolder folder(L"wizfile");
    NovelWizardChoices choices;
    // The '&' here and the '<' in the chapter marks have to be escaped in XML and come back as
    // they were; the book path adds a character outside ASCII.
    choices.source = L"C:\\n\\a & b.txt";
    choices.book = L"C:\\n\\\x4E66.txt";
    choices.settings.cover = L"c.jpg";
    choices.settings.chapterMarks = L"\x7B2C<";
    // Size and contents differ from the defaults, so a field that was not stored would show up
    // when read into a new object.
    choices.settings.width = 800;
    choices.settings.height = 600;
    choices.settings.categoryId = 42;
    choices.settings.contents = false;
    choices.settings.pageFormat = 1;
    choices.model = 2;
    ASSERT_TRUE(CNovelWizardFile::Write((folder / L"NewNover.xml").c_str(), choices));
    NovelWizardChoices read;
    ASSERT_TRUE(CNovelWizardFile::Read((folder / L"NewNover.xml").c_str(), read));
    EXPECT_EQ(choices.source, read.source);
    EXPECT_EQ(choices.book, read.book);
    EXPECT_EQ(L"c.jpg", read.settings.cover);
    // Never set above, so an empty value has to come back empty.
    EXPECT_EQ(L"", read.settings.largeCover);
    EXPECT_EQ(choices.settings.chapterMarks, read.settings.chapterMarks);
    EXPECT_EQ(800, read.settings.width);
    EXPECT_EQ(600, read.settings.height);
    EXPECT_EQ(42u, read.settings.categoryId);
    EXPECT_FALSE(read.settings.contents);
    EXPECT_EQ(1, read.settings.pageFormat);
    EXPECT_EQ(2, read.model);

    // In turn: a root name in lower case, another XML version, and text that is not XML.
    const char* refused[] = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<newnover><MODEL>3</MODEL></newnover>",
                             "<?xml version=\"1.1\" encoding=\"UTF-8\"?>\r\n<NEWNOVER><MODEL>3</MODEL></NEWNOVER>",
                             "not xml"};
    for (const char* text : refused)
    {
        ASSERT_TRUE(testkit::WriteBytes(folder / L"other.xml", text));
        NovelWizardChoices untouched;
        EXPECT_FALSE(CNovelWizardFile::Read((folder / L"other.xml").c_str(), untouched)) << text;
        // The first two files carry MODEL 3, so a 0 here shows that a refused file leaves the
        // choices as they were.
        EXPECT_EQ(0, untouched.model);
    }
    // Write does not create a missing folder; it returns false.
    EXPECT_FALSE(CNovelWizardFile::Write((folder / L"no folder\\NewNover.xml").c_str(), choices));
}

} // namespace
