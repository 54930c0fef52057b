// The bookshelf library's application object: the plug-ins' start-up with
// the language module zIvevodo.dll.
#pragma once

#include "AfxFrame.h"
#include "AfxPlugInApp.h"

class CLibraryApp : public CPlugInApp
{
public:
    CLibraryApp();

protected:
    HMODULE LoadLanguage() override;
};

CLibraryApp& AfxGetLibraryApp();

// The library's windows: type 0 the bookshelf, type 1 an empty child window;
// null for another type, a null parent or a window that cannot be made.
CWnd* CreateLibraryWnd(CWnd* pParent, int nType);
