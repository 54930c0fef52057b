#include "DialogAnswer.h"

#include "Wait.h"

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
        SendMessageW(hDialog, WM_COMMAND, IDOK, 0);
    }
    SendMessageW(hName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(names.c_str()));
    PostMessageW(hDialog, WM_COMMAND, IDOK, 0);
}

} // namespace testkit
