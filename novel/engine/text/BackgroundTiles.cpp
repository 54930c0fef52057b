/*
 * Chooses between drawing nothing, stretching one copy and tiling outwards from a centred copy.
 */
#include "BackgroundTiles.h"

TileRun LayOutTiles(int area, int size)
{
    if (size <= 0 || area <= 0)
        return TileRun{0, 0, 0};
    if (size >= area)
        return TileRun{0, 1, area};
    const int margin = (area - size) / 2;
    // Area 100 and size 30 give margin 35: five copies from -25, the middle one at 35.
    return TileRun{margin % size - size, margin / size * 2 + 3, size};
}
