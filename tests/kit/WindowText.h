// What a window shows as its text, and what a test hands the clipboard, as
// a user would copy it; for windows of this process or another.
#pragma once

#include <windows.h>

#include <string>

namespace testkit {

// The whole text of a window (WM_GETTEXT is copied between processes).
std::wstring WindowText(HWND hwnd);
// Puts text on the clipboard as Unicode text; whether the clipboard took it.
bool PutOnClipboard(const std::wstring& text);

} // namespace testkit
