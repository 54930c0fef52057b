/*
 * Checks what the readers of a page's HEAD tag take from it: the book record, the view options,
 * and the message for a tag that runs past its limit. Tests of the readers build a page text, call
 * a reader and compare fields; a fixture catches message boxes so that reports can be counted
 * without a user. The last test runs the two separate reads and the combined one on the same texts
 * and expects equal results.
 */
#include <gtest/gtest.h>

#include "BoxCapture.h"

#include <memory>
#include <string>
#include <vector>

#include "PageMarkup.h"

namespace {

// A record field may fill all its units and then hold no zero, so the length is given and the cut
// happens only if a zero is found: npos keeps the whole field.
std::wstring Field(const WCHAR* field, int units)
{
    std::wstring text(field, units);
    return text.substr(0, text.find(L'\0'));
}

} // namespace

// The tag has twenty attributes, more than the 16 of kHandledAttributes: KEYWORD, BRIEF, WIDTH and
// HEIGHT come after the 16th and would stay unset if the reader stopped there.
TEST(ReadHead, FillsEveryHeadField)
{
    CBookInfo info;
    const std::wstring text = L"NOVBOOK\r\n<HEAD NAME=\"My Book\" SECNAME=Second AUTHOR=Me COUNTRY=CN TRANSLATOR=Tr"
                              L" PRODUCER=Pr ISBN=978-7 SORT=10001 LANGUAGE=2052 CHARSET=936 AGE=2 READER=1 LEVEL=3"
                              L" PRICE=12.5 COVER=c.jpg LCOVER=l.jpg KEYWORD=key BRIEF=\"a b, c\" WIDTH=800 HEIGHT=600>"
                              L"\r\nText";
    EXPECT_EQ(0, ReadBookHead(info, text.c_str()));
    const BookInfoRecord& r = info.m_Info;
    EXPECT_EQ(L"NOVBOOK", Field(r.Type, 8));
    EXPECT_EQ(static_cast<int>(text.size()), r.Word);
    EXPECT_EQ(L"My Book", Field(r.BookName, 64));
    EXPECT_EQ(L"Second", Field(r.SecondName, 64));
    EXPECT_EQ(L"Me", Field(r.Author, 32));
    EXPECT_EQ(L"CN", Field(r.Country, 8));
    EXPECT_EQ(L"Tr", Field(r.Translator, 32));
    EXPECT_EQ(L"Pr", Field(r.Producer, 32));
    EXPECT_EQ(L"978-7", Field(r.ISBN, 24));
    EXPECT_EQ(10001, r.BookClass);
    EXPECT_EQ(2052, r.Language);
    EXPECT_EQ(936, r.CharSet);
    EXPECT_EQ(2, r.Age);
    EXPECT_EQ(1, r.ReaderLevel);
    EXPECT_EQ(3, r.BookLevel);
    EXPECT_FLOAT_EQ(12.5f, r.Price);
    EXPECT_EQ(L"c.jpg", Field(r.Cover, 32));
    EXPECT_EQ(L"l.jpg", Field(r.LCover, 32));
    EXPECT_EQ(L"key", Field(r.KeyWord, 32));
    EXPECT_EQ(L"a b, c", Field(r.Brief, 320));
    EXPECT_EQ(800, r.PageSize[0]);
    EXPECT_EQ(600, r.PageSize[1]);
    // Fields the HEAD tag cannot name.
    EXPECT_EQ(0, r.FileName[0]);
    EXPECT_EQ(0, r.BookMan[0]);
    EXPECT_EQ(0, r.BookNumber);
}

