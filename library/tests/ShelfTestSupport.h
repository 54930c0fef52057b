// Fixtures of the bookshelf's tests: folders, files, captured message boxes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace shelftest {

// Folder of the test program (bin/), with a trailing backslash.
std::wstring BinFolder();
// A new empty folder under the temporary folder, with a trailing backslash.
std::wstring NewFolder(const std::wstring& name);
void RemoveTree(const std::wstring& folder);
void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
std::string Utf8(const std::wstring& text);
// Names of the files in a folder (no "." and "..").
std::vector<std::wstring> FilesIn(const std::wstring& folder);

// Message boxes shown in this process while it lives: their texts,
// answered with `answer`.
struct BoxCapture
{
    explicit BoxCapture(int answer = IDOK);
    ~BoxCapture();
    std::vector<std::wstring> texts;
};

} // namespace shelftest
