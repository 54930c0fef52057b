/*
 * Checks how names are looked up in a list loaded together with a second list of short forms,
 * paired by position. IsKeyword rewrites the string it is given, so each case passes a fresh copy.
 */
#include <gtest/gtest.h>

#include "TagNameList.h"
#include "TempFiles.h"

namespace {

struct KeywordCase
{
    const wchar_t* name;
    BOOL expand;
    int known;
    const wchar_t* after;
};

TEST(TagNameList, KnownNamesAreUpperCasedAndShortFormsExpandOnRequest)
{
    CTagNameList names;
    names.Load(L"FONT,IMAGE,/FONT", L"F,IMG,/F");
    // IMG is second among the short forms and so becomes IMAGE, the second name. A mere beginning
    // such as fon is unknown and keeps its case.
    const KeywordCase cases[] = {
        {L"font", FALSE, 1, L"FONT"}, {L"  Image", TRUE, 1, L"IMAGE"}, {L"img", TRUE, 1, L"IMAGE"},
        {L"img", FALSE, 1, L"IMG"},   {L"/f", TRUE, 1, L"/FONT"},      {L"fon", TRUE, 0, L"fon"},
        {L"", TRUE, 0, L""},
    };
    for (const KeywordCase& c : cases)
    {
        CString name = c.name;
        EXPECT_EQ(c.known, names.IsKeyword(name, c.expand)) << testkit::Utf8(c.name);
        EXPECT_STREQ(c.after, name) << testkit::Utf8(c.name);
    }
    EXPECT_EQ(1, names.Find(L"image"));
    EXPECT_EQ(1, names.Find(L"IMG"));
    EXPECT_EQ(-1, names.Find(L"IM"));
}

TEST(TagNameList, AShortListLongerThanTheNamesDoesNotReachPastThem)
{
    CTagNameList names;
    // X has no name at its position, so it is known but merely upper-cased, even when expansion is
    // asked for.
    names.Load(L"FONT", L"F,X");
    CString name = L"x";
    EXPECT_EQ(1, names.IsKeyword(name, TRUE));
    EXPECT_STREQ(L"X", name);
}

} // namespace
