// Page files read for the page view: mapped, bounded in size and decoded
// straight into the text the layout takes.
#pragma once

#include <windows.h>

#include <string>

const LONGLONG kMaxPageFileBytes = 1LL << 28; // 256 MiB

// Decodes page bytes as DecodePageText does (byte-order mark, else charSet).
void DecodePage(const BYTE* data, size_t size, INT32 charSet, std::wstring& text);

// False when the file cannot be opened, read or is larger than the bound.
bool ReadPageFile(LPCWSTR lpszPath, INT32 charSet, std::wstring& text);
