// The text of page patterns: their bytes decoded as page text is, and the
// Chinese page numbers they may show.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Decimal digits replaced by Chinese digits; empty when size is too small.
void ToChineseDigits(int number, WCHAR* buffer, int size);

// Decodes the bytes of a page pattern: by their byte-order mark, else in the
// book's CharSet when that names a code page (above 2), else in the system
// code page. A pattern is a small file of tags beside the book, written
// apart from its page text: a UTF-16 or UTF-8 book does not make a pattern
// without a mark UTF-16 or UTF-8.
std::wstring DecodePatternBytes(const std::vector<BYTE>& bytes, int charSet);
