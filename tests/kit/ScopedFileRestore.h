// A file that several tests share (a program folder's setup.xml, a batch
// file in its work folder), put back as it was when the test that changes
// it ends, however it ends: a failed assertion returns early, and the
// tests after it must not find the change.
#pragma once

#include <windows.h>

#include <string>

namespace testkit {

class ScopedFileRestore
{
public:
    // Remembers the file's bytes, or that there is none.
    explicit ScopedFileRestore(std::wstring path);
    // The same bytes again, or no file when there was none.
    ~ScopedFileRestore();
    ScopedFileRestore(const ScopedFileRestore&) = delete;
    ScopedFileRestore& operator=(const ScopedFileRestore&) = delete;

    const std::wstring& Path() const { return m_path; }
    // The bytes the file had.
    const std::string& Original() const { return m_bytes; }

private:
    std::wstring m_path;
    std::string m_bytes;
    bool m_existed;
};

} // namespace testkit
