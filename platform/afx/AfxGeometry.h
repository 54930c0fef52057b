// CPoint, CSize and CRect: the system's POINT, SIZE and RECT with helpers.
// They add no members, so arrays of them can be passed where the system
// expects its own structures.
#pragma once

#include <windows.h>

class CSize;
class CRect;

// Operands are taken as plain POINT and SIZE, so system structures can be mixed with these classes
// without a cast.
class CPoint : public tagPOINT
{
public:
    CPoint() { x = y = 0; }
    CPoint(int initX, int initY) { x = initX, y = initY; }
    CPoint(POINT pt) { x = pt.x, y = pt.y; }
    CPoint(SIZE size) { x = size.cx, y = size.cy; }
    // Explicit, so that an ordinary integer is not silently turned into a point.
    explicit CPoint(LPARAM lParam)
    { // packed client coordinates of a mouse message
        // The cast to short keeps the sign: with several monitors or a captured mouse, coordinates
        // can be negative. A low word of 0xFFF6 gives -10, where LOWORD alone would give 65526.
        x = static_cast<short>(LOWORD(lParam));
        y = static_cast<short>(HIWORD(lParam));
    }

    void Offset(int dx, int dy) { x += dx, y += dy; }
    void Offset(POINT pt) { Offset(pt.x, pt.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }

    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT pt) { Offset(pt); }
    void operator-=(POINT pt) { Offset(-pt.x, -pt.y); }

    inline CPoint operator+(SIZE size) const;
    inline CPoint operator-(SIZE size) const;
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    // The distance between two points is a size, not a point: (10,20) - (4,5) gives (6,15). The
    // body stands below CSize because it has to construct one.
    inline CSize operator-(POINT pt) const;
};

class CSize : public tagSIZE
{
public:
    CSize() { cx = cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX, cy = initCY; }
    CSize(SIZE size) { cx = size.cx, cy = size.cy; }
    CSize(POINT pt) { cx = pt.x, cy = pt.y; }

    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
    void operator+=(SIZE size) { cx += size.cx, cy += size.cy; }
    void operator-=(SIZE size) { cx -= size.cx, cy -= size.cy; }

    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    // Adding a point to a size gives a point, so the order of the operands does not matter: CPoint
    // + SIZE has the same result.
    CPoint operator+(POINT pt) const { return CPoint(cx + pt.x, cy + pt.y); }
    CPoint operator-(POINT pt) const { return CPoint(cx - pt.x, cy - pt.y); }
};

inline CPoint CPoint::operator+(SIZE size) const
{
    return CPoint(x + size.cx, y + size.cy);
}
inline CPoint CPoint::operator-(SIZE size) const
{
    return CPoint(x - size.cx, y - size.cy);
}
inline CSize CPoint::operator-(POINT pt) const
{
    return CSize(x - pt.x, y - pt.y);
}

