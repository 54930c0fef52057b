// The variable table: exact identifiers, whole-record copies, the
// distinct-value check and the generation a view checks across a dialog.
#include <gtest/gtest.h>

#include "TestPaperFixtures.h"

namespace {

// Checks the variable table, which is filled by Declare from VAR tags or by Put and Add from
// finished records. Each test builds its own table, so nothing carries over between tests and
// their order does not matter. A lookup goes from identifier to index, and Get and Set copy whole
// records at that index. The later tests add grading, clearing, a time limit on lookups and the
// check whether a listed variable already holds a value.
const wchar_t kSixteen[] = L"ABCDEFGHIJKLMNOP";
const wchar_t kSeventeen[] = L"ABCDEFGHIJKLMNOPQ";

// Identifiers are compared whole and by case: neither the prefix Q nor the longer Q123 finds Q1.
// An empty or null name gives -1, like an unknown one.
TEST(TestVarTable, FindMatchesTheWholeIdentifierOfAtMostSixteenUnits)
{
    CTestVarTable table;
    Declare(table, L"VAR ID=Q1");
    Declare(table, L"VAR ID=ABCDEFGHIJKLMNOP");
    Declare(table, L"VAR ID=Q12");
    struct Case
    {
        const wchar_t* id;
        int index;
    };
    const Case cases[] = {
        {L"Q1", 0}, {L"Q12", 2},   {L"q1", -1},   {L"Q", -1},       {L"Q123", -1},
        {L"", -1},  {nullptr, -1}, {kSixteen, 1}, {kSeventeen, -1}, // a name longer than an identifier never matches
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, table.Find(c.id)) << (c.id ? c.id : L"(null)");
}

// A declared ID is cut to its first sixteen units, so both tags name ABCDEFGHIJKLMNOP. The second
// declares nothing new and changes nothing: type 3 and key 1 of the first tag remain.
TEST(TestVarTable, TwoVarTagsThatDifferAfterTheSixteenthUnitDeclareOneVariable)
{
    CTestVarTable table;
    Declare(table, L"VAR ID=ABCDEFGHIJKLMNOPQ TYPE=3 KEY=1");
    Declare(table, L"VAR ID=ABCDEFGHIJKLMNOPZ TYPE=4 KEY=2");
    ASSERT_EQ(1, table.GetCount());
    const TestVar v = VarOf(table, kSixteen);
    EXPECT_EQ(3, v.type);
    EXPECT_STREQ(L"1", v.key);
    // Find does not cut the name it is given, so even the spelling used in the first tag finds
    // nothing.
    EXPECT_EQ(-1, table.Find(kSeventeen));
}

TEST(TestVarTable, GetAndSetCopyEveryFieldAndRefuseIndicesOutside)
{
    CTestVarTable table;
    Declare(table, L"VAR ID=Q1");
    TestVar v;
    SetTestVarId(v, L"Q1");
    v.type = 10;
    v.text = L"t";
    v.integer = 3;
    v.decimal = 1.5;
    v.result = TEST_PARTLY;
    v.fieldWidth = 9;
    v.colour = RGB(1, 2, 3);
    v.colourFlag = 1;
    v.key = L"k";
    v.scoreTargets = L"S";
    v.score = 2.5f;
    ASSERT_TRUE(table.Set(0, v));
    TestVar out;
    ASSERT_TRUE(table.Get(0, out));
    EXPECT_STREQ(L"Q1", TestVarIdText(out));
    EXPECT_EQ(10, out.type);
    EXPECT_STREQ(L"t", out.text);
    EXPECT_EQ(3, out.integer);
    EXPECT_EQ(1.5, out.decimal);
    EXPECT_EQ(TEST_PARTLY, out.result);
    EXPECT_EQ(9, out.fieldWidth);
    EXPECT_EQ(RGB(1, 2, 3), out.colour);
    EXPECT_EQ(1, out.colourFlag);
    EXPECT_STREQ(L"k", out.key);
    EXPECT_STREQ(L"S", out.scoreTargets);
    EXPECT_EQ(2.5f, out.score);
    EXPECT_FALSE(table.Get(1, out));
    EXPECT_FALSE(table.Get(-1, out));
    // Index 1 equals the count: Set refuses it instead of appending a record.
    EXPECT_FALSE(table.Set(1, v));
    EXPECT_EQ(1, table.GetCount());
}

TEST(TestVarTable, ManyVariablesKeepTheirOrderAndIdentifiers)
{
    CTestVarTable table;
    for (int i = 0; i < 100; ++i)
    {
        CString tag;
        tag.Format(L"VAR ID=V%d INIT=%d TYPE=3", i, i);
        Declare(table, tag);
    }
    ASSERT_EQ(100, table.GetCount());
    for (int i = 0; i < 100; i += 7)
    {
        CString id;
        id.Format(L"V%d", i);
        EXPECT_EQ(i, table.Find(id));
        EXPECT_EQ(i, VarOf(table, id).integer);
    }
}

TEST(TestVarTable, FindGivesTheFirstOfANameAlsoAfterARecordIsRenamed)
{
    CTestVarTable table;
    TestVar v;
    SetTestVarId(v, L"A");
    table.Add(v);
    table.Add(v); // Add keeps what it is given; the first of the name counts
    EXPECT_EQ(0, table.Find(L"A"));
    // Renaming record 0 leaves B, A, so A must now resolve to 1. Renaming record 1 as well leaves
    // B, B: A is gone and B gives the first of the two. Whatever Find relies on has to follow Set,
    // not just Add.
    SetTestVarId(v, L"B");
    ASSERT_TRUE(table.Set(0, v));
    EXPECT_EQ(1, table.Find(L"A"));
    EXPECT_EQ(0, table.Find(L"B"));
    ASSERT_TRUE(table.Set(1, v));
    EXPECT_EQ(-1, table.Find(L"A"));
    EXPECT_EQ(0, table.Find(L"B"));
}

// A paper of 20,000 answer fields declares and asks for each of them while
// it is laid out and drawn: neither declaring nor looking up may walk or copy
// the whole table. (Walking it, the work below takes minutes; by name, well
// under a second.)
TEST(TestVarTable, TwentyThousandVariablesAreFoundWithoutWalkingTheTable)
{
    const int kVars = 20000;
    CTestVarTable table;
    const DWORD start = GetTickCount();
    for (int i = 0; i < kVars; ++i)
    {
        CString tag;
        tag.Format(L"VAR ID=Q%d TYPE=3", i);
        Declare(table, tag);
    }
    ASSERT_EQ(kVars, table.GetCount());
    long long sum = 0;
    for (int round = 0; round < 10; ++round)
        for (int i = kVars - 1; i >= 0; --i)
        {
            CString id;
            id.Format(L"Q%d", i);
            sum += table.Find(id);
        }
    // One round sums 0 to 19999, which is 199,990,000; a failed lookup would add -1 and lower the
    // total. 10LL matters because the product before halving, 3,999,800,000, does not fit a 32-bit
    // int.
    EXPECT_EQ(10LL * kVars * (kVars - 1) / 2, sum);
    EXPECT_LT(GetTickCount() - start, 5000u);
}

// The generation is checked only for being different, not for a particular step: grading and
// clearing must each change it.
TEST(TestVarTable, ClearEmptiesTheTableUngradesItAndChangesTheGeneration)
{
    CTestVarTable table;
    Declare(table, L"VAR ID=Q1 KEY=1 DESVAR=Q1");
    const int before = table.Generation();
    table.Grade();
    EXPECT_TRUE(table.IsGraded());
    const int graded = table.Generation();
    EXPECT_NE(before, graded);
    table.Clear();
    EXPECT_NE(graded, table.Generation());
    EXPECT_FALSE(table.IsGraded());
    EXPECT_EQ(0, table.GetCount());
    EXPECT_EQ(-1, table.Find(L"Q1"));
}

TEST(TestVarTable, IsValueTakenComparesByTheListedVariablesTypeAndStopsAtOneWithoutAnAnswer)
{
    CTestVarTable table;
    Put(table, L"I", Answered(3, L"", 5));
    Put(table, L"C", Answered(6, L"B", 1));
    Put(table, L"M", Answered(8, L"", 2));
    Put(table, L"H", Answered(255, L"", 9));
    Put(table, L"D", Answered(4, L"", 0, 0.5));
    Put(table, L"T", Answered(0, L"Abc"));
    Put(table, L"S", Answered(16, L"1:02", 3725));
    Put(table, L"N", TestVar()); // not answered
    TestVar graded = Answered(0, L"Abc");
    graded.result = TEST_RIGHT;
    Put(table, L"G", graded);
    struct Case
    {
        const wchar_t* list;
        const wchar_t* text;
        int integer;
        double decimal;
        int taken;
    };
    // Types 3, 6, 8 and 255 compare the integer, 4 the decimal, 0 and 16 the text, and the other
    // values passed are ignored: C matches on 1 although its text is B and not Z. For I|T the
    // integer 0 misses the 5 of I, and the check goes on to T, whose text matches.
    const Case cases[] = {
        {L"I", L"x", 5, 0, 1},        {L"I", L"5", 6, 0, 0}, // integer, not text
        {L"C", L"Z", 1, 0, 1},        {L"M", L"", 2, 0, 1},    {L"H", L"", 9, 0, 1},     {L"D", L"", 0, 0.5, 1},
        {L"D", L"", 0, 0.5000001, 0}, // exact decimal equality
        {L"T", L"Abc", 0, 0, 1},      {L"T", L"abc", 0, 0, 0}, {L"T", L"Abc ", 0, 0, 0}, {L"S", L"1:02", 0, 0, 1},
        {L"S", L"", 3725, 0, 0},   // time types by text
        {L"X|T", L"Abc", 0, 0, 1}, // an unknown identifier is passed over
        {L"N|T", L"Abc", 0, 0, 0}, // an unanswered one ends the check
        {L"G|T", L"Abc", 0, 0, 0}, // so does a graded one
        {L"I|T", L"Abc", 0, 0, 1},    {L"T|I", L"", 5, 0, 1},  {L"", L"", 0, 0, 0},      {L"I|", L"", 5, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.taken, table.IsValueTaken(c.list, c.text, c.integer, c.decimal)) << c.list << " " << c.text;
}

} // namespace
