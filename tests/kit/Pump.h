// Running a test thread's messages the way a program's loop does.
#pragma once

#include <windows.h>

#include <functional>

#include "Wait.h"

namespace testkit {

enum class PreTranslate
{
    Library, // offered to the class library's windows first, as its loop does
    None,    // translated and dispatched only
};

// Dispatches the waiting messages; with ms, goes on doing so for about that
// long, so timers and the display server's events can arrive.
void Pump(DWORD ms = 0, PreTranslate pre = PreTranslate::Library);

// Dispatches the waiting messages, offering each to preTranslate first (a
// true answer swallows it).
void PumpWith(const std::function<BOOL(MSG*)>& preTranslate);

// Pumps until done() holds or timeoutMs has passed; whether done() held.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = kWaitMs);

// Throws away the waiting messages without dispatching them.
void DropMessages();

} // namespace testkit
