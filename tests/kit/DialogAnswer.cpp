/*
 * Answers a modal dialog from a second thread while the thread that opened it is held in the call.
 * DialogAnswer polls for the dialog, lets its posted messages finish and then runs the caller's
 * function on that second thread. The two file dialog functions suit such a caller: they type into
 * the name box and press buttons by message.
 */
#include "DialogAnswer.h"

#include "Wait.h"

#include <commctrl.h>

namespace testkit {

namespace {

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    wchar_t cls[16] = L"";
    GetClassNameW(hWnd, cls, 16);
    if (pid == GetCurrentProcessId() && IsWindowVisible(hWnd) && wcscmp(cls, L"#32770") == 0)
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

DialogAnswer::DialogAnswer(std::function<void(HWND)> answer)
{
    // Started in the body, when both flags already have their values. The thread uses this object,
    // so the destructor has to join it.
    m_thread = std::thread([this, answer]() {
        HWND hFound = nullptr;
        WaitUntil([&] {
            EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&hFound));
            return hFound != nullptr || m_stop;
        });
        // What the dialog posted itself while setting up is done first.
        if (!hFound || !WaitForPostedMessages(hFound))
            return;
        answer(hFound);
        m_answered = true;
    });
}

DialogAnswer::~DialogAnswer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

// After the join the flag is final, and a second call returns the same result without waiting.
bool DialogAnswer::Answered()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_answered;
}

void AnswerFileDialog(HWND hDialog, const std::wstring& folder, const std::wstring& names)
{
    HWND hName = GetDlgItem(hDialog, 0x47C); // the file name box
    if (!hName)
        hName = GetDlgItem(hDialog, 0x480);
    if (names.empty())
    {
        SendMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (!folder.empty())
    {
        SendMessageW(hName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
        // Sent, not posted, so the dialog has handled the folder before the names replace it.
        SendMessageW(hDialog, WM_COMMAND, IDOK, 0);
    }
    SendMessageW(hName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(names.c_str()));
    // Posted, so this thread is not held while the dialog acts on OK.
    PostMessageW(hDialog, WM_COMMAND, IDOK, 0);
}

bool ChooseAllInFileDialog(HWND hDialog, const std::wstring& folder, int files)
{
    HWND hName = GetDlgItem(hDialog, 0x47C);
    if (!hName)
        hName = GetDlgItem(hDialog, 0x480);
    SendMessageW(hName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    SendMessageW(hDialog, WM_COMMAND, IDOK, 0);
    HWND hList = nullptr;
    const bool shown = WaitUntil([&] {
        // Looked up anew on each try, as the dialog may replace its view when the folder changes.
        const HWND hView = FindWindowExW(hDialog, nullptr, L"SHELLDLL_DefView", nullptr);
        hList = hView ? FindWindowExW(hView, nullptr, L"SysListView32", nullptr) : nullptr;
        return hList && SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0) == files;
    });
    if (!shown)
    {
        PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
        return false;
    }
    // The list tells the dialog of the change, which puts the names into
    // its name box as a user's selection does.
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    // Index -1 means every item. The message passes a plain pointer, which works because the
    // dialog belongs to this process.
    SendMessageW(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    PostMessageW(hDialog, WM_COMMAND, IDOK, 0);
    return true;
}

} // namespace testkit
