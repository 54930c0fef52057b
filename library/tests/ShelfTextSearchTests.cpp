// The full-text side of the search: markup removed, hits counted, the
// excerpt cut around the first hit (page files are decoded by the page
// markup library, whose tests hold the search's cases).
#include <windows.h>

#include <gtest/gtest.h>

#include "PageMarkup.h"
#include "ShelfTextSearch.h"

#include <string>

namespace {

std::wstring Plain(const std::wstring& page)
{
    return StripPageMarkup(page.c_str(), static_cast<int>(page.size())).GetString();
}

TEST(ShelfTextSearch, MarkupIsRemovedAndABackquotedLessThanStays)
{
    EXPECT_EQ(L"ab cd", Plain(L"<FONT SIZE=18>ab</FONT> cd"));
    EXPECT_EQ(L"a<b", Plain(L"a`<b"));
    EXPECT_EQ(L"x", Plain(L"<A HREF=\"a>b\">x")); // a quoted '>' does not end the tag
    EXPECT_EQ(L"q", Plain(L"q<unclosed tag"));
    EXPECT_EQ(L"\r\nz", Plain(std::wstring(L"\r\nz")));
}

int Hits(const std::wstring& page, std::wstring& find, bool all)
{
    CString strFind = find.c_str();
    const int n = CShelfTextSearch::CountHits(Plain(page).c_str(), strFind, all ? TRUE : FALSE);
    find = strFind.GetString();
    return n;
}

TEST(ShelfTextSearch, ATextOnlyInsideTagsIsNoHit)
{
    std::wstring find = L"SIZE";
    EXPECT_EQ(0, Hits(L"<FONT SIZE=3>text</FONT>", find, true));
    EXPECT_EQ(L"", find);
    find = L"<b";
    EXPECT_EQ(1, Hits(L"a`<b", find, true));
}

TEST(ShelfTextSearch, CountsEveryHitWithoutOverlapsOnlyWhenAskedTo)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* find;
        bool all;
        int hits;
    } cases[] = {
        {L"abab ab", L"ab", true, 3}, {L"abab ab", L"ab", false, 1}, {L"aaaa", L"aa", true, 2},
        {L"aaa", L"aa", true, 1},     {L"xyz", L"q", true, 0},       {L"xyz", L"", true, 0},
        {L"Case", L"case", true, 0},
    };
    for (const Case& c : cases)
    {
        CString strFind = c.find;
        EXPECT_EQ(c.hits, CShelfTextSearch::CountHits(c.text, strFind, c.all ? TRUE : FALSE)) << c.text;
    }
}

TEST(ShelfTextSearch, TheExcerptStartsBeforeTheHitAfterPunctuationAndLineFeeds)
{
    const std::wstring letters(300, L'x');
    struct Case
    {
        std::wstring text;
        const wchar_t* find;
        std::wstring excerpt;
    } cases[] = {
        // 20 characters before a hit at 50, 200 characters long.
        {letters.substr(0, 50) + L"HIT" + letters, L"HIT", letters.substr(0, 20) + L"HIT" + letters.substr(0, 177)},
        // A hit near the start: from the start.
        {L"abcHITdef", L"HIT", L"abcHITdef"},
        // Third character a full-width comma, fourth an opening quote: from
        // the fifth.
        {letters.substr(0, 30) + L"ab\xFF0C\x201C"
                                 L"cdefghijklmnopHIT",
         L"HIT", L"cdefghijklmnopHIT"},
        // A line feed before the hit: after the line feed.
        {letters.substr(0, 40) + L"abc\ndefHIT", L"HIT", L"defHIT"},
        // Punctuation in the search text itself is not cut away.
        {L"ab\x3002HIT", L"\x3002HIT", L"ab\x3002HIT"},
    };
    for (const Case& c : cases)
    {
        CString strFind = c.find;
        EXPECT_EQ(1, CShelfTextSearch::CountHits(c.text.c_str(), strFind, FALSE));
        EXPECT_EQ(c.excerpt, std::wstring(strFind.GetString())) << c.find;
    }
}

} // namespace
