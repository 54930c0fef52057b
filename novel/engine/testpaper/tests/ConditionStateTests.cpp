// IF / ELSEIF / ELSE / ENDIF: which branches a walk shows, the comparisons,
// the nesting limit and the problems a walk reports.
#include <gtest/gtest.h>

#include <string>

#include "ConditionState.h"
#include "TestPaperFixtures.h"

namespace {

// No answer is applied to these variables, so a condition on them sees only what the declaration
// left. The tests share the names but each builds its own table.
CTestVarTable Variables()
{
    CTestVarTable table;
    Declare(table, L"VAR ID=Q1 TYPE=3 INIT=7");   // unanswered, but its integer counts
    Declare(table, L"VAR ID=D TYPE=4 INIT=-2.7"); // truncated toward zero: -2
    Declare(table, L"VAR ID=T TYPE=0 INIT=12");   // a text type compares its integer, 0
    return table;
}

// Runs the tags (separated by ';') and gives, after each, '1' when the walk
// shows what follows and '0' when not.
std::string Walk(CConditionState& state, const CTestVarTable& table, const std::wstring& tags)
{
    // One digit is added for each tag, so an IF;ELSE;ENDIF walk gives three, the last telling what
    // is shown after the ENDIF.
    std::string shown;
    size_t start = 0;
    // The last tag leaves start at size + 1, which ends the loop. A ';' at the end of the list
    // would add an empty tag, so the lists below have none.
    while (start <= tags.size())
    {
        size_t end = tags.find(L';', start);
        if (end == std::wstring::npos)
            end = tags.size();
        // 0 means that the tag was taken as a condition, whatever its outcome. A misspelt tag in a
        // list therefore fails here instead of adding a misleading digit.
        EXPECT_EQ(0, state.DoConditionTag(*Tag(tags.substr(start, end - start).c_str()), table));
        shown += state.IsShown() ? '1' : '0';
        start = end + 1;
    }
    return shown;
}

TEST(ConditionState, ComparisonsOfAVariableWithAValue)
{
    const CTestVarTable table = Variables();
    struct Case
    {
        const wchar_t* tag;
        bool shown;
    };
    // The rows fix the edges of the comparison. Each two-sign operator works in either order, but
    // "==" and a missing COMP are false even for equal values. An unknown variable does not count
    // as 0, since Nobody = 0 is false. Identifiers are case-sensitive (q1 is not Q1), while tag
    // and attribute names are not. D compares as -2, so it equals -2 and is greater than -3.
    const Case cases[] = {
        {L"IF ID=Q1 VALUE=7 COMP=\"=\"", true},
        {L"IF ID=Q1 VALUE=8 COMP=\"=\"", false},
        {L"IF ID=Q1 VALUE=8 COMP=\"<\"", true},
        {L"IF ID=Q1 VALUE=7 COMP=\"<\"", false},
        {L"IF ID=Q1 VALUE=6 COMP=\">\"", true},
        {L"IF ID=Q1 VALUE=7 COMP=\">\"", false},
        {L"IF ID=Q1 VALUE=7 COMP=\"<=\"", true},
        {L"IF ID=Q1 VALUE=7 COMP=\"=<\"", true},
        {L"IF ID=Q1 VALUE=6 COMP=\"<=\"", false},
        {L"IF ID=Q1 VALUE=7 COMP=\">=\"", true},
        {L"IF ID=Q1 VALUE=7 COMP=\"=>\"", true},
        {L"IF ID=Q1 VALUE=8 COMP=\">=\"", false},
        {L"IF ID=Q1 VALUE=6 COMP=\"!=\"", true},
        {L"IF ID=Q1 VALUE=6 COMP=\"<>\"", true},
        {L"IF ID=Q1 VALUE=6 COMP=\"><\"", true},
        {L"IF ID=Q1 VALUE=7 COMP=\"!=\"", false},
        {L"IF ID=Q1 VALUE=7 COMP=\"==\"", false}, // not a comparison
        {L"IF ID=Q1 VALUE=7", false},
        {L"IF ID=q1 VALUE=7 COMP=\"=\"", false},
        {L"IF ID=Nobody VALUE=0 COMP=\"=\"", false},
        {L"IF ID=D VALUE=-2 COMP=\"=\"", true},
        {L"IF ID=D VALUE=-3 COMP=\">\"", true},
        {L"IF ID=T VALUE=0 COMP=\"=\"", true},
        {L"IF ID=Q1 COMP=\">\"", true}, // VALUE defaults to 0
        {L"if id=Q1 value=7 comp=\"=\"", true},
    };
    for (const Case& c : cases)
    {
        // Each row needs a fresh state: an IF left open and false by an earlier row would hide
        // this one.
        CConditionState state;
        EXPECT_EQ(0, state.DoConditionTag(*Tag(c.tag), table));
        EXPECT_EQ(c.shown, state.IsShown() != FALSE) << c.tag;
        // An IF opens a level even when it is false or its comparison is malformed, so that its
        // ENDIF has a level to close.
        EXPECT_EQ(1, state.GetLevel());
    }
}

TEST(ConditionState, BranchesShowOnlyTheFirstTrueOneAndNestedIfsInHiddenBranchesStayHidden)
{
    const CTestVarTable table = Variables();
    struct Case
    {
        const wchar_t* tags;
        const char* shown;
    };
    // In "01001" the first IF is false, the first ELSEIF is true, the second is true as well but
    // comes too late, the ELSE is hidden for the same reason, and the ENDIF shows the page again.
    // In "000011" the inner ENDIF only returns to the hidden outer branch; the outer ELSE is the
    // first tag to show anything.
    const Case cases[] = {
        {L"IF ID=Q1 VALUE=7 COMP=\"=\";ELSE;ENDIF", "101"},
        {L"IF ID=Q1 VALUE=1 COMP=\"=\";ELSE;ENDIF", "011"},
        {L"IF ID=Q1 VALUE=1 COMP=\"=\";ELSEIF ID=Q1 VALUE=7 COMP=\"=\";ELSEIF ID=Q1 VALUE=7 COMP=\"=\";ELSE;ENDIF",
         "01001"},
        {L"IF ID=Q1 VALUE=7 COMP=\"=\";ELSEIF ID=Q1 VALUE=7 COMP=\"=\";ELSE;ENDIF", "1001"},
        {L"IF ID=Q1 VALUE=1 COMP=\"=\";ELSEIF ID=Q1 VALUE=2 COMP=\"=\";ELSE;ENDIF", "0011"},
        // A nested IF in a hidden branch stays hidden with all its branches.
        {L"IF ID=Q1 VALUE=1 COMP=\"=\";IF ID=Q1 VALUE=7 COMP=\"=\";ELSE;ENDIF;ELSE;ENDIF", "000011"},
        {L"IF ID=Q1 VALUE=7 COMP=\"=\";IF ID=Q1 VALUE=1 COMP=\"=\";ELSE;ENDIF;ELSE;ENDIF", "101101"},
        // A stray ELSE or ELSEIF at the top belongs to no IF and hides nothing.
        {L"ELSE;ELSEIF ID=Q1 VALUE=7 COMP=\"!=\"", "11"},
    };
    for (const Case& c : cases)
    {
        CConditionState state;
        EXPECT_EQ(c.shown, Walk(state, table, c.tags)) << c.tags;
        // The stray ELSE and ELSEIF must open no level either. Unlike a stray ENDIF, they are not
        // reported as a problem.
        EXPECT_EQ(0, state.GetLevel()) << c.tags;
        EXPECT_EQ(TEST_PROBLEM_NONE, state.TakeProblem()) << c.tags;
    }
}

TEST(ConditionState, OtherTagsAreNotConditionsAndChangeNothing)
{
    const CTestVarTable table = Variables();
    CConditionState state;
    // A false IF comes first so that the state differs from a fresh one: hidden, at level 1. A tag
    // that wrongly reset or closed something would then be noticed.
    state.DoConditionTag(*Tag(L"IF ID=Q1 VALUE=1 COMP=\"=\""), table);
    // IFX and ENDIFS begin with the name of a condition tag and /IF ends with one; only a whole
    // name counts.
    for (const wchar_t* tag : {L"VAR ID=Q1", L"FONT C=\"1,2,3\"", L"IFX", L"ENDIFS", L"/IF"})
        EXPECT_EQ(-1, state.DoConditionTag(*Tag(tag), table)) << tag;
    EXPECT_EQ(1, state.GetLevel());
    EXPECT_FALSE(state.IsShown());
}

TEST(ConditionState, TheThirtySecondIfReportsOnceAndKeepsTheLevelAtThirtyOne)
{
    const CTestVarTable table = Variables();
    CConditionState state;
    // 31 open IFs are still within the limit, so no problem is waiting after this loop.
    for (int i = 1; i <= 31; ++i)
        state.DoConditionTag(*Tag(L"IF ID=Q1 VALUE=7 COMP=\"=\""), table);
    EXPECT_EQ(31, state.GetLevel());
    EXPECT_EQ(TEST_PROBLEM_NONE, state.TakeProblem());
    // The IF over the limit opens no level, but its comparison still decides what is shown. This
    // one is true and the page stays visible; the next is false and hides it.
    state.DoConditionTag(*Tag(L"IF ID=Q1 VALUE=7 COMP=\"=\""), table);
    EXPECT_EQ(31, state.GetLevel());
    EXPECT_TRUE(state.IsShown());
    state.DoConditionTag(*Tag(L"IF ID=Q1 VALUE=1 COMP=\"=\""), table); // the 33rd: same level, hidden
    EXPECT_EQ(31, state.GetLevel());
    EXPECT_FALSE(state.IsShown());
    // Two IFs have gone over the limit by now, yet one problem is handed out, and taking it clears
    // it.
    EXPECT_EQ(TEST_PROBLEM_TOO_MANY_IF, state.TakeProblem());
    EXPECT_EQ(TEST_PROBLEM_NONE, state.TakeProblem());
    state.DoConditionTag(*Tag(L"IF ID=Q1 VALUE=7 COMP=\"=\""), table);
    EXPECT_EQ(TEST_PROBLEM_NONE, state.TakeProblem()); // once per walk
    EXPECT_STREQ(L"Too many IF control!", TestProblemText(TEST_PROBLEM_TOO_MANY_IF));

    state.Reset(); // the next walk reports again
    EXPECT_EQ(0, state.GetLevel());
    EXPECT_TRUE(state.IsShown());
    // 32 is the smallest count that goes over: 31 fill the levels and the last one reports.
    for (int i = 1; i <= 32; ++i)
        state.DoConditionTag(*Tag(L"IF ID=Q1 VALUE=7 COMP=\"=\""), table);
    EXPECT_EQ(TEST_PROBLEM_TOO_MANY_IF, state.TakeProblem());
}

TEST(ConditionState, AnEndifWithoutIfReportsOncePerWalkAndStaysAtTheTop)
{
    const CTestVarTable table = Variables();
    CConditionState state;
    // The two stray ENDIFs leave the page shown and the level at 0, so the IF after them opens
    // level 1 and its own ENDIF closes it as usual.
    EXPECT_EQ("1111", Walk(state, table, L"ENDIF;ENDIF;IF ID=Q1 VALUE=7 COMP=\"=\";ENDIF"));
    EXPECT_EQ(0, state.GetLevel());
    EXPECT_EQ(TEST_PROBLEM_ENDIF, state.TakeProblem());
    EXPECT_EQ(TEST_PROBLEM_NONE, state.TakeProblem());
    EXPECT_STREQ(L"ENDIF Error!", TestProblemText(TEST_PROBLEM_ENDIF));
    // Both kinds in one walk are each handed out once.
    state.Reset();
    Walk(state, table, L"ENDIF");
    // The 32nd and 33rd IF both go over the limit, so a repeat is present here too.
    for (int i = 1; i <= 33; ++i)
        state.DoConditionTag(*Tag(L"IF ID=Q1 VALUE=7 COMP=\"=\""), table);
    // The order in which the two problems come is left open: the checks look at their union and at
    // their being different.
    int first = state.TakeProblem(), second = state.TakeProblem();
    EXPECT_EQ(TEST_PROBLEM_TOO_MANY_IF | TEST_PROBLEM_ENDIF, first | second);
    EXPECT_NE(first, second);
    EXPECT_EQ(TEST_PROBLEM_NONE, state.TakeProblem());
}

TEST(ConditionState, AnIfOnAnUnansweredVariableSeesItsInitialValue)
{
    // The answer field stays empty until answered, but the branch is shown.
    CTestVarTable table;
    // ShownValue gives nothing for an unanswered variable, whereas the condition reads the integer
    // that INIT set, so 7 = 7 holds.
    Declare(table, L"VAR ID=Q1 TYPE=3 INIT=7 ML=6");
    CConditionState state;
    state.DoConditionTag(*Tag(L"IF ID=Q1 VALUE=7 COMP=\"=\""), table);
    EXPECT_TRUE(state.IsShown());
}

} // namespace
