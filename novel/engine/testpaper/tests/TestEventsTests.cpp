// The answer events without windows: splitting the event texts, values by
// type from a set-value event, the value dialog and the widgets.
#include <gtest/gtest.h>

#include "TestEvents.h"
#include "TestPaperFixtures.h"
#include "ValueInputFilter.h"
#include "VarExpander.h"

namespace {

// Each row holds the event and the parts ParseEditEvent must cut from it. The first comma ends the
// identifier. A part starting with ^ is the distinct list and keeps its own commas, so
// "Q2,0123,^Q1,x" gives Q2, 0123 and "^Q1,x". The prefix matches in either case. An empty
// identifier still parses when a comma follows it, but a bare prefix is refused.
TEST(EditEvent, SplitsIdentifierListAndDistinctList)
{
    struct Case
    {
        const wchar_t* event;
        BOOL parsed;
        const wchar_t *id, *list, *distinct;
    };
    const Case cases[] = {
        {L"EDIT:\\\\Q2", TRUE, L"Q2", L"", L""},
        {L"EDIT:\\\\Q2,A|B|C", TRUE, L"Q2", L"A|B|C", L""},
        {L"EDIT:\\\\Q2,,^Q1|Q3", TRUE, L"Q2", L"", L"^Q1|Q3"},
        {L"EDIT:\\\\Q2,^Q1|Q3", TRUE, L"Q2", L"", L"^Q1|Q3"}, // a list starting with ^ is the distinct list
        {L"EDIT:\\\\Q2,0123,^Q1,x", TRUE, L"Q2", L"0123", L"^Q1,x"},
        {L"edit:\\\\Q2,", TRUE, L"Q2", L"", L""},
        {L"EDIT:\\\\,x", TRUE, L"", L"x", L""},
        {L"EDIT:\\\\", FALSE, L"", L"", L""},
        {L"EDIT", FALSE, L"", L"", L""},
    };
    for (const Case& c : cases)
    {
        EditEventArgs args;
        // A leftover identifier shows that the parser clears its output: the two refused rows
        // expect an empty id, not "stale".
        args.id = L"stale";
        EXPECT_EQ(c.parsed, ParseEditEvent(c.event, args)) << c.event;
        EXPECT_STREQ(c.id, args.id) << c.event;
        EXPECT_STREQ(c.list, args.listText) << c.event;
        EXPECT_STREQ(c.distinct, args.distinctList) << c.event;
    }
}

// Q2, the variable being edited, is never declared here, so the check has only the variables named
// in the list to compare with. Both ends of the list are tried: cat is held by Q1 and dog by Q3.
TEST(EditEvent, TheDistinctCheckRefusesAValueThatAnAnsweredVariableHolds)
{
    CTestVarTable table;
    Put(table, L"Q1", Answered(0, L"cat"));
    Put(table, L"Q3", Answered(0, L"dog"));
    EditEventArgs args;
    ASSERT_TRUE(ParseEditEvent(L"EDIT:\\\\Q2,,^Q1|Q3", args));
    EXPECT_EQ(1, IsDistinctValueTaken(table, args.distinctList, L"cat", 0, 0));
    EXPECT_EQ(1, IsDistinctValueTaken(table, args.distinctList, L"dog", 0, 0));
    EXPECT_EQ(0, IsDistinctValueTaken(table, args.distinctList, L"cow", 0, 0));
    EXPECT_EQ(0, IsDistinctValueTaken(table, L"Q1|Q3", L"cat", 0, 0)); // without ^ no check
    // With Q1 not answered yet the check ends there: Q3's value is accepted.
    Put(table, L"Q1", TestVar());
    EXPECT_EQ(0, IsDistinctValueTaken(table, args.distinctList, L"dog", 0, 0));
}

// Only the first comma separates, so "Q1,a,b" gives the value "a,b". A missing comma is no
// failure: the event parses with an empty value, which the mark type takes as a step.
TEST(SetValueEvent, SplitsIdentifierAndValue)
{
    struct Case
    {
        const wchar_t* event;
        BOOL parsed;
        const wchar_t *id, *value;
    };
    const Case cases[] = {
        {L"SETV:\\\\Q1,2", TRUE, L"Q1", L"2"},
        {L"SETV:\\\\Q1", TRUE, L"Q1", L""},
        {L"SETV:\\\\Q1,a,b", TRUE, L"Q1", L"a,b"},
        {L"SETV:\\\\", FALSE, L"", L""},
        {L"SETV:", FALSE, L"", L""},
    };
    for (const Case& c : cases)
    {
        SetValueArgs args;
        EXPECT_EQ(c.parsed, ParseSetValueEvent(c.event, args)) << c.event;
        EXPECT_STREQ(c.id, args.id) << c.event;
        EXPECT_STREQ(c.value, args.value) << c.event;
    }
}

// A variable has separate places for text, integer and decimal, and its type decides which of them
// a new value reaches. A row lists all three, so a write to the wrong place fails as well as a
// missing one.
struct TypeValue
{
    int type;
    const wchar_t* text;
    int integer;
    double decimal;
};

// For "5.25kQ" the integer types read 5 and type 4 reads 5.25. Type 6 stores 5 and its letter,
// counted from A as 0, so F. Type 7 toggles only the first character: 5 goes in before the colon,
// the first greater character, giving "15:00". Type 8 turns the odd 5 into 1. Types 16 to 18 take
// the integer and leave the text alone.
TEST(SetValueEvent, SetsTheValueByTypeAndMarksItAnswered)
{
    // Each variable starts with the text "1:00" and the integer 9.
    const TypeValue cases[] = {
        {0, L"5.25kQ", 9, 0},  {1, L"5.25KQ", 9, 0}, {2, L"5.25kq", 9, 0},  {3, L"1:00", 5, 0},
        {4, L"1:00", 9, 5.25}, {5, L"5.25kQ", 9, 0}, {6, L"F", 5, 0},       {7, L"15:00", 9, 0},
        {8, L"1:00", 1, 0},    {9, L"5.25kQ", 9, 0}, {10, L"5.25kQ", 9, 0}, {16, L"1:00", 5, 0},
        {17, L"1:00", 5, 0},   {18, L"1:00", 5, 0},  {255, L"1:00", 5, 0},  {11, L"5.25kQ", 9, 0},
    };
    for (const TypeValue& c : cases)
    {
        TestVar v;
        v.type = c.type;
        v.text = L"1:00";
        // Starting from 9 instead of 0 makes an untouched integer visible, as in the text types,
        // which must still hold 9 afterwards.
        v.integer = 9;
        EXPECT_TRUE(ApplySetValue(v, L"5.25kQ"));
        EXPECT_STREQ(c.text, v.text) << "type " << c.type;
        EXPECT_EQ(c.integer, v.integer) << "type " << c.type;
        // Comparing for equality works because 5.25 has an exact binary form. A row with a value
        // such as 0.1 could fail here through rounding alone.
        EXPECT_EQ(c.decimal, v.decimal) << "type " << c.type;
        EXPECT_EQ(TEST_ANSWERED, v.result) << "type " << c.type;
    }
}

TEST(ValueDialog, TheKindAndTheStoredAnswerFollowTheType)
{
    struct Case
    {
        // A plain int, since types 10 and 11 are expected to come back as their own numbers.
        int kind;
        TypeValue stored;
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Type 16 writes hours and minutes, 1:02;
    // type 17 minutes and seconds with the hour dropped, 2:05; type 18 all three. Type 9 opens the
    // same time dialog but stores the dialog's text as given. Unlike a set-value event, the dialog
    // stores the integer of type 8 unchanged.
    const Case cases[] = {
        {VIK_TEXT, {0, L"Dlg", 0, 0}},
        {VIK_UPPER, {1, L"Dlg", 0, 0}},
        {VIK_LOWER, {2, L"Dlg", 0, 0}},
        {VIK_INTEGER, {3, L"", 3725, 0}},
        {VIK_DECIMAL, {4, L"", 0, 2.5}},
        {VIK_FRACTION, {5, L"Dlg", 0, 0}},
        {VIK_CHOICE, {6, L"Dlg", 3725, 0}},
        {VIK_CHOICES, {7, L"Dlg", 0, 0}},
        {VIK_MARK, {8, L"", 3725, 0}},
        {VIK_TIME, {9, L"Dlg", 0, 0}},
        {10, {10, L"Dlg", 0, 0}},
        {VIK_TIME, {16, L"1:02", 3725, 0}},
        {VIK_TIME, {17, L"2:05", 3725, 0}},
        {VIK_TIME, {18, L"1:02:05", 3725, 0}},
        {VIK_INTEGER_ALT, {255, L"", 3725, 0}},
        {11, {11, L"Dlg", 0, 0}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.kind, EditDialogKind(c.stored.type)) << "type " << c.stored.type;
        // A new variable for each row, because the empty texts and zeros in the table stand for
        // fields the answer must leave at their defaults.
        TestVar v;
        v.type = c.stored.type;
        EXPECT_TRUE(ApplyDialogAnswer(v, L"Dlg", 3725, 2.5));
        EXPECT_STREQ(c.stored.text, v.text) << "type " << c.stored.type;
        EXPECT_EQ(c.stored.integer, v.integer) << "type " << c.stored.type;
        EXPECT_EQ(c.stored.decimal, v.decimal) << "type " << c.stored.type;
        EXPECT_EQ(TEST_ANSWERED, v.result);
    }
}

TEST(SetValueEvent, TheLetterTypeTogglesTheFirstCharacterInAscendingOrder)
{
    struct Case
    {
        const wchar_t *before, *value, *after;
    };
    // A letter not in the set is inserted in order and one already there is removed, with all its
    // copies: "ABA" and A leave "B". Only the first character of the value counts, so "Dx" adds D.
    // Blanks around the old set are dropped, and an empty value changes nothing.
    const Case cases[] = {
        {L"AC", L"B", L"ABC"},   {L"ABC", L"B", L"AC"}, {L"AC", L"Dx", L"ACD"}, {L"BC", L"A", L"ABC"},
        {L" AC ", L"B", L"ABC"}, {L"", L"C", L"C"},     {L"ABA", L"A", L"B"},   {L"AC", L"", L"AC"},
    };
    for (const Case& c : cases)
    {
        TestVar v;
        v.type = 7;
        v.text = c.before;
        ApplySetValue(v, c.value);
        EXPECT_STREQ(c.after, v.text) << c.before << " + " << c.value;
    }
    // The same event twice gives the set back.
    CTestVarTable table;
    Declare(table, L"VAR ID=Q7 TYPE=7 INIT=AC");
    // The second pass starts from the stored result of the first, AC to ABC and back to AC. By
    // then the variable is marked answered, which must not stop a further change.
    for (const wchar_t* expected : {L"ABC", L"AC"})
    {
        SetValueArgs args;
        ASSERT_TRUE(ParseSetValueEvent(L"SETV:\\\\Q7,B", args));
        // VarOf returns a copy, so the toggled set reaches the table only through the Set call
        // below.
        TestVar v = VarOf(table, args.id);
        ApplySetValue(v, args.value);
        table.Set(table.Find(args.id), v);
        EXPECT_STREQ(expected, VarOf(table, L"Q7").text);
    }
}

TEST(SetValueEvent, TheMarkTypeStepsOrTakesTheParityOfTheNumber)
{
    struct Case
    {
        int before;
        const wchar_t* value;
        int after;
    };
    // An empty value steps 0, 1, 2 and back to 0. In the other rows the old mark has no influence:
    // 3 gives 1, while 4 and 0 give 2. For negative numbers an odd one also gives 1, but the even
    // -2 gives 0.
    const Case cases[] = {
        {0, L"", 1},   {1, L"", 2},   {2, L"", 0},   {0, L"3", 1}, {0, L"4", 2},
        {2, L"-1", 1}, {1, L"-2", 0}, {0, L"-3", 1}, {1, L"0", 2},
    };
    for (const Case& c : cases)
    {
        TestVar v;
        v.type = 8;
        v.integer = c.before;
        ApplySetValue(v, c.value);
        EXPECT_EQ(c.after, v.integer) << c.before << " " << c.value;
    }
    // SETV:\\T three times: right mark, wrong mark, nothing.
    TestSettings settings;
    TestVar v;
    v.type = 8;
    // One variable goes through all three passes, so its integer runs 1, 2, 0 and the last step
    // must show an empty text again.
    for (const wchar_t* shown : {L"\u221A", L"\u00D7", L""})
    {
        ApplySetValue(v, L"");
        EXPECT_STREQ(shown, ShownValue(v, settings));
    }
}

TEST(Widgets, AValueGoesOnlyToAnUngradedHiddenTextVariable)
{
    CTestVarTable table;
    Declare(table, L"VAR ID=L9 TYPE=9");
    Declare(table, L"VAR ID=L10 TYPE=10");
    Declare(table, L"VAR ID=N TYPE=3");
    TestVar graded;
    graded.type = 9;
    graded.text = L"old";
    graded.result = TEST_WRONG;
    // Put takes the variable by value, so the same local can be changed and stored again as P. P
    // therefore also holds the text "old".
    Put(table, L"G", graded);
    graded.type = 10;
    graded.result = TEST_PARTLY;
    Put(table, L"P", graded);
    struct Case
    {
        const wchar_t* message;
        BOOL stored;
        const wchar_t* id;
        const wchar_t* text;
    };
    // The rows share one table and their order matters: the bare "L9" is refused and must still
    // find the text stored by the first row. Everything after the first comma is the value,
    // further commas included. "L10," stores an empty text over ABCD and still counts as an
    // answer.
    const Case cases[] = {
        {L"L9,0-1,2-3", TRUE, L"L9", L"0-1,2-3"},
        {L"L10,ABCD", TRUE, L"L10", L"ABCD"},
        {L"L10,", TRUE, L"L10", L""},
        {L"N,5", FALSE, L"N", L""},
        {L"G,new", FALSE, L"G", L"old"},
        {L"P,ABCD", FALSE, L"P", L"old"},
        {L"L9", FALSE, L"L9", L"0-1,2-3"},
        {L"X,1", FALSE, L"X", L""},
        {L"", FALSE, L"X", L""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.stored, ApplyWidgetValue(table, c.message)) << c.message;
        EXPECT_STREQ(c.text, VarOf(table, c.id).text) << c.message;
        if (c.stored)
        {
            // Checked only for accepted messages, since G and P must keep their grades.
            EXPECT_EQ(TEST_ANSWERED, VarOf(table, c.id).result);
        }
    }
    EXPECT_FALSE(ApplyWidgetValue(table, nullptr));
}

TEST(AnswerEvents, AGradedVariableTakesNoMoreValues)
{
    // Partly right is a grade too: only grading gives it.
    for (int result : {TEST_RIGHT, TEST_WRONG, TEST_MISSED, TEST_PARTLY})
    {
        TestVar v = Answered(3, L"t", 4);
        v.result = result;
        EXPECT_FALSE(ApplySetValue(v, L"5"));
        EXPECT_FALSE(ApplyDialogAnswer(v, L"5", 5, 5));
        // The variable starts with 4 and "t" while both calls offer 5, so a partial write before
        // the refusal would show here.
        EXPECT_EQ(4, v.integer);
        EXPECT_STREQ(L"t", v.text);
        EXPECT_EQ(result, v.result);
    }
    // The counterpart: an answer can be replaced as long as no grade has been given.
    for (int result : {TEST_ANSWERED, TEST_UNANSWERED})
    {
        TestVar v = Answered(3, L"t", 4);
        v.result = result;
        EXPECT_TRUE(ApplySetValue(v, L"5"));
    }
}

} // namespace
