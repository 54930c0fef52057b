/*
 * Builds and splits Windows paths as plain strings, turning to the system for the absolute form,
 * attributes, case-blind comparison and Wine's unix names. Both slashes count as separators
 * throughout. Failures come back as an empty string from fullPath, as false from isFolder and as
 * the unchanged folder from directFolder.
 */
#include "Path.h"

#include <windows.h>

namespace dozaz {

namespace {

bool isSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

} // namespace

std::wstring fullPath(const wchar_t* path)
{
    if (!path || !*path)
        return std::wstring();
    std::wstring out(MAX_PATH, L'\0');
    // When the buffer is too small, the call returns the needed size with the terminator,
    // otherwise the length without it. The need can grow between calls if the current directory
    // changes, hence a few tries.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        DWORD n = GetFullPathNameW(path, DWORD(out.size()), &out[0], nullptr);
        if (n == 0)
            return std::wstring();
        if (n < out.size())
        {
            out.resize(n);
            return out;
        }
        out.assign(n, L'\0');
    }
    return std::wstring();
}

std::wstring folderOf(const std::wstring& full)
{
    size_t cut = full.find_last_of(L"\\/");
    if (cut == std::wstring::npos)
        return std::wstring();
    // Keep the separator of a drive root ("C:\").
    if (cut == 2 && full[1] == L':')
        return full.substr(0, 3);
    return full.substr(0, cut);
}

std::wstring joinPath(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty() || isSeparator(folder.back()))
        return folder + name;
    return folder + L'\\' + name;
}

std::wstring baseName(const std::wstring& path)
{
    // The colon counts as well, so "C:a.txt" gives "a.txt".
    size_t cut = path.find_last_of(L"\\/:");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

bool sameText(const std::wstring& a, const std::wstring& b)
{
    // Ordinal comparison goes unit by unit, so texts of different lengths can never match.
    if (a.size() != b.size())
        return false;
    if (a.empty())
        return true;
    return CompareStringOrdinal(a.data(), int(a.size()), b.data(), int(b.size()), TRUE) == CSTR_EQUAL;
}

bool isFolder(const wchar_t* path)
{
    if (!path || !*path)
        return false;
    DWORD attr = GetFileAttributesW(path);
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring directFolder(const std::wstring& folder)
{
    // Only Wine's kernel32 has this export; the text it returns is UTF-8 in
    // the process heap.
    using UnixName = char*(__cdecl*)(const wchar_t*);
    static const UnixName unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName || folder.empty())
        return folder;
    char* utf8 = unixName(folder.c_str());
    if (!utf8)
        return folder;
    std::wstring out;
    // With -1 the count includes the terminator, so more than 1 means a text that is not empty;
    // the terminator is cut off again below.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    if (units > 1 && utf8[0] == '/')
    {
        std::wstring unixPath(size_t(units), L'\0');
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, &unixPath[0], units);
        unixPath.resize(size_t(units - 1));
        for (wchar_t& c : unixPath)
            if (c == L'/')
                c = L'\\';
        out = L"\\\\?\\unix" + unixPath;
    }
    HeapFree(GetProcessHeap(), 0, utf8);
    return out.empty() ? folder : out;
}

} // namespace dozaz
