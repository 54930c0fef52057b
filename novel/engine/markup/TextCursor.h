// The one way through page text. Every reader of page text (layout,
// measuring, drawing, note placement, search markers) steps with it, so the
// backquoted '<', surrogate pairs, tags with quoted '>' and the note marks
// mean the same thing everywhere.
#pragma once

#include <windows.h>

#include "PageMarkup.h"

// One character as the cursor reads it.
struct TextChar
{
    int kind;  // BodyCharKind
    int units; // code units it takes; 0 at the end
    WCHAR ch;  // what stands there: '<' for a backquoted '<', the first unit of a pair, 0 at the end

    bool IsFullWidth() const { return ch >= 0x100; }
};

// Where a tag that starts at '<' ends.
struct TagExtent
{
    int close;   // index of the closing '>', or where collecting stopped
    int chars;   // characters collected between '<' and close
    bool closed; // a '>' outside double quotes ended it
};

class CTextCursor
{
public:
    enum Mode
    {
        MARKUP, // tags and the backquoted '<'
        NOTES,  // MARKUP, and braces and '@' as note marks
        PLAIN,  // a text without markup: '<' and '`' are ordinary characters
    };

    // With a negative length the text runs to its terminating zero; with a
    // length, a zero unit inside it is an ignored control character.
    explicit CTextCursor(const WCHAR* text, int length = -1, Mode mode = MARKUP);

    TextChar At(int pos) const
    {
        // Most characters mean only themselves; the walks ask for every one,
        // so those are answered here and the rest read in full.
        if (pos >= 0 && pos < m_length)
        {
            const WCHAR c = m_text[pos];
            if (c >= 0x20 && (c < 0xD800 || c > 0xDFFF) && c != L'<' && c != L'`' && c != L'{' && c != L'}' &&
                c != L'@')
                return {c <= 0xFF ? BODY_HALF_WIDTH : BODY_FULL_WIDTH, 1, c};
        }
        return ReadAt(pos);
    }
    WCHAR CharAt(int pos) const { return At(pos).ch; }
    bool AtEnd(int pos) const { return pos >= m_length || (m_length == kToZero && m_text[pos] == 0); }
    // Start of the next character (pos itself at the end).
    int Next(int pos) const { return pos + At(pos).units; }
    // Start of the character before pos; pos - 1 when pos is at most 1.
    int Prev(int pos) const;

    // For the tag whose '<' is at pos: its closing '>' outside double quotes,
    // giving up after maxChars characters.
    TagExtent ReadTag(int pos, int maxChars) const;
    // Index after the tag at pos: after its '>', or the end of an unclosed one.
    int SkipTag(int pos) const;
    // From pos, the first character that may start markup ('<' or a
    // backquote; in NOTES mode also braces and '@'), or the end: a walk that
    // only drops markup can take the characters before it as one run.
    int NextMarkup(int pos) const;

    const WCHAR* Text() const { return m_text; }

private:
    static const int kToZero = 0x7FFFFFFF;

    TextChar ReadAt(int pos) const;

    const WCHAR* m_text;
    int m_length;
    Mode m_mode;
};
