// The hot areas of a drawn page: rectangles that show a message when the
// mouse is over them and run their event when clicked. Rebuilt on every draw
// of a spread; pure computation, so it is tested without a screen.
#pragma once

#include <windows.h>

const int kHotAreas = 128;
const int kHotAreaTextUnits = 128; // 127 units and a terminating zero

struct HotArea
{
    RECT rect;
    WCHAR message[kHotAreaTextUnits]; // status or tooltip text
    WCHAR event[kHotAreaTextUnits];   // the event as converted at layout time
    int tooltip;                      // nonzero: the message is a tooltip
};

class CHotAreaTable
{
public:
    CHotAreaTable() { Clear(); }

    // Every record empty, the next record the first.
    void Clear();
    // The record the tag being drawn fills, emptied first, so nothing of a
    // tag that made no area reaches the next one.
    HotArea& Begin();
    HotArea& Pending() { return m_areas[m_nNext]; }
    // The pending record counts from now on; after the last record the
    // table starts again at the first, and only the records made since
    // count.
    void Commit();
    // The first record made that holds the point, or -1.
    int HitTest(POINT point) const;
    const HotArea& At(int nIndex) const { return m_areas[nIndex]; }
    int GetNext() const { return m_nNext; }

private:
    HotArea m_areas[kHotAreas];
    int m_nNext = 0;
};

// Copies text into a record's field, cut to the field.
void SetHotAreaText(WCHAR (&field)[kHotAreaTextUnits], const WCHAR* text);
