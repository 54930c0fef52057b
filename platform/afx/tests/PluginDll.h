// A small plug-in library for the cross-module window tests.
#pragma once

#include "AfxWin.h"

// State bits reported by PluginState().
enum : int
{
    PLUGIN_INIT = 1,    // the dialog's OnInitDialog ran
    PLUGIN_OK = 2,      // its OnOK ran
    PLUGIN_DELETED = 4, // its destructor ran
    PLUGIN_DRAWN = 8,   // the plug-in button's DrawItem ran
    PLUGIN_BUTTON_GONE = 16,
};

typedef CDialog* (*PFN_CREATE_PLUGIN_DIALOG)(CWnd* pParent);
typedef CButton* (*PFN_CREATE_PLUGIN_BUTTON)(CWnd* pParent, UINT nID);
typedef int (*PFN_PLUGIN_STATE)();
typedef int (*PFN_PLUGIN_PINGS)();
typedef WNDPROC (*PFN_PLUGIN_WNDPROC)();
