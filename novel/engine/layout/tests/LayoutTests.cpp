/*
 * Checks how text is broken into lines, spaced, moved by tags and split into notes, by laying out
 * short strings with fixed character widths and comparing what a recording sink received. Fixture
 * points the layout's sink pointer at a recorder or a measuring sink for one call and then back at
 * an idle sink. Word step, direction and similar state are set on the layout before that call.
 * LayOutText returns how much text it took, or 0 once the text has run out; an unfinished note
 * shows only in the layout state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutChars.h"
#include "LayoutTestSupport.h"

namespace {

// A fixed-width layout: cell 16, half-width characters 8.
struct Fixture
{
    CFixedMetrics metrics;
    CTestLayout layout{metrics};
    CRecordingSink sink;
    CMeasureSink idle;

    Fixture() { layout.SetDrawSink(&sink); }

    // Lays out `text` from 0 in `rect` in draw mode, the way a spread is drawn.
    int Draw(const std::wstring& text, const RECT& rect)
    {
        // Sets the pointer directly instead of drawing through a page, so no pagination is needed.
        // The font is applied next, before any character is placed. A result of 0 means the whole
        // text fitted into the rectangle.
        layout.m_pSink = &sink;
        layout.ApplyFont();
        const int n = layout.LayOutText(text.c_str(), 0, rect, TRUE, TRUE);
        layout.m_pSink = &idle;
        return n;
    }
    int Measure(const std::wstring& text, int start, const RECT& rect)
    {
        CMeasureSink measure;
        layout.m_pSink = &measure;
        const int n = layout.LayOutText(text.c_str(), start, rect, FALSE, FALSE);
        // The measuring sink is a local object, so the layout must stop pointing at it before this
        // method returns.
        layout.m_pSink = &idle;
        return n;
    }
};

// ------------------------------------------------------------ line breaking

struct BreakCase
{
    const char* name;
    const wchar_t* text;
    int lineLength; // text rectangle length along the line, pixels
    int wordStep;
    int vertical;
    std::vector<std::wstring> lines;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase>
{
};

TEST_P(LineBreaks, FollowTheRules)
{
    const BreakCase& c = GetParam();
    Fixture f;
    f.layout.m_State.wordStep = c.wordStep;
    f.layout.m_State.vertical = c.vertical;
    // The line runs along the height in vertical writing and along the width otherwise. The other
    // side is 1000, enough for these short texts, which is why Draw is expected to return 0.
    const RECT rect = c.vertical ? RECT{0, 0, 1000, c.lineLength} : RECT{0, 0, c.lineLength, 1000};
    EXPECT_EQ(0, f.Draw(c.text, rect));
    std::vector<std::wstring> expected = c.lines;
    // The cases are written with horizontal punctuation, while vertical writing draws substituted
    // forms, so the expected lines are converted the same way before comparing.
    if (c.vertical)
        for (std::wstring& line : expected)
            for (WCHAR& ch : line)
                ch = VerticalForm(ch);
    EXPECT_EQ(expected, LinesOf(f.sink.chars, c.vertical != 0)) << c.name;
}

std::vector<BreakCase> BreakCases()
{
    std::vector<BreakCase> cases;
    for (int v = 0; v < 2; ++v)
    {
        // With cells of 16, a length of 64 holds four characters. At 80 the fifth cell fits, but
        // "。" may not begin a line and there is no word step to squeeze, so "五" moves down with
        // it. At 90 with step 4, "五" would end at 4 x 20 + 16 = 96; the 6 pixels too many are
        // taken from the word steps.
        const std::vector<BreakCase> base = {
            {"plain break", L"一二三四五六", 64, 0, v, {L"一二三四", L"五六"}},
            {"no-start backs off", L"一二三四五。六", 80, 0, v, {L"一二三四", L"五。六"}},
            {"no-start pulled in", L"一二三四五。六", 100, 4, v, {L"一二三四五。", L"六"}},
            {"squeezed within slack", L"一二三四五六", 90, 4, v, {L"一二三四五", L"六"}},
            {"no-end moves on", L"一二三四（五", 80, 0, v, {L"一二三四", L"（五"}},
            {"word moves whole", L"hello world", 72, 0, v, {L"hello", L"world"}},
            {"word wider than line", L"abcdefghij", 32, 0, v, {L"abcd", L"efgh", L"ij"}},
            {"no-start run wider than line", L"一。。。。。。", 32, 0, v, {L"一", L"。", L"。", L"。", L"。。。"}},
            {"wide char alone", L"一二", 8, 0, v, {L"一", L"二"}},
            {"surrogate pair whole", L"一二三四\U00020000五", 64, 0, v, {L"一二三四", L"\U00020000五"}},
        };
        cases.insert(cases.end(), base.begin(), base.end());
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BothDirections, LineBreaks, ::testing::ValuesIn(BreakCases()));

TEST(LineBreak, SurrogatePairTakesOneCell)
{
    Fixture f;
    // Six code units make four characters. The pair advances one cell of 16 like "一", and "a"
    // advances 8, which gives 0, 16, 32 and 40.
    f.Draw(L"\U00020000一a\U00020000", RECT{0, 0, 1000, 1000});
    ASSERT_EQ(4u, f.sink.chars.size());
    EXPECT_EQ(0, f.sink.chars[0].x);
    EXPECT_EQ(16, f.sink.chars[1].x);
    EXPECT_EQ(32, f.sink.chars[2].x);
    EXPECT_EQ(40, f.sink.chars[3].x);
    EXPECT_EQ(2u, f.sink.chars[3].units.size());
}

TEST(LineBreak, CrAtBreakGivesOneLinePlusParagraphStep)
{
    Fixture f;
    f.layout.m_State.wordStep = 4;
    f.layout.m_State.sectStep = 10;
    // Four characters with their steps fill the 80 pixels, so "。" has to be pulled in and the CR
    // falls exactly on the break. The CR must not add an empty line: "五" stands one line step of
    // 24 plus the paragraph step of 10 below.
    f.Draw(L"一二三四。\r五", RECT{0, 0, 80, 1000});
    ASSERT_EQ(6u, f.sink.chars.size());
    EXPECT_EQ(0, f.sink.chars[4].y);
    EXPECT_EQ(24 + 10, f.sink.chars[5].y);
}

TEST(LineBreak, BrokenLinesAreJustifiedToTheEdge)
{
    // The first line of "hello world" (72 wide) is stretched by the 24 pixels
    // of "wor" that moved; the pulled "。" line is squeezed to the edge.
    Fixture f;
    f.Draw(L"hello world", RECT{0, 0, 72, 1000});
    // Eleven characters give ten entries because the space at the break is not drawn. Each advance
    // in "hello" grows from 8 to 8 + 5 = 13, so the fifth letter stands at 4 x 13 = 52.
    ASSERT_EQ(10u, f.sink.chars.size());
    const int hello[] = {0, 13, 26, 39, 52}; // share 24 / 5 + 1
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hello[i], f.sink.chars[i].x);
    EXPECT_EQ(0, f.sink.chars[5].x);
    f.sink.Clear();
    f.layout.m_State.wordStep = 4;
    f.Draw(L"一二三四五。六", RECT{0, 0, 100, 1000});
    ASSERT_EQ(7u, f.sink.chars.size());
    EXPECT_EQ(84, f.sink.chars[5].x); // squeezed by 16: "。" ends at the edge
}

TEST(LineBreak, VerticalWritingSubstitutesAndTurnsHalfWidth)
{
    Fixture f;
    f.layout.m_State.vertical = 1;
    f.Draw(L"（a…", RECT{0, 0, 100, 1000});
    ASSERT_EQ(3u, f.sink.chars.size());
    EXPECT_EQ(std::wstring(1, 0xFE35), f.sink.chars[0].units);
    EXPECT_FALSE(f.sink.chars[0].turned);
    EXPECT_TRUE(f.sink.chars[1].turned);
    EXPECT_TRUE(f.sink.chars[2].turned);
    // The first column stands against the right edge, one cell in from it. Down the column the
    // bracket takes 16 and the half-width "a" takes 8, which puts the last character at 24.
    EXPECT_EQ(100 - 16, f.sink.chars[0].x);
    EXPECT_EQ(16, f.sink.chars[1].y); // measured as the written character
    EXPECT_EQ(24, f.sink.chars[2].y);
}

TEST(LineBreak, PageFullTestOffRunsToTheEnd)
{
    Fixture f;
    const std::wstring text(200, 0x4E00);
    // The rectangle is far too small for 200 characters, so the walk stops early with a positive
    // count. With the page-full test off the same call reaches the end of the text and returns 0.
    EXPECT_GT(f.Measure(text, 0, RECT{0, 0, 64, 64}), 0);
    f.layout.m_bPageFullTest = false;
    EXPECT_EQ(0, f.Measure(text, 0, RECT{0, 0, 64, 64}));
}

// Every line takes at least one character, so a walk always progresses and
// the whole text is placed.
TEST(LineBreak, EveryPageProgressesThroughOverwideRuns)
{
    // The line is 10 pixels wide and a cell 16, so no full-width character fits. The texts add an
    // unbreakable word, a run of characters that may not begin a line, and fonts asking for a zero
    // height or size.
    const std::wstring texts[] = {std::wstring(300, L'a'), std::wstring(300, 0x3002),
                                  L"<FONT H=0>" + std::wstring(300, 0x4E00), L"<FONT S=0>" + std::wstring(300, 0x4E00)};
    for (const std::wstring& text : texts)
    {
        Fixture f;
        const RECT rect = {0, 0, 10, 40};
        int offset = 0, pages = 0;
        // Measures page after page from the offset reached so far. The bound of 1000 pages turns a
        // walk that stands still into a failed test instead of an endless loop.
        for (int n; (n = f.Measure(text, offset, rect)) > 0 && pages < 1000; ++pages)
            offset += n;
        EXPECT_LT(pages, 1000);
        // Draw every page and count what was placed.
        Fixture g;
        offset = 0;
        // Starting at -1 lets the loop run once before there is a result. The last page returns 0,
        // which leaves the offset unchanged.
        for (int n = -1; n != 0;)
        {
            g.layout.m_pSink = &g.sink;
            n = g.layout.LayOutText(text.c_str(), offset, rect, TRUE, TRUE);
            offset += n;
        }
        size_t drawn = 0;
        for (const DrawnChar& c : g.sink.chars)
            drawn += c.units.size();
        // Tags are not drawn, so the four texts all have to give 300, with nothing lost or
        // repeated at the page breaks.
        EXPECT_EQ(300u, drawn);
    }
}

// ------------------------------------------------------------ runs and measures

struct RunCase
{
    const wchar_t* text;
    int wordStep;
    int extra;
    std::vector<int> xs;
};

TEST(DrawRun, SpreadsAndSqueezes)
{
    // A negative extra is paid off by withholding word steps. With -6, the first step leaves -2
    // and the second is withheld too, giving 0, 16, 32. With -3, the first step already leaves 1,
    // so the second is kept and the third character stands at 16 + 20 = 36.
    const RunCase cases[] = {
        {L"一二三", 0, 0, {0, 16, 32}},   {L"一二三", 0, 9, {0, 20, 40}}, // share 9 / 3 + 1 = 4, not below 0
        {L"一。二", 0, -8, {0, 16, 24}},                                  // "。" gives back half a cell
        {L"一二三", 4, -6, {0, 16, 32}},                                  // word steps withheld
        {L"一。二", 4, -10, {0, 16, 26}},                                 // half a cell, then the step
        {L"一二三", 4, -3, {0, 16, 36}},                                  // withheld while below 0
        {L"ab", 4, 0, {0, 10}},                                           // half-width: half the word step
    };
    for (const RunCase& c : cases)
    {
        Fixture f;
        f.layout.m_State.wordStep = c.wordStep;
        f.layout.m_pSink = &f.sink;
        const std::wstring text = c.text;
        // The run is given by its first and last index, both included, hence size - 1.
        f.layout.DrawRun(0, 0, text.c_str(), 0, static_cast<int>(text.size()) - 1, c.extra);
        std::vector<int> xs;
        for (const DrawnChar& d : f.sink.chars)
            xs.push_back(d.x);
        EXPECT_EQ(c.xs, xs) << static_cast<int>(c.extra);
    }
}

TEST(MeasureText, SumsCellsAndHalfWidths)
{
    Fixture f;
    f.layout.m_State.wordStep = 4;
    // One word step is left out of the sum: 20 + 20 + 10 - 4 = 46. A single character therefore
    // measures its bare cell of 16.
    EXPECT_EQ(16 + 20 + 10, f.layout.MeasureText(L"一二a").cx);
    EXPECT_EQ(16, f.layout.MeasureText(L"一").cy);
    EXPECT_EQ(16 + 20, f.layout.MeasureText(L"\U00020000一").cx);
    f.layout.m_State.vertical = 1;
    const SIZE v = f.layout.MeasureText(L"一二");
    // In vertical writing the extents change places: the width is one cell and the length runs
    // down.
    EXPECT_EQ(16, v.cx);
    EXPECT_EQ(36, v.cy);
}

// ------------------------------------------------------------ tags

TEST(Tags, FontNestsOneLevel)
{
    Fixture f;
    f.Draw(L"<FONT B=1 S=20>a</FONT>b<FONT S=24><FONT S=30></FONT></FONT>c", RECT{0, 0, 1000, 1000});
    ASSERT_FALSE(f.sink.fonts.empty());
    EXPECT_EQ(400, f.sink.fonts.back().lfWeight);
    // The inner tag saves size 24 over the 16 saved before it. The first closing tag restores 24,
    // and the second finds nothing older, so the size stays 24 instead of returning to 16. The
    // weight of 400 shows that the bold from the first tag is gone.
    EXPECT_EQ(24, f.sink.fonts.back().lfHeight);
    EXPECT_EQ(24, f.layout.m_nCellWidth);
}

TEST(Tags, FontFacesAreSubstituted)
{
    Fixture f;
    f.layout.SetFacePairs({{L"Song", L"SimSun"}, {L"Hei", L"SimHei"}});
    // "song" finds the pair "Song" in spite of its case, while "Kai" has no pair and keeps its own
    // name.
    f.Draw(L"<FONT N=song S=20 H=24 I=1>a<FONT N=Kai>b", RECT{0, 0, 1000, 1000});
    ASSERT_GE(f.sink.fonts.size(), 2u);
    const LOGFONTW& song = f.sink.fonts[f.sink.fonts.size() - 2];
    EXPECT_STREQ(L"SimSun", song.lfFaceName);
    EXPECT_EQ(24, song.lfHeight);
    // The font width is half the size, 20 / 2 = 10, and FontCellWidth turns it back into a cell of
    // 20.
    EXPECT_EQ(10, song.lfWidth); // size differs from height: the cell is the size
    EXPECT_EQ(1, song.lfItalic);
    EXPECT_EQ(20, FontCellWidth(song));
    EXPECT_STREQ(L"Kai", f.sink.fonts.back().lfFaceName);
}

TEST(Tags, FontWidthCacheReadsEachFontOnce)
{
    struct Counting : CFixedMetrics
    {
        int reads = 0;
        void ReadWidths(const LOGFONTW& font, int widths[kHalfWidthCount]) override
        {
            ++reads;
            CFixedMetrics::ReadWidths(font, widths);
        }
    } metrics;
    CTestLayout layout(metrics);
    std::wstring text = L"NOVBOOK";
    // The text changes font a hundred times but uses just two fonts, the default one and size 20.
    // Two reads are therefore expected over the whole pagination.
    for (int i = 0; i < 50; ++i)
        text += L"<FONT S=20>一</FONT>二";
    layout.SetText(text);
    layout.Paginate();
    EXPECT_EQ(2, metrics.reads);
}

TEST(Tags, PositionAlignAndFractionMoveThePen)
{
    struct Case
    {
        const wchar_t* text;
        int x, y; // where the last character is drawn
    };
    // The rectangle begins at 100,100. MODE=1 moves from the current pen, so 100 + 30 = 130 with x
    // kept at 116; without it X and Y count from the rectangle's corner. Centring does not reach
    // past the CR: "三" is back at the left edge, one line of 24 lower. An unknown align mode
    // leaves the text at the left.
    const Case cases[] = {
        {L"一<POSITION MODE=1 Y=30>二", 116, 130},    {L"一<POSITION X=5 Y=7>二", 105, 107},
        {L"<ALIGN MODE=C>一二\r三", 100, 124},        {L"<ALIGN MODE=C>一二", 100 + (200 - 32) / 2 + 16, 100},
        {L"<ALIGN MODE=R>一二", 300 - 16, 100},       {L"<ALIGN MODE=X>一二", 116, 100},
        {L"<FRACTION TEXT=1/2>一", 100 + 8 + 8, 100},
    };
    for (const Case& c : cases)
    {
        Fixture f;
        f.Draw(c.text, RECT{100, 100, 300, 1000});
        ASSERT_FALSE(f.sink.chars.empty()) << c.text;
        EXPECT_EQ(c.x, f.sink.chars.back().x) << c.text;
        EXPECT_EQ(c.y, f.sink.chars.back().y) << c.text;
    }
    // A fraction advances the same in measure mode.
    Fixture f;
    const std::wstring text = L"<FRACTION TEXT=1/2>一二三四五六七八九十一二";
    const RECT rect = {0, 0, 190, 30};
    // The fraction takes 16 of the 190 pixels, then ten characters take 160, and the 30-pixel page
    // has no room for a second line. Two characters remain. If measuring ignored the fraction,
    // eleven would fit.
    EXPECT_EQ(static_cast<int>(text.size()) - 2, f.Measure(text, 0, rect));
}

TEST(Tags, GraphicsBarWithoutFillIsSolidInLineColour)
{
    Fixture f;
    f.Draw(L"<GRAPHICS NAME=bar RECT=\"1,2,30,40\" COLOR=\"255,0,0\">", RECT{10, 20, 300, 300});
    ASSERT_EQ(1u, f.sink.graphics.size());
    const GraphicsItem& g = f.sink.graphics[0];
    EXPECT_EQ(GS_BAR, g.shape);
    // fill stays 0 although the bar is solid; the line colour arrives as fillColor. The corners
    // are the tag's numbers moved by the rectangle's origin: 1 + 10 = 11 and 2 + 20 = 22.
    EXPECT_EQ(0, g.fill);
    EXPECT_EQ(RGB(255, 0, 0), g.fillColor);
    EXPECT_EQ(11, g.from.x);
    EXPECT_EQ(22, g.from.y);
    EXPECT_EQ(40, g.to.x);
    EXPECT_EQ(60, g.to.y);
}

TEST(Tags, DrawTextEndsInDotsInsideItsRectangle)
{
    Fixture f;
    // Twelve letters of 8 pixels need 96, but the rectangle is 60 wide, so the text has to be cut.
    // The dots must fit inside as well, which the last check tests by adding the final dot's width
    // of 8.
    f.Draw(L"<DRAWTEXT TEXT=abcdefghijkl RECT=\"0,0,60,20\" MODE=1>", RECT{0, 0, 300, 300});
    std::wstring drawn;
    for (const DrawnChar& c : f.sink.chars)
        drawn += c.units;
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(L"...", drawn.substr(drawn.size() - 3));
    EXPECT_GE(f.sink.chars.front().x, 0);
    EXPECT_LE(f.sink.chars.back().x + 8, 60);
}

TEST(Tags, OverlongTagIsReportedOnceAfterTheWalk)
{
    CFixedMetrics metrics;
    CTestLayout layout(metrics);
    layout.SetText(L"NOVBOOK一<FONT " + std::wstring(1100, L'x') + L">二" + L"<FONT " + std::wstring(1100, L'y') +
                   L">");
    layout.Paginate();
    ASSERT_EQ(1u, layout.reports.size());
    ASSERT_EQ(1u, layout.reports[0].size());
    EXPECT_EQ(0u, layout.reports[0][0].find(L"Error Control sign: \n"));
}

// ------------------------------------------------------------ notes

TEST(Notes, SplitAcrossColumnsAndPages)
{
    Fixture f;
    f.layout.SetHeadOptions(1, 0, L"");
    f.layout.m_State.vertical = 1;
    const std::wstring text = L"{" + std::wstring(40, 0x4E00) + L"}二";
    const RECT rect = {0, 0, 48, 64};
    // Columns at x 32 and 8 hold 4 cells each, 16 characters a column.
    f.layout.m_pSink = &f.sink;
    // The result is 0 although the note is unfinished: two columns of 16 take 32 of its 40
    // characters. The caller has to look at noteContinuation too before deciding that the text has
    // ended.
    EXPECT_EQ(0, f.layout.LayOutText(text.c_str(), 0, rect, TRUE, TRUE));
    EXPECT_EQ(32, f.layout.m_State.noteContinuation);
    ASSERT_EQ(32u, f.sink.chars.size());
    EXPECT_EQ(32 + 8, f.sink.chars[0].x); // first half at x + size / 2
    EXPECT_EQ(32, f.sink.chars[8].x);
    EXPECT_EQ(8 + 8, f.sink.chars[16].x);
    EXPECT_EQ(0, f.sink.chars[16].y);
    EXPECT_EQ(8, f.sink.chars[17].y); // half-size characters

    // The next page continues the note and then the text.
    f.sink.Clear();
    f.layout.m_pSink = &f.sink;
    EXPECT_EQ(0, f.layout.LayOutText(text.c_str(), 0, rect, TRUE, TRUE));
    EXPECT_EQ(0, f.layout.m_State.noteContinuation);
    // The same offset is passed again and the note resumes at character 32. Its last eight
    // characters and "二" make nine.
    ASSERT_EQ(9u, f.sink.chars.size());
    EXPECT_EQ(16, f.layout.m_nCellWidth); // font restored after the note
    EXPECT_EQ(32, f.sink.chars[8].y);     // two cells of note, then "二"
}

TEST(Notes, CellTallerThanColumnStillProgresses)
{
    Fixture f;
    f.layout.SetHeadOptions(1, 0, L"");
    f.layout.m_State.vertical = 1;
    const std::wstring text = L"{" + std::wstring(40, 0x4E00) + L"}";
    const RECT rect = {0, 0, 48, 10};
    int offset = 0, pages = 0;
    f.layout.m_pSink = &f.sink;
    for (;;)
    {
        const int n = f.layout.LayOutText(text.c_str(), offset, rect, TRUE, TRUE);
        ++pages;
        ASSERT_LT(pages, 100);
        // A result of 0 ends the walk only when no note is pending; otherwise the next page
        // continues from the same offset.
        if (n == 0 && f.layout.m_State.noteContinuation == 0)
            break;
        offset += n;
    }
    EXPECT_EQ(40u, f.sink.chars.size());
}

// ------------------------------------------------------------ tables

TEST(Tables, CharacterClasses)
{
    EXPECT_TRUE(IsNoLineStart(0x3002));
    EXPECT_TRUE(IsNoLineStart(L'!'));
    EXPECT_FALSE(IsNoLineStart(0x4E00));
    EXPECT_TRUE(IsNoLineEnd(0xFF08));
    EXPECT_TRUE(IsNoLineEnd(L'('));
    EXPECT_TRUE(IsCompressible(0xFF0C));
    EXPECT_FALSE(IsCompressible(L' '));
    EXPECT_TRUE(IsWordChar(L'.'));
    EXPECT_FALSE(IsWordChar(L'-'));
    // Different characters may share one vertical form, as U+3014 gives the same form as the
    // full-width bracket. A character without a vertical form comes back unchanged.
    EXPECT_EQ(0xFE10, VerticalForm(0xFF0C));
    EXPECT_EQ(0xFE35, VerticalForm(0x3014));
    EXPECT_EQ(0x2228, VerticalForm(0xFF1E));
    EXPECT_EQ(0x4E00, VerticalForm(0x4E00));
}

} // namespace
