#pragma once

#include "AfxCore.h"

#include <string>
#include <vector>

namespace xmltest {
using Bytes = std::string;

// A fresh folder under the temporary folder, removed with its contents.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    const std::wstring& Path() const { return m_path; } // ends in a backslash
    std::wstring operator/(const std::wstring& name) const { return m_path + name; }

private:
    std::wstring m_path;
};

void WriteBytes(const std::wstring& path, const Bytes& bytes);
Bytes ReadBytes(const std::wstring& path);
bool PathExists(const std::wstring& path);
void MakeFolders(const std::wstring& path);

// Answers every message box with IDOK and records its text while alive.
class MessageBoxRecorder
{
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    std::vector<std::wstring> Texts() const;
    void Clear();
};

// Sets the program folder while alive.
class ProgramDirOverride
{
public:
    explicit ProgramDirOverride(const std::wstring& dir);
    ~ProgramDirOverride();

private:
    CString m_previous;
};
} // namespace xmltest
