// The thread's messages dispatched between the books of a search, which
// runs on the user-interface thread: the host and the shelf keep painting
// and the progress dialog's Cancel works. Requests to end (closing a
// window, quitting) are held back until the search is over, and a quit
// ends the search with the rows found so far.
#pragma once

#include "AfxWin.h"
#include "SearchProgressDlg.h"

#include <vector>

class CSearchPump
{
public:
    explicit CSearchPump(CSearchProgressDlg& progress) : m_progress(progress) {}

    // A new search: the queue is looked at before its first book.
    void Start() { m_nPumpedAt = 0; }
    // Dispatches the waiting messages (before each book, or at most every
    // few milliseconds); FALSE when the search is to stop.
    BOOL Pump(BOOL bBeforeEachBook);
    // Puts what asked the program to end back into the queue.
    void PutBack();

private:
    CSearchProgressDlg& m_progress;
    std::vector<MSG> m_heldBack;
    BOOL m_bQuit = FALSE;
    WPARAM m_nQuitCode = 0;
    // When the queue was last looked at (0: not yet in this search).
    ULONGLONG m_nPumpedAt = 0;
    static constexpr ULONGLONG kPumpEveryMs = 10;
};
