/*
 * Finds the longest line of a text in one pass, and the longest line an insertion would leave,
 * joining the inserted text's outer lines to what stays around the selection.
 */
#include "LineLimit.h"

#include <algorithm>

namespace {

bool IsBreak(wchar_t c)
{
    return c == L'\r' || c == L'\n';
}

} // namespace

CLineLimit::Line CLineLimit::Longest(LPCWSTR pText, size_t nLength)
{
    Line longest;
    if (nLength == 0)
        return longest;
    size_t number = 1, start = 0;
    // Runs one step past the text, so that its end closes the last line as a break does.
    for (size_t i = 0; i <= nLength; ++i)
    {
        if (i < nLength && !IsBreak(pText[i]))
            continue;
        if (longest.nNumber == 0 || i - start > longest.nLength)
            longest = {number, i - start};
        if (i + 1 < nLength && pText[i] == L'\r' && pText[i + 1] == L'\n')
            ++i;
        ++number;
        start = i + 1;
    }
    return longest;
}

size_t CLineLimit::LongestAfterInsert(size_t nBefore, LPCWSTR pText, size_t nLength, size_t nAfter)
{
    size_t first = 0;
    while (first < nLength && !IsBreak(pText[first]))
        ++first;
    if (first == nLength)
        return nBefore + nLength + nAfter;
    size_t last = nLength;
    while (last > 0 && !IsBreak(pText[last - 1]))
        --last;
    // This stretch starts and ends with a break, so its outer lines are empty.
    const size_t inner = Longest(pText + first, last - first).nLength;
    return std::max({nBefore + first, inner, nLength - last + nAfter});
}
