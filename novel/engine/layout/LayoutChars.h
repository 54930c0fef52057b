// Character tables of the line-breaking rules and vertical writing.
#pragma once

#include <windows.h>

bool IsNoLineStart(WCHAR c);  // may not begin a line
bool IsNoLineEnd(WCHAR c);    // may not end a line
bool IsCompressible(WCHAR c); // full-width, may give up half a cell
bool IsWordChar(WCHAR c);     // 0-9, a-z, A-Z and '.'

// The character drawn for `c` in vertical writing (c itself when unchanged).
WCHAR VerticalForm(WCHAR c);
