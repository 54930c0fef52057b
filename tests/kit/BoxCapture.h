// Message boxes seen by a test: those of this process through the class
// library's hook, and real message-box windows of another process.
#pragma once

#include <windows.h>

#include "Wait.h"

#include <functional>
#include <string>
#include <vector>

namespace testkit {

struct Box
{
    std::wstring text;
    std::wstring caption;
    UINT type;
};

// While it lives, every box of this process (all modules) is recorded and
// answered without a window; the hook that was set before comes back
// afterwards, so captures nest.
class BoxCapture
{
public:
    explicit BoxCapture(int answer = IDOK);
    ~BoxCapture();
    BoxCapture(const BoxCapture&) = delete;
    BoxCapture& operator=(const BoxCapture&) = delete;

    // The answer of the following boxes.
    void SetAnswer(int answer) { m_answer = answer; }
    // Called with each box once recorded, before the box returns (a test
    // acts "while the box is open"); its result is the answer.
    void OnBox(std::function<int(const Box&)> answerer) { m_answerer = std::move(answerer); }

    const std::vector<Box>& Boxes() const { return m_boxes; }
    std::vector<std::wstring> Texts() const;
    void Clear() { m_boxes.clear(); }

private:
    static int Hook(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);

    int m_answer;
    std::function<int(const Box&)> m_answerer;
    std::vector<Box> m_boxes;
    BoxCapture* m_pOuter;
    void* m_previousHook;
};

// Answers the message-box windows of another process as a user would: a
// watcher thread finds each new box of the process, records its text and
// presses the answer's button. For programs that must run as shipped.
class ProcessBoxes
{
public:
    // An answer of 0 records the boxes and leaves them open until SetAnswer
    // gives one.
    ProcessBoxes(DWORD processId, int answer = IDOK);
    ~ProcessBoxes();
    ProcessBoxes(const ProcessBoxes&) = delete;
    ProcessBoxes& operator=(const ProcessBoxes&) = delete;

    void SetAnswer(int answer);
    // The texts of the boxes seen so far (line breaks as in the box).
    std::vector<std::wstring> Texts() const;
    // Their title bars, in the same order.
    std::vector<std::wstring> Captions() const;
    // Waits until at least `count` boxes were seen; whether they were.
    bool WaitFor(size_t count, DWORD timeoutMs = kWaitMs) const;

private:
    static DWORD WINAPI Watch(void* self);
    void AnswerBoxes();

    DWORD m_processId;
    volatile LONG m_answer;
    volatile LONG m_stop = 0;
    mutable CRITICAL_SECTION m_lock;
    std::vector<std::wstring> m_texts;
    std::vector<std::wstring> m_captions;
    std::vector<HWND> m_seen;
    std::vector<HWND> m_answered;
    HANDLE m_thread;
};

} // namespace testkit
