/*
 * Classifies page text one character at a time and replaces punctuation by the mark that note mode
 * recognizes. ReadBodyChar looks at most one unit past pos and holds no state, so a tag is only
 * announced and the caller has to step over it. RewritePunctuation edits the text in place, unit
 * for unit, so its length and positions stay valid.
 */
#include "PageMarkup.h"

#include "MarkupChars.h"

BodyChar ReadBodyChar(const WCHAR* text, int length, int pos, bool noteMode)
{
    if (!text || pos < 0 || pos >= length)
        return {BODY_END, 0};
    WCHAR c = text[pos];
    switch (c)
    {
    case L'<':
        return {BODY_TAG, 1};
    case L'`':
        // A backquote escapes only a '<' right after it; otherwise it is an ordinary character.
        if (pos + 1 < length && text[pos + 1] == L'<')
            return {BODY_LITERAL_LT, 2};
        return {BODY_HALF_WIDTH, 1};
    case L'\r':
        return {BODY_LINE_END, 1};
    case L'\t':
        return {BODY_TAB, 1};
    case L'{':
        return {noteMode ? BODY_NOTE_OPEN : BODY_HALF_WIDTH, 1};
    case L'}':
        return {noteMode ? BODY_NOTE_CLOSE : BODY_HALF_WIDTH, 1};
    case L'@':
        return {noteMode ? BODY_REMOVED_MARK : BODY_HALF_WIDTH, 1};
    default:
        break;
    }
    if (c < 0x20)
        return {BODY_IGNORED, 1};
    if (c <= 0xFF)
        return {BODY_HALF_WIDTH, 1};
    if (IsHighSurrogate(c) && pos + 1 < length && IsLowSurrogate(text[pos + 1]))
        return {BODY_FULL_WIDTH, 2};
    // A surrogate half without its partner still advances by one unit, so a walk cannot stall on
    // it.
    return {BODY_FULL_WIDTH, 1};
}

int CountMarkupChars(const WCHAR* text, int length)
{
    int chars = 0;
    for (int i = 0; i < length; ++chars)
        i += (i + 1 < length && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1])) ? 2 : 1;
    return chars;
}

namespace {

// The punctuation that a book shown without punctuation hides.
const WCHAR kPunctuation[] = {
    0x0022, 0x0027, 0x0028, 0x0029, 0x005B, 0x005D, 0x0021, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x00A8, 0x00B7,
    0x02C7, 0x02C9, 0x2015, 0x2016, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x2236, 0x3001, 0x3002, 0x3003, 0x3005,
    0x3009, 0x300B, 0xFE42, 0xFE44, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0xFF01, 0xFF02, 0xFF07, 0xFF09, 0xFF0C,
    0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF40, 0xFF5C, 0xFF5D, 0xFF5E, 0xFFE0, 0x00B7, 0x3008, 0x300A, 0xFE41,
    0xFE43, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0xFF08, 0xFF0E, 0xFF3B, 0xFF5B, 0xFFE1, 0xFFE5,
};
// Repeats in the table, such as 0x00B7, do not affect the search but count towards the 68.
static_assert(sizeof(kPunctuation) / sizeof(kPunctuation[0]) == 68, "68 entries");

bool IsHiddenPunctuation(WCHAR c)
{
    for (WCHAR p : kPunctuation)
        if (p == c)
            return true;
    return false;
}

} // namespace

int RewritePunctuation(WCHAR* text, int length)
{
    int replaced = 0;
    bool insideTag = false;
    for (int i = 0; i < length; ++i)
    {
        WCHAR c = text[i];
        if (insideTag)
        {
            insideTag = c != L'>';
        }
        else if (c == L'<')
        {
            insideTag = true;
        }
        else if (IsHiddenPunctuation(c))
        {
            // '@' is not in the table itself, so a second pass over the same text replaces
            // nothing.
            text[i] = L'@';
            ++replaced;
        }
    }
    return replaced;
}
