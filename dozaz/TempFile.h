// A work file with a name no other operation uses, in a given folder. It is
// removed when the object dies unless it was moved into place with commit().
#pragma once

#include "File.h"

#include <string>

namespace dozaz {

class TempFile
{
public:
    // role: a small number naming what the file holds (fb%<role>-....tmp).
    TempFile(const std::wstring& folder, int role);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool valid() const { return file_.valid(); }
    File& file() { return file_; }
    const std::wstring& path() const { return path_; }
    // Closes the file and moves it over target; false leaves target untouched.
    bool commit(const std::wstring& target);

private:
    File file_;
    std::wstring path_;
};

} // namespace dozaz
