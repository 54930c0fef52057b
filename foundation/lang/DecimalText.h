// Leading decimal numbers of a text, as the markup and the book-information
// document read them.
#pragma once

#include <windows.h>

// Leading blanks are skipped, a sign is allowed, reading stops at the first
// other character; 0 when there is no digit. Out-of-range values saturate.
int ReadDecimalInt(const WCHAR* text);

// Leading blanks, a sign, digits with an optional fraction ("12", "12.5",
// ".5"); 0 when there is no digit. Out-of-range values saturate.
float ReadDecimalReal(const WCHAR* text);

// The same reading at double precision, for values kept as doubles.
double ReadDecimalDouble(const WCHAR* text);
