// Fixtures of the bookshelf's tests: folders, files, captured message boxes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "TempFiles.h"

namespace shelftest {

using testkit::BinFolder;
using testkit::NamesIn;
using testkit::NewFolder;
using testkit::ReadBytes;
using testkit::RemoveTree;
using testkit::Utf8;
using testkit::WriteBytes;

// Message boxes shown in this process while it lives: their texts,
// answered with `answer`.
struct BoxCapture
{
    explicit BoxCapture(int answer = IDOK);
    ~BoxCapture();
    std::vector<std::wstring> texts;
};

} // namespace shelftest
