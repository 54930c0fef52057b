// Where the copies of a background picture go along one side of the area:
// a picture smaller than the area is tiled with one copy in the middle, a
// larger one is stretched over it once.
#pragma once

struct TileRun
{
    int first; // position of the first copy
    int count; // copies; 0 draws nothing
    int size;  // drawn size of each copy
};

TileRun LayOutTiles(int area, int size);
