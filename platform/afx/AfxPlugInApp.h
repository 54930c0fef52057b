// The application object of a plug-in library (the bookshelf, the page
// engine): its start-up runs at the first window request, not while the
// library is being loaded, and once only. Each plug-in adds its own steps
// and names its language module; the rest is the same for all of them:
// the rich-edit library, the dialog colours, the language module made the
// resource module (or one box when it is missing), and on every later
// request the language module made the resource module again, since the
// host or another plug-in may have switched it meanwhile.
#pragma once

#include "AfxApp.h"
#include "AfxScoped.h"

class CPlugInApp : public CWinApp
{
public:
    explicit CPlugInApp(LPCTSTR lpszAppName) : CWinApp(lpszAppName) {}
    // The language module holds resources only: freeing it when the library
    // is unloaded runs no code of it.
    ~CPlugInApp() override = default;

    void Start();
    HMODULE GetResourceModule() const { return m_language; }

    // A window of the library made a child of the host's window with the
    // style and identifier every plug-in window has; null (and the object
    // deleted) when it cannot be made or there is none.
    static CWnd* CreateChild(CWnd* pWnd, CWnd* pParent);

protected:
    // The library's own steps before the common ones; false ends the
    // start-up there (nothing more is loaded).
    virtual bool StartLibrary() { return true; }
    // The library's language module, loaded after the common steps; null
    // when it cannot be loaded.
    virtual HMODULE LoadLanguage() = 0;

private:
    bool m_bStarted = false;
    ScopedModule m_language;
    ScopedModule m_richEdit;
};
