/*
 * Reads a window's text by message, and hands text to the clipboard in a movable global block.
 */
#include "WindowText.h"

#include <cstring>

namespace testkit {

std::wstring WindowText(HWND hwnd)
{
    const int n = static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    const int got = static_cast<int>(
        SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(&text[0])));
    // The reported length may exceed what is copied, so the smaller count wins and the terminator
    // is cut: for "abc", n is 3, the buffer holds 4 and 3 remain.
    text.resize(static_cast<size_t>(got < n ? got : n));
    return text;
}

bool PutOnClipboard(const std::wstring& text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (hData)
    {
        memcpy(GlobalLock(hData), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(hData);
        // Once taken, the data is the clipboard's; it is freed here only when refused.
        if (!SetClipboardData(CF_UNICODETEXT, hData))
        {
            GlobalFree(hData);
            // Clearing the handle makes a refusal return false, as a failed allocation does.
            hData = nullptr;
        }
    }
    CloseClipboard();
    return hData != nullptr;
}

} // namespace testkit
