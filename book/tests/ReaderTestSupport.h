// Shared fixtures of the reader's tests: a program folder with the test
// plug-in, its table and the container library; the plug-in's log; captured
// message boxes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace readertest {

// Folder of the test program (bin/), with a trailing backslash.
std::wstring BinFolder();
// A new empty folder under the temporary folder, with a trailing backslash.
std::wstring NewFolder(const std::wstring& name);
void RemoveTree(const std::wstring& folder);
void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);

// A program folder: Fake.dll and Vudad.dll (both the test plug-in),
// Dozaz.dll, Language\en_US\PlugIns.xml naming FAKEBOK (Fake.dll, type 7)
// and NOTYPE (file without type), setup.xml and, when asked, the reader's
// language modules.
std::wstring MakeProgramFolder(const std::wstring& name, bool withLanguage = false);

// The plug-in's log lines since the last ClearLog.
void UseLog(const std::wstring& path);
void ClearLog();
std::vector<std::string> LogLines();

// Message boxes shown in this process: texts, answered with `answer`.
struct BoxCapture
{
    explicit BoxCapture(int answer = IDOK);
    ~BoxCapture();
    std::vector<std::wstring> texts;
};

void SetEnv(const wchar_t* name, const wchar_t* value);

} // namespace readertest
