// A program started by a test as a user starts it, in a process of its own.
#pragma once

#include <windows.h>

#include <string>

namespace testkit {

class ChildProgram
{
public:
    ChildProgram() = default;
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    // Ends the process when it still runs, so no test leaves one behind.
    ~ChildProgram();

    // Starts exe with the quoted program path and then commandLine.
    bool Start(const std::wstring& exe, const std::wstring& commandLine = L"");
    // The exit code once the process has ended within ms, else STILL_ACTIVE.
    DWORD Wait(DWORD ms);
    // Its visible top-level window that is neither owned nor a dialog box,
    // once its title ends with titleEnd (any title when empty); nullptr when
    // none came within ms.
    HWND WaitForMainWindow(const std::wstring& titleEnd = L"", DWORD ms = 30000) const;

    PROCESS_INFORMATION pi = {};
};

} // namespace testkit
