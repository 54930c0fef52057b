// Entry names: bare file names, stored in at most 32 UTF-16 units.
#pragma once

#include <string>

namespace dozaz {

constexpr size_t kNameUnits = 32;

// True when name is a plain file name that cannot reach outside a folder:
// no separators, drive or stream colons, wildcards, control characters,
// no "." / "..", no trailing dot or blank, no device name.
bool isBareName(const std::wstring& name);

// The name as a record holds it: at most 32 units.
std::wstring storedName(const std::wstring& name);

// The name in capitals.
std::wstring upperName(const std::wstring& name);

} // namespace dozaz
