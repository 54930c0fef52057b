// The one rule for file names taken from books, containers, tables and
// pages: such a name may only ever name a file inside the folder it is read
// from or extracted to. Plain C++ over the Win32 types, so the container
// library compiles it too.
#pragma once

#include <cstddef>

// The longest file-name component the file systems take.
constexpr size_t kMaxBareNameUnits = 255;

// True when the name is a plain file name: not empty, at most
// kMaxBareNameUnits units, no control characters, separators, drive or
// stream colons, wildcards or quotes, no trailing dot or blank (the system
// drops them, so "a." would open "a" and "..." the folder itself), and no
// device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, COM and LPT with the
// superscripts one to three, CONIN$, CONOUT$, CLOCK$), whatever the
// extension.
bool IsBareFileName(const wchar_t* name, size_t length);

// Why a name is not a plain file name, in words ("the name holds a folder
// separator"); null when it is one.
const wchar_t* BareNameFault(const wchar_t* name, size_t length);

// The same for a zero-terminated name; false for a null pointer.
bool IsBareFileName(const wchar_t* name);
