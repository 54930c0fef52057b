// The byte transformations between an entry or the info block and its stored
// form. The keys and constants are part of the file format: never change them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dozaz {

constexpr size_t kKeyLength = 16;

// Keys of container modes 0 and 1; false for any other mode.
bool modeKeyFor(unsigned mode, const char*& key);

// Entry scramble with its key register. One object per entry, in writing
// and in reading; the checksum is the sum of the plain bytes modulo 256.
class EntryScrambler
{
public:
    explicit EntryScrambler(unsigned mode);

    // Plain to stored, in place.
    void scramble(uint8_t* p, size_t n);
    // Stored to plain, in place.
    void unscramble(uint8_t* p, size_t n);
    uint8_t checksum() const { return sum_; }

private:
    uint8_t reg_[kKeyLength];
    size_t pos_ = 0;
    uint8_t sum_ = 0;
};

// Info scramble of the packed info block, in place.
void scrambleInfo(uint8_t* p, size_t n);
void unscrambleInfo(uint8_t* p, size_t n);

// Sum of the info block's bytes modulo 2^32.
uint32_t infoSum(const uint8_t* p, size_t n, uint32_t start = 0);

} // namespace dozaz
