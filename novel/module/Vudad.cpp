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

const DWORD kPluginStyle = WS_CHILD | WS_VISIBLE | 4;
const UINT kPluginId = 0xFFFF;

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

CWnd* CreateOne(CWnd* pWnd, CWnd* pParent)
{
    if (!pWnd)
        return nullptr;
    if (!pWnd->Create(nullptr, L"", kPluginStyle, CRect(0, 0, 0, 0), pParent, kPluginId))
    {
        delete pWnd;
        return nullptr;
    }
    return pWnd;
}

} // namespace

extern "C" CWnd* __cdecl CreateWnd(CWnd* pParent, int nType)
{
    if (!pParent)
        return nullptr;
    AfxGetNovelApp().Start();
    return CreateOne(NewReadWindow(nType), pParent);
}

extern "C" CWnd* __cdecl CreateEditWnd(CWnd* pParent, int nType)
{
    if (!pParent)
        return nullptr;
    AfxGetNovelApp().Start();
    return CreateOne(NewEditWindow(nType), pParent);
}
