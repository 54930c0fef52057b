// Character tables of the plain-text pager that differ from the page
// layout's: its squeeze table. The no-start, no-end and word-character rules
// and the vertical forms are the layout's (LayoutChars.h): a column of the
// text reader shows punctuation as a column of a book does.
#pragma once

#include <windows.h>

// Full-width punctuation whose cell may be halved when a line is squeezed.
bool IsPagerSqueezable(WCHAR c);
