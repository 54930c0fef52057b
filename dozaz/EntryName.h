// Entry names: bare file names (BareName.h), stored in at most 32 UTF-16 units.
#pragma once

#include <string>
#include <vector>

namespace dozaz {

constexpr size_t kNameUnits = 32;

// The name as a record holds it: at most 32 units.
std::wstring storedName(const std::wstring& name);

// The name in capitals: every letter that has a capital form takes it, one
// unit for one unit, so a name keeps its length.
std::wstring upperName(const std::wstring& name);

// The entry name DozazCreat stores for a file of the source folder: its
// name in capitals, at most 32 units. Two files whose entry names agree
// without regard to case cannot both go into one container.
std::wstring createdEntryName(const std::wstring& fileName);

// The files of `fileNames` that share an entry name with another, in groups
// in the order first met; empty when every file has a name of its own.
std::vector<std::vector<std::wstring>> sharedEntryNames(const std::vector<std::wstring>& fileNames);

} // namespace dozaz