// Every row starts from a record already holding values, so it shows both what the HEAD tag sets
// and what it leaves alone.
TEST(ReadHead, TableOfPageTexts)
{
    struct Row
    {
        const wchar_t* label;
        std::wstring text;
        std::wstring type;
        int word; // -1: the length in units
        std::wstring bookName;
        std::wstring author;
        int age;
        int language;
        int bookClass;
    };
    // Before each row: BookName "Old", Author "Keep", Age 9, Language 7, BookClass 5.
    const std::wstring pair = L"\xD840\xDC00";
    // AGE=258 leaves 258 - 256 = 2 and LANGUAGE=65537 leaves 1, while SORT=-3 keeps its sign. Two
    // pairs after NOVBOOK make 11 units but 9 characters. In the last row a cut after 7 units
    // would fall between the halves of the pair, so the type word ends after 6 units and the count
    // is 7.
    const std::vector<Row> rows = {
        {L"no HEAD tag: only type word and length", L"PICBOOK<FONT S=1>abc", L"PICBOOK", -1, L"Old", L"Keep", 9, 7, 5},
        {L"short text", L"NOV", L"NOV", -1, L"Old", L"Keep", 9, 7, 5},
        {L"tags before HEAD are passed over; a second HEAD is ignored",
         L"TESTPAP<FONT NAME=F><HEAD NAME=A><HEAD NAME=B AUTHOR=X>", L"TESTPAP", -1, L"A", L"Keep", 9, 7, 5},
        {L"later attribute wins", L"NOVBOOK<HEAD NAME=A NAME=B>", L"NOVBOOK", -1, L"B", L"Keep", 9, 7, 5},
        {L"lower-case tag and names", L"NOVBOOK<head name=low author=me>", L"NOVBOOK", -1, L"low", L"me", 9, 7, 5},
        {L"bytes keep the low 8 bits, Language the low 16", L"NOVBOOK<HEAD AGE=258 LANGUAGE=65537 SORT=-3>", L"NOVBOOK",
         -1, L"Old", L"Keep", 2, 1, -3},
        {L"an entry with an empty name ends the attributes", L"NOVBOOK<HEAD =5 NAME=B AGE=1>", L"NOVBOOK", -1, L"Old",
         L"Keep", 9, 7, 5},
        {L"title cut to 64 units", L"NOVBOOK<HEAD NAME=" + std::wstring(70, L'T') + L">", L"NOVBOOK", -1,
         std::wstring(64, L'T'), L"Keep", 9, 7, 5},
        {L"backquote does not hide a HEAD tag", L"NOVBOOK`<HEAD NAME=Q>", L"NOVBOOK", -1, L"Q", L"Keep", 9, 7, 5},
        {L"length counts a surrogate pair once", L"NOVBOOK" + pair + pair, L"NOVBOOK", 9, L"Old", L"Keep", 9, 7, 5},
        {L"type word does not split a surrogate pair", L"NOVBOO" + pair, L"NOVBOO", 7, L"Old", L"Keep", 9, 7, 5},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << std::wstring(row.label));
        CBookInfo info;
        SetBookInfoText(info.m_Info.BookName, 64, L"Old");
        SetBookInfoText(info.m_Info.Author, 32, L"Keep");
        info.m_Info.Age = 9;
        info.m_Info.Language = 7;
        info.m_Info.BookClass = 5;
        EXPECT_EQ(0, ReadBookHead(info, row.text.c_str()));
        EXPECT_EQ(row.type, Field(info.m_Info.Type, 8));
        // The eighth unit stays zero, so Type can be read as a zero-terminated string.
        EXPECT_EQ(0, info.m_Info.Type[7]);
        EXPECT_EQ(row.word < 0 ? static_cast<int>(row.text.size()) : row.word, info.m_Info.Word);
        EXPECT_EQ(row.bookName, Field(info.m_Info.BookName, 64));
        EXPECT_EQ(row.author, Field(info.m_Info.Author, 32));
        EXPECT_EQ(row.age, info.m_Info.Age);
        EXPECT_EQ(row.language, info.m_Info.Language);
        EXPECT_EQ(row.bookClass, info.m_Info.BookClass);
    }
}

