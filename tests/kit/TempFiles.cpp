/*
 * Gives tests folders of their own, whole-file reads and writes, folder listings, a scoped change
 * of the temporary folder, and UTF-8 conversions. Names are appended straight to folder paths, so
 * these must end in a backslash; RemoveTree accepts either form. TempFolder builds on NewFolder
 * and RemoveTree, adding a counter to the name. File errors show as false or empty results, or go
 * unreported, so a caller that depends on a step has to check its outcome.
 */
#include "TempFiles.h"

#include <algorithm>

namespace testkit {

std::wstring BinFolder()
{
    // A build folder of any length: the buffer grows until the name fits.
    std::wstring file(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD n = GetModuleFileNameW(nullptr, &file[0], static_cast<DWORD>(file.size()));
        // A name that does not fit returns the full buffer size, so only a smaller count proves
        // that it is complete. The sizes tried are 260, 520, 1040 and so on.
        if (n < file.size())
        {
            file.resize(n);
            break;
        }
        file.resize(file.size() * 2);
    }
    return file.substr(0, file.rfind(L'\\') + 1);
}

std::wstring NewFolder(const std::wstring& name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId()) + L"\\";
    // Process ids are reused, so an earlier run may have left a folder of this name. A second call
    // with the same name in one process also empties the first folder.
    RemoveTree(folder);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::wstring LongFolder(const std::wstring& parent, size_t length)
{
    std::wstring folder = parent;
    for (wchar_t letter = L'a'; folder.size() < length; ++letter)
    {
        const size_t missing = length - folder.size();
        // One character is kept back for the backslash. From 50 to 200 characters, the first level
        // adds 100 + 1 and the second 48 + 1, which is exactly 200. With 1 missing, the level
        // still needs a letter and a backslash, so the path ends one over.
        folder += std::wstring(std::min<size_t>(100, std::max<size_t>(missing, 2) - 1), letter) + L"\\";
        CreateDirectoryW(folder.c_str(), nullptr);
    }
    return folder;
}

void RemoveTree(const std::wstring& folder)
{
    // Without this check an empty path would become a lone backslash, and the current drive's root
    // would be emptied.
    if (folder.empty())
        return;
    const std::wstring base = folder.back() == L'\\' ? folder : folder + L"\\";
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((base + L"*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = base + name;
            // DeleteFileW refuses a read-only file, so the attribute is cleared first.
            if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
                SetFileAttributesW(path.c_str(), data.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(h, &data));
        // The search handle keeps the folder in use, so it is closed before the folder itself is
        // removed.
        FindClose(h);
    }
    RemoveDirectoryW(base.substr(0, base.size() - 1).c_str());
}

void CopyTree(const std::wstring& from, const std::wstring& to)
{
    // Makes one level only, so the parent of the target must exist. The failure for a folder
    // already there is ignored.
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((from + L"*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(from + name + L"\\", to + name + L"\\");
        else
            CopyFileW((from + name).c_str(), (to + name).c_str(), FALSE);
    } while (FindNextFileW(h, &data));
    FindClose(h);
}

namespace {

std::wstring UniqueName(const std::wstring& name)
{
    static LONG s_count = 0;
    // The dash keeps the counter apart from the process id that NewFolder appends: without it,
    // counter 1 with id 23 and counter 12 with id 3 would both end in 123.
    return name + std::to_wstring(InterlockedIncrement(&s_count)) + L"-";
}

} // namespace

TempFolder::TempFolder(const std::wstring& name) : m_path(NewFolder(UniqueName(name))) {}

TempFolder::~TempFolder()
{
    RemoveTree(m_path);
}

namespace {

const wchar_t* const kTempNames[2] = {L"TMP", L"TEMP"};

} // namespace

TempVariables::TempVariables(const std::wstring& folder)
{
    for (int i = 0; i < 2; ++i)
    {
        // A folder of any length: the variable's size is asked for first.
        const DWORD units = GetEnvironmentVariableW(kTempNames[i], nullptr, 0);
        // The size includes the terminator: an unset variable gives 0 and an empty one 1. Both
        // leave m_old empty, which makes the destructor remove the variable.
        if (units > 1)
        {
            std::wstring old(units, L'\0');
            const DWORD got = GetEnvironmentVariableW(kTempNames[i], &old[0], units);
            // On success the count excludes the terminator and is below units, so the resize drops
            // the extra character.
            old.resize(got < units ? got : 0);
            m_old[i] = old;
        }
        SetEnvironmentVariableW(kTempNames[i], folder.c_str());
    }
}

TempVariables::~TempVariables()
{
    for (int i = 0; i < 2; ++i)
        SetEnvironmentVariableW(kTempNames[i], m_old[i].empty() ? nullptr : m_old[i].c_str());
}

bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // Empty content needs no write, since CREATE_ALWAYS has already cut the file to zero length.
    const bool ok = bytes.empty() || (WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                                      written == bytes.size());
    // CloseHandle comes first in the condition, so the handle is closed even when the write
    // failed.
    return CloseHandle(h) && ok;
}

std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    // Sharing everything lets a file be read while another process still has it open for writing,
    // such as a log that is being polled.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[65536];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with 0 bytes. A file of 70000 bytes arrives as
    // 65536 and 4464, and then the loop ends.
    while (ReadFile(h, chunk, sizeof(chunk), &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(h);
    return bytes;
}

bool FileExists(const std::wstring& path)
{
    // A folder counts as existing too.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

std::vector<std::wstring> ListFolder(const std::wstring& folder, bool withFolders)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW((folder + L"*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        const std::wstring name = data.cFileName;
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (name != L"." && name != L".." && (withFolders || !isFolder))
            names.push_back(name);
    } while (FindNextFileW(hFind, &data));
    FindClose(hFind);
    // Makes the result independent of the file system's order. The comparison is by code unit, so
    // "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::vector<std::wstring> FileNamesIn(const std::wstring& folder)
{
    return ListFolder(folder, false);
}

std::vector<std::wstring> NamesIn(const std::wstring& folder)
{
    return ListFolder(folder, true);
}

std::string Utf8(const std::wstring& text)
{
    // The first call only measures. With the length given, no terminator is counted and embedded
    // nulls are kept; empty text gives 0 and so an empty result.
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], n);
    return out;
}

} // namespace testkit
