// VAR and SET tags as the page scan reads them: declarations, initial values
// by type, and the settings a SET changes.
#include <gtest/gtest.h>

#include "TestPaperFixtures.h"

namespace {

// Used only for its length: the static_assert below compares it with the INIT table, so adding a
// type here forces a row there. It checks neither the order of the rows nor the table of the SET
// test.
const int kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 255, 11};

struct ValueCase
{
    int type;
    const wchar_t* text;
    int integer;
    double decimal;
};

// Besides the three stored values this requires the unanswered state, so it fits only values that
// come from tags. A variable changed by an answer event would fail its last check.
void ExpectValue(const ValueCase& c, const TestVar& v)
{
    EXPECT_STREQ(c.text, v.text) << "type " << c.type;
    EXPECT_EQ(c.integer, v.integer) << "type " << c.type;
    EXPECT_EQ(c.decimal, v.decimal) << "type " << c.type;
    EXPECT_EQ(TEST_UNANSWERED, v.result) << "type " << c.type;
}

// INIT is read by type, but not as a set-value event reads its text. From "7.5xY" type 7 keeps the
// whole text instead of toggling a letter, type 8 stores 7 without reducing it to a mark, and
// types 16 to 18 store the text, not a number. Type 6 stores 7 and the letter H, counting from A
// as 0.
TEST(VarTag, InitSetsTheValueByTypeAndLeavesTheVariableUnanswered)
{
    const ValueCase cases[] = {
        {0, L"7.5xY", 0, 0},  {1, L"7.5XY", 0, 0},  {2, L"7.5xy", 0, 0},  {3, L"", 7, 0},
        {4, L"", 0, 7.5},     {5, L"7.5xY", 0, 0},  {6, L"H", 7, 0},      {7, L"7.5xY", 0, 0},
        {8, L"", 7, 0},       {9, L"7.5xY", 0, 0},  {10, L"7.5xY", 0, 0}, {16, L"7.5xY", 0, 0},
        {17, L"7.5xY", 0, 0}, {18, L"7.5xY", 0, 0}, {255, L"", 7, 0},     {11, L"7.5xY", 0, 0},
    };
    static_assert(sizeof(cases) / sizeof(cases[0]) == sizeof(kTypes) / sizeof(kTypes[0]), "every type");
    for (const ValueCase& c : cases)
    {
        // The table must be new for each row: a second declaration of Q would be ignored and the
        // first row's type would stay.
        CTestVarTable table;
        CString tag;
        tag.Format(L"VAR ID=Q TYPE=%d INIT=7.5xY", c.type);
        Declare(table, tag);
        const TestVar v = VarOf(table, L"Q");
        // Compared here because ExpectValue looks at the values and the answer state, not at the
        // type.
        EXPECT_EQ(c.type, v.type);
        ExpectValue(c, v);
    }
}

// TEXT and VAR carry different numbers, so the result shows which one a type reads. Types 3, 8 and
// 255 take 3 from VAR, type 4 takes 3.25, and type 6 takes 3 and makes D of it. The other types
// take TEXT, with types 1 and 2 changing its case.
TEST(SetTag, AVariablesNameSetsItsValueByTypeAndKeepsItsAnswerState)
{
    const ValueCase cases[] = {
        {0, L"4.25aB", 0, 0},  {1, L"4.25AB", 0, 0},  {2, L"4.25ab", 0, 0},  {3, L"", 3, 0},
        {4, L"", 0, 3.25},     {5, L"4.25aB", 0, 0},  {6, L"D", 3, 0},       {7, L"4.25aB", 0, 0},
        {8, L"", 3, 0},        {9, L"4.25aB", 0, 0},  {10, L"4.25aB", 0, 0}, {16, L"4.25aB", 0, 0},
        {17, L"4.25aB", 0, 0}, {18, L"4.25aB", 0, 0}, {255, L"", 3, 0},      {11, L"4.25aB", 0, 0},
    };
    for (const ValueCase& c : cases)
    {
        CTestVarTable table;
        TestSettings settings;
        CString tag;
        tag.Format(L"VAR ID=Q TYPE=%d", c.type);
        Declare(table, tag);
        const SetTagEffect effect = ReadSetTag(*Tag(L"SET NAME=Q TEXT=\"4.25aB\" VAR=3.25"), table, settings);
        // Only a limit for the paper sets this flag; giving a variable its value must not look
        // like one.
        EXPECT_FALSE(effect.timeSet);
        ExpectValue(c, VarOf(table, L"Q"));
    }
}

