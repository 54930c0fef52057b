// The page engine's application object: start-up of the library at the first
// window request (sockets, OLE, rich edit, dialog colours, language module),
// not while the library is being loaded.
#pragma once

#include "AfxFrame.h"

class CNovelApp : public CWinApp
{
public:
    CNovelApp();
    ~CNovelApp() override;

    // Runs the start-up once; later calls only make the language module the
    // resource module again.
    void Start();
    HMODULE GetResourceModule() const { return m_hLanguage; }

private:
    bool m_bStarted = false;
    HMODULE m_hLanguage = nullptr;
    HMODULE m_hRichEdit = nullptr;
};

CNovelApp& AfxGetNovelApp();
