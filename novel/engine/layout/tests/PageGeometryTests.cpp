/*
 * Checks the page size taken from a book record and the placing of background tiles along one
 * axis, each by a table of inputs and expected numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "PageGeometry.h"

namespace {

TEST(PageSize, DefaultsAndCapsComeFromTheRecord)
{
    // Width and height are treated separately: zero or less gives the default, and more than 4096
    // is cut to 4096.
    struct Case
    {
        INT32 width, height;
        LONG cx, cy;
    } const cases[] = {
        {0, 0, 1020, 764},        {-5, 600, 1020, 600},  {800, -1, 800, 764},
        {4096, 4096, 4096, 4096}, {60000, 20, 4096, 20}, {INT32_MAX, INT32_MAX, 4096, 4096},
    };
    for (const Case& c : cases)
    {
        BookInfoRecord record = {};
        record.PageSize[0] = c.width;
        record.PageSize[1] = c.height;
        const SIZE size = PageSizeOf(record);
        EXPECT_EQ(c.cx, size.cx) << c.width << "x" << c.height;
        EXPECT_EQ(c.cy, size.cy) << c.width << "x" << c.height;
    }
}

TEST(Tables, TilesCentreOneTile)
{
    struct Case
    {
        int area, picture, origin, count;
    };
    // For 1020 and 64 the middle tile begins at 478; eight tiles before it give 478 - 512 = -34.
    const Case cases[] = {{100, 30, -25, 5}, {100, 100, 0, 1}, {100, 150, 0, 1}, {1020, 64, -34, 17}};
    for (const Case& c : cases)
    {
        int origin = 0, count = 0;
        TileAxis(c.area, c.picture, origin, count);
        EXPECT_EQ(c.origin, origin) << c.area << "/" << c.picture;
        EXPECT_EQ(c.count, count);
        // The middle tile is centred.
        if (c.picture < c.area)
        {
            EXPECT_EQ((c.area - c.picture) / 2, origin + (count / 2) * c.picture);
        }
    }
}

} // namespace
