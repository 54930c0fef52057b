/*
 * Converts text between simplified and traditional Chinese, one character at a time. Convert joins
 * surrogate pairs into code points, Map looks each one up in the table for the direction, and
 * Append writes the result back as UTF-16.
 */
#include "ChineseScript.h"

#include <algorithm>
#include <vector>

extern const ScriptPair kToTraditional[];
extern const unsigned kToTraditionalCount;
extern const ScriptPair kToSimplified[];
extern const unsigned kToSimplifiedCount;

namespace {
// No character below this has a counterpart in either table: plain ASCII,
// punctuation and kana pass without a search.
const unsigned kFirstHan = 0x3400;

bool IsHighSurrogate(WCHAR ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}
bool IsLowSurrogate(WCHAR ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// U+20000 leaves 0x10000 after the subtraction, which gives the pair D840 DC00.
void Append(std::vector<WCHAR>& out, unsigned nCodePoint)
{
    if (nCodePoint < 0x10000)
    {
        out.push_back(static_cast<WCHAR>(nCodePoint));
        return;
    }
    nCodePoint -= 0x10000;
    out.push_back(static_cast<WCHAR>(0xD800 + (nCodePoint >> 10)));
    out.push_back(static_cast<WCHAR>(0xDC00 + (nCodePoint & 0x3FF)));
}
} // namespace

unsigned CChineseScript::Map(unsigned nCodePoint, Direction direction)
{
    if (nCodePoint < kFirstHan)
        return nCodePoint;
    const ScriptPair* pFirst = direction == TO_TRADITIONAL ? kToTraditional : kToSimplified;
    const ScriptPair* pLast = pFirst + (direction == TO_TRADITIONAL ? kToTraditionalCount : kToSimplifiedCount);
    // The binary search needs both tables sorted by rising nFrom. It finds the first entry not
    // below the key, so equality must still be tested; a character without an entry maps to
    // itself.
    const ScriptPair* pFound = std::lower_bound(
        pFirst, pLast, nCodePoint, [](const ScriptPair& pair, unsigned nKey) { return pair.nFrom < nKey; });
    return pFound != pLast && pFound->nFrom == nCodePoint ? pFound->nTo : nCodePoint;
}

int CChineseScript::Convert(CString& strText, Direction direction)
{
    const int nLength = strText.GetLength();
    // Points into strText, which must therefore stay unchanged until the loop is done.
    const WCHAR* pText = strText;
    std::vector<WCHAR> out;
    out.reserve(static_cast<size_t>(nLength) + 1);
    int nChanged = 0;
    for (int i = 0; i < nLength; ++i)
    {
        unsigned nCodePoint = pText[i];
        // A lone surrogate is kept as it is: it is no character to convert.
        if (IsHighSurrogate(pText[i]) && i + 1 < nLength && IsLowSurrogate(pText[i + 1]))
        {
            nCodePoint = 0x10000 + ((static_cast<unsigned>(pText[i]) - 0xD800) << 10) + (pText[i + 1] - 0xDC00u);
            ++i;
        }
        const unsigned nMapped = Map(nCodePoint, direction);
        // Counts characters, not UTF-16 units: a converted surrogate pair adds one.
        nChanged += nMapped != nCodePoint;
        Append(out, nMapped);
    }
    if (nChanged == 0)
        return 0;
    // The length is passed because the vector holds no terminator; it may differ from the old one
    // if a mapping crosses U+10000.
    strText = CString(out.data(), static_cast<int>(out.size()));
    return nChanged;
}
