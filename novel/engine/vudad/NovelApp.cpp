#include "NovelApp.h"

#include "LanguageTable.h"

CNovelApp::CNovelApp() : CWinApp(L"Vudad") {}

CNovelApp::~CNovelApp()
{
    // Runs when the library is unloaded; the language module is resource
    // only, so freeing it here calls no code of it.
    if (m_hLanguage)
        FreeLibrary(m_hLanguage);
}

void CNovelApp::Start()
{
    if (m_bStarted)
    {
        if (m_hLanguage)
            AfxSetResourceHandle(m_hLanguage);
        return;
    }
    m_bStarted = true;
    // No name of its own: its boxes carry the title of the program that
    // loaded it, taken from the program file.

    if (!AfxSocketInit())
    {
        AfxMessageBox(L"AfxSocketInit Error!", MB_OK);
        return;
    }
    AfxOleInit();
    AfxEnableControlContainer();
    m_hRichEdit = LoadLibraryW(L"riched20.dll");
    SetDialogBkColor(RGB(247, 245, 229), RGB(0, 0, 0));

    m_hLanguage = CLanguageTable::LoadModule(L"rAdaze.dll");
    if (m_hLanguage)
        AfxSetResourceHandle(m_hLanguage);
    else
        AfxMessageBox(L"Language File No Found!", MB_OK);
}

CNovelApp& AfxGetNovelApp()
{
    static CNovelApp theApp;
    return theApp;
}
