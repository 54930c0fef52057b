// The text side of the bookshelf's search: a book's page file decoded and
// stripped of its markup, the hits of a search text counted in it and the
// excerpt the details view shows around the first hit.
#pragma once

#include "AfxCore.h"

#include <cstddef>

class CShelfTextSearch
{
public:
    // Characters kept before the first hit, and the excerpt's length.
    static constexpr int kLead = 20;
    static constexpr int kExcerpt = 200;

    // Page file bytes as text: a byte-order mark decides, else the book's
    // character set (0: the system code page). FALSE when they cannot be
    // decoded.
    static BOOL DecodePage(const void* pBytes, size_t nSize, int nCharSet, CString& strText);

    // Hits of strFind in strText (exact, case-sensitive): 0 without one,
    // else 1, or with bCountAll 1 + the further hits, none overlapping.
    // strFind receives the excerpt (empty without a hit).
    static int CountHits(const CString& strText, CString& strFind, BOOL bCountAll);

    // One of the punctuation marks and line ends an excerpt does not start
    // with.
    static bool IsExcerptBreak(WCHAR ch);
};
