// The process-wide last text that GetLastErrorMsg hands out.
#pragma once

#include <cstddef>

namespace dozaz {

void clearLastText();
// Copies the text into buf (at most units units) and zero-fills the rest.
void copyLastText(wchar_t* buf, size_t units);

} // namespace dozaz
