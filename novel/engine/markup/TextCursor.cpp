/*
 * Steps through text that the caller must keep alive, reading characters through ReadBodyChar and
 * finding tag ends itself. A text without a given length gets the largest int as its length, so
 * the same bounds tests serve both kinds, and AtEnd adds the test for the zero.
 */
#include "TextCursor.h"

#include "MarkupChars.h"

CTextCursor::CTextCursor(const WCHAR* text, int length, Mode mode)
    : m_text(text), m_length(length < 0 ? kToZero : length), m_mode(mode)
{
}

TextChar CTextCursor::ReadAt(int pos) const
{
    if (pos < 0 || AtEnd(pos))
        return {BODY_END, 0, 0};
    const WCHAR c = m_text[pos];
    // ReadBodyChar has no plain mode, so the two units it would take for markup are answered here.
    if (m_mode == PLAIN && (c == L'<' || c == L'`'))
        return {BODY_HALF_WIDTH, 1, c};
    // A text that runs to its zero is read one unit past pos only when pos
    // holds no zero, so the pair and backquote tests stay inside it.
    const BodyChar body = ReadBodyChar(m_text, m_length, pos, m_mode == NOTES);
    return {body.kind, body.units, body.kind == BODY_LITERAL_LT ? L'<' : c};
}

int CTextCursor::Prev(int pos) const
{
    if (pos >= 2)
    {
        const WCHAR a = m_text[pos - 2], b = m_text[pos - 1];
        if (IsHighSurrogate(a) && IsLowSurrogate(b))
            return pos - 2;
        if (m_mode != PLAIN && a == L'`' && b == L'<')
            return pos - 2;
    }
    return pos - 1;
}

TagExtent CTextCursor::ReadTag(int pos, int maxChars) const
{
    int e = pos + 1, chars = 0;
    bool quoted = false;
    // AtEnd has to come first, as it guards the read of m_text[e].
    while (!AtEnd(e) && !(m_text[e] == L'>' && !quoted) && chars < maxChars)
    {
        if (m_text[e] == L'"')
            quoted = !quoted;
        ++e;
        ++chars;
    }
    // The limit may be reached right before the '>': a tag holding abc, read with maxChars 3,
    // still counts as closed.
    return {e, chars, !AtEnd(e) && m_text[e] == L'>' && !quoted};
}

int CTextCursor::NextMarkup(int pos) const
{
    if (m_mode == PLAIN)
        return m_length == kToZero ? pos + static_cast<int>(wcslen(m_text + pos)) : m_length;
    const bool notes = m_mode == NOTES;
    for (; !AtEnd(pos); ++pos)
    {
        const WCHAR c = m_text[pos];
        if (c == L'<' || c == L'`' || (notes && (c == L'{' || c == L'}' || c == L'@')))
            break;
    }
    return pos;
}

int CTextCursor::SkipTag(int pos) const
{
    // kToZero serves as no limit here. A quote left open runs the tag to the end of the text.
    const TagExtent tag = ReadTag(pos, kToZero);
    return tag.closed ? tag.close + 1 : tag.close;
}
