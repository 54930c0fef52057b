// Fixtures of the page-view tests: page files, containers, folders.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace viewtest {

// A new empty folder under the temporary folder, with a trailing backslash.
std::wstring NewFolder(const std::wstring& name);
void RemoveTree(const std::wstring& folder);
void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
std::string Utf8(const std::wstring& text);

// A NOVBOOK page in UTF-8 with a byte-order mark: the head, then paragraphs
// of Chinese text until about `chars` characters.
std::string NovelPage(const std::wstring& head, int chars);

// A container of one folder's files with the given BookMessage document;
// the DozazCreat result.
int MakeContainer(const std::wstring& container, const std::wstring& folder, const std::string& info);
std::string BookMessage(const std::wstring& fileName, const std::wstring& bookName);

// Directories named ovkview<pid>-* in the temporary folder.
int CountViewFolders();

// A copy of the program folder (bin/) without the files named in `leave`.
std::wstring CopyProgramFolder(const std::wstring& name, const std::vector<std::wstring>& leave);

// Screen colour of the bitmap selected into hdc at (x, y), 32-bit rows.
std::vector<DWORD> ReadPixels(HDC hdc, int& width, int& height);
// Writes 32-bit top-down pixels as a PNG; false on failure.
bool WritePng(const std::wstring& path, const std::vector<DWORD>& pixels, int width, int height);

} // namespace viewtest
