// Character tables of the plain-text pager that differ from the page
// layout's: its squeeze table and its vertical forms. The no-start, no-end
// and word-character rules are the layout's (LayoutChars.h).
#pragma once

#include <windows.h>

// Full-width punctuation whose cell may be halved when a line is squeezed.
bool IsPagerSqueezable(WCHAR c);
// The character drawn for `c` in a column (c itself when unchanged).
WCHAR PagerVerticalForm(WCHAR c);
