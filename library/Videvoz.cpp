// The bookshelf plug-in library: window factory exports.
#include "LibraryApp.h"

extern "C" CWnd* __cdecl CreateWnd(CWnd* pParent, int nType);
extern "C" CWnd* __cdecl CreateEditWnd(CWnd* pParent, int nType);

extern "C" CWnd* __cdecl CreateWnd(CWnd* pParent, int nType)
{
    return CreateLibraryWnd(pParent, nType);
}

extern "C" CWnd* __cdecl CreateEditWnd(CWnd*, int)
{
    // The bookshelf has no editing window.
    return nullptr;
}
