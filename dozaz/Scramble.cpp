/*
 * Turns plain bytes into stored ones and back, in place. Entries use a 16-byte register that
 * starts as the mode's key and then takes in each stored byte, so a byte's result depends on the
 * one stored 16 positions before. Register, position and sum last between calls, so an entry may
 * come in pieces, but in order and in one direction per object. The info transformation keeps no
 * state.
 */
#include "Scramble.h"

#include <cstring>

namespace dozaz {

namespace {

const char kModeKey0[] = "Qm7#vR2k!Tz9$Lp4";
const char kModeKey1[] = "e8W@nB3x&Hs6^Ud1";
static_assert(sizeof(kModeKey0) == kKeyLength + 1 && sizeof(kModeKey1) == kKeyLength + 1,
              "mode keys are 16 characters");

constexpr uint8_t kEntryAddend = 0x5B;
constexpr uint8_t kInfoAddend = 0x37;
constexpr uint8_t kInfoMask = 0xA9;

} // namespace

bool modeKeyFor(unsigned mode, const char*& key)
{
    if (mode > 1)
        return false;
    key = mode == 0 ? kModeKey0 : kModeKey1;
    return true;
}

EntryScrambler::EntryScrambler(unsigned mode)
{
    // For a mode other than 0 and 1, modeKeyFor leaves key alone and the mode 0 key stays.
    const char* key = kModeKey0;
    modeKeyFor(mode, key);
    std::memcpy(reg_, key, kKeyLength);
}

void EntryScrambler::scramble(uint8_t* p, size_t n)
{
    uint8_t sum = sum_;
    size_t j = pos_;
    for (size_t i = 0; i < n; ++i)
    {
        uint8_t plain = p[i];
        sum = uint8_t(sum + plain);
        uint8_t s = uint8_t((plain ^ reg_[j]) + kEntryAddend);
        reg_[j] = s;
        p[i] = s;
        // The mask wraps 15 to 0, which works because kKeyLength is a power of two.
        j = (j + 1) & (kKeyLength - 1);
    }
    sum_ = sum;
    pos_ = j;
}

void EntryScrambler::unscramble(uint8_t* p, size_t n)
{
    uint8_t sum = sum_;
    size_t j = pos_;
    for (size_t i = 0; i < n; ++i)
    {
        uint8_t s = p[i];
        uint8_t plain = uint8_t(uint8_t(s - kEntryAddend) ^ reg_[j]);
        // The register takes the stored byte in both directions; taking the plain one here would
        // garble the data from the 17th byte on.
        reg_[j] = s;
        p[i] = plain;
        sum = uint8_t(sum + plain);
        j = (j + 1) & (kKeyLength - 1);
    }
    sum_ = sum;
    pos_ = j;
}

void scrambleInfo(uint8_t* p, size_t n)
{
    // 0x00 becomes 0x37, then 0x9E; unscrambleInfo undoes the two steps in reverse order.
    for (size_t i = 0; i < n; ++i)
        p[i] = uint8_t(uint8_t(p[i] + kInfoAddend) ^ kInfoMask);
}

void unscrambleInfo(uint8_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = uint8_t((p[i] ^ kInfoMask) - kInfoAddend);
}

uint32_t infoSum(const uint8_t* p, size_t n, uint32_t start)
{
    uint32_t sum = start;
    for (size_t i = 0; i < n; ++i)
        sum += p[i];
    return sum;
}

} // namespace dozaz
