#include <gtest/gtest.h>

#include "TagTip.h"
#include "TempFiles.h"

namespace {

struct TipCase
{
    const wchar_t* before; // up to the caret
    const wchar_t* after;  // from the caret on
    const wchar_t* name;   // null: no tag name at the caret
};

TEST(TagTip, FindsTheTagNameAroundTheCaret)
{
    const TipCase cases[] = {
        {L"x <BACKG", L"ROUND COLOR=\"1,2,3\">", L"BACKGROUND"},
        {L"<font", L">abc", L"FONT"},
        {L"<", L"img,x>", L"IMG"},
        {L"<BACKGROUND COLOR=\"1,", L"2,3\">", nullptr}, // inside the value
        {L"<FONT S", L"=12>", nullptr},                  // an attribute
        {L"no tag", L" here>", nullptr},
        {L"<FO", L"NT\"x\">", nullptr},                  // a quote mark before the end
        {L"<ABCDEFGH", L"IJKLMNOPQRSTUVWXYZ>", nullptr}, // no end within reach
    };
    for (const TipCase& c : cases)
    {
        CString name;
        const BOOL found = CTagTip::NameAtCaret(c.before, c.after, name);
        EXPECT_EQ(c.name != nullptr, found != FALSE) << testkit::Utf8(c.before);
        if (c.name)
        {
            EXPECT_STREQ(c.name, name);
        }
    }
}

} // namespace
