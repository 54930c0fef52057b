#include "SourceFolder.h"

#include "Path.h"

#include <windows.h>

namespace dozaz {

// The list is taken before the container's work file is made, so none of
// the operation's own files is in it; a user's file is packed whatever its name.
bool listSources(const std::wstring& folder, const std::wstring& container, std::vector<std::wstring>& names,
                 std::vector<std::wstring>* folders)
{
    WIN32_FIND_DATAW fd;
    std::wstring pattern = joinPath(folder, L"*.*");
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do
    {
        std::wstring name = fd.cFileName;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            if (folders && name != L"." && name != L"..")
                folders->push_back(name);
            continue;
        }
        if (sameText(name, L"Thumbs.db"))
            continue;
        if (sameText(fullPath(joinPath(folder, name).c_str()), container))
            continue;
        names.push_back(name);
    } while (FindNextFileW(find, &fd));
    bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(find);
    return complete;
}

} // namespace dozaz
