#pragma once

#include <windows.h>

#include <vector>

using Bytes = std::vector<BYTE>;

// A JPEG of top-down pixels (3 bytes RGB or 1 byte grey a pixel), quality
// 100, no chroma subsampling.
Bytes MakeJpeg(int width, int height, int components, const Bytes& pixels);
