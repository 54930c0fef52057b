// Path helpers over the Win32 full-path rules.
#pragma once

#include <string>

namespace dozaz {

// Absolute form of path; empty when the system cannot make one.
std::wstring fullPath(const wchar_t* path);
// The folder part of a full path, without a trailing separator unless it is a root.
std::wstring folderOf(const std::wstring& full);
// folder + separator (when it does not end in one) + name.
std::wstring joinPath(const std::wstring& folder, const std::wstring& name);
// The part after the last separator.
std::wstring baseName(const std::wstring& path);
// Ordinal comparison without regard to case.
bool sameText(const std::wstring& a, const std::wstring& b);
bool isFolder(const wchar_t* path);

// The form of a full folder path under which many new files can be made
// and renamed quickly. Under Wine every name that does not exist yet is
// looked for among all the files of its folder (a search without regard to
// case), so filling a folder with N files costs N squared; the unix form of
// the folder ("\\?\unix\...") is looked up as it stands, and the caller
// then compares names without regard to case itself. Elsewhere, and when
// the folder has no unix form, the folder as given.
std::wstring directFolder(const std::wstring& folder);

} // namespace dozaz