// Right and bottom lie just outside the area, as the system counts them, so a width is plainly
// right - left. The constructors store the sides as given; code that needs left <= right and top
// <= bottom calls NormalizeRect first.
class CRect : public tagRECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    CRect(const RECT& rc) { CopyRect(&rc); }
    CRect(LPCRECT prc) { CopyRect(prc); }
    // The far corner is derived from the size: point (10,20) with size (30,40) gives the sides 10,
    // 20, 40, 60.
    CRect(POINT pt, SIZE size) { left = pt.x, top = pt.y, right = pt.x + size.cx, bottom = pt.y + size.cy; }
    CRect(POINT topLeft, POINT bottomRight)
    {
        left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
    }

    // Negative while left and right are swapped; the same holds for Height and for Size, which is
    // built from both.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // A view of left and top, not a copy: writing through it moves that corner alone and so
    // changes the size. The cast relies on left and top lying next to each other in the order of
    // POINT's x and y, as right and bottom do for BottomRight.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the half towards zero: sides 0 and 5 give 2, sides -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty means no area, that is right <= left or bottom <= top. A rectangle of 5, 5, 5, 5 is
    // empty but not null, since IsRectNull wants four zeros.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Points on the left and top sides count as inside, those on the right and bottom sides do
    // not. With swapped sides no point is inside.
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRect(POINT topLeft, POINT bottomRight)
    {
        ::SetRect(this, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT prc)
    {
        // A null pointer clears the rectangle, so constructing from a null LPCRECT also gives four
        // zeros.
        if (prc)
            ::CopyRect(this, prc);
        else
            SetRectEmpty();
    }
    BOOL EqualRect(LPCRECT prc) const { return ::EqualRect(this, prc); }

    // Both sides move by dx, so the width grows by twice dx, and the height likewise by twice dy.
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The argument is read as four margins, not as an area: margins 1, 2, 3, 4 turn 10, 10, 20, 20
    // into 9, 8, 23, 24.
    void InflateRect(LPCRECT prc) { left -= prc->left, top -= prc->top, right += prc->right, bottom += prc->bottom; }
    void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
    void DeflateRect(LPCRECT prc) { left += prc->left, top += prc->top, right -= prc->right, bottom -= prc->bottom; }
    // Nothing stops the sides from crossing: 0, 0, 10, 10 deflated by 6 on each side becomes 6, 6,
    // 4, 4, which counts as empty.
    void DeflateRect(int l, int t, int r, int b) { left += l, top += t, right -= r, bottom -= b; }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Swaps each pair on its own, for instance after dragging a selection up or left: 10, 5, 2, 8
    // becomes 2, 5, 10, 8.
    void NormalizeRect()
    {
        if (left > right)
        {
            LONG t = left;
            left = right, right = t;
        }
        if (top > bottom)
        {
            LONG t = top;
            top = bottom, bottom = t;
        }
    }

    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
    // The result has to be one rectangle, so b is cut off only where it spans a in full width or
    // height; otherwise the result is a unchanged.
    BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

    CRect& operator=(const RECT& rc)
    {
        CopyRect(&rc);
        return *this;
    }
    // Compares the four sides, so two empty rectangles at different places are not equal.
    bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    bool operator!=(const RECT& rc) const { return !(*this == rc); }
    void operator+=(POINT pt) { OffsetRect(pt); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // The type of the operand picks the meaning: a point or size moves the rectangle, while a
    // rectangle pointer grows it by margins. The -= operators follow the same split.
    void operator+=(LPCRECT prc) { InflateRect(prc); }
    void operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT prc) { DeflateRect(prc); }
    // Without a common area all four sides become zero, and the old position is lost. Rectangles
    // that merely touch, such as 0, 0, 10, 10 and 10, 0, 20, 10, have none.
    void operator&=(const RECT& rc) { ::IntersectRect(this, this, &rc); }
    // The smallest rectangle around both. An empty operand is ignored, so a union can be gathered
    // starting from a default CRect.
    void operator|=(const RECT& rc) { ::UnionRect(this, this, &rc); }

    CRect operator+(POINT pt) const
    {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    CRect operator-(POINT pt) const
    {
        CRect r(*this);
        r.OffsetRect(-pt.x, -pt.y);
        return r;
    }
    CRect operator+(SIZE size) const
    {
        CRect r(*this);
        r.OffsetRect(size);
        return r;
    }
    CRect operator-(SIZE size) const
    {
        CRect r(*this);
        r.OffsetRect(-size.cx, -size.cy);
        return r;
    }
    CRect operator&(const RECT& rc) const
    {
        CRect r;
        ::IntersectRect(&r, this, &rc);
        return r;
    }
    CRect operator|(const RECT& rc) const
    {
        CRect r;
        ::UnionRect(&r, this, &rc);
        return r;
    }
};

// Equal sizes keep the array stride and the casts in TopLeft and BottomRight valid; a data member
// or virtual function added to one of these classes stops the build here.
static_assert(sizeof(CPoint) == sizeof(POINT), "CPoint is a POINT");
static_assert(sizeof(CSize) == sizeof(SIZE), "CSize is a SIZE");
static_assert(sizeof(CRect) == sizeof(RECT), "CRect is a RECT");
