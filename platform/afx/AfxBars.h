// Control bars of a frame: the bar base, dialog bar, status bar and tool
// bar. The frame (AfxFrame.h) lays the visible bars out and docks them.
#pragma once

#include "AfxWin.h"

// Window identifiers of a frame's bars.
#define AFX_IDW_TOOLBAR    0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_DIALOGBAR  0xE805

// Button or pane identifier of a separator.
#define ID_SEPARATOR 0

// Control-bar styles.
#define CBRS_TOOLTIPS      0x0010
#define CBRS_FLYBY         0x0020
#define CBRS_BORDER_TOP    0x0200
#define CBRS_BORDER_BOTTOM 0x0800
#define CBRS_ALIGN_LEFT    0x1000
#define CBRS_ALIGN_TOP     0x2000
#define CBRS_ALIGN_RIGHT   0x4000
#define CBRS_ALIGN_BOTTOM  0x8000
#define CBRS_ALIGN_ANY     0xF000
#define CBRS_TOP           (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM        (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

class CFrameWnd;

// ---------------------------------------------------------------- control bars

// A bar along an edge of its frame; the frame lays the visible bars out.
class CControlBar : public CWnd
{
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
class CDialogBar : public CControlBar
{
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
class CStatusBar : public CControlBar
{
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
class CToolBar : public CControlBar
{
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
