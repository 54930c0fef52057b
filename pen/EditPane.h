// The editor's client pane: the parent of the plug-in's edit window, which
// passes the edit window's notifications on to the frame.
#pragma once

#include "AfxWin.h"

class CEditPane : public CWnd
{
    DECLARE_DYNAMIC(CEditPane)
    DECLARE_MESSAGE_MAP()

public:
    CEditPane();
    ~CEditPane() override;
    BOOL Create(CWnd* pParent);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnPaint();
    afx_msg LRESULT OnPluginNotify(WPARAM wParam, LPARAM lParam);
};
