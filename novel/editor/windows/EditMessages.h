// Private messages of the edit windows: from the find and replace dialogs
// (and the batch runner) and from the source pane to the edit window, sent.
#pragma once

#include <windows.h>

#define UM_FIND_NEXT    0x78E // wParam flags, lParam LPCWSTR search text
#define UM_REPLACE_NEXT 0x78F // wParam flags; the texts are the replace dialog's
#define UM_REPLACE_ALL  0x790 // wParam flags, lParam INT32*: nonzero asks for the count box
#define UM_FIND_SPAN    0x791 // wParam flags, lParam LPCWSTR "A*B"
// From the source pane to its edit window: lParam LPCWSTR, a word for the
// status line (a refused key).
#define UM_SOURCE_STATUS 0x798

// Search flags: always down (FR_DOWN) and 8, plus whole word and match case.
const WPARAM kFindAlways = 1 | 8;

// The menu icons an edit window gives its host: transparent colour, bitmap,
// icon size, twelve commands, the closing 0.
const int kEditMenuIconValues = 19;
