/*
 * Checks the text side of find and replace without a window: expanding break marks, splitting a
 * search at its star, finding a span from A to B, and comparing a selection with the search text.
 * FindSpan takes its search as a function, so Over stands in for the control with a plain string
 * search. The span table feeds one text and start position per case and compares both ends, where
 * -1 for both means nothing was found.
 */
#include <gtest/gtest.h>

#include "SearchText.h"
#include "TempFiles.h"

namespace {

// A finder over a plain text, as the control finds downward and exactly.
CSearchText::Finder Over(const std::wstring& text)
{
    // The text is captured by value, so the finder does not depend on the caller's string staying
    // alive.
    return [text](long from, const CString& what) -> long {
        const size_t at = text.find(static_cast<LPCWSTR>(what), static_cast<size_t>(from));
        return at == std::wstring::npos ? -1 : static_cast<long>(at);
    };
}

TEST(SearchText, LineBreakMarksBecomeTheGivenBreak)
{
    EXPECT_STREQ(L"a\rb\r", CSearchText::ExpandBreaks(L"a^pb^p", L"\r"));
    EXPECT_STREQ(L"\r\n\r\n", CSearchText::ExpandBreaks(L"^p^p", L"\r\n"));
    // A caret not followed by p is ordinary text.
    EXPECT_STREQ(L"^x^", CSearchText::ExpandBreaks(L"^x^", L"\r"));
}

TEST(SearchText, SpanSplitsAtTheFirstStar)
{
    CString a, b;
    EXPECT_FALSE(CSearchText::SplitSpan(L"plain", a, b));
    ASSERT_TRUE(CSearchText::SplitSpan(L"<FONT*>*x", a, b));
    EXPECT_STREQ(L"<FONT", a);
    EXPECT_STREQ(L">*x", b);
    // An overlong first part is cut to kMaxFind characters, but the split still succeeds.
    ASSERT_TRUE(CSearchText::SplitSpan(CString(L'a', 2000) + L"*b", a, b));
    EXPECT_EQ(CSearchText::kMaxFind, a.GetLength());
}

struct SpanCase
{
    const char* what;
    std::wstring text;
    long from;
    const wchar_t* a;
    const wchar_t* b;
    long start;
    long end;
};

TEST(SearchText, SpanFindsBWithin128CharactersOfA)
{
    const std::wstring distant = L"<FONT" + std::wstring(200, L'x') + L">";
    // The first tag is 206 characters long with its B at 205, too far from A at 0, so the search
    // must go on to the second tag and return 206 to 216.
    const std::wstring nearAfterDistant = distant + L"<FONT s=1>";
    const long second = static_cast<long>(distant.size());
    const std::wstring exact = L"A" + std::wstring(127, L'.') + L"B"; // B at A + 128
    const std::wstring over = L"A" + std::wstring(128, L'.') + L"B";  // B at A + 129
    const SpanCase cases[] = {
        {"whole tag", L"ab <FONT s=1> cd", 0, L"<FONT", L">", 3, 13},
        {"distant B skipped", nearAfterDistant, 0, L"<FONT", L">", second, second + 10},
        {"distant B alone", distant, 0, L"<FONT", L">", -1, -1},
        {"B at 128", exact, 0, L"A", L"B", 0, 129},
        {"B at 129", over, 0, L"A", L"B", -1, -1},
        {"from the selection end", L"<a> <b>", 1, L"<", L">", 4, 7},
        {"no A", L"xyz", 0, L"<", L">", -1, -1},
        {"empty A searches B", L"xy>z", 0, L"", L">", 2, 3},
        {"empty B searches A", L"xy<z", 0, L"<", L"", 2, 3},
        {"both empty", L"xy", 0, L"", L"", -1, -1},
    };
    for (const SpanCase& c : cases)
    {
        const CSearchText::Span span = CSearchText::FindSpan(Over(c.text), c.from, c.a, c.b);
        EXPECT_EQ(c.start, span.nStart) << c.what;
        EXPECT_EQ(c.end, span.nEnd) << c.what;
    }
}

TEST(SearchText, ASelectionMatchesTheFindTextByCaseRule)
{
    EXPECT_TRUE(CSearchText::SelectionMatches(L"Font", L"fONT", FALSE));
    EXPECT_FALSE(CSearchText::SelectionMatches(L"Font", L"fONT", TRUE));
    EXPECT_TRUE(CSearchText::SelectionMatches(L"Font", L"Font", TRUE));
    // An empty selection never counts as a match, even though the two strings are equal.
    EXPECT_FALSE(CSearchText::SelectionMatches(L"", L"", FALSE));
}

} // namespace
