#include "PagerChars.h"

#include <algorithm>
#include <iterator>

namespace {

// The blanks between the marks never match: only characters above U+00FF
// are looked up.
const WCHAR kSqueeze[] = {
    0xFF1A, 0x0020, 0xFF0C, 0x0020, 0xFF1F, 0x0020, 0xFF01, 0x0020, 0xFF1B,
    0x0020, 0x3002, 0x0020, 0x2019, 0x0020, 0x3001, 0x0020, 0xFF0E,
};
static_assert(std::size(kSqueeze) == 17, "17 units");

} // namespace

bool IsPagerSqueezable(WCHAR c)
{
    return c > 0xFF && std::find(std::begin(kSqueeze), std::end(kSqueeze), c) != std::end(kSqueeze);
}
