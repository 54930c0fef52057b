// The texts and rules of find and replace, apart from the control that is
// searched: "^p" for a line break, A*B for A followed closely by B, and
// whether a selection is the text being replaced.
#pragma once

#include "AfxCore.h"

#include <functional>

class CSearchText
{
public:
    // Longest text handed to a search.
    static constexpr int kMaxFind = 1023;
    // How far B may start after A in a span.
    static constexpr long kMaxSpan = 128;

    // Every "^p" replaced by lpszBreak (CR for a search in the control, CR LF
    // for a replacement in the whole text).
    static CString ExpandBreaks(const CString& strText, LPCTSTR lpszBreak);

    // A*B split at its first '*'; each part cut to kMaxFind characters.
    // FALSE when the text holds no '*'.
    static BOOL SplitSpan(const CString& strText, CString& strA, CString& strB);

    // Finds text from a position: the position of the match or -1.
    using Finder = std::function<long(long nFrom, const CString& strWhat)>;

    struct Span
    {
        long nStart = -1; // -1: not found
        long nEnd = -1;
    };
    // A, then B after A's end, where B starts at most kMaxSpan characters
    // after A; a B too far away moves on to the next A. An empty part is
    // left out and the other one is searched alone; both empty find nothing.
    static Span FindSpan(const Finder& find, long nFrom, const CString& strA, const CString& strB);

    // Whether the selected text is the found text (Replace then replaces it).
    static BOOL SelectionMatches(const CString& strSelected, const CString& strFind, BOOL bMatchCase);
};
