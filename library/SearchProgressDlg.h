// The progress of a search: the book being looked at, a counter and a bar;
// Cancel stops the search before its next book.
#pragma once

#include "AfxWin.h"
#include "FlatButton.h"

class CSearchProgressDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CSearchProgressDlg();

    // Modeless, without a parent.
    BOOL CreateModeless();
    // Bar range 0 to 0, position 0, running.
    void Reset();
    void SetRange(int nUpper);
    // One book looked at: its line, the counter and the bar.
    void Step(const CString& strBook);

    BOOL IsRunning() const { return m_bRunning; }
    int GetPos() const { return m_nPos; }
    int GetUpper() const { return m_nUpper; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}

    CFlatButton m_btnCancel;
    CProgressCtrl m_bar;
    BOOL m_bRunning = FALSE;
    int m_nPos = 0;
    int m_nUpper = 0;
    // When the texts were last shown (0: not since the reset).
    ULONGLONG m_nShownAt = 0;
    static constexpr ULONGLONG kShowEveryMs = 400;
};
