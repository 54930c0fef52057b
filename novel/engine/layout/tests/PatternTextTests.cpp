#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PatternText.h"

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

TEST(Tables, PatternBytesDecodeLikePageText)
{
    const std::vector<BYTE> utf16 = {0xFF, 0xFE, 0x00, 0x4E, 'a', 0};
    const std::vector<BYTE> utf8 = {0xEF, 0xBB, 0xBF, 0xE4, 0xB8, 0x80, 'a'};
    const std::vector<BYTE> plain = {0xE4, 0xB8, 0x80, 'a'};
    const std::vector<BYTE> gbk = {0xD2, 0xBB, 'a'};
    EXPECT_EQ(L"\u4E00a", DecodePageBytes(utf16, 936));
    EXPECT_EQ(L"\u4E00a", DecodePageBytes(utf8, 936));
    EXPECT_EQ(L"\u4E00a", DecodePageBytes(plain, 2));
    EXPECT_EQ(L"\u4E00a", DecodePageBytes(gbk, 936));
    EXPECT_EQ(L"\u4E00a", DecodePageBytes(std::vector<BYTE>(utf16.begin() + 2, utf16.end()), 1));
}

} // namespace
