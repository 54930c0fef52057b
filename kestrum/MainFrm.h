// The packing tool's top-level window: the command bar in a dialog bar at
// the top and the tool view with the log below it.
#pragma once

#include "CommandBar.h"
#include "NewMenu.h"
#include "ToolView.h"

class CMainFrame : public CNewFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
    DECLARE_MESSAGE_MAP()

public:
    CMainFrame();

    CNewMenu m_menu;
    CNewMenu m_sysMenu;
    CToolView m_wndView;
    CDialogBar m_wndDlgBar;
    CCommandBar m_wndCommandBar;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
};
