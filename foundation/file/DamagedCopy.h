// A copy of a damaged file the program is about to write anew, kept beside
// it, so that what the user had in it is not lost with the next save.
#pragma once

#include "AfxCore.h"

// Copies lpszPath to "<name>.damaged<extension>" beside it (library.xml to
// library.damaged.xml; ~2, ~3... after "damaged" when that name is taken by
// another file); a copy kept earlier of the very same bytes serves again.
// The copy's path, empty when none could be made.
CString KeepDamagedCopy(LPCTSTR lpszPath);
