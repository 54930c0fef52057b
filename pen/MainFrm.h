// The editor's top-level window: a frame around one plug-in edit window in
// its client pane, with the New menu of the plug-in table, the plug-in's
// menu, toolbars and accelerators, the file commands, the pen font and the
// scrapbook keys. A second document goes to a further editor process.
#pragma once

#include "EditPane.h"
#include "EditorStatusBar.h"
#include "NewMenu.h"
#include "PlugInHost.h"
#include "PlugInTable.h"

class CMainFrame : public CNewFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kToolBars = 8;

    // LoadDocument results besides 0 and the open-book road's.
    enum LoadResult
    {
        LOAD_EMPTY = 1,         // no text, or one no further editor can be given
        LOAD_OTHER_PROCESS = 2, // a further editor process has the document
        LOAD_NO_EDIT_WINDOW = 201,
    };

    CMainFrame();
    ~CMainFrame() override;

    // Opens lpszText with encoding nNumber, or (bNew) creates a document of
    // the library lpszText with type nNumber; while a document is open the
    // request goes to a further editor process.
    int LoadDocument(LPCTSTR lpszText, int nNumber, BOOL bNew);
    void MergePlugInMenu(HMENU hMenu, const UINT16* pIcons, HMODULE hModule);
    void SaveAs();
    void CloseDocument();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CPlugInHost& GetHost() { return m_host; }
    CWnd* GetEditWindow() const { return m_pEditWnd; }
    const CString& GetDocumentPath() const { return m_strPath; }
    const CPlugInTable& GetPlugInTable() const { return m_table; }
    CEditorStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CNewToolBar& GetToolBar(int nIndex) { return m_wndToolBars[nIndex]; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL StartFurtherEditor(LPCTSTR lpszText, int nNumber, BOOL bNew);
    void ShowLoadError(int nResult, const CString& strText);
    void ShowTableError(int nRead, const CString& strTable);
    void LoadToolBars();
    void LoadAccelerators();
    void ShowTitle(const CString& strName);
    BOOL ScrapKey(MSG* pMsg, BOOL& bConsumed);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnPluginNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFileOpen();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();
    afx_msg void OnFileClose();
    afx_msg void OnPenFont();
    afx_msg void OnNewText();
    afx_msg void OnNewEntry(UINT nID);
    afx_msg void OnSliderReleased(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPreviousPage();
    afx_msg void OnNextPage();

    CNewMenu m_menu;
    CNewMenu m_sysMenu;
    CEditorStatusBar m_wndStatusBar;
    CNewToolBar m_wndToolBars[kToolBars];
    CEditPane m_wndPane;
    CString m_strPath;
    CPlugInHost m_host;
    CWnd* m_pEditWnd = nullptr;
    CNewMenu m_plugMenu;
    HACCEL m_hAccel = nullptr;
    CPlugInTable m_table;
    ScopedModule m_public;
};
