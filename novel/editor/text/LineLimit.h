// The longest line the source pane takes. The rich-edit control of this
// platform lays a paragraph out in time that grows with the square of its
// length: a line of 20,000 characters takes seconds to load and a second a
// keystroke, one of a million characters minutes and gigabytes. A text that
// would hold a longer line is refused, whole, before the control sees it.
#pragma once

#include "AfxCore.h"

#include <cstddef>

class CLineLimit
{
public:
    // Characters between two line breaks: loads in a fraction of a second
    // and answers a keystroke at once, and is longer than any paragraph of
    // prose.
    static constexpr size_t kMaxLine = 8000;

    struct Line
    {
        size_t nNumber = 0; // counted from 1; 0 for an empty text
        size_t nLength = 0; // in UTF-16 units, without the break
    };
    // The first of the longest lines of a text (a break is CR, LF or CR LF).
    static Line Longest(LPCWSTR pText, size_t nLength);
    // The longest line once pText replaces a selection that has nBefore
    // characters of its line before it and nAfter after it.
    static size_t LongestAfterInsert(size_t nBefore, LPCWSTR pText, size_t nLength, size_t nAfter);
};
