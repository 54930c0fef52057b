#include "AfxPlugInApp.h"

#include "AfxModule.h"
#include "AfxMsgBox.h"
#include "AfxWnd.h"

namespace {

// The style and identifier the hosts give a plug-in's window.
const DWORD kPlugInStyle = WS_CHILD | WS_VISIBLE | 4;
const UINT kPlugInId = 0xFFFF;

} // namespace

void CPlugInApp::Start()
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
    if (!StartLibrary())
        return;
    m_richEdit.Reset(LoadLibraryW(L"riched20.dll"));
    SetDialogBkColor(RGB(247, 245, 229), RGB(0, 0, 0));
    m_language.Reset(LoadLanguage());
    if (m_language)
        AfxSetResourceHandle(m_language);
    else
        AfxMessageBox(L"Language File No Found!", MB_OK);
}

CWnd* CPlugInApp::CreateChild(CWnd* pWnd, CWnd* pParent)
{
    if (!pWnd)
        return nullptr;
    if (!pParent || !pWnd->Create(nullptr, L"", kPlugInStyle, CRect(0, 0, 0, 0), pParent, kPlugInId))
    {
        delete pWnd;
        return nullptr;
    }
    return pWnd;
}
