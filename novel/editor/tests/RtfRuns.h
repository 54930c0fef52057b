// Reads the RTF of the markup colouring back as colour runs, so tests state
// what a reader sees: "1<|2FONT|3 s=12|1>" is a bracket in colour 1, the
// name in colour 2, the rest of the tag in colour 3 and the closing bracket.
#pragma once

#include <string>

namespace editortest {

// Runs of one colour each, as "<colour><text>" joined by '|'; a paragraph
// mark reads as "\n". The font and colour tables are skipped.
std::wstring RtfRuns(const std::string& rtf);

// The text the RTF carries, without colours.
std::wstring RtfText(const std::string& rtf);

} // namespace editortest
