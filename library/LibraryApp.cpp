#include "LibraryApp.h"

#include "BookshelfWnd.h"
#include "EmptyWnd.h"
#include "LanguageTable.h"

CLibraryApp::CLibraryApp() : CWinApp(L"Videvoz") {}

// The language module holds resources only: freeing it runs no code of it.
CLibraryApp::~CLibraryApp() = default;

void CLibraryApp::Start()
{
    if (m_bStarted)
    {
        if (m_language)
            AfxSetResourceHandle(m_language);
        return;
    }
    m_bStarted = true;
    // No name of its own: its boxes carry the title of the program that
    // loaded it, taken from the program file.
    m_richEdit.Reset(LoadLibraryW(L"riched20.dll"));
    SetDialogBkColor(RGB(247, 245, 229), RGB(0, 0, 0));

    m_language.Reset(CLanguageTable::LoadModule(L"zIvevodo.dll"));
    if (m_language)
        AfxSetResourceHandle(m_language);
    else
        AfxMessageBox(L"Language File No Found!", MB_OK);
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
    else
        return nullptr;
    if (!pWnd->Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), pParent, 0xFFFF))
    {
        delete pWnd;
        return nullptr;
    }
    return pWnd;
}
