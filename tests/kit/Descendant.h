// Finding a window below another: a control of a frame, a dialog's child
// dialog, a list inside a common dialog.
#pragma once

#include <windows.h>

#include <functional>

namespace testkit {

// The first window anywhere below hParent (in the system's order) that match
// accepts; null when none does.
HWND FindDescendant(HWND hParent, const std::function<bool(HWND)>& match);
// The first window below hParent with the identifier nID.
HWND DescendantById(HWND hParent, int nID);
// The same, among the visible windows only (a frame's hidden bars keep ids).
HWND VisibleDescendantById(HWND hParent, int nID);
// The first window below hParent of the window class className.
HWND DescendantByClass(HWND hParent, const wchar_t* className);

} // namespace testkit
