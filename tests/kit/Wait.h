// Waiting on what a test can see instead of for a fixed time. A busy machine
// makes every step of a program slower by an amount no test can know, so a
// test waits for the condition itself, with a deadline that only a real
// fault reaches. (A fixed sleep is left only where a test checks that
// something does not happen, and it says so.)
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace testkit {

// The deadline of a wait on a condition.
constexpr DWORD kWaitMs = 20000;

// Checks done() every 10 ms until it holds or timeoutMs has passed, without
// dispatching this thread's messages: for conditions on other processes and
// on files (PumpUntil is the one for this thread's own windows). Whether it
// held.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = kWaitMs);

// What the screen shows in rc (client coordinates of hWnd, a window of any
// process) as 32-bit top-down pixels (0x00RRGGBB).
std::vector<DWORD> ScreenPixels(HWND hWnd, const RECT& rc);

// Waits until hWnd (a window of any process) stands centred over hOver,
// within two pixels each way, as a dialog placed once it has settled its
// size; the offset of its centre from hOver's when it did or the wait ended.
POINT WaitCentredOver(HWND hWnd, HWND hOver);

// Pixels of two looks at the same place that differ (all of the larger
// when their sizes differ).
size_t CountDifferences(const std::vector<DWORD>& a, const std::vector<DWORD>& b);

// Waits until what the screen shows in rc of hWnd differs from before in
// more than minPixels pixels (a repaint after an action); whether it did.
bool WaitForChange(HWND hWnd, const RECT& rc, const std::vector<DWORD>& before, size_t minPixels = 0,
                   DWORD timeoutMs = kWaitMs);

// Waits until hWnd and its children have nothing left to paint and the
// screen shows the same in rc on two looks 100 ms apart, so what a test
// reads there next is a finished picture (rc leaves out what animates).
// Whether it settled.
bool WaitForPainted(HWND hWnd, const RECT& rc, DWORD timeoutMs = kWaitMs);
// The same over the whole client area.
bool WaitForPainted(HWND hWnd, DWORD timeoutMs = kWaitMs);

// Waits until the thread of hWnd, a window of this process, has taken every
// message posted to it before the call (a marker posted after them is seen
// by a hook on that thread): what the window set going, it has done.
// Whether it had within timeoutMs.
bool WaitForPostedMessages(HWND hWnd, DWORD timeoutMs = kWaitMs);

// Sends a harmless message to the thread of hWnd (of any process) and waits
// for the answer: that thread has been back in its message loop since the
// call. (A sent message is taken before posted ones: this does not wait for
// messages posted earlier; wait for what they do.)
bool RoundTrip(HWND hWnd, DWORD timeoutMs = kWaitMs);

} // namespace testkit
