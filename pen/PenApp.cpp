#include "PenApp.h"

#include "LanguageTable.h"
#include "MainFrm.h"
#include "MenuLook.h"
#include "PenCommandLine.h"
#include "PlugInHost.h"
#include "Resource.h"

// The class library answers these commands itself (exit, recent files) or
// its frames route them by these numbers: the menus must carry the same.
static_assert(ID_EDITOR_FILE_OPEN == ID_FILE_OPEN && ID_EDITOR_FILE_CLOSE == ID_FILE_CLOSE &&
                  ID_EDITOR_MRU_FILE1 == ID_FILE_MRU_FILE1 && ID_EDITOR_APP_ABOUT == ID_APP_ABOUT &&
                  ID_EDITOR_APP_EXIT == ID_APP_EXIT,
              "editor commands differ from the class library's");

BEGIN_MESSAGE_MAP(CPenApp, CWinApp)
    ON_COMMAND(ID_EDITOR_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CPenApp theApp;

CPenApp::CPenApp() : CWinApp(L"Vad") {}

BOOL CPenApp::InitInstance()
{
    // The start creates the frame and opens the document, and either may
    // show a box: a close arriving meanwhile waits until the start is done.
    CPlugInHost::CCall starting;
    CString strCode;
    if (CLanguageTable().GetLanguageCode(strCode) != 0)
        return FALSE;
    m_language.Reset(CLanguageTable::LoadModule(strCode, L"dUzu.dll"));
    if (!m_language)
    {
        AfxMessageBox(L"Language File No Found!", MB_OK);
        return FALSE;
    }
    AfxSetResourceHandle(m_language);
    AfxOleInit();
    AfxEnableControlContainer();
    SetDialogBkColor(RGB(247, 245, 229), RGB(0, 0, 0));
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    ApplyMenuLook(*this);

    CMainFrame* pFrame = new CMainFrame;
    m_pMainWnd = pFrame;
    // Without its plug-in table the frame is not made and the editor ends.
    if (!pFrame->LoadFrame(IDR_EDITOR_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
    {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    const PenRequest request = ParsePenCommandLine(m_lpCmdLine);
    if (request.kind != PenRequest::NOTHING)
        pFrame->LoadDocument(request.strText, request.nNumber, request.kind == PenRequest::CREATE);
    return TRUE;
}

int CPenApp::ExitInstance()
{
    if (m_language)
    {
        AfxSetResourceHandle(nullptr);
        m_language.Reset();
    }
    return CWinApp::ExitInstance();
}

int CPenApp::Run()
{
    // The frame went while the start was still running: nothing to wait for.
    if (!m_pMainWnd || !m_pMainWnd->m_hWnd)
        return ExitInstance();
    return CWinApp::Run();
}

// A message for any window but the frame itself may run the plug-in's code
// (its source pane, its dialogs), and a refusal box or dialog shown there
// runs a message loop of its own. A close that reaches the frame meanwhile
// must not unload the plug-in under that code: the message is taken here as
// a call into the plug-in, and such a close waits until it has returned.
BOOL CPenApp::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd || !m_pMainWnd || pMsg->hwnd == m_pMainWnd->m_hWnd)
        return CWinApp::PreTranslateMessage(pMsg);
    CPlugInHost::CCall call;
    if (!CWinApp::PreTranslateMessage(pMsg))
    {
        ::TranslateMessage(pMsg);
        ::DispatchMessageW(pMsg);
    }
    return TRUE;
}

CWnd* CPenApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (auto* pFrame = static_cast<CMainFrame*>(m_pMainWnd))
        pFrame->LoadDocument(lpszFileName, 0, FALSE);
    return nullptr;
}

void CPenApp::OnAppAbout()
{
    if (auto* pFrame = static_cast<CMainFrame*>(m_pMainWnd))
        if (pFrame->GetHost().ShowAbout())
            return;
    CDialog dlg(IDD_EDITOR_ABOUT);
    dlg.DoModal();
}

extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
