// Which files are stored LZMA-packed.
#pragma once

#include <cstdint>
#include <string>

namespace dozaz {

// True when a file of this name and size is worth trying to pack: its name
// has an extension (after the last dot) that is not a packed media type,
// and it is larger than 2048 bytes.
bool worthPacking(const std::wstring& fileName, uint64_t size);

// Largest packed size that is still used: below 95 % of the file's size.
uint64_t maxPackedSize(uint64_t size);

inline bool packedAccepted(uint64_t packed, uint64_t size)
{
    return packed != 0 && packed <= maxPackedSize(size);
}

} // namespace dozaz
