// The text side of the bookshelf's search: the hits of a search text
// counted in a book's page text (decoded and stripped of its markup by the
// page markup library) and the excerpt the details view shows around the
// first hit.
#pragma once

#include "AfxCore.h"

#include <cstddef>

class CShelfTextSearch
{
public:
    // Characters kept before the first hit, and the excerpt's length.
    static constexpr int kLead = 20;
    static constexpr int kExcerpt = 200;

    // Hits of strFind in strText (exact, case-sensitive): 0 without one,
    // else 1, or with bCountAll 1 + the further hits, none overlapping.
    // strFind receives the excerpt (empty without a hit).
    static int CountHits(const CString& strText, CString& strFind, BOOL bCountAll);

    // One of the punctuation marks and line ends an excerpt does not start
    // with.
    static bool IsExcerptBreak(WCHAR ch);
};
