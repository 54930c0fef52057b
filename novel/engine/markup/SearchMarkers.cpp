/*
 * Walks the body once, copying it while dropping old search markers and adding new ones, so a
 * repeated search does not pile markers up.
 */
#include "SearchMarkers.h"

#include <algorithm>

#include "PageMarkup.h"
#include "TextCursor.h"

int InsertSearchMarkers(const std::wstring& text, const std::wstring& find, std::wstring& out)
{
    const int length = static_cast<int>(text.size());
    const int head = std::min(kTypeWordChars, length);
    const CTextCursor cur(text.c_str(), length);
    // An empty find would match without moving i, and the loop would not end.
    const bool canHit = !find.empty() && find.find(L'<') == std::wstring::npos;
    out.clear();
    out.reserve(text.size() + text.size() / 16);
    out.append(text, 0, head);
    int count = 0;
    for (int i = head; i < length;)
    {
        const TextChar c = cur.At(i);
        if (c.kind == BODY_TAG)
        {
            // The code below would copy the old marker like any other tag.
            if (text.compare(i, kSearchMarkerLength, kSearchMarker) == 0)
            {
                i += kSearchMarkerLength; // an earlier search's marker goes
                continue;
            }
            const int after = cur.SkipTag(i);
            out.append(text, i, after - i);
            i = after;
            continue;
        }
        // A hit on the backquote of a backquoted '<' would leave the '<' to be read as a tag.
        if (canHit && c.kind != BODY_LITERAL_LT && text.compare(i, find.size(), find) == 0)
        {
            out += kSearchMarker;
            ++count;
            out.append(text, i, find.size());
            // Hits do not overlap: aa is found once in aaa.
            i += static_cast<int>(find.size());
            continue;
        }
        out.append(text, i, c.units);
        i += c.units;
    }
    return count;
}
