// The text of page patterns: their bytes decoded as page text is, and the
// Chinese page numbers they may show.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Decimal digits replaced by Chinese digits; empty when size is too small.
void ToChineseDigits(int number, WCHAR* buffer, int size);

// Decodes pattern bytes as page text is decoded: by their byte-order mark,
// else by the book's CharSet.
std::wstring DecodePageBytes(const std::vector<BYTE>& bytes, int charSet);
