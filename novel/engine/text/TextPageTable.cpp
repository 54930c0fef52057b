/*
 * Cuts a text into pages by calling the layout from one page start to the next, then answers page
 * and spread questions from the stored starts. Build adds a closing entry, which GetPageCount
 * leaves out.
 */
#include "TextPageTable.h"

#include <algorithm>

bool CTextPageTable::Build(const LayOut& layOutPage, int length)
{
    m_starts.clear();
    int start = 0;
    for (;;)
    {
        if (static_cast<int>(m_starts.size()) == kMaxPages)
        {
            m_starts.push_back(start);
            return false;
        }
        m_starts.push_back(start);
        const int count = layOutPage(start);
        if (count <= 0)
            break;
        start += count;
    }
    m_starts.push_back(length);
    return true;
}

int CTextPageTable::PageOfIndex(int nIndex) const
{
    const int pages = GetPageCount();
    if (pages == 0)
        return 0;
    // The closing entry stays out of the search, so an index at the end of the text still gives
    // the last page.
    const auto end = m_starts.begin() + pages;
    const auto after = std::upper_bound(m_starts.begin(), end, nIndex);
    return after == m_starts.begin() ? 0 : static_cast<int>(after - m_starts.begin()) - 1;
}

int CTextPageTable::KeptIndex(int nPage) const
{
    const int pages = GetPageCount();
    if (nPage <= 0 || nPage >= pages)
        return 0;
    return GetStart(nPage + 1 < pages ? nPage + 1 : nPage);
}

int CTextPageTable::ClampSpread(int nSpread) const
{
    return std::max(0, std::min(nSpread, GetSpreadCount() - 1));
}
