#include "SearchPump.h"

BOOL CSearchPump::Pump(BOOL bBeforeEachBook)
{
    // Looking at a record's own fields takes a few microseconds, asking the
    // queue tens of them: a search that reads no book asks a hundred times
    // a second rather than before every book. A book read from its file
    // takes longer than the question, so such searches ask before each.
    const ULONGLONG nNow = ::GetTickCount64();
    if (!bBeforeEachBook && m_nPumpedAt != 0 && nNow - m_nPumpedAt < kPumpEveryMs)
        return m_progress.IsRunning();
    m_nPumpedAt = nNow ? nNow : 1;
    // An empty queue is the rule between two books: one question then,
    // rather than the several of an empty PeekMessage, which also gives
    // the processor away.
    if (HIWORD(::GetQueueStatus(QS_ALLINPUT)) == 0)
        return m_progress.IsRunning();
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            // Ending the program ends the search with the rows found so far.
            m_bQuit = TRUE;
            m_nQuitCode = msg.wParam;
            m_progress.SendMessage(WM_COMMAND, IDCANCEL, 0);
            break;
        }
        const BOOL bClose =
            msg.message == WM_CLOSE || (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE);
        if (bClose && msg.hwnd != m_progress.GetSafeHwnd() && !m_progress.IsChild(CWnd::FromHandle(msg.hwnd)))
        {
            m_heldBack.push_back(msg);
            continue;
        }
        if (m_progress.GetSafeHwnd() && ::IsDialogMessageW(m_progress.GetSafeHwnd(), &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return m_progress.IsRunning();
}

void CSearchPump::PutBack()
{
    for (const MSG& msg : m_heldBack)
        ::PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    m_heldBack.clear();
    if (m_bQuit)
    {
        m_bQuit = FALSE;
        ::PostQuitMessage(static_cast<int>(m_nQuitCode));
    }
}
