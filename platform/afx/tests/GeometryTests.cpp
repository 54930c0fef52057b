/*
 * Checks the rectangle, point and size classes by plain arithmetic, with no window or device
 * involved. One test measures and moves corners, one runs a table of operations, and one passes
 * the objects to code that expects the system's own structures. Right and bottom edges count as
 * outside throughout.
 */
#include "AfxCore.h"

#include <gtest/gtest.h>

namespace {

TEST(CRect, MeasuresAndPoints)
{
    CRect rc(10, 20, 50, 80);
    EXPECT_EQ(rc.Width(), 40);
    EXPECT_EQ(rc.Height(), 60);
    EXPECT_EQ(rc.Size(), CSize(40, 60));
    EXPECT_EQ(rc.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(rc.BottomRight(), CPoint(50, 80));
    EXPECT_EQ(rc.CenterPoint(), CPoint(30, 50));
    EXPECT_TRUE(rc.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(rc.PtInRect(CPoint(50, 20))); // the right edge is outside
    // TopLeft gives a reference, so this moves one corner and leaves the other at (50, 80).
    rc.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(rc, CRect(0, 0, 50, 80));
    // Position plus size: 1 + 3 gives the right edge 4, 2 + 4 the bottom 6.
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
}

TEST(CRect, Operations)
{
    // The operations change a rectangle in place, so each lambda runs at once and hands its result
    // to the table. A union is the bounding box, gap included: two unit squares at 0 and 5 give 0
    // to 6.
    struct Case
    {
        CRect got, want;
    } cases[] = {
        {[] {
             CRect r(0, 0, 10, 10);
             r.OffsetRect(5, -5);
             return r;
         }(),
         CRect(5, -5, 15, 5)},
        {[] {
             CRect r(0, 0, 10, 10);
             r.InflateRect(2, 3);
             return r;
         }(),
         CRect(-2, -3, 12, 13)},
        {[] {
             CRect r(0, 0, 10, 10);
             r.DeflateRect(1, 2, 3, 4);
             return r;
         }(),
         CRect(1, 2, 7, 6)},
        {[] {
             CRect r(10, 10, 0, 0);
             r.NormalizeRect();
             return r;
         }(),
         CRect(0, 0, 10, 10)},
        {[] {
             CRect r;
             r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20));
             return r;
         }(),
         CRect(5, 5, 10, 10)},
        {[] {
             CRect r;
             r.IntersectRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6));
             return r;
         }(),
         CRect()},
        {[] {
             CRect r;
             r.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6));
             return r;
         }(),
         CRect(0, 0, 6, 6)},
        {CRect(0, 0, 10, 10) & CRect(5, 0, 20, 5), CRect(5, 0, 10, 5)},
        {CRect(0, 0, 10, 10) | CRect(5, 0, 20, 5), CRect(0, 0, 20, 10)},
        {CRect(0, 0, 10, 10) + CPoint(1, 1), CRect(1, 1, 11, 11)},
        {CRect(0, 0, 10, 10) - CSize(1, 1), CRect(-1, -1, 9, 9)},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_TRUE(cases[i].got.EqualRect(cases[i].want)) << "case " << i;

    // Zero width is enough to be empty, although the height is 4. Being null is stricter and needs
    // all four sides at 0.
    CRect empty(5, 5, 5, 9);
    EXPECT_TRUE(empty.IsRectEmpty());
    empty.SetRect(1, 2, 3, 4);
    EXPECT_FALSE(empty.IsRectEmpty());
    empty.SetRectEmpty();
    EXPECT_TRUE(empty.IsRectNull());
}

TEST(CRect, PassesAsSystemStructures)
{
    CRect rc(0, 0, 4, 4);
    LPRECT p = rc;
    EXPECT_EQ(p, static_cast<RECT*>(&rc));
    ::OffsetRect(rc, 1, 1); // LPRECT conversion
    EXPECT_EQ(rc.left, 1);
    CPoint pts[2] = {CPoint(1, 1), CPoint(3, 3)};
    // An array of CPoint must be usable as an array of POINT, so the class may add no data of its
    // own.
    EXPECT_EQ(static_cast<void*>(&pts[1]), static_cast<void*>(reinterpret_cast<POINT*>(pts) + 1));
    CPoint pt(CSize(2, 3));
    pt += CSize(1, 1);
    EXPECT_EQ(pt - CPoint(1, 1), CSize(2, 3));
    // The low word holds -5 as 65531, so the constructor must sign-extend it.
    EXPECT_EQ(CPoint(static_cast<LPARAM>(MAKELPARAM(-5, 7))), CPoint(-5, 7));
}

} // namespace
