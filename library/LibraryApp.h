// The bookshelf library's application object: rich edit, dialog colours and
// the language module zIvevodo.dll, started at the first window request
// rather than while the library is being loaded.
#pragma once

#include "AfxFrame.h"

class CLibraryApp : public CWinApp
{
public:
    CLibraryApp();
    ~CLibraryApp() override;

    // Runs the start-up once; later calls make the language module the
    // resource module again.
    void Start();
    HMODULE GetResourceModule() const { return m_language; }

private:
    bool m_bStarted = false;
    ScopedModule m_language;
    ScopedModule m_richEdit;
};

CLibraryApp& AfxGetLibraryApp();

// The library's windows: type 0 the bookshelf, type 1 an empty child window;
// null for another type, a null parent or a window that cannot be made.
CWnd* CreateLibraryWnd(CWnd* pParent, int nType);
