// Where a book's pages and their pictures go: the page size, a spread's
// text rectangles and the tiling of a background picture.
#pragma once

#include <windows.h>

#include "BookInfo.h"
#include "LayoutTypes.h"

// The largest page side in pixels; larger sizes from a book are cut to it.
constexpr LONG kMaxPageSide = 4096;

// The page size of a book: 1020 x 764 where the record gives none, at most
// kMaxPageSide a side.
SIZE PageSizeOf(const BookInfoRecord& record);

// Text rectangles of a spread's left and right page.
void SpreadRects(const LayoutState& state, SIZE page, RECT& left, RECT& right);

// Tiles along one axis: the first tile's origin and the number of tiles, so
// that one tile sits in the middle; a picture at least as long as the area
// is drawn once, squeezed to it (count 1, origin 0).
void TileAxis(int area, int picture, int& origin, int& count);
