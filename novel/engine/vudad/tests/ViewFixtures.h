// Fixtures of the page-view tests: page files, containers, folders.
#pragma once

#include <windows.h>

#include "Canvas.h"
#include "TempFiles.h"

#include <string>
#include <vector>

namespace viewtest {

using testkit::NewFolder;
using testkit::ReadBytes;
using testkit::ReadPixels;
using testkit::RemoveTree;
using testkit::Utf8;
using testkit::WriteBytes;
using testkit::WritePng;

// A NOVBOOK page in UTF-8 with a byte-order mark: the head, then paragraphs
// of Chinese text until about `chars` characters.
std::string NovelPage(const std::wstring& head, int chars);

// A container of one folder's files with the given BookMessage document;
// the DozazCreat result.
int MakeContainer(const std::wstring& container, const std::wstring& folder, const std::string& info);
std::string BookMessage(const std::wstring& fileName, const std::wstring& bookName);

// A 24-bit BMP file of one colour.
std::string SolidBmp(BYTE r, BYTE g, BYTE b, int width = 8, int height = 8);

// Directories named ovkview<pid>-* in the temporary folder.
int CountViewFolders();

// A copy of the program folder (bin/) without the files named in `leave`.
std::wstring CopyProgramFolder(const std::wstring& name, const std::vector<std::wstring>& leave);

} // namespace viewtest
