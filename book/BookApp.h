// The reader's application object and its About box.
#pragma once

#include "AfxFrame.h"
#include "FlatButton.h"

class CBookApp : public CWinApp
{
    DECLARE_MESSAGE_MAP()

public:
    CBookApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    // Opens through the main frame; always answers that nothing was opened
    // (the frame puts a good path back on the recent-file list).
    CWnd* OpenDocumentFile(LPCTSTR lpszFileName) override;

    ScopedModule m_language;

protected:
    afx_msg void OnAppAbout();
};

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();

protected:
    BOOL OnInitDialog() override;
    CFlatButton m_btnOK;
};
