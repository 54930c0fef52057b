// The compressed data inside Flash movies: zlib streams and JPEG pictures.
#pragma once

#include "SwfTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Inflates a zlib stream into exactly `expected` bytes; false when the
// stream is damaged or ends before that.
bool SwfInflate(const uint8_t* pData, size_t size, size_t expected, std::vector<uint8_t>* pOut);

// Decodes a JPEG picture (tables and picture may come as two streams one
// after the other) into opaque pixels; false when it is damaged or larger
// than maxPixels.
bool SwfDecodeJpeg(const uint8_t* pData, size_t size, size_t maxPixels, SwfBitmap* pBitmap);
