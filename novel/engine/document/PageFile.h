// Page files read for the page view: bounded in size and decoded straight
// into the text the layout takes.
#pragma once

#include <windows.h>

#include <string>

const LONGLONG kMaxPageFileBytes = 1LL << 28; // 256 MiB

// Decodes page bytes as DecodePageText does: by their byte-order mark, which
// is written back into charSet (1 UTF-16, 2 UTF-8), else by charSet.
void DecodePage(const BYTE* data, size_t size, INT32& charSet, std::wstring& text);

// False when the file cannot be opened, read or is larger than the bound;
// charSet as DecodePage leaves it.
bool ReadPageFile(LPCWSTR lpszPath, INT32& charSet, std::wstring& text);
