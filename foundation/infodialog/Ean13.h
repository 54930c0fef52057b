#pragma once

#include "AfxCore.h"

// EAN-13 symbols drawn module by module. A module pattern is a text of 'b'
// (bar) and 's' (space), one character per module.

// Width of the whole symbol in modules, quiet zones included.
const int EAN13_MODULES = 113;

// The symbol of a 13-digit text as one pattern of EAN13_MODULES characters;
// guard modules are written in capitals ('B', 'S') since they are drawn
// extended. The first digit only selects the parity of digits 3 to 7; the
// last digit is drawn as given (no check digit is computed). FALSE, with the
// pattern emptied, when the text is not exactly 13 decimal digits.
BOOL Ean13Modules(LPCTSTR lpszDigits, CString& strModules);

// Draws a pattern of 'b' and 's' at x: each bar module fills its nModuleWidth
// columns black from y over nBarHeight + nExtension rows. Returns the x after
// the last module.
int DrawBars(HDC hDC, int x, int y, int nModuleWidth, int nBarHeight, int nExtension, LPCTSTR lpszPattern);

// Draws the symbol of a 13-digit text with its left quiet zone at x; guard
// bars reach nGuardExtension rows below the others. FALSE, drawing nothing,
// when the text is not 13 decimal digits.
BOOL DrawEan13(HDC hDC, int x, int y, int nModuleWidth, int nBarHeight, int nGuardExtension, LPCTSTR lpszDigits);
