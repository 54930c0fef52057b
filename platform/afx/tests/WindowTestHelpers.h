// Helpers of the window-layer tests.
#pragma once

#include "AfxWin.h"

#include "Pump.h"

// An export of a library as a function pointer of type F.
template <class F>
F GetExport(HMODULE hModule, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(hModule, name)));
}

// A hidden top-level window of a registered class.
inline BOOL CreateHiddenWindow(CWnd& wnd)
{
    return wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"test", WS_OVERLAPPEDWINDOW, 0, 0, 240, 160, nullptr,
                        nullptr);
}

// Dispatches the queued messages, offering each to preTranslate first.
using testkit::PumpWith;
