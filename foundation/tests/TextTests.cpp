/*
 * Checks number lists, text replacement and code page conversion, mostly from tables of inputs and
 * expected results. Output buffers are filled with -1 or '#' first, so the tests can tell an
 * element that was written from one left alone. The conversions are run in both directions on the
 * same row, and then once more with a buffer that is too small.
 */
#include "CodePage.h"
#include "TextEdits.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {
struct IntListCase
{
    const wchar_t* text;
    int nCount;
    int nResult;
    std::vector<int> values;
};

TEST(ParseIntList, Table)
{
    // Spaces are skipped even inside a number, so "1 2 3" is 123. A piece without a leading number
    // counts as 0, which gives "" and null one value. Numbers out of range stop at the int limits,
    // but the piece of 16 digits ends the list and only the values before it count.
    const IntListCase cases[] = {
        {L" 210 , 297 ", 2, 2, {210, 297}},
        {L"1,2,3", 2, 2, {1, 2}},
        {L"1,2,3", 5, 3, {1, 2, 3}},
        {L"5,1234567890123456", 4, 1, {5}},
        {L"5,123456789012345", 4, 2, {5, 2147483647}},
        {L"1 2 3", 2, 1, {123}},
        {L"", 3, 1, {0}},
        {L"3,", 3, 2, {3, 0}},
        {L",", 3, 2, {0, 0}},
        {L"-7,+8,x9,4y", 4, 4, {-7, 8, 0, 4}},
        {L"-99999999999", 1, 1, {-2147483647 - 1}},
        {nullptr, 2, 1, {0}},
        {L"1,2", 0, 0, {}},
    };
    for (const IntListCase& c : cases)
    {
        std::vector<int> values(8, -1);
        const int nResult = ParseIntList(c.text, values.data(), c.nCount);
        const std::wstring label = c.text ? c.text : L"(null)";
        EXPECT_EQ(c.nResult, nResult) << testing::PrintToString(label);
        // Cut to the number of values reported; the rest is still -1.
        values.resize(static_cast<size_t>(nResult > 0 ? nResult : 0));
        EXPECT_EQ(c.values, values) << testing::PrintToString(label);
    }
}

TEST(ParseIntList, NeverWritesPastCount)
{
    int values[3] = {-1, -1, -1};
    EXPECT_EQ(2, ParseIntList(L"1,2,3,4", values, 2));
    EXPECT_EQ(-1, values[2]);
}

// The search goes left to right and resumes after each match: in "aaa" the first two letters
// become "b" and the last stays, giving "ba" and a count of 1. An empty search text matches
// nothing.
TEST(ReplaceAll, Table)
{
    struct
    {
        const wchar_t* text;
        const wchar_t* find;
        const wchar_t* replacement;
        const wchar_t* result;
        int nReplaced;
    } const cases[] = {
        {L"aaa", L"aa", L"b", L"ba", 1},
        {L"abcabc", L"bc", L"", L"aa", 2},
        {L"abc", L"", L"x", L"abc", 0},
        {L"abc", L"d", L"x", L"abc", 0},
        {L"\x4E2D-\x4E2D", L"\x4E2D", L"\x6587\x6587", L"\x6587\x6587-\x6587\x6587", 2},
        {L"", L"a", L"b", L"", 0},
    };
    for (const auto& c : cases)
    {
        CString str = c.text;
        EXPECT_EQ(c.nReplaced, ReplaceAll(str, c.find, c.replacement)) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(c.result, std::wstring(str));
    }
}

struct ConversionCase
{
    const char* label;
    Bytes bytes;
    UINT nCodePage;
    std::wstring text;
};

class CodePageConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(CodePageConversion, BothWays)
{
    const ConversionCase& c = GetParam();
    CCodePage converter;
    // One unit per byte is enough for these rows, plus one for the closing zero.
    std::vector<WCHAR> wide(c.bytes.size() + 1, L'#');
    EXPECT_EQ(static_cast<int>(c.text.size()),
              converter.ToWide(c.bytes.c_str(), wide.data(), static_cast<int>(wide.size()), c.nCodePage));
    EXPECT_EQ(c.text, std::wstring(wide.data()));

    // Without a buffer the call only measures. The count leaves out the closing zero: 7 bytes for
    // the five units of the Gb2312 row.
    const int nBytes = converter.ToMultiByte(c.text.c_str(), nullptr, 0, c.nCodePage);
    EXPECT_EQ(static_cast<int>(c.bytes.size()), nBytes);
    std::vector<char> narrow(static_cast<size_t>(nBytes) + 1, '#');
    EXPECT_EQ(nBytes, converter.ToMultiByte(c.text.c_str(), narrow.data(), nBytes + 1, c.nCodePage));
    EXPECT_EQ(c.bytes, Bytes(narrow.data()));

    // Too small a buffer is refused, never overrun.
    if (nBytes > 0)
    {
        // The size passed has room for the bytes but not for the zero. The refusal empties the
        // text and leaves the element just past that size alone.
        std::vector<char> small(static_cast<size_t>(nBytes) + 4, '#');
        EXPECT_EQ(-1, converter.ToMultiByte(c.text.c_str(), small.data(), nBytes, c.nCodePage));
        EXPECT_EQ('\0', small[0]);
        EXPECT_EQ('#', small[static_cast<size_t>(nBytes)]);
    }
}

// The second Big5 character ends in the byte 5C, the code of a backslash, which must not be read
// as a character of its own.
const ConversionCase kConversions[] = {
    {"Gb2312", "\xD6\xD0\xCE\xC4 ab", 936, L"\x4E2D\x6587 ab"},
    {"Big5", "\xA4\xA4\xB3\x5C", 950, L"\x4E2D\x8A31"},
    {"Utf8", "\xE4\xB8\xAD\xE6\x96\x87", 65001, L"\x4E2D\x6587"},
    {"Ascii", "plain", 65001, L"plain"},
};

// The labels become test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, CodePageConversion, ::testing::ValuesIn(kConversions),
                         [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.label; });

// Empty input writes nothing, not even a closing zero, unlike a refused conversion.
TEST(CodePage, EmptyTextLeavesTheBufferUntouched)
{
    CCodePage converter;
    WCHAR wide[4] = {L'#', L'#', L'#', L'#'};
    char narrow[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(0, converter.ToWide("", wide, 4, 936));
    EXPECT_EQ(0, converter.ToWide(nullptr, wide, 4, 936));
    EXPECT_EQ(L'#', wide[0]);
    EXPECT_EQ(0, converter.ToMultiByte(L"", narrow, 4, 936));
    EXPECT_EQ('#', narrow[0]);
}

TEST(CodePage, GbTextToUtf8)
{
    CCodePage converter;
    WCHAR wide[8] = {};
    ASSERT_EQ(2, converter.ToWide("\xD6\xD0\xCE\xC4", wide, 8, 936));
    char utf8[16] = {};
    EXPECT_EQ(6, converter.ToMultiByte(wide, utf8, 16, 65001));
    EXPECT_EQ(Bytes("\xE4\xB8\xAD\xE6\x96\x87"), Bytes(utf8));
    // Two characters need three units with the zero, so a size of 2 is refused and only the first
    // unit is written.
    WCHAR small[2] = {L'#', L'#'};
    EXPECT_EQ(-1, converter.ToWide("\xD6\xD0\xCE\xC4", small, 2, 936));
    EXPECT_EQ(L'\0', small[0]);
    EXPECT_EQ(L'#', small[1]);
}
} // namespace
