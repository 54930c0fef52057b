/*
 * Sets the bSelected flags of a list of items for a click, leaving the drawing to the caller.
 */
#include "ShelfSelection.h"

#include <algorithm>

void CShelfSelection::Click(std::vector<ShelfItem>& items, int nHit, bool bCtrl, bool bShift, int& nAnchor)
{
    const int nCount = static_cast<int>(items.size());
    // A miss changes neither the flags nor the anchor.
    if (nHit < 0 || nHit >= nCount)
        return;
    if (bCtrl)
    {
        items[static_cast<size_t>(nHit)].bSelected = TRUE;
    }
    else if (bShift)
    {
        // The anchor may be left from a longer list of an earlier fill.
        const int nFrom = std::min(std::max(nAnchor, 0), nCount - 1);
        // Works in both directions: anchor 7 and hit 3 select 3 to 7.
        const int nLow = std::min(nFrom, nHit), nHigh = std::max(nFrom, nHit);
        for (int i = 0; i < nCount; ++i)
            items[static_cast<size_t>(i)].bSelected = i >= nLow && i <= nHigh;
    }
    else
    {
        for (ShelfItem& item : items)
            item.bSelected = FALSE;
        items[static_cast<size_t>(nHit)].bSelected = TRUE;
    }
    // Shift moves the anchor too: click 2, Shift 5, Shift 8 ends with 5 to 8 selected.
    nAnchor = nHit;
}

bool CShelfSelection::ClearAll(std::vector<ShelfItem>& items)
{
    bool bAny = false;
    for (ShelfItem& item : items)
    {
        bAny = bAny || item.bSelected;
        item.bSelected = FALSE;
    }
    return bAny;
}
