/*
 * Checks how DecodePageText turns page bytes into UTF-16 text and settles the character set. The
 * caller's charSet goes in by reference and comes out changed when a leading byte order mark
 * overrules it: 1 for FF FE, 2 for EF BB BF. Check runs one DecodeCase and compares result, text
 * and character set together. The other tests cover the system code page, the hand-over to
 * ReadBookHead, and agreement with MultiByteToWideChar on broken UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodePage.h"
#include "PageMarkup.h"

namespace {

struct DecodeCase
{
    const wchar_t* label;
    std::vector<BYTE> bytes;
    INT32 charSetIn;
    bool ok;
    std::wstring text;
    // Equals charSetIn unless the bytes begin with a mark; a failed decode leaves it as it was.
    INT32 charSetOut;
};

const std::wstring kChinese = L"\x4E2D\x6587"; // two characters, "middle" and "text"

void Check(const DecodeCase& c)
{
    SCOPED_TRACE(testing::Message() << std::wstring(c.label));
    INT32 charSet = c.charSetIn;
    // Starts non-empty so that a decode that yields nothing, whether from no bytes, a lone mark or
    // an unknown code page, is seen to clear the old text.
    CString text(L"stale");
    EXPECT_EQ(c.ok, DecodePageText(c.bytes.data(), c.bytes.size(), charSet, text));
    EXPECT_EQ(c.text, std::wstring(text.GetString(), text.GetLength()));
    EXPECT_EQ(c.charSetOut, charSet);
}

} // namespace

TEST(DecodePageText, TableOfEncodings)
{
    // UTF-16 units come low byte first, so 2D 4E reads as U+4E2D. In the odd-length row three
    // bytes follow the mark: 41 00 gives A, and the single 42 left over is dropped without failing
    // the decode.
    const DecodeCase cases[] = {
        {L"FF FE: UTF-16LE over a code page",
         {0xFF, 0xFE, 'N', 0, 0x2D, 0x4E, 0x87, 0x65},
         950,
         true,
         L"N" + kChinese,
         1},
        {L"FF FE: odd trailing byte dropped", {0xFF, 0xFE, 'A', 0, 'B'}, 0, true, L"A", 1},
        {L"EF BB BF: UTF-8 over a code page",
         {0xEF, 0xBB, 0xBF, 0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87},
         936,
         true,
         kChinese,
         2},
        {L"mark alone", {0xEF, 0xBB, 0xBF}, 0, true, L"", 2},
        {L"CharSet 2 without a mark", {0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87}, 2, true, kChinese, 2},
        {L"CharSet 1 without a mark is UTF-16LE", {'A', 0, 0x2D, 0x4E}, 1, true, L"A\x4E2D", 1},
        {L"CharSet 936", {'N', 0xD6, 0xD0, 0xCE, 0xC4}, 936, true, L"N" + kChinese, 936},
        {L"CharSet 950", {'N', 0xA4, 0xA4, 0xA4, 0xE5}, 950, true, L"N" + kChinese, 950},
        {L"no bytes", {}, 936, true, L"", 936},
        {L"a code page the system lacks", {'A', 'B'}, 12345, false, L"", 12345},
        // The bookshelf's full-text search decodes each book's page with its
        // information's CharSet (0 when it has none).
        {L"FF FE over CharSet 0", {0xFF, 0xFE, 'a', 0, 'b', 0}, 0, true, L"ab", 1},
        {L"EF BB BF over CharSet 0", {0xEF, 0xBB, 0xBF, 0xE4, 0xB9, 0xA6}, 0, true, L"\x4E66", 2},
        {L"CharSet 2 without a mark, one character", {0xE4, 0xB9, 0xA6}, 2, true, L"\x4E66", 2},
        {L"CharSet 936, one character", {0xCA, 0xE9}, 936, true, L"\x4E66", 936},
        {L"CharSet 0, ASCII", {'p', 'l', 'a', 'i', 'n'}, 0, true, L"plain", 0},
    };
    for (const DecodeCase& c : cases)
        Check(c);
}

// Runs with the locale whose default code page it needs (a ctest entry with
// LANG=zh_CN.UTF-8); skipped elsewhere.
TEST(SystemCodePage, CharSet0DecodesGb2312UnderChineseLocale)
{
    // The expected text holds only where CharSet 0 stands for code page 936, so other systems skip
    // rather than fail.
    if (CCodePage().GetDefaultCodePage() != 936)
        GTEST_SKIP() << "system code page is " << CCodePage().GetDefaultCodePage();
    Check({L"CharSet 0: system code page 936", {'N', 0xD6, 0xD0, 0xCE, 0xC4}, 0, true, L"N" + kChinese, 0});
}

TEST(DecodePageText, DecodedTextFeedsReadHead)
{
    // A UTF-8 page with its mark: the record's CharSet becomes 2 and the
    // type word and HEAD fields come from the decoded text.
    std::string utf8 = "\xEF\xBB\xBFPICBOOK<HEAD NAME=\"\xE4\xB8\xAD\xE6\x96\x87\">";
    CBookInfo info;
    // A value the mark must overrule; the check for 2 below would prove nothing if the field began
    // as 2.
    info.m_Info.CharSet = 936;
    CString text;
    ASSERT_TRUE(DecodePageText(utf8.data(), utf8.size(), info.m_Info.CharSet, text));
    ReadBookHead(info, text);
    EXPECT_EQ(2, info.m_Info.CharSet);
    EXPECT_STREQ(L"PICBOOK", info.m_Info.Type);
    EXPECT_EQ(kChinese, std::wstring(info.m_Info.BookName));
}

TEST(DecodePageText, Utf8GivesTheUnitsOfTheSystemConversionWhetherWellFormedOrNot)
{
    const std::string cases[] = {
        "plain ascii <TAG> text\r\n",
        "\xE4\xB8\xAD\xE6\x96\x87 \xC3\xA9 \xF0\xA0\x80\x8B end", // three lengths and a pair
        "cut \xE4\xB8",                                           // a sequence cut by the end
        "stray \x80 byte and \xC0\xAF overlong",
        "\xED\xA0\x80 a surrogate written out",
        "\xF4\x90\x80\x80 above the last code point",
    };
    for (const std::string& bytes : cases)
    {
        // A UTF-8 byte never yields more than one UTF-16 unit, so the byte count is room enough;
        // the resize below then trims the string to the count written.
        std::wstring expected(bytes.size() + 1, L'\0');
        // With flags 0 the call replaces bad sequences rather than failing, which gives the
        // ill-formed rows a result to compare with.
        expected.resize(
            static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                    &expected[0], static_cast<int>(expected.size()))));
        INT32 charSet = 2;
        CString text;
        DecodePageText(bytes.data(), bytes.size(), charSet, text);
        EXPECT_EQ(expected, std::wstring(text.GetString(), text.GetLength())) << bytes;
    }
}
