// Entry names: bare file names (BareName.h), stored in at most 32 UTF-16 units.
#pragma once

#include <string>

namespace dozaz {

constexpr size_t kNameUnits = 32;

// The name as a record holds it: at most 32 units.
std::wstring storedName(const std::wstring& name);

// The name in capitals.
std::wstring upperName(const std::wstring& name);

} // namespace dozaz
