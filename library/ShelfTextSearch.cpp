/*
 * Searches a text and cuts an excerpt around the first hit. CountHits takes a window of the text,
 * trims its front at punctuation and line ends, and counts further hits in the uncut text.
 */
#include "ShelfTextSearch.h"

#include <cwchar>

namespace {

const WCHAR kBreaks[] = L"!),.:;?[]{}\x00A8\x00B7\x02C7\x02C9\x2015\x2016\x2018\x2019\x201C\x201D\x2026\x2236"
                        L"\x3001\x3002\x3003\x3005\x3008\x3009\x300A\x300B\xFE42\xFE41\xFE44\xFE43\x300C\x300D"
                        L"\x300E\x300F\x3010\x3011\x3014\x3015\x3016\x3017\xFF01\xFF02\xFF07\xFF08\xFF09\xFF0C"
                        L"\xFF0E\xFF1A\xFF1B\xFF1F\xFF3B\xFF3D\xFF40\xFF5C\xFF5B\xFF5D\xFF5E\xFFE0\xFFE1\xFFE5\r\n";

} // namespace

bool CShelfTextSearch::IsExcerptBreak(WCHAR ch)
{
    // wcschr also finds the terminating zero, so 0 has to be ruled out first.
    return ch != 0 && wcschr(kBreaks, ch) != nullptr;
}

int CShelfTextSearch::CountHits(const CString& strText, CString& strFind, BOOL bCountAll)
{
    // strFind is input and output at once, so the sought text is copied before it is emptied.
    const CString strSought = strFind;
    strFind.Empty();
    const int nSought = strSought.GetLength();
    if (nSought == 0)
        return 0;
    const int nFirst = strText.Find(strSought);
    if (nFirst < 0)
        return 0;

    // A hit at 50 starts the excerpt at 30, a hit at 5 starts it at 0.
    const int nStart = nFirst >= kLead ? nFirst - kLead : 0;
    CString strExcerpt = strText.Mid(nStart, kExcerpt);
    // A punctuation mark before the hit starts the excerpt after it and the
    // marks that follow it; the hit itself is never cut.
    const int nLimit = std::min(kLead, nFirst - nStart);
    for (int i = 0; i < nLimit; ++i)
    {
        if (!IsExcerptBreak(strExcerpt[i]))
            continue;
        int j = i + 1;
        while (j < nLimit && IsExcerptBreak(strExcerpt[j]))
            ++j;
        strExcerpt = strExcerpt.Mid(j);
        break;
    }
    // The cut above may have moved the hit. A sought text that does not fit in the excerpt gives
    // -1 and skips this step.
    const int nInExcerpt = strExcerpt.Find(strSought);
    if (nInExcerpt > 0)
    {
        const int nLineFeed = strExcerpt.Left(nInExcerpt).ReverseFind(L'\n');
        if (nLineFeed >= 0)
            strExcerpt = strExcerpt.Mid(nLineFeed + 1);
    }
    strFind = strExcerpt;

    int nHits = 1;
    if (bCountAll)
    {
        // Stepping on by the whole length prevents overlaps: "aa" in "aaaa" counts 2.
        for (int n = strText.Find(strSought, nFirst + nSought); n >= 0; n = strText.Find(strSought, n + nSought))
            ++nHits;
    }
    return nHits;
}
