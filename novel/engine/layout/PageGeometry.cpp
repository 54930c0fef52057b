#include "PageGeometry.h"

#include <algorithm>

SIZE PageSizeOf(const BookInfoRecord& record)
{
    SIZE size = {record.PageSize[0], record.PageSize[1]};
    if (size.cx < 1)
        size.cx = 1020;
    if (size.cy < 1)
        size.cy = 764;
    // The view's window and back buffer take this size: a book cannot ask
    // for more than a large screen shows (a 60000 x 60000 page would be a
    // 14 GB buffer).
    size.cx = std::min<LONG>(size.cx, kMaxPageSide);
    size.cy = std::min<LONG>(size.cy, kMaxPageSide);
    return size;
}

void SpreadRects(const LayoutState& s, SIZE page, RECT& left, RECT& right)
{
    left = {s.leftMargin, s.topMargin, page.cx / 2 - s.rightMargin, page.cy - s.bottomMargin};
    right = {page.cx / 2 + s.rightMargin, s.topMargin, page.cx - s.leftMargin, page.cy - s.bottomMargin};
}

void TileAxis(int area, int picture, int& origin, int& count)
{
    if (picture <= 0 || picture >= area)
    {
        origin = 0;
        count = 1;
        return;
    }
    const int side = (area - picture) / 2;
    count = side / picture * 2 + 3;
    origin = side % picture - picture;
}
