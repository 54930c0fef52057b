// The files DozazCreat packs from a folder. The packing tool reads the same
// list before it makes a book, to name in its log what will not go in as it is.
#pragma once

#include <string>
#include <vector>

namespace dozaz {

// The files directly in `folder`, in the order the search returns them,
// without Thumbs.db and without the container being made (both full paths).
// Folders inside are not entered; their names go to `folders` when given.
// False when the folder cannot be searched to its end.
bool listSources(const std::wstring& folder, const std::wstring& container, std::vector<std::wstring>& names,
                 std::vector<std::wstring>* folders = nullptr);

} // namespace dozaz
