#include "ChildProgram.h"

namespace testkit {

namespace {

struct FindMain
{
    DWORD pid;
    HWND hwnd;
};

BOOL CALLBACK FindMainProc(HWND hwnd, LPARAM lParam)
{
    auto* find = reinterpret_cast<FindMain*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[64] = L"";
    GetClassNameW(hwnd, cls, 64);
    if (pid == find->pid && IsWindowVisible(hwnd) && !GetWindow(hwnd, GW_OWNER) && wcscmp(cls, L"#32770") != 0)
    {
        find->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

ChildProgram::~ChildProgram()
{
    if (pi.hProcess)
    {
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
}

bool ChildProgram::Start(const std::wstring& exe, const std::wstring& commandLine)
{
    std::wstring line = L"\"" + exe + L"\"";
    if (!commandLine.empty())
        line += L" " + commandLine;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    return CreateProcessW(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != 0;
}

DWORD ChildProgram::Wait(DWORD ms)
{
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    return code;
}

bool ChildProgram::WaitForIdle(HWND hWnd, DWORD ms) const
{
    // The system marks a program idle when it finds its queue empty (or
    // takes a timer, the last thing a queue gives) and clears the mark when
    // it wakes again: the sent message wakes it, so a mark seen after the
    // answer is a new one. Twice, for a program that was busy when sent to.
    for (int i = 0; i < 2; ++i)
    {
        if (!RoundTrip(hWnd, ms) || WaitForInputIdle(pi.hProcess, ms) != 0)
            return false;
    }
    return true;
}

HWND ChildProgram::WaitForMainWindow(const std::wstring& titleEnd, DWORD ms) const
{
    for (DWORD waited = 0; waited < ms; waited += 100)
    {
        FindMain find = {pi.dwProcessId, nullptr};
        EnumWindows(FindMainProc, reinterpret_cast<LPARAM>(&find));
        if (find.hwnd)
        {
            wchar_t title[256] = L"";
            GetWindowTextW(find.hwnd, title, 256);
            if (EndsWith(title, titleEnd))
                return find.hwnd;
        }
        Sleep(100);
    }
    return nullptr;
}

} // namespace testkit
