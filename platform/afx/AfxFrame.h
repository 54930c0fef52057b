// Frame layer: the application object, frame windows with their control
// bars (dialog bar, status bar, tool bar), layout, update UI of menus,
// dropped files and the recent-file list. No document/view: a frame's view
// is any child window with the identifier AFX_IDW_PANE_FIRST.
#pragma once

#include "AfxWin.h"

// Window identifiers of a frame's children.
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_DIALOGBAR 0xE805
#define AFX_IDW_PANE_FIRST 0xE900

// Standard commands.
#define ID_SEPARATOR 0
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE16 0xE11F
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_HELP_INDEX 0xE142

// Control-bar styles.
#define CBRS_TOOLTIPS 0x0010
#define CBRS_FLYBY 0x0020
#define CBRS_BORDER_TOP 0x0200
#define CBRS_BORDER_BOTTOM 0x0800
#define CBRS_ALIGN_LEFT 0x1000
#define CBRS_ALIGN_TOP 0x2000
#define CBRS_ALIGN_RIGHT 0x4000
#define CBRS_ALIGN_BOTTOM 0x8000
#define CBRS_ALIGN_ANY 0xF000
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Frame style: the title is the frame's title (stripped before creation).
#define FWS_ADDTOTITLE 0x00008000L

class CFrameWnd;
class CWinApp;

// ---------------------------------------------------------------- control bars

// A bar along an edge of its frame; the frame lays the visible bars out.
class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
    DECLARE_MESSAGE_MAP()

public:
    CControlBar() = default;
    ~CControlBar() override;

    // Size the bar wants: height for a top or bottom bar, width for a side bar.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // Edges the bar may be docked at (CBRS_ALIGN_*).
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    BOOL IsVisible() const { return IsWindowVisible(); }

    // Row of the bar among the bars of its edge (set by docking).
    int m_nRow = 0;

protected:
    friend class CFrameWnd;
    // Registers with the frame that is the parent.
    void AttachToFrame(CWnd* pParentWnd);
    // Commands of child controls that the bar does not handle go to the frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
};

// A child dialog from a template, used as a bar.
class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)

public:
    CDialogBar() = default;
    // Template from the current resource module; the template's size is the
    // bar's size.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    CSize m_sizeDefault;
};

// The system status bar with panes of text.
class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
    DECLARE_MESSAGE_MAP()

public:
    CStatusBar() = default;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per identifier; ID_SEPARATOR is a stretching text pane.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    // Width of a pane other than the first (which stretches); 0 sizes it to
    // its text.
    void SetPaneWidth(int nIndex, int cxWidth);
    int GetCount() const { return static_cast<int>(m_arrText.GetSize()); }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void UpdateParts();

    CUIntArray m_arrIDs;
    CStringArray m_arrText;
    CUIntArray m_arrWidths;
};

// The system tool bar: buttons with command identifiers and pictures from
// a bitmap strip.
class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)

public:
    CToolBar() = default;
    ~CToolBar() override;
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // A toolbar resource (type 241: version 1, width, height, count, then the
    // command identifiers, 0 for a separator) and the bitmap of the same
    // identifier, both from hModule (null: the current resource module).
    BOOL LoadToolBar(UINT nIDResource, HINSTANCE hModule = nullptr);
    // Buttons by command identifier (ID_SEPARATOR: a separator).
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    // Pictures: a strip of cx × cy frames; crMask is transparent.
    BOOL SetBitmap(HBITMAP hBitmap, int cx, int cy, COLORREF crMask);
    int GetCount() const;
    UINT GetItemID(int nIndex) const;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Enables the buttons through the frame's update handlers.
    void UpdateButtons(CCmdTarget* pTarget);

protected:
    HIMAGELIST m_hImageList = nullptr;
    CSize m_sizeImage = CSize(16, 15);
};

// ---------------------------------------------------------------- frame

class CFrameWnd : public CWnd {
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

    CPtrArray m_arrBars;     // CControlBar*, in creation order
    DWORD m_dwDockStyle = 0;
    CString m_strTitle;
    HICON m_hIconLoaded = nullptr;
};

// ---------------------------------------------------------------- recent files

// The recent-file list: newest first, kept in the application's profile.
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    int GetCount() const;
    CString operator[](int nIndex) const { return m_arrNames[nIndex]; }
    // Puts the path at the top (a path already listed moves up).
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // Menu items from the item of the update: "&1 path" ...; the first
    // item's own text, disabled, when the list is empty.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

protected:
    UINT m_nStart;
    CString m_strSection;
    CString m_strEntryFormat;
    int m_nSize;
    CStringArray m_arrNames;
    CString m_strOriginal;
};

// ---------------------------------------------------------------- application

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
    DECLARE_MESSAGE_MAP()

public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop; returns ExitInstance's result.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // A file from the recent-file list or dropped on the main frame; a null
    // answer (nothing opened) removes a recent-file entry just used.
    virtual CWnd* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // Profile: HKCU\Software\<key>\<application name>\<section>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // Open key of a section (created when missing), or null; caller closes.
    HKEY GetSectionKey(LPCTSTR lpszSection);

    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));
    BOOL Enable3dControls() { return TRUE; }

    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    CString m_strRegistryKey;
    CRecentFileList* m_pRecentFileList = nullptr;

protected:
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
};

// The application object of this module (null when it has none).
CWinApp* AfxGetApp();
// Entry work of a program: InitInstance, the loop, ExitInstance.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// Switches on Windows sockets for the process; FALSE when unavailable.
BOOL AfxSocketInit();
BOOL AfxOleInit();
void AfxEnableControlContainer();
