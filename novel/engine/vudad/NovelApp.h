// The page engine's application object: start-up of the library at the first
// window request (sockets, OLE, rich edit, dialog colours, language module).
#pragma once

#include "AfxCore.h"

class CNovelApp
{
public:
    CNovelApp();
    ~CNovelApp();
    CNovelApp(const CNovelApp&) = delete;
    CNovelApp& operator=(const CNovelApp&) = delete;

    // Runs the start-up once; later calls only make the language module the
    // resource module again.
    void Start();
    HMODULE GetResourceModule() const { return m_hLanguage; }

private:
    bool m_bStarted = false;
    bool m_bSockets = false;
    HMODULE m_hLanguage = nullptr;
    HMODULE m_hRichEdit = nullptr;
};

CNovelApp& AfxGetNovelApp();
