#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodePage.h"
#include "PatternText.h"
#include "TempFiles.h"

namespace {

TEST(Tables, ChineseDigits)
{
    struct Case
    {
        int number;
        int size;
        std::wstring expected;
    };
    const Case cases[] = {
        {0, 8, L"\u25CB"},
        {17, 8, L"\u4E00\u4E03"},
        {2049, 8, L"\u4E8C\u25CB\u56DB\u4E5D"},
        {365, 4, L"\u4E09\u516D\u4E94"},
        {365, 3, L""},
    };
    for (const Case& c : cases)
    {
        WCHAR buffer[8] = L"junk";
        ToChineseDigits(c.number, buffer, c.size);
        EXPECT_EQ(c.expected, std::wstring(buffer)) << c.number;
    }
}

// A pattern is read by its byte-order mark; without one in the book's
// CharSet only when that names a code page, else in the system code page:
// a UTF-16 or UTF-8 book does not make a pattern without a mark UTF-16 or
// UTF-8 (an ASCII pattern of a UTF-16 book was read as a line of CJK).
TEST(Tables, PatternBytesWithoutAMarkAreReadInACodePage)
{
    const std::string utf8 = "\xE4\xB8\x80" "a";
    const std::string ascii = "<GR NAME=BAR RECT=\"10,10,60,40\">";
    const UINT system = static_cast<UINT>(CCodePage().GetDefaultCodePage());
    std::wstring inSystem(8, L'\0');
    inSystem.resize(static_cast<size_t>(
        MultiByteToWideChar(system, 0, utf8.data(), static_cast<int>(utf8.size()), &inSystem[0], 8)));
    ASSERT_FALSE(inSystem.empty());
    struct Case
    {
        const char* what;
        std::string bytes;
        int charSet;
        std::wstring expected;
    };
    const Case cases[] = {
        {"UTF-16 mark", std::string("\xFF\xFE\x00\x4E" "a", 5) + '\0', 936, L"\u4E00a"},
        {"UTF-8 mark", "\xEF\xBB\xBF" + utf8, 936, L"\u4E00a"},
        {"the book's code page", "\xD2\xBB" "a", 936, L"\u4E00a"},
        {"ASCII in a UTF-16 book", ascii, 1, testkit::Wide(ascii)},
        {"ASCII in a UTF-8 book", ascii, 2, testkit::Wide(ascii)},
        {"no mark in a UTF-8 book", utf8, 2, inSystem},
        {"no mark in a book of the system code page", utf8, 0, inSystem},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, DecodePatternBytes(std::vector<BYTE>(c.bytes.begin(), c.bytes.end()), c.charSet))
            << c.what;
}

} // namespace
