// A modal dialog of this process, shown while the test thread waits inside
// the call that opened it, answered from a second thread as a user would.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace testkit {

class DialogAnswer
{
public:
    // `answer` gets the first visible dialog window of this process that
    // appears within kWaitMs, once the dialog has set itself up.
    explicit DialogAnswer(std::function<void(HWND)> answer);
    ~DialogAnswer();
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    // Waits for the answering thread; whether a dialog was answered.
    bool Answered();

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_answered{false};
};

// The system's file dialog: a folder typed and confirmed first when given,
// then the names (several as "a" "b"), then OK; Cancel for no names.
void AnswerFileDialog(HWND hDialog, const std::wstring& folder, const std::wstring& names);
// The same with every file the dialog's list shows in the folder selected,
// as Ctrl+A selects them, then Open; once the list holds `files` files.
// Cancel and false when it did not show them in time.
bool ChooseAllInFileDialog(HWND hDialog, const std::wstring& folder, int files);

} // namespace testkit
