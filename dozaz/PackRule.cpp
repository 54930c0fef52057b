#include "PackRule.h"

#include "Path.h"

namespace dozaz {

bool worthPacking(const std::wstring& fileName, uint64_t size)
{
    if (size <= 2048)
        return false;
    std::wstring name = baseName(fileName);
    size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos)
        return false;
    std::wstring ext = name.substr(dot + 1);
    static const wchar_t* const stored[] = {L"jpg", L"mp3", L"mpg", L"gif", L"rm", L"avi"};
    for (const wchar_t* s : stored)
        if (sameText(ext, s))
            return false;
    return true;
}

uint64_t maxPackedSize(uint64_t size)
{
    // packed * 100 / size < 95  <=>  packed * 100 < 95 * size; the division
    // form keeps every 64-bit size clear of overflow.
    if (size == 0)
        return 0;
    uint64_t q = size / 100, r = size % 100;
    uint64_t limit = q * 95 + (r * 95) / 100; // floor(95 * size / 100)
    // Exactly 95 % is not below 95 %.
    if ((r * 95) % 100 == 0)
        return limit == 0 ? 0 : limit - 1;
    return limit;
}

} // namespace dozaz
