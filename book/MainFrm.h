// The reader's top-level window: book view, dialog bar, status bar, the menu
// into which the plug-in's menu is merged, full screen and size limits.
#pragma once

#include "BookView.h"
#include "NewMenu.h"
#include "ReaderStatusBar.h"

class CMainFrame : public CNewFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
    DECLARE_MESSAGE_MAP()

public:
    CMainFrame();
    ~CMainFrame() override;

    void MergePlugInMenu(HMENU hMenu, const UINT16* pIcons, HMODULE hModule);
    void ResetAfterClose();
    void FitToContent(int cx, int cy);
    void OpenFromCommandLine(LPCTSTR lpszPath);
    void ToggleFullScreen();
    // Back to the normal frame; the plug-in is not told (callers that keep
    // it tell it themselves).
    void LeaveFullScreen();
    // Writes the .ovk association when setup.xml lies beside the program.
    static void WriteAssociation();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CNewMenu m_menu;
    CNewMenu m_sysMenu;
    CBookView m_wndView;
    CReaderStatusBar m_wndStatusBar;
    CDialogBar m_wndDlgBar;
    CNewMenu m_plugMenu;
    BOOL m_bDlgBarInUse = FALSE;
    ScopedModule m_public;
    BOOL m_bFullScreen = FALSE;
    CSize m_sizeContent;
    CSize m_sizeMaxTrack;
    // Where the frame was before full screen.
    WINDOWPLACEMENT m_placement = {};

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RemovePlugInPopups();
    void MakeTopmost();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnClose();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg LRESULT OnSizing(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHelpIndex();
    afx_msg void OnFullScreen();
    afx_msg void OnSliderReleased(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPreviousPage();
    afx_msg void OnNextPage();
    // Moves the slider to the page and asks for it when the position changed.
    void StepPage(int nPage);
};
