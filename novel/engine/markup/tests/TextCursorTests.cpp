/*
 * Checks that CTextCursor divides a text into characters the same way in both directions and finds
 * where tags end. Walk goes forward with AtEnd, At and Next, and the first test retraces the same
 * starts with Prev. The mode decides which units are markup: NOTES recognises the note marks and
 * PLAIN has no markup, though surrogate pairs still hold together. The cursor takes a length, or
 * ends at the terminating zero when given -1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextCursor.h"

namespace {

// Steps through a text and records where each character starts and what the
// cursor says stands there.
struct Walked
{
    std::vector<int> starts;
    // One unit for each character, so a surrogate pair shows only its first half and a backquoted
    // '<' shows as '<'.
    std::wstring shown;
    std::vector<int> kinds;
};

Walked Walk(const CTextCursor& cursor)
{
    Walked w;
    // Ends only if Next moves on at every character before the end, ignored ones included.
    for (int pos = 0; !cursor.AtEnd(pos); pos = cursor.Next(pos))
    {
        const TextChar c = cursor.At(pos);
        w.starts.push_back(pos);
        w.shown += c.ch;
        w.kinds.push_back(c.kind);
    }
    return w;
}

} // namespace

TEST(TextCursor, WalksEveryKindOfCharacterOnceAndBack)
{
    struct Row
    {
        const char* name;
        std::wstring text;
        CTextCursor::Mode mode;
        std::vector<int> starts;
        std::wstring shown;
        std::vector<int> kinds;
    };
    const Row rows[] = {
        {"backquoted '<' is one literal",
         L"a`<b",
         CTextCursor::MARKUP,
         {0, 1, 3},
         L"a<b",
         {BODY_HALF_WIDTH, BODY_LITERAL_LT, BODY_HALF_WIDTH}},
        {"a backquote alone is shown", L"``<", CTextCursor::MARKUP, {0, 1}, L"`<", {BODY_HALF_WIDTH, BODY_LITERAL_LT}},
        {"tag start is one unit",
         L"<F>x",
         CTextCursor::MARKUP,
         {0, 1, 2, 3},
         L"<F>x",
         {BODY_TAG, BODY_HALF_WIDTH, BODY_HALF_WIDTH, BODY_HALF_WIDTH}},
        {"surrogate pair is one character",
         L"\x4E00\xD840\xDC00z",
         CTextCursor::MARKUP,
         {0, 1, 3},
         L"\x4E00\xD840z",
         {BODY_FULL_WIDTH, BODY_FULL_WIDTH, BODY_HALF_WIDTH}},
        {"lone surrogates stand alone",
         L"\xDC00\xD840",
         CTextCursor::MARKUP,
         {0, 1},
         L"\xDC00\xD840",
         {BODY_FULL_WIDTH, BODY_FULL_WIDTH}},
        {"controls", L"\r\n\t", CTextCursor::MARKUP, {0, 1, 2}, L"\r\n\t", {BODY_LINE_END, BODY_IGNORED, BODY_TAB}},
        {"note marks only in note mode",
         L"{@}",
         CTextCursor::MARKUP,
         {0, 1, 2},
         L"{@}",
         {BODY_HALF_WIDTH, BODY_HALF_WIDTH, BODY_HALF_WIDTH}},
        {"note marks",
         L"{@}",
         CTextCursor::NOTES,
         {0, 1, 2},
         L"{@}",
         {BODY_NOTE_OPEN, BODY_REMOVED_MARK, BODY_NOTE_CLOSE}},
        {"plain text has no markup",
         L"`<{",
         CTextCursor::PLAIN,
         {0, 1, 2},
         L"`<{",
         {BODY_HALF_WIDTH, BODY_HALF_WIDTH, BODY_HALF_WIDTH}},
        {"plain text keeps pairs", L"\xD840\xDC00", CTextCursor::PLAIN, {0}, L"\xD840", {BODY_FULL_WIDTH}},
        {"empty", L"", CTextCursor::MARKUP, {}, L"", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const CTextCursor cursor(row.text.c_str(), -1, row.mode);
        const Walked w = Walk(cursor);
        EXPECT_EQ(row.starts, w.starts);
        EXPECT_EQ(row.shown, w.shown);
        EXPECT_EQ(row.kinds, w.kinds);
        // Stepping back lands on the same characters.
        const int end = static_cast<int>(row.text.size());
        std::vector<int> back;
        // Prev yields the starts from last to first, and inserting at the front restores their
        // order. In a`<b it must go from 3 to 1, passing over the '<' at 2, because the backquote
        // before it makes one character of both.
        for (int pos = end; pos > 0;)
            back.insert(back.begin(), pos = cursor.Prev(pos));
        EXPECT_EQ(row.starts, back);
        EXPECT_EQ(BODY_END, cursor.At(end).kind);
        // At the end the cursor stays put instead of stepping past the text.
        EXPECT_EQ(end, cursor.Next(end));
        // A counted text reads the same.
        EXPECT_EQ(row.starts, Walk(CTextCursor(row.text.c_str(), end, row.mode)).starts);
    }
}

TEST(TextCursor, CountedTextGoesOnPastAZeroAndStopsAtItsLength)
{
    // The explicit 5 is needed: from the literal alone the string would stop at the zero after a.
    // The units are a, zero, b and one pair.
    const std::wstring text(L"a\0b\xD840\xDC00", 5);
    EXPECT_EQ((std::vector<int>{0}), Walk(CTextCursor(text.c_str())).starts);
    const Walked whole = Walk(CTextCursor(text.c_str(), 5));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), whole.starts);
    EXPECT_EQ(BODY_IGNORED, whole.kinds[1]);
    // A pair cut by the length is a lone unit.
    const Walked cut = Walk(CTextCursor(text.c_str(), 4));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), cut.starts);
    EXPECT_EQ(1, CTextCursor(text.c_str(), 4).At(3).units);
}

TEST(TextCursor, TagsEndAtTheFirstGreaterSignOutsideQuotes)
{
    struct Row
    {
        std::wstring text;
        int maxChars;
        TagExtent extent;
        int after;
    };
    // close is the index of the '>' or, when closed is false, where reading stopped; chars counts
    // what lies between the '<' and that point. For <F S=1> these are 6 and 5, and SkipTag goes on
    // at 7. With a limit of 3 ReadTag stops at 4, while SkipTag, which takes no limit, reaches 8.
    const Row rows[] = {
        {L"<F S=1>x", 1020, {6, 5, true}, 7},  {L"<A T=\"a>b\">x", 1020, {10, 9, true}, 11},
        {L"<>", 1020, {1, 0, true}, 2},        {L"<F S=1", 1020, {6, 5, false}, 6},
        {L"<A T=\">", 1020, {7, 6, false}, 7}, {L"<ABCDEF>", 3, {4, 3, false}, 8},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.text << " max " << row.maxChars);
        const CTextCursor cursor(row.text.c_str());
        const TagExtent e = cursor.ReadTag(0, row.maxChars);
        EXPECT_EQ(row.extent.close, e.close);
        EXPECT_EQ(row.extent.chars, e.chars);
        EXPECT_EQ(row.extent.closed, e.closed);
        EXPECT_EQ(row.after, cursor.SkipTag(0));
    }
}

TEST(TextCursor, RunsWithoutMarkupEndWhereMarkupMayStart)
{
    const wchar_t text[] = L"ab{c}@d`e<f>";
    struct Case
    {
        CTextCursor::Mode mode;
        int from;
        // NextMarkup stops at a unit that may begin markup without looking further: in MARKUP mode
        // from 0 it stops at the backquote at 7 although e follows. With none left it returns the
        // length, 12.
        int next;
    } cases[] = {
        {CTextCursor::MARKUP, 0, 7},   {CTextCursor::MARKUP, 8, 9}, {CTextCursor::MARKUP, 9, 9},
        {CTextCursor::NOTES, 0, 2},    {CTextCursor::NOTES, 3, 4},  {CTextCursor::PLAIN, 0, 12},
        {CTextCursor::MARKUP, 12, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.next, CTextCursor(text, 12, c.mode).NextMarkup(c.from)) << c.mode << " " << c.from;
}
