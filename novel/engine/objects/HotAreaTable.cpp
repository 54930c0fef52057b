/*
 * Keeps the records in a fixed array with m_nNext as both the pending index and the count, so a
 * record stays invisible to HitTest until Commit moves past it.
 */
#include "HotAreaTable.h"

#include <cstring>
#include <cwchar>

void CHotAreaTable::Clear()
{
    memset(m_areas, 0, sizeof(m_areas));
    m_nNext = 0;
}

HotArea& CHotAreaTable::Begin()
{
    HotArea& area = m_areas[m_nNext];
    memset(&area, 0, sizeof(area));
    return area;
}

void CHotAreaTable::Commit()
{
    m_nNext = (m_nNext + 1) % kHotAreas;
    // Emptied here too, so Pending is blank even before Begin.
    memset(&m_areas[m_nNext], 0, sizeof(HotArea));
}

int CHotAreaTable::HitTest(POINT point) const
{
    for (int i = 0; i < m_nNext; ++i)
    {
        if (PtInRect(&m_areas[i].rect, point))
            return i;
    }
    return -1;
}

void SetHotAreaText(WCHAR (&field)[kHotAreaTextUnits], const WCHAR* text)
{
    field[0] = 0;
    if (text)
        wcsncat(field, text, kHotAreaTextUnits - 1);
}
