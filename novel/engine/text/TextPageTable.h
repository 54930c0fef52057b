// The pages of a whole text: the start of every page as the pager cut them,
// closed by the end of the text, and the spreads of two pages they make.
#pragma once

#include <functional>
#include <vector>

#include <windows.h>

class CTextPageTable
{
public:
    static constexpr int kMaxPages = 8189;

    // Lays out one page from a start index; 0 when the text ended on it.
    using LayOut = std::function<int(int start)>;

    // Cuts a text of `length` units into pages. False when it stopped at
    // kMaxPages with text left over.
    bool Build(const LayOut& layOutPage, int length);
    void Clear() { m_starts.clear(); }

    int GetPageCount() const { return m_starts.empty() ? 0 : static_cast<int>(m_starts.size()) - 1; }
    // Start index of a page; for the page after the last, where the table ends.
    int GetStart(int nPage) const { return m_starts[static_cast<size_t>(nPage)]; }
    // Spreads the host counts: two pages each, the last may be alone.
    int GetSpreadCount() const { return (GetPageCount() + 1) / 2; }
    // The last page whose start is not after the index (0 without pages).
    int PageOfIndex(int nIndex) const;
    // The text position a new layout keeps for the spread whose left page is
    // nPage: the start of its right page, or of the left page when that
    // stands alone (the last spread of an odd page count); 0 on the first.
    int KeptIndex(int nPage) const;
    // A spread number brought into the table (0 without pages).
    int ClampSpread(int nSpread) const;

private:
    std::vector<int> m_starts;
};