TEST(VarTag, ReadsItsAttributesAndKeepsTheFirstDeclaration)
{
    CTestVarTable table;
    Declare(table, L"VAR ID=Q1 TYPE=3 INIT=7 ML=6 KEY=\"4|5\" DESVAR=\"%SCORE%|S2\" SCORE=2.5 COLOR=\"10,20,30\"");
    // The repeated identifier is ignored as a whole: type, key and width below are still those of
    // the first tag, and no second entry appears.
    Declare(table, L"VAR ID=Q1 TYPE=0 KEY=x ML=2");
    ASSERT_EQ(1, table.GetCount());
    const TestVar v = VarOf(table, L"Q1");
    EXPECT_EQ(3, v.type);
    EXPECT_EQ(7, v.integer);
    EXPECT_EQ(6, v.fieldWidth);
    EXPECT_STREQ(L"4|5", v.key);
    EXPECT_STREQ(L"%SCORE%|S2", v.scoreTargets);
    EXPECT_EQ(2.5f, v.score);
    EXPECT_EQ(RGB(10, 20, 30), v.colour);
    // The flag tells a colour given in the tag from the default; Q2, declared without COLOR, has
    // 0.
    EXPECT_EQ(1, v.colourFlag);
    EXPECT_EQ(TEST_UNANSWERED, v.result);

    // A tag with nothing but an identifier shows the defaults: a text variable, field width 4, no
    // colour of its own and a score of 0.
    Declare(table, L"VAR ID=Q2");
    const TestVar d = VarOf(table, L"Q2");
    EXPECT_EQ(0, d.type);
    EXPECT_EQ(4, d.fieldWidth);
    EXPECT_EQ(0, d.colourFlag);
    EXPECT_EQ(0.0f, d.score);
}

TEST(VarTag, ReadsThirtyTwoAttributesWhereOtherTagsReadSixteen)
{
    // Twenty unused attributes push the ones that matter to places 21 and 22, beyond a limit of 16
    // but within 32.
    CString filler;
    for (int i = 0; i < 20; ++i)
        filler.AppendFormat(L" X%d=1", i);
    CTestVarTable table;
    TestSettings settings;
    Declare(table, L"VAR" + filler + L" ID=Late TYPE=3");
    EXPECT_EQ(3, VarOf(table, L"Late").type);
    ReadSetTag(*Tag(L"SET" + filler + L" NAME=Late VAR=9"), table, settings);
    EXPECT_EQ(0, VarOf(table, L"Late").integer); // NAME is the 21st: not read
}

TEST(SetTag, ChangesTheSettingsItNames)
{
    CTestVarTable table;
    TestSettings settings;
    EXPECT_EQ(RGB(0, 0, 255), settings.valueColour);
    EXPECT_STREQ(L"\u221A\u00D7", settings.rightWrong);

    ReadSetTag(*Tag(L"SET NAME=VARCOLOR COLOR=\"1,2,3\""), table, settings);
    EXPECT_EQ(RGB(1, 2, 3), settings.valueColour);
    // A malformed colour does not keep the previous one: the setting turns white, the same result
    // as leaving COLOR out.
    ReadSetTag(*Tag(L"SET NAME=VARCOLOR COLOR=\"1,2,3,4\""), table, settings); // not exactly three
    EXPECT_EQ(RGB(255, 255, 255), settings.valueColour);
    ReadSetTag(*Tag(L"SET NAME=VARCOLOR"), table, settings);
    EXPECT_EQ(RGB(255, 255, 255), settings.valueColour);

    ReadSetTag(*Tag(L"SET NAME=RWC TEXT=YN"), table, settings);
    EXPECT_STREQ(L"YN", settings.rightWrong);

    // ARRAY holds x, y and tolerance in that order, and COLOR becomes the picture's key colour.
    // The quotes keep the blank inside the file name.
    ReadSetTag(*Tag(L"SET NAME=RIGHTIMAGE TEXT=\"ok pic.bmp\" COLOR=\"0,255,0\" ARRAY=\"-3,4,9\""), table, settings);
    const TestPicture& right = settings.pictures[TEST_PICTURE_RIGHT];
    EXPECT_STREQ(L"ok pic.bmp", right.file);
    EXPECT_EQ(RGB(0, 255, 0), right.key);
    EXPECT_EQ(-3, right.x);
    EXPECT_EQ(4, right.y);
    EXPECT_EQ(9, right.tolerance);

    // With a single number in ARRAY only x is given. The rest falls back to y 0 and tolerance 20,
    // and the missing COLOR to a white key.
    ReadSetTag(*Tag(L"SET NAME=PARTIMAGE TEXT=p.bmp ARRAY=5"), table, settings);
    const TestPicture& part = settings.pictures[TEST_PICTURE_PART];
    EXPECT_EQ(RGB(255, 255, 255), part.key);
    EXPECT_EQ(5, part.x);
    EXPECT_EQ(0, part.y);
    EXPECT_EQ(20, part.tolerance);

    // A name of 300 characters must be cut to 255 rather than refused.
    const CString longName(L'n', 300);
    ReadSetTag(*Tag(L"SET NAME=ERRORIMAGE TEXT=" + longName), table, settings);
    EXPECT_EQ(255, settings.pictures[TEST_PICTURE_ERROR].file.GetLength());
}

