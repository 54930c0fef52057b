#include "BookApp.h"

#include "CommandLine.h"
#include "LanguageTable.h"
#include "MainFrm.h"
#include "MenuLook.h"
#include "NewMenu.h"
#include "PlugInHost.h"
#include "Resource.h"

// The class library answers these commands itself (exit, recent files) or
// its frames route them by these numbers: the menus must carry the same.
static_assert(ID_READER_FILE_OPEN == ID_FILE_OPEN && ID_READER_FILE_CLOSE == ID_FILE_CLOSE &&
                  ID_READER_MRU_FILE1 == ID_FILE_MRU_FILE1 && ID_READER_APP_ABOUT == ID_APP_ABOUT &&
                  ID_READER_APP_EXIT == ID_APP_EXIT && ID_READER_HELP_INDEX == ID_HELP_INDEX,
              "reader commands differ from the class library's");

BEGIN_MESSAGE_MAP(CBookApp, CWinApp)
    ON_COMMAND(ID_READER_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_READER_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

CBookApp theApp;

CBookApp::CBookApp() : CWinApp(L"Dedo") {}

BOOL CBookApp::InitInstance()
{
    // The start creates the frame and opens the book, and either may show a
    // box: a close arriving meanwhile waits until the start has finished.
    CPlugInHost::CCall starting;
    // Without a readable setup.xml the table has said why: the start ends.
    CString strCode;
    if (CLanguageTable().GetLanguageCode(strCode) != 0)
        return FALSE;
    m_language.Reset(CLanguageTable::LoadModule(strCode, L"dOviv.dll"));
    if (!m_language)
    {
        AfxMessageBox(L"Language File No Found!", MB_OK);
        return FALSE;
    }
    AfxSetResourceHandle(m_language);
    if (!AfxSocketInit())
    {
        AfxMessageBox(IDS_READER_SOCKETS_FAILED, MB_OK);
        return FALSE;
    }
    AfxOleInit();
    AfxEnableControlContainer();
    SetDialogBkColor(RGB(247, 245, 229), RGB(0, 0, 0));
    Enable3dControls();
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    ApplyMenuLook(*this);

    CMainFrame* pFrame = new CMainFrame;
    m_pMainWnd = pFrame;
    if (!pFrame->LoadFrame(IDR_READER_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
    {
        // A failed creation destroyed the frame object.
        m_pMainWnd = nullptr;
        AfxMessageBox(L"Failed to create Main Windows!", MB_OK);
        return FALSE;
    }
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    pFrame->OpenFromCommandLine(ReaderPathFromCommandLine(m_lpCmdLine));
    return TRUE;
}

int CBookApp::ExitInstance()
{
    if (m_language)
    {
        AfxSetResourceHandle(nullptr);
        m_language.Reset();
    }
    return CWinApp::ExitInstance();
}

int CBookApp::Run()
{
    // The frame went while the start was still running: nothing to wait for.
    if (!m_pMainWnd || !m_pMainWnd->m_hWnd)
        return ExitInstance();
    return CWinApp::Run();
}

CWnd* CBookApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (auto* pFrame = static_cast<CMainFrame*>(m_pMainWnd))
        pFrame->OpenFromCommandLine(lpszFileName);
    return nullptr;
}

void CBookApp::OnAppAbout()
{
    if (auto* pFrame = static_cast<CMainFrame*>(m_pMainWnd))
        if (pFrame->m_wndView.GetHost().ShowAbout())
            return;
    CAboutDlg dlg;
    dlg.DoModal();
}

CAboutDlg::CAboutDlg() : CDialog(IDD_READER_ABOUT) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SubclassDlgItem(IDOK, this);
    return TRUE;
}

extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
