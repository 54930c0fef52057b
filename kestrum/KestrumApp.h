// The packing tool's application object: language module, look settings and
// the main frame.
#pragma once

#include "AfxFrame.h"

class CKestrumApp : public CWinApp
{
    DECLARE_MESSAGE_MAP()

public:
    CKestrumApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    ScopedModule m_language;

protected:
    afx_msg void OnAppAbout();
};
