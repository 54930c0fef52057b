// Temporary folders and whole-file reads and writes for tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testkit {

// Folder of the running test program (bin/), with a trailing backslash.
std::wstring BinFolder();

// A new empty folder <temp>\<name><pid>\ (emptied first when it exists),
// with a trailing backslash. The process id keeps parallel programs apart.
std::wstring NewFolder(const std::wstring& name);

// A folder below `parent` (given with a trailing backslash) whose path,
// with its trailing backslash, has at least `length` characters: folders of
// at most 100 characters nested as deep as that takes, each made. Returned
// with a trailing backslash; the caller removes it with `parent`.
std::wstring LongFolder(const std::wstring& parent, size_t length);

// Removes the folder and everything in it; with or without a trailing
// backslash. Read-only files are removed too.
void RemoveTree(const std::wstring& folder);

// Copies every file and folder below `from` into `to` (made when missing);
// both with a trailing backslash. Files already in `to` are replaced.
void CopyTree(const std::wstring& from, const std::wstring& to);

// A new empty folder of its own under the temporary folder (two objects of
// one name never share one), removed with everything in it when the object
// goes.
class TempFolder
{
public:
    explicit TempFolder(const std::wstring& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // With a trailing backslash.
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + name; }

private:
    std::wstring m_path;
};

// While it lives, TMP and TEMP name `folder`: the programs this process
// starts, and this process itself, keep their temporary files (a
// scrapbook among them) there instead of in the machine's folder.
class TempVariables
{
public:
    explicit TempVariables(const std::wstring& folder);
    ~TempVariables();
    TempVariables(const TempVariables&) = delete;
    TempVariables& operator=(const TempVariables&) = delete;

private:
    std::wstring m_old[2];
};

// Writes the bytes as the whole file; false when the file cannot be written.
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string ReadBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
// The names of the files in a folder (given with a trailing backslash),
// its subfolders left out, sorted; empty when the folder is missing.
std::vector<std::wstring> FileNamesIn(const std::wstring& folder);
// The names of the files and subfolders in a folder, sorted.
std::vector<std::wstring> NamesIn(const std::wstring& folder);

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);

} // namespace testkit
