/*
 * Checks how BoxCells divides a box into cells of one icon's size and which cell a point falls in.
 * The table gives a box, an icon size, a fill order and a cell number, and compares the capacity
 * and that cell's rectangle. A box without room has capacity 0, and asking for a cell that does
 * not exist gives an empty rectangle at (0, 0).
 */
#include <gtest/gtest.h>

#include "BoxCells.h"

namespace {

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct CellCase
{
    const char* what;
    RECT box;
    SIZE icon;
    // With 1 the bottom row is filled first: cell 0 is then {6, 26, 46, 46}, the place that is
    // cell 2 with 0. The rows themselves do not move.
    int fillOrder;
    int capacity;
    int cell;
    RECT rect; // of that cell
};

class Cells : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(Cells, SpreadTheSpareSpaceAsGaps)
{
    const CellCase& c = GetParam();
    const BoxCells cells(c.box, c.icon, c.fillOrder);
    EXPECT_EQ(c.capacity, cells.Capacity()) << c.what;
    const RECT rc = cells.Cell(c.cell);
    EXPECT_TRUE(Same(c.rect, rc)) << c.what << ": " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
}

// A 100 x 50 box of 40 x 20 icons: 2 x 2 cells, gaps 20 / 3 = 6 across and
// 10 / 3 = 3 down.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cells,
    ::testing::Values(CellCase{"first cell", {0, 0, 100, 50}, {40, 20}, 0, 4, 0, {6, 3, 46, 23}},
                      CellCase{"second column", {0, 0, 100, 50}, {40, 20}, 0, 4, 1, {52, 3, 92, 23}},
                      CellCase{"second row", {0, 0, 100, 50}, {40, 20}, 0, 4, 2, {6, 26, 46, 46}},
                      CellCase{"from the bottom", {0, 0, 100, 50}, {40, 20}, 1, 4, 0, {6, 26, 46, 46}},
                      CellCase{"box moved", {10, 100, 110, 150}, {40, 20}, 0, 4, 3, {62, 126, 102, 146}},
                      CellCase{"no spare space", {0, 0, 80, 40}, {40, 20}, 0, 4, 3, {40, 20, 80, 40}},
                      CellCase{"too narrow", {0, 0, 30, 50}, {40, 20}, 0, 0, 0, {0, 0, 0, 0}},
                      CellCase{"too low", {0, 0, 100, 10}, {40, 20}, 0, 0, 0, {0, 0, 0, 0}},
                      CellCase{"turned box", {100, 0, 0, 50}, {40, 20}, 0, 0, 0, {0, 0, 0, 0}},
                      CellCase{"icon without width", {0, 0, 100, 50}, {0, 20}, 0, 0, 0, {0, 0, 0, 0}},
                      CellCase{"beyond the cells", {0, 0, 100, 50}, {40, 20}, 0, 4, 4, {0, 0, 0, 0}}));

TEST(Cells, PointsFindTheirCell)
{
    const BoxCells cells(RECT{0, 0, 100, 50}, SIZE{40, 20}, 0);
    EXPECT_EQ(0, cells.CellAt(POINT{6, 3}));
    // Cell 3 is {52, 26, 92, 46}, so (91, 45) is the last pixel before its right and bottom edges.
    EXPECT_EQ(3, cells.CellAt(POINT{91, 45}));
    EXPECT_EQ(-1, cells.CellAt(POINT{3, 3})) << "in the gap";
    const BoxCells narrow(RECT{0, 0, 30, 50}, SIZE{40, 20}, 0);
    // A box of capacity 0 has no cell to find, even for a point inside it.
    EXPECT_EQ(-1, narrow.CellAt(POINT{5, 5}));
}

} // namespace
