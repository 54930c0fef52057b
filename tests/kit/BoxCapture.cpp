/*
 * Catches message boxes for a test in two ways. BoxCapture sets a hook for the boxes of this
 * process and returns an answer at once, with g_pCapture leading the static hook to the innermost
 * capture. ProcessBoxes runs a thread that looks through the windows of another process about
 * every 20 ms, notes each new box and posts a button press to it. That thread shares the texts and
 * captions with the test under m_lock, and takes the answer and the stop flag from interlocked
 * writes.
 */
#include "BoxCapture.h"

#include "AfxMsgBox.h"

namespace testkit {

namespace {

BoxCapture* g_pCapture = nullptr;

} // namespace

// Keeps the outer capture before taking its place. Captures must end in the reverse order of their
// creation, or the hook and g_pCapture are set back to the wrong ones.
BoxCapture::BoxCapture(int answer) : m_answer(answer), m_pOuter(g_pCapture)
{
    g_pCapture = this;
    m_previousHook = reinterpret_cast<void*>(AfxSetMessageBoxHook(&BoxCapture::Hook));
}

BoxCapture::~BoxCapture()
{
    AfxSetMessageBoxHook(reinterpret_cast<AFX_MSGBOX_HOOK>(m_previousHook));
    g_pCapture = m_pOuter;
}

int BoxCapture::Hook(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    BoxCapture* self = g_pCapture;
    if (!self)
        return IDOK;
    // Recorded before the answerer runs, so Texts called from inside it includes the open box.
    // Null becomes empty, as a wstring cannot be built from null.
    self->m_boxes.push_back({lpszText ? lpszText : L"", lpszCaption ? lpszCaption : L"", nType});
    if (self->m_answerer)
        return self->m_answerer(self->m_boxes.back());
    return self->m_answer;
}

std::vector<std::wstring> BoxCapture::Texts() const
{
    std::vector<std::wstring> texts;
    for (const Box& box : m_boxes)
        texts.push_back(box.text);
    return texts;
}

ProcessBoxes::ProcessBoxes(DWORD processId, int answer) : m_processId(processId), m_answer(answer)
{
    InitializeCriticalSection(&m_lock);
    m_thread = CreateThread(nullptr, 0, &ProcessBoxes::Watch, this, 0, nullptr);
}

ProcessBoxes::~ProcessBoxes()
{
    // The thread must have ended before the lock and the lists go away, so the wait has no limit.
    InterlockedExchange(&m_stop, 1);
    if (m_thread)
    {
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    DeleteCriticalSection(&m_lock);
}

void ProcessBoxes::SetAnswer(int answer)
{
    InterlockedExchange(&m_answer, answer);
}

std::vector<std::wstring> ProcessBoxes::Texts() const
{
    EnterCriticalSection(&m_lock);
    std::vector<std::wstring> texts = m_texts;
    LeaveCriticalSection(&m_lock);
    return texts;
}

std::vector<std::wstring> ProcessBoxes::Captions() const
{
    EnterCriticalSection(&m_lock);
    std::vector<std::wstring> captions = m_captions;
    LeaveCriticalSection(&m_lock);
    return captions;
}

bool ProcessBoxes::WaitFor(size_t count, DWORD timeoutMs) const
{
    const DWORD start = GetTickCount();
    while (Texts().size() < count)
    {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

DWORD WINAPI ProcessBoxes::Watch(void* self)
{
    auto* boxes = static_cast<ProcessBoxes*>(self);
    while (!boxes->m_stop)
    {
        boxes->AnswerBoxes();
        Sleep(20);
    }
    return 0;
}

namespace {

struct Found
{
    DWORD processId;
    std::vector<HWND> boxes;
};

// A message box is a dialog whose text is the static control 0xFFFF.
BOOL CALLBACK FindBoxes(HWND hwnd, LPARAM lParam)
{
    auto* found = reinterpret_cast<Found*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[16] = L"";
    if (pid == found->processId && IsWindowVisible(hwnd) && GetClassNameW(hwnd, cls, 16) &&
        wcscmp(cls, L"#32770") == 0 && GetDlgItem(hwnd, 0xFFFF))
        found->boxes.push_back(hwnd);
    return TRUE;
}

} // namespace

namespace {

bool Holds(const std::vector<HWND>& windows, HWND hwnd)
{
    for (HWND h : windows)
        if (h == hwnd)
            return true;
    return false;
}

// Boxes that closed are forgotten, so a handle used again is a new box.
void ForgetClosed(std::vector<HWND>& windows)
{
    std::vector<HWND> open;
    for (HWND h : windows)
        if (IsWindow(h))
            open.push_back(h);
    windows.swap(open);
}

// The text of a box: its static control 0xFFFF.
std::wstring BoxText(HWND box)
{
    wchar_t text[4096] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, 4096);
    return text;
}

} // namespace

// Runs on the watcher thread alone, so m_seen and m_answered need no lock. They are separate
// because a box recorded while the answer is 0 must still get its button pressed on a pass after
// SetAnswer.
void ProcessBoxes::AnswerBoxes()
{
    ForgetClosed(m_seen);
    ForgetClosed(m_answered);
    Found found = {m_processId, {}};
    EnumWindows(FindBoxes, reinterpret_cast<LPARAM>(&found));
    const int answer = static_cast<int>(m_answer);
    for (HWND box : found.boxes)
    {
        if (!Holds(m_seen, box))
        {
            const std::wstring text = BoxText(box);
            wchar_t caption[256] = L"";
            GetWindowTextW(box, caption, 256);
            EnterCriticalSection(&m_lock);
            m_texts.push_back(text);
            m_captions.push_back(caption);
            LeaveCriticalSection(&m_lock);
            m_seen.push_back(box);
        }
        if (answer != 0 && !Holds(m_answered, box))
        {
            m_answered.push_back(box);
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
        }
    }
}

} // namespace testkit
