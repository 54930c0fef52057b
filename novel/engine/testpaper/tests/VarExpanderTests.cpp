// The markup that shows a variable: the value by type, the colour, the
// picture of its grade, and typed answers that must stay text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaperFixtures.h"
#include "TextCursor.h"
#include "VarExpander.h"

namespace {

// What the layout's walk sees in a text: the tag names in order and the
// characters drawn between them.
struct Walked
{
    std::vector<std::wstring> tags;
    std::wstring text;
    std::vector<std::wstring> fractionTexts; // what each FRACTION draws
};

// Reads markup back into tags and drawn characters, so a test can compare what is shown instead of
// the exact escapes. It also fails the running test when a tag does not close within kTagItemChars
// or when a note mark or removed mark turns up outside a tag.
Walked WalkMarkup(const CString& markup, CTextCursor::Mode mode = CTextCursor::MARKUP)
{
    Walked w;
    const CTextCursor cursor(markup, -1, mode);
    for (int pos = 0; !cursor.AtEnd(pos);)
    {
        const TextChar c = cursor.At(pos);
        if (c.kind == BODY_TAG)
        {
            const TagExtent extent = cursor.ReadTag(pos, kTagItemChars);
            EXPECT_TRUE(extent.closed) << markup.GetString();
            auto tag = Tag(std::wstring(markup.GetString() + pos + 1, extent.chars).c_str());
            w.tags.push_back(tag->name);
            // The TEXT of a FRACTION is markup with escapes of its own, so it is walked again in
            // the same mode to get the characters drawn.
            for (int a = 0; a < tag->count; ++a)
                if (w.tags.back() == L"FRACTION" && std::wstring(tag->attributes[a].name) == L"TEXT")
                    w.fractionTexts.push_back(WalkMarkup(tag->attributes[a].value, mode).text);
            pos = cursor.SkipTag(pos);
            continue;
        }
        EXPECT_TRUE(c.kind != BODY_NOTE_OPEN && c.kind != BODY_NOTE_CLOSE && c.kind != BODY_REMOVED_MARK)
            << markup.GetString();
        if (c.kind != BODY_IGNORED)
            w.text += c.ch;
        pos += c.units;
    }
    return w;
}

// The tags of a field without a picture. An answer that slipped a tag into the markup would make
// the walked list differ from this one.
const std::vector<std::wstring> kFieldTags = {L"FONT", L"VARPOS", L"/VARPOS", L"/FONT"};

TEST(ShownValue, EachTypeShowsItsValueOnceAnswered)
{
    TestSettings settings;
    struct Case
    {
        int type;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {0, L"a`<b"},  {1, L"a`<b"},  {2, L"a`<b"},   {3, L"2"},     {4, L"0.5"}, {5, L"<FRACTION TEXT=\"a`<b\">"},
        {6, L"a`<b"},  {7, L"a`<b"},  {8, L"\u00D7"}, {9, L""},      {10, L""},   {16, L"a`<b"},
        {17, L"a`<b"}, {18, L"a`<b"}, {255, L""},     {11, L"a`<b"},
    };
    for (const Case& c : cases)
    {
        // One record holds text, integer and decimal at once, so the type alone decides what is
        // shown: 3 takes the 2, 4 the 0.5, 8 turns the 2 into a cross, and types that show text
        // put a backquote before the '<'.
        TestVar v = Answered(c.type, L"a<b", 2, 0.5);
        EXPECT_STREQ(c.shown, ShownValue(v, settings)) << "type " << c.type;
        // Both results hide the value although the record still holds one.
        for (int result : {TEST_UNANSWERED, TEST_MISSED})
        {
            v.result = result;
            EXPECT_STREQ(L"", ShownValue(v, settings)) << "type " << c.type << " result " << result;
        }
        for (int result : {TEST_RIGHT, TEST_WRONG, TEST_PARTLY})
        {
            v.result = result;
            EXPECT_STREQ(c.shown, ShownValue(v, settings)) << "type " << c.type << " result " << result;
        }
    }
}

TEST(ShownValue, TheMarkTypeShowsTheRightOrWrongCharacterOrNothing)
{
    TestSettings settings;
    const wchar_t* expected[] = {L"", L"\u221A", L"\u00D7", L"", L""};
    const int integers[] = {0, 1, 2, 3, -1};
    for (int k = 0; k < 5; ++k)
        EXPECT_STREQ(expected[k], ShownValue(Answered(8, L"", integers[k]), settings)) << integers[k];
    // The mark comes from the settings and is escaped like typed text, so a '<' chosen as the
    // right mark cannot open a tag.
    settings.rightWrong = L"<";
    EXPECT_STREQ(L"`<", ShownValue(Answered(8, L"", 1), settings));
}

TEST(VarMarkup, ColourPictureAndFieldWidth)
{
    TestSettings settings;
    settings.pictures[TEST_PICTURE_RIGHT].file = L"my right.bmp";
    settings.pictures[TEST_PICTURE_RIGHT].key = RGB(1, 2, 3);
    settings.pictures[TEST_PICTURE_RIGHT].x = -5;
    settings.pictures[TEST_PICTURE_RIGHT].y = 7;
    settings.pictures[TEST_PICTURE_ERROR].file = L"x.bmp";
    TestVar v = Answered(3, L"", 42);
    v.fieldWidth = 6;
    // Answered but not graded: no picture appears although two are set, and the colour is 0,0,255
    // until the record brings its own.
    EXPECT_STREQ(L"<FONT COLOR=\"0,0,255\"><VARPOS VP=6>42</VARPOS></FONT>", VarMarkup(v, settings));
    v.result = TEST_RIGHT;
    v.colour = RGB(9, 8, 7);
    v.colourFlag = 1;
    // The second POSITION takes back the offset of the first, X=5 Y=-7 against X=-5 Y=7, so the
    // picture does not shift the value.
    EXPECT_STREQ(L"<FONT COLOR=\"9,8,7\"><POSITION X=-5 Y=7 MODE=1><IMAGE FILE=\"my right.bmp\" "
                 L"TRANSCOLOR=\"1,2,3\" TRANSCM=20><POSITION X=5 Y=-7 MODE=1><VARPOS VP=6>42</VARPOS></FONT>",
                 VarMarkup(v, settings));
    // A missed field uses the error picture too. Its key and offset were not set, so they come out
    // as 255,255,255 and 0.
    v.result = TEST_MISSED;
    EXPECT_STREQ(L"<FONT COLOR=\"9,8,7\"><POSITION X=0 Y=0 MODE=1><IMAGE FILE=\"x.bmp\" TRANSCOLOR=\"255,255,255\" "
                 L"TRANSCM=20><POSITION X=0 Y=0 MODE=1><VARPOS VP=6></VARPOS></FONT>",
                 VarMarkup(v, settings));
    v.result = TEST_PARTLY; // no part picture set: no picture at all
    EXPECT_STREQ(L"<FONT COLOR=\"9,8,7\"><VARPOS VP=6>42</VARPOS></FONT>", VarMarkup(v, settings));
}

TEST(ExpandVarTags, UnansweredFieldIsEmptyButKeepsItsWidth)
{
    CTestVarTable table;
    TestSettings settings;
    // INIT does not count as an answer, so the 7 is not shown; ML=6 becomes the width VP=6.
    Declare(table, L"VAR ID=Q1 TYPE=3 INIT=7 ML=6");
    EXPECT_STREQ(L"x<FONT COLOR=\"0,0,255\"><VARPOS VP=6></VARPOS></FONT>y",
                 ExpandVarTags(L"x<VAR ID=Q1 TYPE=3 INIT=7 ML=6>y", table, settings));
}

TEST(ExpandVarTags, OnlyTagsOfKnownVariablesAreReplaced)
{
    CTestVarTable table;
    TestSettings settings;
    Put(table, L"Q1", Answered(0, L"ok"));
    // This name is exactly sixteen units long. A tag below spells eighteen and finds it only
    // because its ID is cut before the lookup.
    Put(table, L"ABCDEFGHIJKLMNOP", Answered(0, L"long"));
    const CString field = L"<FONT COLOR=\"0,0,255\"><VARPOS VP=4>ok</VARPOS></FONT>";
    struct Case
    {
        const wchar_t* text;
        CString expanded;
    };
    const std::wstring unclosed = L"<VAR ID=Q1 X=\"" + std::wstring(1100, L'x') + L"\">";
    const Case cases[] = {
        {L"a<VAR ID=Q1>b<var id=Q1>c", L"a" + field + L"b" + field + L"c"},
        {L"<VAR ID=Q2>", L"<VAR ID=Q2>"},   // unknown
        {L"<VAR ID=q1>", L"<VAR ID=q1>"},   // case counts in identifiers
        {L"`<VAR ID=Q1>", L"`<VAR ID=Q1>"}, // a backquoted '<' is text
        {L"<VARPOS VP=1><VARX ID=Q1>", L"<VARPOS VP=1><VARX ID=Q1>"},
        {L"<VAR X=\"a>b\" ID=Q1>!", field + L"!"},    // a quoted '>' does not end the tag
        {L"<VAR ID=Q1 ID=Q2>", L"<VAR ID=Q1 ID=Q2>"}, // the last ID counts: unknown
        {L"<VAR ID=ABCDEFGHIJKLMNOPQR>", L"<FONT COLOR=\"0,0,255\"><VARPOS VP=4>long</VARPOS></FONT>"},
        {L"<VAR ID=Q1", L"<VAR ID=Q1"},       // never closed
        {unclosed.c_str(), unclosed.c_str()}, // closes too late for the layout
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expanded, ExpandVarTags(c.text, table, settings)) << c.text;
}

TEST(ExpandVarTags, TypedAnswersStayTextAndInjectNoTags)
{
    const wchar_t* answers[] = {
        L"<", L"a<b", L"</VARPOS>", L"</VARPOS></FONT><VAR ID=Q>", L"\"", L"a\"b",   L"x`",
        L"`", L"``<", L"`<",        L"<FONT COLOR=\"255,0,0\">",   L">",  L"\"<\">",
    };
    for (const wchar_t* answer : answers)
    {
        CTestVarTable table;
        TestSettings settings;
        Put(table, L"Q", Answered(0, answer));
        Put(table, L"F", Answered(5, answer));
        // Expanding and walking back is a round trip: the backquotes added by the escaping must
        // vanish again and leave the answer as typed.
        const Walked text = WalkMarkup(ExpandVarTags(L"<VAR ID=Q>", table, settings));
        EXPECT_EQ(kFieldTags, text.tags) << answer;
        EXPECT_EQ(answer, text.text) << answer;

        const CString expanded = ExpandVarTags(L"<VAR ID=F>", table, settings);
        const Walked fraction = WalkMarkup(expanded);
        EXPECT_EQ((std::vector<std::wstring>{L"FONT", L"VARPOS", L"FRACTION", L"/VARPOS", L"/FONT"}), fraction.tags)
            << expanded.GetString();
        ASSERT_EQ(1u, fraction.fractionTexts.size()) << expanded.GetString();
        // A straight quote would end the quoted TEXT attribute, so a fraction draws it as U+201D;
        // the plain field above keeps it as typed.
        std::wstring drawn = answer;
        for (wchar_t& ch : drawn)
            if (ch == L'"')
                ch = L'\u201D';
        EXPECT_EQ(drawn, fraction.fractionTexts[0]) << expanded.GetString();
    }
}

TEST(ExpandVarTags, InNoteModeTypedNoteMarksBecomeFullWidthText)
{
    const wchar_t* answers[] = {L"{", L"a}b", L"@", L"{</VARPOS>", L"<{@}>"};
    for (const wchar_t* answer : answers)
    {
        CTestVarTable table;
        TestSettings settings;
        Put(table, L"Q", Answered(0, answer));
        Put(table, L"F", Answered(5, answer));
        std::wstring drawn = answer;
        // Subtracting 0x20 and adding 0xFF00 gives the full-width form of an ASCII character: '{'
        // is 0x7B and becomes 0xFF5B, '@' is 0x40 and becomes 0xFF20.
        for (wchar_t& ch : drawn)
            if (ch == L'{' || ch == L'}' || ch == L'@')
                ch = static_cast<wchar_t>(ch - 0x20 + 0xFF00);
        // The last argument of ExpandVarTags turns note mode on, and the walk must read in NOTES
        // mode to match: a brace left as typed would then be a note mark, on which WalkMarkup
        // fails.
        const Walked text = WalkMarkup(ExpandVarTags(L"<VAR ID=Q>", table, settings, true), CTextCursor::NOTES);
        EXPECT_EQ(kFieldTags, text.tags) << answer;
        EXPECT_EQ(drawn, text.text) << answer;
        const Walked fraction = WalkMarkup(ExpandVarTags(L"<VAR ID=F>", table, settings, true), CTextCursor::NOTES);
        ASSERT_EQ(1u, fraction.fractionTexts.size()) << answer;
        EXPECT_EQ(drawn, fraction.fractionTexts[0]) << answer;
        // Outside note mode they are ordinary characters and stay.
        EXPECT_EQ(answer, WalkMarkup(ExpandVarTags(L"<VAR ID=Q>", table, settings)).text) << answer;
    }
}

TEST(ExpandVarTags, ALongFractionStillClosesWithinTheTagLimit)
{
    CTestVarTable table;
    TestSettings settings;
    // With a backquote before each '<' the text would take 6000 units. The test asks that the
    // FRACTION tag still closes and the tags around it survive, not how much of the text is kept.
    Put(table, L"F", Answered(5, std::wstring(3000, L'<').c_str()));
    const Walked w = WalkMarkup(ExpandVarTags(L"<VAR ID=F>", table, settings));
    ASSERT_EQ(5u, w.tags.size());
    EXPECT_EQ(L"FRACTION", w.tags[2]);
}

TEST(ExpandVarTags, AHostilePictureNameStaysInsideItsQuotes)
{
    CTestVarTable table;
    TestSettings settings;
    TestVar v = Answered(0, L"a");
    v.result = TEST_WRONG;
    Put(table, L"Q", v);
    // The name holds a blank, a '>', a quote and something like a further attribute. If it ended
    // the FILE value early, the rest would show up as drawn text or change the seven expected
    // tags.
    settings.pictures[TEST_PICTURE_ERROR].file = L"bad name>.bmp\" X=1";
    const Walked w = WalkMarkup(ExpandVarTags(L"<VAR ID=Q>", table, settings));
    EXPECT_EQ((std::vector<std::wstring>{L"FONT", L"POSITION", L"IMAGE", L"POSITION", L"VARPOS", L"/VARPOS", L"/FONT"}),
              w.tags);
    EXPECT_EQ(L"a", w.text);
}

TEST(FindAnswerFieldEnd, ATypedClosingTagIsText)
{
    CTestVarTable table;
    TestSettings settings;
    Put(table, L"Q", Answered(0, L"a</VARPOS>b"));
    Put(table, L"F", Answered(5, L"c</VARPOS>"));
    for (const wchar_t* id : {L"Q", L"F"})
    {
        const CString expanded = ExpandVarTags(CString(L"<VAR ID=") + id + L">", table, settings);
        // 13 is the length of the opening VARPOS tag, so start is the first unit of the field's
        // content.
        const int start = expanded.Find(L"<VARPOS VP=4>") + 13;
        const int end = FindAnswerFieldEnd(expanded, expanded.GetLength(), start);
        // The real end lies 16 units before the end of the markup: 9 for the closing VARPOS tag
        // and 7 for the closing FONT tag. Stopping at the typed one would give a smaller index.
        EXPECT_EQ(expanded.GetLength() - 16, end) << expanded.GetString();
    }
    EXPECT_EQ(-1, FindAnswerFieldEnd(L"abc`</VARPOS>", 13, 0));
    EXPECT_EQ(1, FindAnswerFieldEnd(L"a</varpos >", 11, 0));
}

} // namespace
