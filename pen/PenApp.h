// The editor's application object: start-up, the command line, and the
// paths that reach the editor through the class library (recent files,
// dropped files).
#pragma once

#include "AfxFrame.h"

class CPenApp : public CWinApp
{
    DECLARE_MESSAGE_MAP()

public:
    CPenApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    // Takes every message for a window other than the frame, dispatch
    // included, as a call into the plug-in.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Opens with encoding 0; always answers that nothing was opened (timer 1
    // of the frame puts a good path back on the recent-file list).
    CWnd* OpenDocumentFile(LPCTSTR lpszFileName) override;

    ScopedModule m_language;

protected:
    afx_msg void OnAppAbout();
};
