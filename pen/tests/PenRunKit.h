// What the end-to-end tests of the editor share: a program folder of its
// own for each test, and the frame's windows as another process sees them.
#pragma once

#include <windows.h>

#include <string>

#include "Descendant.h"
#include "WindowText.h"

namespace penrun {

// A program folder with the editor, the page engine, the container library
// and both languages; the language in use is `code`.
std::wstring MakeEditorFolder(const std::wstring& name, const char* code = "en_US");
std::wstring Title(HWND hwnd);
// The plug-in's edit window in the frame's pane.
HWND EditWindow(HWND hFrame);
using testkit::DescendantByClass;
using testkit::WindowText;

} // namespace penrun