TEST(SetTag, TimeGivesTheLimitInMinutesAndSeconds)
{
    CTestVarTable table;
    TestSettings settings;
    // VAR is in minutes, and the limit comes back in the returned effect both ways: 45 and 45 * 60
    // = 2700 seconds.
    const SetTagEffect effect = ReadSetTag(*Tag(L"SET NAME=TIME VAR=45"), table, settings);
    EXPECT_TRUE(effect.timeSet);
    EXPECT_EQ(45, effect.minutes);
    EXPECT_EQ(2700, effect.seconds);
    // 99999999 minutes would be 5999999940 seconds, more than an int holds, so the seconds stop at
    // INT_MAX instead of wrapping round.
    EXPECT_EQ(INT_MAX, ReadSetTag(*Tag(L"SET NAME=TIME VAR=99999999"), table, settings).seconds);
}

TEST(SetTag, UnknownNamesAndNamesInAnotherCaseAreIgnored)
{
    CTestVarTable table;
    TestSettings settings;
    Declare(table, L"VAR ID=Q TYPE=0");
    // Names match by exact case: q does not reach the variable Q, just as varcolor does not reach
    // the colour setting.
    ReadSetTag(*Tag(L"SET NAME=q TEXT=x"), table, settings);
    ReadSetTag(*Tag(L"SET NAME=varcolor COLOR=\"1,1,1\""), table, settings);
    ReadSetTag(*Tag(L"SET NAME=Other TEXT=x"), table, settings);
    EXPECT_STREQ(L"", VarOf(table, L"Q").text);
    EXPECT_EQ(RGB(0, 0, 255), settings.valueColour);
}

TEST(TestSettings, APaperStartsFromItsColourWithoutPicturesOrIdentityButKeepsItsMarks)
{
    CTestVarTable table;
    TestSettings settings;
    ReadSetTag(*Tag(L"SET NAME=VARCOLOR COLOR=\"1,2,3\""), table, settings);
    ReadSetTag(*Tag(L"SET NAME=RWC TEXT=YN"), table, settings);
    ReadSetTag(*Tag(L"SET NAME=RIGHTIMAGE TEXT=r.bmp ARRAY=\"1,2,3\""), table, settings);
    settings.identity[TEST_IDENTITY_NAME] = L"Lee";
    // The reset is partial. Colour, picture files and identity go back to their start, while the
    // marks "YN" and the picture's tolerance of 3 outlast it.
    settings.ResetForPaper();
    EXPECT_EQ(RGB(0, 0, 255), settings.valueColour);
    EXPECT_STREQ(L"YN", settings.rightWrong);
    EXPECT_STREQ(L"", settings.pictures[TEST_PICTURE_RIGHT].file);
    EXPECT_EQ(3, settings.pictures[TEST_PICTURE_RIGHT].tolerance);
    EXPECT_STREQ(L"", settings.identity[TEST_IDENTITY_NAME]);
}

TEST(TestSettings, IdentityTextsComeFromTheirVariablesWhenTheyExist)
{
    CTestVarTable table;
    TestSettings settings;
    settings.identity[TEST_IDENTITY_SCHOOL] = L"kept";
    Put(table, L"%NAME%", Answered(0, L"Lee"));
    // The text "007" and the integer 7 differ on purpose: the identity must take the text, with
    // its leading zeros.
    Put(table, L"%ID%", Answered(3, L"007", 7));
    Put(table, L"%CLASS%", TestVar());
    // A variable that exists passes on its text, while an identity without one is left alone.
    // %SCHOOL% is not in the table, so "kept" must survive.
    settings.RefreshIdentity(table);
    EXPECT_STREQ(L"Lee", settings.identity[TEST_IDENTITY_NAME]);
    EXPECT_STREQ(L"007", settings.identity[TEST_IDENTITY_ID]);
    EXPECT_STREQ(L"", settings.identity[TEST_IDENTITY_CLASS]);
    EXPECT_STREQ(L"kept", settings.identity[TEST_IDENTITY_SCHOOL]);
}

} // namespace
