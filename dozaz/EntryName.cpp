#include "EntryName.h"

#include <windows.h>

namespace dozaz {

std::wstring storedName(const std::wstring& name)
{
    return name.size() > kNameUnits ? name.substr(0, kNameUnits) : name;
}

std::wstring upperName(const std::wstring& name)
{
    std::wstring out = name;
    if (!out.empty() && !LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), int(name.size()), &out[0],
                                       int(out.size()), nullptr, nullptr, 0))
        return name;
    return out;
}

} // namespace dozaz
