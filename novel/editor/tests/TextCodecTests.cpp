/*
 * Checks the conversion between file bytes and wide text in both directions, first by tables of
 * exact bytes and then by reading back what was written. Encoding 1 is little-endian UTF-16 and 2
 * is UTF-8, both written with a mark; 0 stands for the system's ANSI code page, and other numbers
 * are taken as code pages. Results come back through reference parameters beside the return code.
 */
#include <gtest/gtest.h>

#include "TextCodec.h"
#include "TempFiles.h"

namespace {

// Takes the length explicitly, since a std::string made from a bare literal would end at its first
// zero byte.
std::string Bytes(const char* p, size_t n)
{
    return std::string(p, n);
}

struct DecodeCase
{
    std::string bytes;
    int encoding;
    int result;
    std::wstring text;
    bool nul;
};

TEST(TextCodec, DecodesByMarkThenByTheEncodingCountingEveryByte)
{
    // A mark outranks the encoding asked for and is left out of the text: FF FE is read as UTF-16
    // even under 936. A mark alone is a valid empty text, while no bytes at all give DECODE_EMPTY.
    // The nul flag reports a zero character in the result, which is kept in the text.
    const DecodeCase cases[] = {
        {Bytes("\xFF\xFE"
               "a\0b\0",
               6),
         936, CTextCodec::DECODE_OK, L"ab", false},
        {"\xEF\xBB\xBFx\xE4\xB8\xAD", 1, CTextCodec::DECODE_OK, L"x\x4E2D", false},
        {Bytes("a\0b\0", 4), 1, CTextCodec::DECODE_OK, L"ab", false},
        {Bytes("a\0b\0c", 5), 1, CTextCodec::DECODE_OK, L"ab", false}, // an odd byte is dropped
        {"\xE4\xB8\xAD", 2, CTextCodec::DECODE_OK, L"\x4E2D", false},
        {"\xD6\xD0", 936, CTextCodec::DECODE_OK, L"\x4E2D", false},
        {"\xA4\xA4", 950, CTextCodec::DECODE_OK, L"\x4E2D", false},
        {Bytes("a\0b", 3), 1252, CTextCodec::DECODE_OK, std::wstring(L"a\0b", 3), true},
        {Bytes("\xFF\xFE"
               "a\0\0\0",
               6),
         0, CTextCodec::DECODE_OK, std::wstring(L"a\0", 2), true},
        {"\xFF\xFE", 0, CTextCodec::DECODE_OK, L"", false},
        {"", 0, CTextCodec::DECODE_EMPTY, L"", false},
        {"abc", 12345, CTextCodec::DECODE_BAD_CODE_PAGE, L"", false},
    };
    for (const DecodeCase& c : cases)
    {
        // Starting from junk shows that the text is emptied on the failing results too.
        std::wstring text = L"junk";
        bool nul = false;
        EXPECT_EQ(c.result, CTextCodec::Decode(c.bytes, c.encoding, text, nul)) << c.bytes;
        EXPECT_EQ(c.text, text) << c.bytes;
        EXPECT_EQ(c.nul, nul) << c.bytes;
    }
}

struct EncodeCase
{
    std::wstring text;
    int encoding;
    int result;
    std::string bytes;
    bool lossy;
};

TEST(TextCodec, EncodesWithTheMarksOfUnicodeAndTellsALoss)
{
    // A character the code page lacks becomes a question mark and sets lossy. U+0101 must not slip
    // through as a similar plain letter, which would hide the loss.
    const EncodeCase cases[] = {
        {L"a\x4E2D", 1, CTextCodec::ENCODE_OK,
         Bytes("\xFF\xFE"
               "a\0\x2D\x4E",
               6),
         false},
        {L"a\x4E2D", 2, CTextCodec::ENCODE_OK,
         "\xEF\xBB\xBF"
         "a\xE4\xB8\xAD",
         false},
        {L"", 2, CTextCodec::ENCODE_OK, "\xEF\xBB\xBF", false},
        {L"a\x4E2D\r\n", 936, CTextCodec::ENCODE_OK, "a\xD6\xD0\r\n", false},
        {L"a\x4E2D", 1252, CTextCodec::ENCODE_OK, "a?", true},
        {L"\x0101", 1252, CTextCodec::ENCODE_OK, "?", true}, // no best-fit "a"
        {L"x", 12345, CTextCodec::ENCODE_BAD_CODE_PAGE, "", false},
    };
    for (const EncodeCase& c : cases)
    {
        std::string bytes = "junk";
        // Starts as the opposite of what is expected, so a case passes only if Encode sets the
        // flag, also when it fails.
        bool lossy = !c.lossy;
        EXPECT_EQ(c.result, CTextCodec::Encode(c.text, c.encoding, bytes, lossy)) << testkit::Utf8(c.text);
        EXPECT_EQ(c.bytes, bytes) << testkit::Utf8(c.text);
        EXPECT_EQ(c.lossy, lossy) << testkit::Utf8(c.text) << " " << c.encoding;
    }
}

TEST(TextCodec, EveryEncodingReadsBackWhatItWrote)
{
    const std::wstring text = L"NOVBOOK<HEAD NAME=\"\x4E2D\x6587\">\r\n\x7B2C\x4E00\x7AE0 abc\r\n";
    // Each of these can hold the Chinese characters in the text; 1252 would turn them into
    // question marks. For 1 and 2 the comparison also shows that the mark written is not read back
    // as text.
    for (int encoding : {1, 2, 936, 950})
    {
        std::string bytes;
        bool lossy = true;
        ASSERT_EQ(CTextCodec::ENCODE_OK, CTextCodec::Encode(text, encoding, bytes, lossy)) << encoding;
        EXPECT_FALSE(lossy) << encoding;
        std::wstring back;
        bool nul = true;
        ASSERT_EQ(CTextCodec::DECODE_OK, CTextCodec::Decode(bytes, encoding, back, nul)) << encoding;
        EXPECT_EQ(text, back) << encoding;
        EXPECT_FALSE(nul);
    }
}

// Run with a Chinese system locale: encoding 0 is its ANSI code page.
TEST(TextCodecLocale, SystemEncodingIsTheAnsiCodePage)
{
    // The bytes below are right for code page 936 alone, so the test stops here under another
    // locale.
    ASSERT_EQ(936u, GetACP());
    std::string bytes;
    bool lossy = true;
    EXPECT_EQ(CTextCodec::ENCODE_OK, CTextCodec::Encode(L"\x4E2D", 0, bytes, lossy));
    EXPECT_EQ("\xD6\xD0", bytes);
    std::wstring text;
    bool nul = true;
    EXPECT_EQ(CTextCodec::DECODE_OK, CTextCodec::Decode("\xD6\xD0", 0, text, nul));
    EXPECT_EQ(L"\x4E2D", text);
}

} // namespace
