// The progress of a long load of the whole text into the source pane, with
// a Cancel button (and Escape). It shows itself only once the load, going on
// as it has so far, would take more than about two seconds; while it shows,
// the window it stands over takes no input, and only its own messages are
// run.
#pragma once

#include "AfxWin.h"
#include "RichStreamIn.h"

class CWorkProgress : public CDialog, public IStreamProgress
{
    DECLARE_MESSAGE_MAP()

public:
    // pNear: a window of the frame the progress stands over.
    explicit CWorkProgress(CWnd* pNear);
    ~CWorkProgress() override;

    BOOL Continue(size_t nDone, size_t nTotal) override;
    BOOL IsCancelled() const { return m_bCancelled; }

    // Whether a load that has done nDone of nTotal in dwElapsedMs shows its
    // progress: once it has run long enough to judge and would take more
    // than about two seconds in all, or has taken that already.
    static BOOL ShouldShow(DWORD dwElapsedMs, size_t nDone, size_t nTotal);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    void Show();
    void RunOwnMessages();

    HWND m_hOwner = nullptr;
    DWORD m_dwStart = 0;
    DWORD m_dwLastPump = 0;
    BOOL m_bShown = FALSE;
    BOOL m_bCancelled = FALSE;
    BOOL m_bOwnerDisabled = FALSE;
};
