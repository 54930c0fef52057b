// The page engine plug-in library: window factory exports, the page views
// of the engine and the edit windows of the editor.
#include "DashLine.h"
#include "EditWindowFactory.h"
#include "NovelApp.h"
#include "NovelView.h"
#include "PicBookView.h"
#include "TestPaperView.h"
#include "TextReaderWnd.h"

extern "C" CWnd* __cdecl CreateWnd(CWnd* pParent, int nType);
extern "C" CWnd* __cdecl CreateEditWnd(CWnd* pParent, int nType);

namespace {

CWnd* NewReadWindow(int nType)
{
    switch (nType)
    {
    case 0:
        return new CTextReaderWnd;
    case 1:
        return new CNovelView;
    case 2:
        return new CPicBookView;
    case 3:
        return new CTestPaperView;
    default:
        return nullptr;
    }
}

} // namespace

extern "C" CWnd* __cdecl CreateWnd(CWnd* pParent, int nType)
{
    if (!pParent)
        return nullptr;
    AfxGetNovelApp().Start();
    return CPlugInApp::CreateChild(NewReadWindow(nType), pParent);
}

extern "C" CWnd* __cdecl CreateEditWnd(CWnd* pParent, int nType)
{
    if (!pParent)
        return nullptr;
    AfxGetNovelApp().Start();
    return CPlugInApp::CreateChild(NewEditWindow(nType), pParent);
}
