// A program started by a test as a user starts it, in a process of its own.
#pragma once

#include <windows.h>

#include <string>

#include "Wait.h"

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
    // Waits until the program has answered a message sent to hWnd and then
    // run out of work, so that everything waiting in its queue when called
    // (a timer due included) is taken; whether it did within ms.
    bool WaitForIdle(HWND hWnd, DWORD ms = kWaitMs) const;

    PROCESS_INFORMATION pi = {};
};

} // namespace testkit
