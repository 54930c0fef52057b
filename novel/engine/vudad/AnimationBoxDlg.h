// The page engine's About box: a dialog that plays the library's own movie
// (a resource of the language module) in the Flash control, with an OK
// button. The movie is written to a temporary file for the control and
// deleted when the box closes.
#pragma once

#include "AfxWin.h"
#include "RoundButton.h"

class CAnimationBoxDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    explicit CAnimationBoxDlg(CWnd* pParent = nullptr);
    ~CAnimationBoxDlg() override;

    // While the box is up: the movie's file and whether the control took it.
    const CString& GetMovieFile() const { return m_strMovie; }
    BOOL IsMoviePlaying() const { return m_bPlaying; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    // Writes the movie and gives it to a new Flash control where the
    // template keeps its place; FALSE when either fails.
    BOOL StartMovie();

    CRoundButton m_buttonOk;
    CWnd m_flash;
    CString m_strMovie;
    BOOL m_bPlaying = FALSE;
};
