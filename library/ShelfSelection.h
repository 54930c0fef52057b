// How a click changes the selection of the cover and details views: alone,
// added with Ctrl, a range from the anchor with Shift.
#pragma once

#include "ShelfItem.h"

#include <vector>

class CShelfSelection
{
public:
    // A click on item nHit (an existing item); the anchor becomes
    // the hit item.
    static void Click(std::vector<ShelfItem>& items, int nHit, bool bCtrl, bool bShift, int& nAnchor);
    // A click beside every item: every item unselected; true when any was set.
    static bool ClearAll(std::vector<ShelfItem>& items);
};
