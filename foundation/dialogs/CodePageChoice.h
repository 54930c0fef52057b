#pragma once

#include "LanguageTable.h"

// Asks for one of the code's languages (empty: the language in use) in the
// value-input dialog of its rPublic.dll, loading the code's table into
// `table`; the chosen entry's code page, 0 when cancelled or nothing matches.
int ChooseCodePage(CLanguageTable& table, LPCTSTR lpszCode);
