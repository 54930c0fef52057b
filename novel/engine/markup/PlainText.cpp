/*
 * Copies page text without its markup by alternating two steps: a whole run up to the next
 * possible markup, then a single character or tag read by the cursor.
 */
#include "PageMarkup.h"

#include "MarkupChars.h"
#include "TextCursor.h"

#include <cwchar>

CString StripPageMarkup(const WCHAR* text, int length, int from)
{
    CString strPlain;
    StripPageMarkup(text, length, from, strPlain);
    return strPlain;
}

void StripPageMarkup(const WCHAR* text, int length, int from, CString& strPlain)
{
    strPlain.GetBufferSetLength(0);
    // The result is already emptied above, so a null or empty text yields an empty string. Past
    // this test length is positive, so the cursor never falls into its run-to-zero mode.
    if (!text || length <= 0)
        return;
    int pos = from < 0 ? 0 : (from < length ? from : length);
    // A start cut between the halves of a pair starts after the pair.
    if (pos > 0 && pos < length && IsLowSurrogate(text[pos]))
        ++pos;
    const CTextCursor cursor(text, length);
    // Each step writes no more units than it passes, so the rest of the text plus a zero is enough
    // room.
    WCHAR* out = strPlain.GetBuffer(length - pos + 1);
    int nOut = 0;
    while (!cursor.AtEnd(pos))
    {
        // Runs without markup go over whole.
        const int run = cursor.NextMarkup(pos);
        if (run > pos)
        {
            wmemcpy(out + nOut, text + pos, static_cast<size_t>(run - pos));
            nOut += run - pos;
            pos = run;
            continue;
        }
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
}
