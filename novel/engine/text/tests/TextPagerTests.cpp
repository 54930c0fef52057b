#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextPager.h"

namespace {

// Half-width characters 8 pixels, full-width 16: a line of 64 pixels holds
// four ideographs or eight Latin letters.
PagerMetrics FixedMetrics()
{
    PagerMetrics metrics{};
    for (int& w : metrics.widths)
        w = 8;
    metrics.full = 16;
    return metrics;
}

const int kLineStep = 20;

// Lays out one page of `text` in a line `width` long (lines, or columns of
// the same length) and gives its lines joined by '|'.
std::wstring Lines(const std::wstring& text, int width, int wordStep, bool vertical)
{
    CTextPager pager;
    pager.SetSteps(kLineStep, wordStep, 0, vertical);
    if (vertical)
        pager.SetRect(0, 0, 1000, width);
    else
        pager.SetRect(0, 0, width, 1000);
    pager.LayOutPage(text.c_str(), static_cast<int>(text.size()), 0, FixedMetrics());
    const std::wstring& page = pager.GetPageText();
    std::wstring out;
    size_t from = 0;
    for (int k = 0; k < pager.GetLineCount(); ++k)
    {
        const size_t to = std::min(page.size(), static_cast<size_t>(pager.GetLine(k).end));
        if (k > 0)
            out += L'|';
        out += page.substr(from, to - from);
        from = to;
    }
    return out;
}

struct BreakCase
{
    const wchar_t* what;
    const wchar_t* text;
    int width;
    int wordStep;
    const wchar_t* lines;
    const wchar_t* columns; // when they differ: a column's last character may squeeze in from the edge itself
};

// Breaks of lines and of columns: in columns a character must end before the
// edge, so the column is one pixel longer.
const BreakCase kBreaks[] = {
    {L"plain ideographs", L"一二三四五六", 64, 0, L"一二三四|五六", nullptr},
    {L"comma pulled in by squeezing", L"一二三四，五", 72, 2, L"一二三四，|五", nullptr},
    {L"comma without room takes the ideograph before it", L"一二三四，五", 64, 0, L"一二三|四，五", nullptr},
    {L"opening quote goes down with the next character", L"一二三“四五", 64, 0, L"一二三|“四五", nullptr},
    {L"Latin word moves whole", L"ab abcdefg x", 64, 0, L"ab |abcdefg |x", nullptr},
    {L"Latin word squeezed onto the line", L"ab abcdefg x", 80, 2, L"ab abcdefg |x", nullptr},
    {L"word longer than a line breaks inside", L"abcdefghijkl", 64, 0, L"abcdefgh|ijkl", nullptr},
    {L"word after an ideograph moves down", L"一abcdefghijk", 64, 0, L"一|abcdefgh|ijk", nullptr},
    {L"row of full stops", L"。。。。。。。。。。", 64, 0, L"。。。。|。。。。|。。", L"。。。。。|。。。。。"},
    {L"full stops squeezed after an ideograph", L"一二三四。。。。五", 64, 0, L"一二三|四。。。。|五", nullptr},
    {L"row of opening brackets", L"((((((((((", 64, 0, L"((((((((|((", nullptr},
    {L"blank between words stays on the line", L"abc de", 24, 0, L"abc |de", nullptr},
    {L"surrogate pair is one full width", L"\U00020000\U00020000\U00020000\U00020000\U00020000", 64, 0,
     L"\U00020000\U00020000\U00020000\U00020000|\U00020000", nullptr},
    {L"surrogate pair goes down whole before a comma", L"一二三\U00020000，", 64, 0, L"一二三|\U00020000，", nullptr},
    {L"carriage return ends the line", L"一\r\n二", 64, 0, L"一\r|\n二", nullptr},
    {L"bare line feed ends the line", L"一\n二", 64, 0, L"一\n|二", nullptr},
};

TEST(TextPager, BreaksLinesAndColumns)
{
    for (const BreakCase& c : kBreaks)
    {
        const std::wstring text = c.text;
        EXPECT_EQ(Lines(text, c.width, c.wordStep, false), c.lines) << c.what;
        EXPECT_EQ(Lines(text, c.width + 1, c.wordStep, true), c.columns ? c.columns : c.lines)
            << c.what << L" (columns)";
    }
}

TEST(TextPager, KeepsTextAfterAZeroUnit)
{
    const std::wstring text(L"一二\0三四五", 6);
    EXPECT_EQ(Lines(text, 64, 0, false), std::wstring(L"一二\0三四|五", 6 + 1));
}

TEST(TextPager, CharacterEndingAtTheEdgeStaysInALineButNotInAColumn)
{
    EXPECT_EQ(Lines(L"一二三四五", 64, 0, false), L"一二三四|五");
    EXPECT_EQ(Lines(L"一二三四五", 64, 0, true), L"一二三|四五");
}

TEST(TextPager, TabTakesRoomInLinesOnly)
{
    // 8 x (8 + 2 / 2) = 72 pixels: more than the line, so the tab goes alone.
    EXPECT_EQ(Lines(L"a\tb", 64, 2, false), L"a|\t|b");
    EXPECT_EQ(Lines(L"a\tb", 65, 2, true), L"a\tb");
}

TEST(TextPager, SqueezedAndSpreadLinesCarryTheirExtra)
{
    CTextPager pager;
    pager.SetSteps(kLineStep, 2, 0, FALSE);
    pager.SetRect(0, 0, 72, 1000);
    const std::wstring text = L"一二三四，五";
    pager.LayOutPage(text.c_str(), static_cast<int>(text.size()), 0, FixedMetrics());
    ASSERT_EQ(pager.GetLineCount(), 2);
    EXPECT_EQ(pager.GetLine(0).extra, 72 - 16 - 72); // the comma squeezed in
    pager.SetRect(0, 0, 64, 1000);
    pager.SetSteps(kLineStep, 0, 0, FALSE);
    pager.LayOutPage(text.c_str(), static_cast<int>(text.size()), 0, FixedMetrics());
    EXPECT_EQ(pager.GetLine(0).extra, 16); // the ideograph that went down
}

TEST(TextPager, EmptyLinesAdvanceByLineAndParagraphStep)
{
    for (bool vertical : {false, true})
    {
        CTextPager pager;
        pager.SetSteps(kLineStep, 0, 8, vertical);
        pager.SetRect(0, 0, 500, 500);
        const std::wstring text = L"\r\r\r";
        EXPECT_EQ(pager.LayOutPage(text.c_str(), 3, 0, FixedMetrics()), 0);
        ASSERT_EQ(pager.GetLineCount(), 4);
        const int first = vertical ? 500 - 16 : 0;
        const int step = vertical ? -28 : 28;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(pager.GetLine(k).position, first + k * step) << k << (vertical ? " columns" : " lines");
    }
}

// Pages laid out one after the other cover the text once, in both directions.
TEST(TextPager, PagesFollowEachOtherToTheEnd)
{
    std::wstring text;
    for (int i = 0; i < 40; ++i)
        text += L"春眠不觉晓，处处闻啼鸟。Spring sleep, birds everywhere.\r\n";
    for (bool vertical : {false, true})
    {
        CTextPager pager;
        pager.SetSteps(kLineStep, 2, 6, vertical);
        pager.SetRect(10, 10, 210, 150);
        int start = 0, pages = 0;
        for (;;)
        {
            const int n = pager.LayOutPage(text.c_str(), static_cast<int>(text.size()), start, FixedMetrics());
            ASSERT_EQ(pager.GetPageText(), text.substr(start, pager.GetPageText().size()));
            ++pages;
            if (n == 0)
                break;
            ASSERT_EQ(static_cast<size_t>(n), pager.GetPageText().size());
            start += n;
        }
        EXPECT_EQ(start + pager.GetPageText().size(), text.size()) << vertical;
        EXPECT_GT(pages, 10) << vertical;
    }
}

// A word far longer than a line is cut line by line, each break looking
// no further into the word than the line could still take: a text of one
// word of two million letters is paginated as quickly as ideographs.
TEST(TextPager, OneWordOfTwoMillionLettersIsCutIntoFullLines)
{
    const std::wstring text(2000000, L'w');
    const int length = static_cast<int>(text.size());
    CTextPager pager;
    pager.SetSteps(kLineStep, 2, 0, FALSE);
    pager.SetRect(0, 0, 72, 100); // five lines of eight letters
    int start = 0, pages = 0;
    for (;;)
    {
        const int n = pager.LayOutPage(text.c_str(), length, start, FixedMetrics());
        ++pages;
        if (n == 0)
            break;
        ASSERT_EQ(n, 40) << "page " << pages;
        start += n;
    }
    EXPECT_EQ(start + static_cast<int>(pager.GetPageText().size()), length);
    EXPECT_EQ(pages, length / 40);
}

TEST(TextPager, PageFullWhenTheNextLineWouldPassTheBottom)
{
    CTextPager pager;
    pager.SetSteps(kLineStep, 0, 0, FALSE);
    pager.SetRect(0, 0, 64, 50); // lines at 0 and 20; a third would end at 60
    const std::wstring text = L"一二三四五六七八九十";
    EXPECT_EQ(pager.LayOutPage(text.c_str(), 10, 0, FixedMetrics()), 8);
    EXPECT_EQ(pager.GetLineCount(), 2);
}

TEST(TextPager, PageSmallerThanALineHoldsNothing)
{
    CTextPager pager;
    pager.SetSteps(kLineStep, 0, 0, FALSE);
    pager.SetRect(0, 0, 64, 10);
    const std::wstring text = L"一二三";
    EXPECT_EQ(pager.LayOutPage(text.c_str(), 3, 0, FixedMetrics()), 0);
    EXPECT_EQ(pager.GetLineCount(), 0);
    EXPECT_TRUE(pager.GetPageText().empty());
}

TEST(TextPager, LineNarrowerThanACharacterStillMovesOn)
{
    EXPECT_EQ(Lines(L"一二三", 10, 0, false), L"一|二|三|");
}

TEST(TextPager, StopsAtTheLineLimit)
{
    CTextPager pager;
    pager.SetSteps(0, 0, 0, FALSE);
    pager.SetRect(0, 0, 64, 100);
    const std::wstring text(2000, L'\r');
    EXPECT_EQ(pager.LayOutPage(text.c_str(), 2000, 0, FixedMetrics()), 0);
    EXPECT_EQ(pager.GetLineCount(), CTextPager::kMaxLines);
    EXPECT_EQ(pager.GetPageText().size(), static_cast<size_t>(CTextPager::kMaxLines));
}

TEST(TextPager, NoDrawingContextLaysOutNothing)
{
    CTextPager pager;
    pager.SetRect(0, 0, 64, 100);
    const std::wstring text = L"一二三";
    EXPECT_EQ(pager.LayOutPage(text.c_str(), 3, 0), 0);
    EXPECT_EQ(pager.GetLineCount(), 0);
    pager.Draw(); // nothing to draw on
}

} // namespace
