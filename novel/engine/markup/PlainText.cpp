#include "PageMarkup.h"

#include "MarkupChars.h"
#include "TextCursor.h"

CString StripPageMarkup(const WCHAR* text, int length, int from)
{
    CString strPlain;
    if (!text || length <= 0)
        return strPlain;
    int pos = from < 0 ? 0 : (from < length ? from : length);
    // A start cut between the halves of a pair starts after the pair.
    if (pos > 0 && pos < length && IsLowSurrogate(text[pos]))
        ++pos;
    const CTextCursor cursor(text, length);
    WCHAR* out = strPlain.GetBuffer(length - pos + 1);
    int nOut = 0;
    while (!cursor.AtEnd(pos))
    {
        const TextChar c = cursor.At(pos);
        if (c.kind == BODY_TAG)
        {
            pos = cursor.SkipTag(pos);
            continue;
        }
        if (c.kind == BODY_LITERAL_LT)
        {
            out[nOut++] = L'<';
        }
        else
        {
            for (int i = 0; i < c.units; ++i)
                out[nOut++] = text[pos + i];
        }
        pos += c.units;
    }
    strPlain.ReleaseBuffer(nOut);
    return strPlain;
}
