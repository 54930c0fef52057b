/*
 * Starts and ends the program. InitInstance loads the language module, makes it the source of
 * resources, applies the stored menu look and then creates the frame; ExitInstance undoes the
 * resource setting and releases the module.
 */
#include "KestrumApp.h"

#include "AboutDlg.h"
#include "LanguageTable.h"
#include "MainFrm.h"
#include "NewMenu.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CKestrumApp, CWinApp)
    ON_COMMAND(ID_KESTRUM_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CKestrumApp theApp;

CKestrumApp::CKestrumApp() : CWinApp(L"Kestrum") {}

BOOL CKestrumApp::InitInstance()
{
    m_language.Reset(CLanguageTable::LoadModule(L"rKestrum.dll"));
    if (!m_language)
    {
        // The text is a literal because the module that would supply strings did not load.
        AfxMessageBox(L"Language File No Found!", MB_OK);
        return FALSE;
    }
    AfxSetResourceHandle(m_language);
    AfxOleInit();
    AfxEnableControlContainer();
    SetDialogBkColor(RGB(247, 245, 229), RGB(0, 0, 0));
    Enable3dControls();
    // Must come before the GetProfileInt calls, which read below this key. Their last arguments
    // apply when no value is stored.
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    CNewMenu::SetDrawStyle(GetProfileInt(L"NewMenu", L"Style", 8));
    CNewMenu::SetSelectionFlag(GetProfileInt(L"NewMenu", L"Selection", 1));
    CNewMenu::SetGloomFlag(GetProfileInt(L"NewMenu", L"Gloom", 1));

    CMainFrame* pFrame = new CMainFrame;
    m_pMainWnd = pFrame;
    if (!pFrame->LoadFrame(IDR_KESTRUM_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
    {
        // A failed creation destroyed the frame object.
        m_pMainWnd = nullptr;
        return FALSE;
    }
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return TRUE;
}

int CKestrumApp::ExitInstance()
{
    if (m_language)
    {
        // Cleared before the module goes, so that no resource lookup uses a freed handle.
        AfxSetResourceHandle(nullptr);
        m_language.Reset();
    }
    return CWinApp::ExitInstance();
}

void CKestrumApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
