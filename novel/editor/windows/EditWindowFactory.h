#pragma once

#include "AfxWin.h"

// The edit window CreateEditWnd makes for a type: 0 markup text, 1 text
// book, 2 picture book, 3 test paper; null for any other.
CWnd* NewEditWindow(int nType);
