// The process-wide last text that GetLastErrorMsg hands out.
#pragma once

#include <cstddef>
#include <string>

namespace dozaz {

void clearLastText();
// Replaces the last text (cut to the buffer's 255 units).
void setLastText(const std::wstring& text);
// Copies the text into buf (at most units units) and zero-fills the rest.
void copyLastText(wchar_t* buf, size_t units);

} // namespace dozaz
