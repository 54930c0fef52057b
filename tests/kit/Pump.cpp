/*
 * Empties the calling thread's message queue: for a time, through a caller's filter, until a
 * condition holds, or without dispatching. Pump and PumpUntil share DispatchWaiting, which returns
 * as soon as no message is waiting.
 */
#include "Pump.h"

#include "AfxWin.h"

namespace testkit {

namespace {

void DispatchWaiting(PreTranslate pre)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (pre == PreTranslate::Library && AfxPreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace

void Pump(DWORD ms, PreTranslate pre)
{
    // Unsigned subtraction from this value keeps the elapsed time right when the tick count wraps
    // to zero.
    const DWORD start = GetTickCount();
    do
    {
        DispatchWaiting(pre);
        if (ms != 0)
            Sleep(2);
    } while (GetTickCount() - start < ms);
}

void PumpWith(const std::function<BOOL(MSG*)>& preTranslate)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (preTranslate && preTranslate(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;)
    {
        DispatchWaiting(PreTranslate::Library);
        // Tested after dispatching and before the timeout, so a timeout of 0 still gets one full
        // try.
        if (done())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(5);
    }
}

void DropMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ;
}

} // namespace testkit
