// What a folder holds, read in one walk: the container library's unpacking
// looks at its output folder this way, and the bookshelf takes its books'
// sizes from one such walk per listing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dozaz {

struct FolderFile
{
    std::wstring name;
    uint64_t size = 0;
    bool folder = false;
};

// The files and folders directly in `folder` ("." and ".." left out), in
// the order the search returns them, from one FindFirstFileExW walk with
// large fetches. False when the folder cannot be searched to its end; what
// was read until then stays in `files`.
bool listFolder(const std::wstring& folder, std::vector<FolderFile>& files);

} // namespace dozaz