TEST(ReadHeadOptions, DefaultsAndHeadValues)
{
    struct Row
    {
        std::wstring text;
        std::wstring coverBk;
        int format;
        int punctuation;
        bool noteMode;
    };
    // FORMAT=2 with PUNCTUATION=0 is not note mode, which needs format to be exactly 1. The last
    // row puts the note mode attributes on a P tag, where they must have no effect.
    const Row rows[] = {
        {L"NOVBOOK text", L"255,255,233", 0, 1, false},
        {L"NOVBOOK<HEAD NAME=A>", L"255,255,233", 0, 1, false},
        {L"NOVBOOK<HEAD COVERBK=\"10, 20, 30\" FORMAT=1 PUNCTUATION=0>", L"10, 20, 30", 1, 0, true},
        {L"NOVBOOK<HEAD coverbk=back.jpg format=1>", L"back.jpg", 1, 1, false},
        {L"NOVBOOK<HEAD FORMAT=2 PUNCTUATION=0>", L"255,255,233", 2, 0, false},
        {L"NOVBOOK<P FORMAT=1 PUNCTUATION=0><HEAD NAME=A>", L"255,255,233", 0, 1, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.text);
        // Starts uninitialized, so the expected defaults can only come from ReadHeadOptions.
        HeadOptions options;
        ReadHeadOptions(row.text.c_str(), options);
        EXPECT_EQ(row.coverBk, std::wstring(options.coverBk));
        EXPECT_EQ(row.format, options.format);
        EXPECT_EQ(row.punctuation, options.punctuation);
        EXPECT_EQ(row.noteMode, options.NoteMode());
    }
}

namespace {

// Collects the message boxes a scan would show. The count runs on through a test, so a second scan
// adds to the first one's.
class OverlongHead : public testing::Test
{
protected:
    void SetUp() override
    {
        m_boxes.OnBox([](const testkit::Box& box) {
            // The low four bits hold the button set; MB_OK is 0, a box with a single OK button.
            EXPECT_EQ(static_cast<UINT>(MB_OK), box.type & 0xF);
            return IDOK;
        });
    }

    testkit::BoxCapture m_boxes;
};

} // namespace

// The box quotes the tag's start only: a thousand characters on one line
// made it wider than the screen.
TEST_F(OverlongHead, CutTo1023CharactersWithAMessageQuotingItsStart)
{
    // The text from HEAD to BRIEF= is 18 characters, so the cut at 1023 leaves 1005 of the 2000 x.
    // That is within the 1020 a value may have, so the tag keeps its attributes and BRIEF fills
    // its 320 units.
    const std::wstring tag = L"<HEAD NAME=A BRIEF=" + std::wstring(2000, L'x') + L">";
    CBookInfo info;
    ReadBookHead(info, (L"NOVBOOK" + tag).c_str());
    ASSERT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ(L"Error Control sign: \n" + tag.substr(0, 40) + L" ...", m_boxes.Texts()[0]);
    EXPECT_STREQ(L"A", info.m_Info.BookName);
    // Brief is full and has no zero, so the comparison gives the length.
    EXPECT_EQ(std::wstring(320, L'x'), std::wstring(info.m_Info.Brief, 320));
}

TEST_F(OverlongHead, TagWhose1024thCharacterClosesItIsWhole)
{
    // 18 + 1004 = 1022 characters between the brackets, 1024 with them: the inner text is one
    // below the limit of 1023, so no box appears.
    const std::wstring inner = L"HEAD NAME=A BRIEF=" + std::wstring(1022 - 18, L'x');
    CBookInfo info;
    ReadBookHead(info, (L"NOVBOOK<" + inner + L">").c_str());
    EXPECT_TRUE(m_boxes.Texts().empty());
    EXPECT_STREQ(L"A", info.m_Info.BookName);
}

TEST_F(OverlongHead, OverlongTagBeforeHeadIsPassedOver)
{
    CBookInfo info;
    // The FONT tag is longer than 1023 characters and is reported, yet the scan goes on to the
    // HEAD tag.
    ReadBookHead(info, (L"NOVBOOK<FONT " + std::wstring(1100, L'y') + L"><HEAD NAME=B FORMAT=1>").c_str());
    EXPECT_EQ(1u, m_boxes.Texts().size());
    EXPECT_STREQ(L"B", info.m_Info.BookName);

    HeadOptions options;
    ReadHeadOptions((L"NOVBOOK<FONT " + std::wstring(1100, L'y') + L"><HEAD NAME=B FORMAT=1>").c_str(), options);
    // One box from each of the two reads.
    EXPECT_EQ(2u, m_boxes.Texts().size());
    EXPECT_EQ(1, options.format);
}

