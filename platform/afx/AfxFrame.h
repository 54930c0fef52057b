// Frame layer: frame windows, the layout of their bars and view, update UI
// of menus, dropped files. No document/view: a frame's view is any child
// window with the identifier AFX_IDW_PANE_FIRST. Brings in the application
// object (AfxApp.h) and the control bars (AfxBars.h).
#pragma once

#include "AfxWin.h"
#include "AfxApp.h"
#include "AfxBars.h"

// Window identifier of a frame's view.
#define AFX_IDW_PANE_FIRST 0xE900

// Frame style: the title is the frame's title (stripped before creation).
#define FWS_ADDTOTITLE 0x00008000L

// ---------------------------------------------------------------- frame

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
    DECLARE_MESSAGE_MAP()

public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Creates the frame with menu, icon and accelerators nIDResource of the
    // current resource module.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Places the bars and the view (child AFX_IDW_PANE_FIRST).
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // Docks a bar at an edge (CBRS_ALIGN_*; 0: the first edge it allows),
    // in a new row, or in the row of pRowOf.
    void DockControlBar(CControlBar* pBar, DWORD dwEdge = 0, CControlBar* pRowOf = nullptr);
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    CWnd* GetActiveView() const;
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    HACCEL GetDefaultAccelerator() const { return m_hAccelTable; }

    // Commands go to the view, then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Keys through the frame's accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Update UI of every item of a popup menu through OnCmdMsg.
    void UpdateMenuItems(CMenu* pPopup);

    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;

protected:
    friend class CControlBar;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnDropFiles(HDROP hDropInfo);

    CPtrArray m_arrBars; // CControlBar*, in creation order
    DWORD m_dwDockStyle = 0;
    CString m_strTitle;
    HICON m_hIconLoaded = nullptr;
};
