// The clean-up commands' computations: text in, text out.
#include "NumberedName.h"
#include "TextCleanup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TextCase
{
    const wchar_t* input;
    const wchar_t* expected;
};

TEST(TextCleanup, StripHtml)
{
    const TextCase cases[] = {
        {L"a<b>c</b>&#20013;d", L"ac\x4E2D"
                                L"d"},
        {L"x<script>y</script>z", L"xz"},
        {L"x<SCRIPT language=js>y<!-- q -->&#65;</Script >z", L"xz"},
        {L"x<!--script>y<script-->z", L"xz"},
        {L"&amp; &lt;", L"&amp; &lt;"},
        // Hexadecimal and beyond the basic plane (as a surrogate pair).
        {L"&#x4E2D;&#X4e2d;&#131072;", L"\x4E2D\x4E2D\xD840\xDC00"},
        // Entities that name no character stay as written.
        {L"&#0;&#x;&#;&#12a;&#xD800;&#1114112;", L"&#0;&#x;&#;&#12a;&#xD800;&#1114112;"},
        // Too long for an entity, or cut off by the end of the text.
        {L"&#123456789;b", L"&#123456789;b"},
        {L"a&#20013", L"a&#20013"},
        {L"a&", L"a&"},
        {L"a<b", L"a"},
        {L"a<>b< >c", L"abc"},
        // An ampersand takes the character after it along: no tag opens there.
        {L"a&<b>c", L"a&<b>c"},
        {L"&<&#65;", L"&<A"},
        {L"x<script>&<b>y</script>z", L"xz"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.expected, CTextCleanup::StripHtml(c.input)) << c.input;
}

TEST(TextCleanup, SwapQuotesByCodePage)
{
    EXPECT_EQ(L"\x201C"
              L"a\x201D\x2018"
              L"b\x2019\x2018\x2019\x201C\x201D",
              CTextCleanup::SwapQuotes(L"\x300C"
                                       L"a\x300D\x300E"
                                       L"b\x300F\xFE43\xFE44\xFE41\xFE42",
                                       936));
    EXPECT_EQ(L"\x300C"
              L"a\x300D\x300E\x300F",
              CTextCleanup::SwapQuotes(L"\x201C"
                                       L"a\x201D\x2018\x2019",
                                       950));
    // 936 leaves curly quotes alone; others leave corner brackets alone.
    EXPECT_EQ(L"\x201C", CTextCleanup::SwapQuotes(L"\x201C", 936));
    EXPECT_EQ(L"\x300C", CTextCleanup::SwapQuotes(L"\x300C", 950));
}

TEST(TextCleanup, PairQuotes)
{
    const TextCase cases[] = {
        {L"\"a\" \"b\"", L"\x201C"
                         L"a\x201D \x201C"
                         L"b\x201D"},
        // A line break starts over with an opening quote.
        {L"\"a\r\n\"b\"", L"\x201C"
                          L"a\r\n\x201C"
                          L"b\x201D"},
        // Existing curly quotes count.
        {L"\x201C"
         L"a\" \x201D\"",
         L"\x201C"
         L"a\x201D \x201D\x201C"},
        {L"", L""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.expected, CTextCleanup::PairQuotes(c.input)) << c.input;
}

TEST(TextCleanup, TidyChinese)
{
    const TextCase cases[] = {
        {L"A. B", L"A\x3002"
                  L"B"},
        {L"wait.... x", L"wait...x"},
        {L"wait..x", L"wait...x"},
        {L"end.....", L"end......"},
        {L"a,b!c?d:e;f(g)", L"a\xFF0C"
                            L"b\xFF01"
                            L"c\xFF1F"
                            L"d\xFF1A"
                            L"e\xFF1B"
                            L"f\xFF08g\xFF09"},
        {L"\x3000x\tx", L"  x      x"},
        {L"\x4EBA\x3005", L"\x4EBA\x4EBA"},
        {L"\x3005", L"\x3005"},
        {L"a\x01\n"
         L"b",
         L"ab"},
        // A sentence end makes a new paragraph, indented; other lines join.
        {L"\x4E00\x3002\r\nA", L"\x4E00\x3002\r\n    A"},
        {L"\x4E00\xFF0C\r\n\x4E8C", L"\x4E00\xFF0C\x4E8C"},
        {L"\x4E00\r\n\r\n   \x4E8C", L"\x4E00\x4E8C"},
        // A line starting with closing punctuation joins the one before.
        {L"\x4E00\x3002\r\n\x201D\x4E8C", L"\x4E00\x3002\x201D\x4E8C"},
        // The text's last break.
        {L"\x4E00\x3002\r\n  \r\n", L"\x4E00\x3002\r\n"},
        {L"\r\nA", L"A"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.expected, CTextCleanup::TidyChinese(c.input)) << c.input;
}

TEST(TextCleanup, ChineseCommandsRunOnlyForChineseText)
{
    struct Case
    {
        int encoding;
        UINT system;
        bool runs;
        UINT codePage;
    };
    const Case cases[] = {
        {0, 936, true, 936},  {1, 950, true, 950},      {2, 1252, false, 1252},
        {0, 932, false, 932}, {1252, 1252, true, 1252}, {950, 936, true, 950},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.runs, CTextCleanup::IsChineseText(c.encoding, c.system)) << c.encoding << " " << c.system;
        EXPECT_EQ(c.codePage, CTextCleanup::EffectiveCodePage(c.encoding, c.system));
    }
}

TEST(TextCleanup, RealignDoubleBytes)
{
    // One double-byte character leaves a single blank.
    EXPECT_EQ(L" ", CTextCleanup::RealignDoubleBytes(L"\x4E2D", 936));
    // 中文 is D6 D0 CE C4: shifted, " " then D0 CE (a different character).
    const std::wstring shifted = CTextCleanup::RealignDoubleBytes(L"\x4E2D\x6587", 936);
    ASSERT_EQ(2u, shifted.size());
    EXPECT_EQ(L' ', shifted[0]);
    EXPECT_NE(L'\x6587', shifted[1]);
    EXPECT_EQ(L"", CTextCleanup::RealignDoubleBytes(L"", 936));
    EXPECT_EQ(L"", CTextCleanup::RealignDoubleBytes(L"a", 936));
}

TEST(TextCleanup, SortPathsIgnoresCaseAndKeepsEqualOnesInOrder)
{
    std::vector<std::wstring> paths = {L"C:\\b\\B.txt", L"C:\\b\\a.txt", L"C:\\b\\b.TXT", L"C:\\b\\A2.txt"};
    CTextCleanup::SortPaths(paths);
    const std::vector<std::wstring> expected = {L"C:\\b\\a.txt", L"C:\\b\\A2.txt", L"C:\\b\\B.txt", L"C:\\b\\b.TXT"};
    EXPECT_EQ(expected, paths);
}

TEST(NumberedName, FollowsTheDigitsWidthGrowingWithTheNumber)
{
    struct Case
    {
        const wchar_t* path;
        std::vector<std::wstring> next;
    };
    const Case cases[] = {
        {L"C:\\n\\part9.txt", {L"C:\\n\\part10.txt", L"C:\\n\\part11.txt"}},
        {L"C:\\n\\ch009.txt", {L"C:\\n\\ch010.txt", L"C:\\n\\ch011.txt"}},
        {L"C:\\n\\ch999.txt", {L"C:\\n\\ch1000.txt"}},
        {L"C:\\n\\book.txt", {L"C:\\n\\book1.txt", L"C:\\n\\book2.txt"}},
        {L"C:\\n\\12", {L"C:\\n\\13"}},
        // A dot in a folder name is no extension.
        {L"C:\\v1.0\\ch1", {L"C:\\v1.0\\ch2"}},
        // At most eight digits count; the ninth is part of the prefix.
        {L"C:\\n\\x123456789.htm", {L"C:\\n\\x123456790.htm"}},
    };
    for (const Case& c : cases)
    {
        CNumberedName names(c.path);
        for (const std::wstring& expected : c.next)
        {
            std::wstring path;
            ASSERT_TRUE(names.Next(path));
            EXPECT_EQ(expected, path) << c.path;
        }
    }
    CNumberedName last(L"x99999999.txt");
    std::wstring path;
    EXPECT_FALSE(last.Next(path));
}

} // namespace