TEST_F(OverlongHead, ManyOverlongTagsGiveOneMessageAScan)
{
    // Each '<' could begin another tag too long; without the limit of one report a scan, a page
    // like this would bury the user in boxes.
    const std::wstring text = L"NOVBOOK" + std::wstring(50000, L'<') + L"<HEAD NAME=C>";
    CBookInfo info;
    ReadBookHead(info, text.c_str());
    EXPECT_EQ(1u, m_boxes.Texts().size());

    // Given a list, the scan adds the problem to it instead.
    std::vector<std::wstring> problems;
    HeadOptions options;
    ReadHeadOptions(text.c_str(), options, &problems);
    EXPECT_EQ(1u, m_boxes.Texts().size());
    ASSERT_EQ(1u, problems.size());
    EXPECT_EQ(L"Error Control sign: \n" + std::wstring(40, L'<') + L" ...", problems[0]);
}

// Forty characters, a pair of surrogates counting as one and never split.
TEST(ControlSignProblem, QuotesTheFirstFortyCharactersOfATag)
{
    const std::wstring pair = L"\xD840\xDC00";
    // The third case quotes 41 units for 40 characters and leaves cc out. The dots follow even
    // when the whole tag fits, as with IMAGE.
    const struct
    {
        std::wstring tag;
        std::wstring quoted;
    } cases[] = {
        {std::wstring(1020, L'a'), std::wstring(40, L'a')},
        {L"IMAGE", L"IMAGE"},
        {std::wstring(39, L'b') + pair + L"cc", std::wstring(39, L'b') + pair},
        {pair + std::wstring(100, L'd'), pair + std::wstring(39, L'd')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(L"Error Control sign: \n" + c.quoted + L" ...", ControlSignProblem(c.tag.c_str(), c.tag.size()));
}

// The page view reads the record and the options in one walk to the HEAD
// tag: the same values as the two reads, and a tag too long listed once
// (the two reads list it once each, the same words, shown once).
TEST(ReadHead, OneWalkGivesWhatTheTwoReadsGive)
{
    const std::wstring texts[] = {
        L"NOVBOOK text",
        L"",
        L"NOVBOOK<HEAD NAME=A AUTHOR=B WIDTH=800 HEIGHT=600 COVERBK=\"10, 20, 30\" FORMAT=1 PUNCTUATION=0>",
        L"NOVBOOK<P FORMAT=1><HEAD NAME=\"\xD83D\xDE00\" SORT=3 LANGUAGE=2 FORMAT=2>body",
        L"NOVBOOK<FONT " + std::wstring(1100, L'y') + L"><HEAD NAME=B FORMAT=1 CHARSET=936>",
        L"NOVBOOK" + std::wstring(3000, L'<') + L"<HEAD NAME=C>",
    };
    for (const std::wstring& text : texts)
    {
        SCOPED_TRACE(testing::Message() << text.substr(0, 60));
        CBookInfo twoReads, oneWalk;
        HeadOptions twoOptions, oneOptions;
        std::vector<std::wstring> twoProblems, oneProblems;
        ReadBookHead(twoReads, text.c_str(), &twoProblems);
        // Both reads append to one list, the first read's problems before the second's.
        ReadHeadOptions(text.c_str(), twoOptions, &twoProblems);
        ReadHead(oneWalk, oneOptions, text.c_str(), &oneProblems);
        // Compares raw bytes, so units left behind a string's zero would count as a difference
        // too.
        EXPECT_EQ(0, memcmp(&twoReads.m_Info, &oneWalk.m_Info, sizeof(BookInfoRecord)));
        EXPECT_EQ(std::wstring(twoOptions.coverBk), std::wstring(oneOptions.coverBk));
        EXPECT_EQ(twoOptions.format, oneOptions.format);
        EXPECT_EQ(twoOptions.punctuation, oneOptions.punctuation);
        // Asserted, not just expected, because the loop below indexes twoProblems up to twice the
        // size of oneProblems.
        ASSERT_EQ(twoProblems.size(), 2 * oneProblems.size());
        for (size_t i = 0; i < oneProblems.size(); ++i)
        {
            EXPECT_EQ(oneProblems[i], twoProblems[i]);
            EXPECT_EQ(oneProblems[i], twoProblems[oneProblems.size() + i]);
        }
    }
}
