#include "NovelApp.h"

#include "AfxWin.h"
#include "LanguageTable.h"

#include <ole2.h>
#include <winsock2.h>

CNovelApp::CNovelApp() = default;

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
    AfxSetAppName(L"Vudad");

    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
    {
        AfxMessageBox(L"AfxSocketInit Error!", MB_OK);
        return;
    }
    m_bSockets = true;
    OleInitialize(nullptr);
    m_hRichEdit = LoadLibraryW(L"riched20.dll");
    AfxSetDialogBkColor(RGB(247, 245, 229), RGB(0, 0, 0));

    CString strCode;
    {
        CLanguageTable table;
        table.GetLanguageCode(strCode);
    }
    if (CLanguageTable::IsPlainCode(strCode) && !strCode.IsEmpty())
    {
        const CString strPath = AfxGetProgramDir() + L"Language\\" + strCode + L"\\rAdaze.dll";
        m_hLanguage = LoadLibraryExW(strPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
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
