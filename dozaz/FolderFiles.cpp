/*
 * Lists a folder with one Win32 search and appends a FolderFile for each hit, so entries already
 * in the caller's vector stay.
 */
#include "FolderFiles.h"

#include "Path.h"

#include <windows.h>

namespace dozaz {

bool listFolder(const std::wstring& folder, std::vector<FolderFile>& files)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW(joinPath(folder, L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do
    {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        FolderFile file;
        file.name = name;
        file.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        file.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        files.push_back(std::move(file));
    } while (FindNextFileW(search, &found));
    // FindNextFileW returns zero at the end as well as on an error; only the last error tells them
    // apart, and it is read before FindClose can change it.
    const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    return complete;
}

} // namespace dozaz
