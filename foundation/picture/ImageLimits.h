#pragma once

#include <cstddef>

// Caps on pictures read from files. Sizes come from outside input, so they
// are computed in 64-bit arithmetic and checked before anything is allocated.
constexpr long long kMaxImageSide = 65535;
constexpr unsigned long long kMaxImageBytes = 256ull * 1024 * 1024;

// Length in bytes of a 24-bit row filled up to a multiple of 4 bytes.
inline long long ImageRowBytes(long long nWidth)
{
    return (nWidth * 24 + 31) / 32 * 4;
}

// Bytes of nHeight rows of nRowBytes each plus nSpare, or 0 when either side
// is out of range or the block would exceed the cap.
inline size_t ImageBlockBytes(long long nRowBytes, long long nHeight, long long nSpare = 0)
{
    if (nRowBytes <= 0 || nHeight <= 0 || nHeight > kMaxImageSide || nRowBytes > kMaxImageSide * 4)
        return 0;
    const unsigned long long nBytes = static_cast<unsigned long long>(nRowBytes) * nHeight + nSpare;
    if (nBytes > kMaxImageBytes)
        return 0;
    return static_cast<size_t>(nBytes);
}

// True when a picture of this size in pixels may be held in 24-bit rows.
inline bool ImageSizeAllowed(long long nWidth, long long nHeight)
{
    return nWidth > 0 && nWidth <= kMaxImageSide && ImageBlockBytes(ImageRowBytes(nWidth), nHeight) != 0;
}
