// The longest line of a text, and of a text once an insertion joins it to
// the line around the caret.
#include "LineLimit.h"

#include <gtest/gtest.h>

#include <string>

TEST(LineLimit, FindsTheFirstLongestLineWhateverTheBreaks)
{
    const struct
    {
        std::wstring text;
        size_t number;
        size_t length;
    } cases[] = {
        {L"", 0, 0},
        {L"abc", 1, 3},
        {L"ab\r\ncdef\r\ngh", 2, 4},
        {L"ab\rcdef\ngh", 2, 4},
        {L"abcd\r\n\r\nwxyz", 1, 4},
        {L"\r\n", 1, 0},
        {L"a\n\nbc", 3, 2},
    };
    for (const auto& c : cases)
    {
        const CLineLimit::Line line = CLineLimit::Longest(c.text.c_str(), c.text.size());
        EXPECT_EQ(c.number, line.nNumber) << testing::PrintToString(c.text);
        EXPECT_EQ(c.length, line.nLength) << testing::PrintToString(c.text);
    }
}

TEST(LineLimit, AnInsertionJoinsItsFirstAndLastLinesToTheCaretsLine)
{
    const struct
    {
        size_t before;
        std::wstring text;
        size_t after;
        size_t longest;
    } cases[] = {
        {10, L"abc", 5, 18},               // no break: one line
        {10, L"ab\r\ncd", 5, 12},          // the first part joins the line's start
        {1, L"ab\r\ncdef", 5, 9},          // the last part joins its end
        {1, L"a\r\nlong line\r\nb", 1, 9}, // a whole line inside
        {0, L"", 7, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.longest, CLineLimit::LongestAfterInsert(c.before, c.text.c_str(), c.text.size(), c.after))
            << testing::PrintToString(c.text);
}
