/*
 * Makes the bookshelf's windows on request. Each request with a parent first starts the single
 * application object, which is built on first use and is shared by every later call.
 */
#include "LibraryApp.h"

#include "BookshelfWnd.h"
#include "EmptyWnd.h"
#include "LanguageTable.h"

CLibraryApp::CLibraryApp() : CPlugInApp(L"Videvoz") {}

HMODULE CLibraryApp::LoadLanguage()
{
    return CLanguageTable::LoadModule(L"zIvevodo.dll");
}

CLibraryApp& AfxGetLibraryApp()
{
    static CLibraryApp theApp;
    return theApp;
}

CWnd* CreateLibraryWnd(CWnd* pParent, int nType)
{
    if (!pParent)
        return nullptr;
    AfxGetLibraryApp().Start();
    CWnd* pWnd = nullptr;
    if (nType == 0)
        pWnd = new CBookshelfWnd;
    else if (nType == 1)
        pWnd = new CEmptyWnd;
    return CPlugInApp::CreateChild(pWnd, pParent);
}
