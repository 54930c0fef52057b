// What the bookshelf's benchmarks share: a program folder of their own with
// the settings, the languages and the container library.
#pragma once

#include <windows.h>

#include <string>

namespace shelfbench {

// A folder made when missing, with a trailing backslash.
std::wstring Folder(const std::wstring& path);
// A program folder named `name` under the temporary folder, beside which the
// bookshelf finds setup.xml (Chinese), Language\ and Dozaz.dll; made the
// program folder of this process. Its path, with a trailing backslash.
std::wstring MakeProgramFolder(const wchar_t* name);

} // namespace shelfbench
