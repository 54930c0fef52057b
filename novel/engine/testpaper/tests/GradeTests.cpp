// Grading: answers against their keys by type, scores added to targets,
// pictures and shown targets, and one grading per paper.
#include <gtest/gtest.h>

#include "TestEvents.h"
#include "TestPaperFixtures.h"
#include "VarExpander.h"

namespace {

// Sets both the key and the targets, because Grade passes over a variable that lacks either. The
// result is left as constructed, which grading treats as unanswered.
TestVar Keyed(int type, const wchar_t* key, float score = 1, const wchar_t* targets = L"S")
{
    TestVar v;
    v.type = type;
    v.key = key;
    v.score = score;
    v.scoreTargets = targets;
    return v;
}

// Takes a text, an integer and a decimal because the type decides which of them is compared.
// Without TEST_ANSWERED, grading would mark the variable missed and never look at the value.
TestVar KeyedAnswer(int type, const wchar_t* key, const wchar_t* text, int integer = 0, double decimal = 0)
{
    TestVar v = Keyed(type, key);
    v.text = text;
    v.integer = integer;
    v.decimal = decimal;
    v.result = TEST_ANSWERED;
    return v;
}

TEST(Grade, EachTypeIsComparedWithEveryAcceptedAnswer)
{
    struct Case
    {
        const wchar_t* what;
        TestVar v;
        int result;
        double added;
    };
    // The type picks the field: in "integer none" the text 4 is in the key, but the integer 6 is
    // compared and fails. Decimals must differ by less than 0.00001, so 3.141595 passes against
    // 3.14159 (0.000005 away) and 1.00002 fails against 1. Typed text is trimmed but the key is
    // not, so " ab" never equals "ab". The key "x|" has an empty second piece, which accepts an
    // answer of blanks only.
    const Case cases[] = {
        {L"integer in the second answer", KeyedAnswer(3, L"4|5", L"", 5), TEST_RIGHT, 1},
        {L"integer none", KeyedAnswer(3, L"4|5", L"4", 6), TEST_WRONG, 0},
        {L"integer reading of the key", KeyedAnswer(3, L"07x", L"", 7), TEST_RIGHT, 1},
        {L"choice by number", KeyedAnswer(6, L"2", L"Pear", 2), TEST_RIGHT, 1},
        {L"mark", KeyedAnswer(8, L"1", L"", 1), TEST_RIGHT, 1},
        {L"time", KeyedAnswer(18, L"3725", L"1:02:05", 3725), TEST_RIGHT, 1},
        {L"hidden integer", KeyedAnswer(255, L"9", L"", 9), TEST_RIGHT, 1},
        {L"decimal same", KeyedAnswer(4, L"3.14159", L"", 0, 3.14159), TEST_RIGHT, 1},
        {L"decimal near", KeyedAnswer(4, L"3.14159", L"", 0, 3.141595), TEST_RIGHT, 1},
        {L"decimal off", KeyedAnswer(4, L"3.1", L"", 0, 3.14159), TEST_WRONG, 0},
        {L"decimal far", KeyedAnswer(4, L"3", L"", 0, 100), TEST_WRONG, 0},
        {L"decimal precise", KeyedAnswer(4, L"1234.5678", L"", 0, 1234.5678), TEST_RIGHT, 1},
        {L"decimal just out", KeyedAnswer(4, L"1", L"", 0, 1.00002), TEST_WRONG, 0},
        {L"text trimmed", KeyedAnswer(0, L"x|ab", L"  ab ", 0), TEST_RIGHT, 1},
        {L"text case", KeyedAnswer(0, L"ab", L"AB", 0), TEST_WRONG, 0},
        {L"key not trimmed", KeyedAnswer(0, L" ab", L"ab", 0), TEST_WRONG, 0},
        {L"empty piece", KeyedAnswer(0, L"x|", L"  ", 0), TEST_RIGHT, 1},
        {L"letters", KeyedAnswer(7, L"AC", L"AC", 0), TEST_RIGHT, 1},
        {L"hidden text", KeyedAnswer(9, L"0-1", L"0-1", 0), TEST_RIGHT, 1},
        {L"other type as text", KeyedAnswer(11, L"5", L"5", 0), TEST_RIGHT, 1},
    };
    for (const Case& c : cases)
    {
        CTestVarTable table;
        Put(table, L"Q", c.v);
        // The target has to exist, since a name that is not in the table is skipped. It has no
        // key, so it collects points without being graded itself.
        Put(table, L"S", TestVar());
        table.Grade();
        EXPECT_EQ(c.result, VarOf(table, L"Q").result) << c.what;
        EXPECT_EQ(c.added, VarOf(table, L"S").decimal) << c.what;
        // The target counts as answered even after a wrong answer, because 0 points are added in
        // the same way as a score.
        EXPECT_EQ(TEST_ANSWERED, VarOf(table, L"S").result) << c.what;
    }
}

TEST(Grade, TheKeyOfFourOrFiveScoresTwoToTheScoreWhichIsThenShown)
{
    CTestVarTable table;
    TestSettings settings;
    // The target is declared after the variable that scores to it; its name is looked up only
    // during grading, so the order does not matter.
    Declare(table, L"VAR ID=Q1 TYPE=3 KEY=\"4|5\" SCORE=2 DESVAR=%SCORE%");
    Declare(table, L"VAR ID=%SCORE% TYPE=4");
    EXPECT_STREQ(L"<FONT COLOR=\"0,0,255\"><VARPOS VP=4></VARPOS></FONT>",
                 ExpandVarTags(L"<VAR ID=%SCORE%>", table, settings));
    // The record is a copy: the answer reaches the table only through the Set that follows.
    TestVar q1 = VarOf(table, L"Q1");
    ApplyDialogAnswer(q1, L"4", 4, 0);
    table.Set(table.Find(L"Q1"), q1);
    table.Grade();
    EXPECT_EQ(TEST_RIGHT, VarOf(table, L"Q1").result);
    EXPECT_EQ(2.0, VarOf(table, L"%SCORE%").decimal);
    EXPECT_STREQ(L"2", ScoreText(table));
    EXPECT_STREQ(L"<FONT COLOR=\"0,0,255\"><VARPOS VP=4>2</VARPOS></FONT>",
                 ExpandVarTags(L"<VAR ID=%SCORE%>", table, settings));
}

TEST(Grade, PositionTypeCountsMatchingPositionsForAPartialScore)
{
    struct Case
    {
        const wchar_t* text;
        int result;
        double added;
    };
    // Each matching position earns 2.5. ACBD matches at A and D, which gives 5; AB lacks two
    // positions and also gives 5; the extra letter of ABCDE is ignored, so it earns the full 10.
    // An empty text is wrong, not missed, because the variable is marked as answered.
    const Case cases[] = {
        {L"ACBD", TEST_PARTLY, 5}, {L"ABCD", TEST_RIGHT, 10},  {L"DCBA", TEST_WRONG, 0},
        {L"AB", TEST_PARTLY, 5},   {L"ABCDE", TEST_RIGHT, 10}, {L"", TEST_WRONG, 0},
    };
    for (const Case& c : cases)
    {
        CTestVarTable table;
        TestVar v = KeyedAnswer(10, L"ABCD", c.text);
        v.score = 2.5f;
        Put(table, L"Q", v);
        Put(table, L"S", TestVar());
        table.Grade();
        EXPECT_EQ(c.result, VarOf(table, L"Q").result) << c.text;
        EXPECT_EQ(c.added, VarOf(table, L"S").decimal) << c.text;
    }
}

TEST(Grade, AnUnansweredVariableIsMissedAddsNothingButItsTargetsAreShown)
{
    CTestVarTable table;
    TestSettings settings;
    // Without a file name PicturePart returns nothing, and the error picture could not be seen in
    // the markup.
    settings.pictures[TEST_PICTURE_ERROR].file = L"err.bmp";
    // The key 0 would match the integer of an untouched variable, so this shows that a missing
    // answer is noticed before any comparison. Nobody is not in the table; T behind it must still
    // be reached.
    Put(table, L"Q", Keyed(3, L"0", 5, L"S|Nobody|T"));
    Put(table, L"S", TestVar());
    TestVar t;
    // The decimal type makes the 0 visible in the markup checked at the end.
    t.type = 4;
    Put(table, L"T", t);
    table.Grade();
    const TestVar q = VarOf(table, L"Q");
    EXPECT_EQ(TEST_MISSED, q.result);
    EXPECT_EQ(0.0, VarOf(table, L"S").decimal);
    EXPECT_EQ(TEST_ANSWERED, VarOf(table, L"S").result);
    // The missed answer shows the error picture and no value.
    EXPECT_STREQ(L"<FONT COLOR=\"0,0,255\"><POSITION X=0 Y=0 MODE=1><IMAGE FILE=\"err.bmp\" "
                 L"TRANSCOLOR=\"255,255,255\" TRANSCM=20><POSITION X=0 Y=0 MODE=1><VARPOS VP=4></VARPOS></FONT>",
                 VarMarkup(q, settings));
    EXPECT_STREQ(L"<FONT COLOR=\"0,0,255\"><VARPOS VP=4>0</VARPOS></FONT>", VarMarkup(VarOf(table, L"T"), settings));
}

TEST(Grade, OnlyVariablesWithBothKeyAndTargetsAreGraded)
{
    CTestVarTable table;
    // The only variable here with both a key and targets; it shows that grading did run.
    Put(table, L"K", KeyedAnswer(0, L"a", L"a"));
    TestVar noTargets = KeyedAnswer(0, L"a", L"a");
    noTargets.scoreTargets.Empty();
    Put(table, L"A", noTargets);
    TestVar noKey = KeyedAnswer(0, L"", L"a");
    // If B were graded it would turn into missed, so an unchanged result shows that it was passed
    // over.
    noKey.result = TEST_UNANSWERED;
    Put(table, L"B", noKey);
    Put(table, L"S", TestVar());
    table.Grade();
    EXPECT_EQ(TEST_RIGHT, VarOf(table, L"K").result);
    EXPECT_EQ(TEST_ANSWERED, VarOf(table, L"A").result);
    EXPECT_EQ(TEST_UNANSWERED, VarOf(table, L"B").result);
    // A holds a matching answer too, so a total of 1 shows that its point went nowhere.
    EXPECT_EQ(1.0, VarOf(table, L"S").decimal);
}

TEST(Grade, ATargetGradedLaterIsGradedFromTheValueItHasThen)
{
    CTestVarTable table;
    Put(table, L"A", KeyedAnswer(3, L"1", L"", 1));
    // B was never answered, but receiving A's score shows it: it is graded
    // from its integer 0 instead of counting as missed.
    TestVar b = Keyed(3, L"0", 1, L"S");
    b.scoreTargets = L"S";
    Put(table, L"B", b);
    TestVar a = VarOf(table, L"A");
    a.scoreTargets = L"B|S";
    Put(table, L"A", a);
    Put(table, L"S", TestVar());
    // A is right and adds 1 to B and to S, which also marks B as answered. B's integer 0 then
    // matches its key and adds another 1, so S ends at 2.
    table.Grade();
    EXPECT_EQ(TEST_RIGHT, VarOf(table, L"B").result);
    // The point from A lands in the decimal field, while B is compared by its integer, so the
    // score does not disturb the answer.
    EXPECT_EQ(1.0, VarOf(table, L"B").decimal);
    EXPECT_EQ(2.0, VarOf(table, L"S").decimal);
}

TEST(Grade, ATargetGradedEarlierKeepsItsGrade)
{
    CTestVarTable table;
    Put(table, L"A", KeyedAnswer(3, L"1", L"", 1));
    TestVar c = KeyedAnswer(3, L"1", L"", 1);
    // C comes after A in the table, so its point reaches A when A already has its grade. The point
    // is added, but the result must not fall back to answered.
    c.scoreTargets = L"A";
    Put(table, L"C", c);
    Put(table, L"S", TestVar());
    table.Grade();
    EXPECT_EQ(TEST_RIGHT, VarOf(table, L"A").result);
    EXPECT_EQ(1.0, VarOf(table, L"A").decimal);
}

TEST(Grade, ASecondGradingChangesNothing)
{
    CTestVarTable table;
    Put(table, L"Q", KeyedAnswer(3, L"1", L"", 1));
    Put(table, L"S", TestVar());
    table.Grade();
    // Read after the first grading, which raises it; Set leaves it alone, so an equal number later
    // means that the second Grade returned at once.
    const int generation = table.Generation();
    TestVar q = VarOf(table, L"Q");
    // Graded again, this matching answer would turn right and bring S to 2.
    q.result = TEST_ANSWERED; // as if an answer had slipped in
    table.Set(table.Find(L"Q"), q);
    table.Grade();
    EXPECT_EQ(TEST_ANSWERED, VarOf(table, L"Q").result);
    EXPECT_EQ(1.0, VarOf(table, L"S").decimal);
    EXPECT_EQ(generation, table.Generation());
    EXPECT_TRUE(table.IsGraded());
}

TEST(Grade, ScoreTextIsEmptyWithoutAScoreVariable)
{
    CTestVarTable table;
    EXPECT_STREQ(L"", ScoreText(table));
    TestVar score;
    // The result is not set here: ScoreText gives the number even for a score variable that was
    // never marked as answered, where ShownValue would give nothing.
    score.decimal = 12.75;
    Put(table, L"%SCORE%", score);
    EXPECT_STREQ(L"12.75", ScoreText(table));
}

} // namespace
