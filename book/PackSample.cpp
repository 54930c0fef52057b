// Build step: packs a folder of pages into a book container with a given
// BookMessage document, through the container library.
// Usage: PackSample <folder> <BookMessage file> <container>
#include "DozazBinder.h"

#include <cstdio>
#include <vector>

namespace {

CString FullPath(LPCWSTR path)
{
    WCHAR full[MAX_PATH * 2] = L"";
    const DWORD n = ::GetFullPathNameW(path, MAX_PATH * 2, full, nullptr);
    return n > 0 && n < MAX_PATH * 2 ? CString(full) : CString(path);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
    {
        fprintf(stderr, "usage: PackSample <folder> <BookMessage file> <container>\n");
        return 2;
    }
    const CString strFolder = FullPath(argv[1]), strInfo = FullPath(argv[2]), strOut = FullPath(argv[3]);
    FILE* f = _wfopen(strInfo, L"rb");
    if (!f)
    {
        fprintf(stderr, "PackSample: cannot read the BookMessage file\n");
        return 3;
    }
    std::vector<char> info;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
        info.insert(info.end(), buffer, buffer + n);
    fclose(f);
    ::DeleteFileW(strOut);
    CDozazBinder binder;
    const int nResult = binder.Create(strOut, strFolder, info.data(), static_cast<int>(info.size()), 0);
    if (nResult != 0)
    {
        fprintf(stderr, "PackSample: DozazCreat failed with code %d\n", nResult);
        return 1;
    }
    return 0;
}
