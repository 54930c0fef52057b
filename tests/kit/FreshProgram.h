// The program folder as users get it. Tests of what a user does start the
// programs from a fresh copy of the installed program folder (the one the
// build lays out), in a Wine prefix made fresh for the run (ovk_add_test
// FRESH_PREFIX), and add nothing but the user's own files: books,
// documents, folders. A test that must prepare program state says why.
#pragma once

#include <string>

namespace testkit {

// A fresh copy of the installed program folder under the machine's program
// files folder (<ProgramFiles>\<name>\, with a trailing backslash). Empty,
// with the test failed, when the test does not run in a fresh prefix, or the
// installed folder is missing or older than the build (install it again:
// tools/build, or cmake --install).
std::wstring FreshProgramFolder(const std::wstring& name);

// The installed program folder the copies are taken of.
std::wstring ShippedProgramFolder();

} // namespace testkit
