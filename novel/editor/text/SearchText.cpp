/*
 * Holds the text rules of find and replace, while the searching itself comes in as a Finder
 * callback. SplitSpan cuts A*B in two and FindSpan looks for the parts in order.
 */
#include "SearchText.h"

CString CSearchText::ExpandBreaks(const CString& strText, LPCTSTR lpszBreak)
{
    CString out = strText;
    out.Replace(L"^p", lpszBreak);
    return out;
}

BOOL CSearchText::SplitSpan(const CString& strText, CString& strA, CString& strB)
{
    const int star = strText.Find(L'*');
    if (star < 0)
        return FALSE;
    strA = strText.Left(star).Left(kMaxFind);
    strB = strText.Mid(star + 1).Left(kMaxFind);
    return TRUE;
}

CSearchText::Span CSearchText::FindSpan(const Finder& find, long nFrom, const CString& strA, const CString& strB)
{
    Span span;
    if (strA.IsEmpty() && strB.IsEmpty())
        return span;
    if (strA.IsEmpty() || strB.IsEmpty())
    {
        const CString& alone = strA.IsEmpty() ? strB : strA;
        const long at = find(nFrom, alone);
        if (at >= 0)
        {
            span.nStart = at;
            span.nEnd = at + alone.GetLength();
        }
        return span;
    }
    for (long from = nFrom;;)
    {
        const long a = find(from, strA);
        if (a < 0)
            return span;
        const long afterA = a + strA.GetLength();
        const long b = find(afterA, strB);
        if (b < 0)
            return span;
        // Measured from A's start, so A's own length counts: with A at 10, B may start at 138 but
        // not at 139.
        if (b - a <= kMaxSpan)
        {
            span.nStart = a;
            span.nEnd = b + strB.GetLength();
            return span;
        }
        // Goes on behind this A; as A is not empty here, the position moves forward in each round.
        from = afterA;
    }
}

BOOL CSearchText::SelectionMatches(const CString& strSelected, const CString& strFind, BOOL bMatchCase)
{
    if (strSelected.IsEmpty())
        return FALSE;
    return bMatchCase ? strSelected == strFind : strSelected.CompareNoCase(strFind) == 0;
}
