/*
 * Checks the character rules of page text on raw UTF-16 units. ReadBodyChar is asked for the kind
 * and length of the character at one position, CountMarkupChars for the number of characters in a
 * run, and RewritePunctuation for its in-place edits outside tags. For the first two, a surrogate
 * pair is one character of two units and a lone half is one character of one unit.
 */
#include <gtest/gtest.h>

#include <string>

#include "PageMarkup.h"

TEST(ReadBodyChar, TableOfCharacters)
{
    struct Row
    {
        std::wstring text;
        int pos;
        bool noteMode;
        int kind;
        int units;
    };
    // A backquote joins a following '<' into one literal of two units and otherwise stands for
    // itself. In CR LF the CR ends the line and the LF is ignored, so the two break the line once.
    // U+00FF reads as half width and U+0100 as full width. At the end of the text the length is 0
    // units.
    const Row rows[] = {
        {L"<F>", 0, false, BODY_TAG, 1},
        {L"`<F>", 0, false, BODY_LITERAL_LT, 2},
        {L"`x", 0, false, BODY_HALF_WIDTH, 1},
        {L"`", 0, false, BODY_HALF_WIDTH, 1},
        {L"\r\n", 0, false, BODY_LINE_END, 1},
        {L"\r\n", 1, false, BODY_IGNORED, 1},
        {L"\t", 0, false, BODY_TAB, 1},
        {L"\x1F", 0, false, BODY_IGNORED, 1},
        {L" ", 0, false, BODY_HALF_WIDTH, 1},
        {L"\xFF", 0, false, BODY_HALF_WIDTH, 1},
        {L"\x100", 0, false, BODY_FULL_WIDTH, 1},
        {L"\x4E2D", 0, false, BODY_FULL_WIDTH, 1},
        {L"\xD840\xDC00", 0, false, BODY_FULL_WIDTH, 2},
        {L"\xD83D\xDE00", 0, false, BODY_FULL_WIDTH, 2},
        {L"\xD840", 0, false, BODY_FULL_WIDTH, 1},
        {L"{", 0, false, BODY_HALF_WIDTH, 1},
        {L"{", 0, true, BODY_NOTE_OPEN, 1},
        {L"}", 0, true, BODY_NOTE_CLOSE, 1},
        {L"@", 0, false, BODY_HALF_WIDTH, 1},
        {L"@", 0, true, BODY_REMOVED_MARK, 1},
        {L"a", 1, false, BODY_END, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(row.text[0]) << " at " << row.pos);
        BodyChar c = ReadBodyChar(row.text.c_str(), static_cast<int>(row.text.size()), row.pos, row.noteMode);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.units, c.units);
    }
}

TEST(CountMarkupChars, SurrogatePairIsOneCharacter)
{
    // Seven units but six characters: only D840 followed by DC00 pairs up, and the reversed halves
    // at the end count one each.
    std::wstring text = L"ab\xD840\xDC00\x4E2D\xDC00\xD840";
    EXPECT_EQ(6, CountMarkupChars(text.c_str(), static_cast<int>(text.size())));
    EXPECT_EQ(0, CountMarkupChars(L"", 0));
}

TEST(RewritePunctuation, TableOfTexts)
{
    struct Row
    {
        std::wstring text;
        std::wstring expected;
        int replaced;
    };
    const Row rows[] = {
        // Full-width comma and full stop between Chinese words.
        {L"\x4E2D\x6587\xFF0C\x53E5\x5B50\x3002", L"\x4E2D\x6587@\x53E5\x5B50@", 2},
        // Quotes, brackets and ASCII marks of the list.
        {L"\x201C\x5F15\x201D(a)[b]!?.:;,'\"", L"@\x5F15@@a@@b@@@@@@@@@", 14},
        {L"\xFE41\xFE43\xFF08\xFF09\xFFE5\xFFE1\x2026\x00B7", L"@@@@@@@@", 8},
        // Outside the list: ideographic space, hyphen, full-width hyphen, '@', '{'.
        {L"\x3000-\xFF0D@{}", L"\x3000-\xFF0D@{}", 0},
        // Inside tags nothing changes.
        {L"a,<FONT C=\"1,2,3\">b,</FONT>c.", L"a@<FONT C=\"1,2,3\">b@</FONT>c@", 3},
        // A '>' without a tag is plain text; an unclosed tag runs to the end.
        {L"x>y,z<T a,b", L"x>y@z<T a,b", 1},
        {L"", L"", 0},
    };
    for (const Row& row : rows)
    {
        // A copy, because the rewrite happens in the buffer itself; each mark becomes a single
        // '@', so the length stays the same.
        std::wstring text = row.text;
        SCOPED_TRACE(testing::Message() << row.text);
        EXPECT_EQ(row.replaced, RewritePunctuation(&text[0], static_cast<int>(text.size())));
        EXPECT_EQ(row.expected, text);
    }
}
