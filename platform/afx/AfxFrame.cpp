// Frame layer: frames, bar and view layout, menu update UI, dropped files.
#include "AfxFrame.h"

// ---------------------------------------------------------------- CFrameWnd

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_INITMENUPOPUP()
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    // The bars are not deleted here. Their pointer back to the frame is cleared, so that a bar
    // that lives longer does not follow it to a destroyed object.
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
        static_cast<CControlBar*>(m_arrBars[i])->m_pDockSite = nullptr;
    m_arrBars.RemoveAll();
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class name set by a derived frame is kept. The icon becomes part of the registered class,
    // which is why LoadFrame loads it before it calls CreateEx.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), m_hIconLoaded);
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext*)
{
    HINSTANCE hRes = AfxGetResourceHandle();
    m_hMenuDefault = ::LoadMenuW(hRes, MAKEINTRESOURCEW(nIDResource));
    m_hAccelTable = ::LoadAcceleratorsW(hRes, MAKEINTRESOURCEW(nIDResource));
    m_hIconLoaded = ::LoadIconW(hRes, MAKEINTRESOURCEW(nIDResource));
    // A title given through SetTitle before the frame is loaded wins over the application's name.
    if (m_strTitle.IsEmpty())
        m_strTitle = AfxGetAppName();
    DWORD style = dwDefaultStyle & ~static_cast<DWORD>(FWS_ADDTOTITLE);
    if (!CreateEx(0, nullptr, m_strTitle, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, m_hMenuDefault))
    {
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::PostNcDestroy()
{
    // The frame deletes itself once its window is gone, so it has to be made with new and must not
    // be used after DestroyWindow. When it is the main window, m_pMainWnd is cleared before the
    // delete and the quit message ends the message loop.
    if (CWinApp* pApp = AfxGetApp())
        if (pApp->m_pMainWnd == this)
        {
            pApp->m_pMainWnd = nullptr;
            ::PostQuitMessage(0);
        }
    delete this;
}

CWnd* CFrameWnd::GetActiveView() const
{
    // A child without a permanent wrapper counts as no view for commands, focus and erasing.
    // RecalcLayout asks for the window handle instead and so places such a child all the same.
    HWND h = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    return h ? CWnd::FromHandlePermanent(h) : nullptr;
}

// Cuts strips off the client rectangle, top, bottom, left, then right, and gives the view the
// rest. Top and bottom bars therefore span the full width and side bars fit between them. With a
// client area of 800 by 600, a top bar 30 high and a bottom bar 20 high, the view gets 0,30 to
// 800,580.
void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd || ::IsIconic(m_hWnd))
        return;
    CRect rc;
    GetClientRect(&rc);
    // Bars by edge and row, in creation order within a row.
    const DWORD edges[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_arrBars.GetSize()) + 1);
    for (DWORD edge : edges)
    {
        BOOL bHorz = edge == CBRS_ALIGN_TOP || edge == CBRS_ALIGN_BOTTOM;
        // Stays -1 when no bar is docked at this edge, and the row loop is then skipped. Hidden
        // bars still count here, but they are passed over below, so a row of hidden bars has no
        // thickness.
        int maxRow = -1;
        for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
        {
            auto* pBar = static_cast<CControlBar*>(m_arrBars[i]);
            if ((pBar->m_dwStyle & CBRS_ALIGN_ANY) == edge && pBar->m_nRow > maxRow)
                maxRow = pBar->m_nRow;
        }
        for (int row = 0; row <= maxRow; ++row)
        {
            // The row becomes as thick as its thickest visible bar; along is the offset at which
            // the next bar starts.
            int thick = 0, along = 0;
            for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
            {
                auto* pBar = static_cast<CControlBar*>(m_arrBars[i]);
                if ((pBar->m_dwStyle & CBRS_ALIGN_ANY) != edge || pBar->m_nRow != row || !pBar->IsWindowVisible())
                    continue;
                CSize size = pBar->CalcFixedLayout(TRUE, bHorz);
                int t = bHorz ? size.cy : size.cx;
                // A bar that alone fills its row takes the whole length.
                int len = bHorz ? (size.cx > 0 ? size.cx : rc.Width() - along)
                                : (size.cy > 0 ? size.cy : rc.Height() - along);
                CRect r;
                if (edge == CBRS_ALIGN_TOP)
                    r.SetRect(rc.left + along, rc.top, rc.left + along + len, rc.top + t);
                else if (edge == CBRS_ALIGN_BOTTOM)
                    r.SetRect(rc.left + along, rc.bottom - t, rc.left + along + len, rc.bottom);
                else if (edge == CBRS_ALIGN_LEFT)
                    r.SetRect(rc.left, rc.top + along, rc.left + t, rc.top + along + len);
                else
                    r.SetRect(rc.right - t, rc.top + along, rc.right, rc.top + along + len);
                hdwp = ::DeferWindowPos(hdwp, pBar->m_hWnd, nullptr, r.left, r.top, r.Width(), r.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE);
                along += len;
                if (t > thick)
                    thick = t;
            }
            // The strip is taken off after the whole row is placed, so row 0 lies at the edge and
            // the next row lies inside it.
            if (edge == CBRS_ALIGN_TOP)
                rc.top += thick;
            else if (edge == CBRS_ALIGN_BOTTOM)
                rc.bottom -= thick;
            else if (edge == CBRS_ALIGN_LEFT)
                rc.left += thick;
            else
                rc.right -= thick;
        }
    }
    // In a very small window the bars can take more than there is; the view then gets an empty
    // rectangle instead of a negative size.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    if (HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        hdwp = ::DeferWindowPos(hdwp, hView, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    ::EndDeferWindowPos(hdwp);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    // With bDelay the layout is left as it is, so a caller can switch several bars and call
    // RecalcLayout once at the end.
    if (!pBar || !pBar->m_hWnd)
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (!bDelay)
        RecalcLayout();
}

void CFrameWnd::DockControlBar(CControlBar* pBar, DWORD dwEdge, CControlBar* pRowOf)
{
    if (!pBar)
        return;
    if (dwEdge == 0)
    {
        // An edge has to be allowed by both the bar and the frame; a frame that never called
        // EnableDocking allows all four. A bar for left and right in such a frame goes to the
        // left, the first match in the list. Without a common edge it goes to the top.
        DWORD allowed = pBar->m_dwDockStyle & (m_dwDockStyle ? m_dwDockStyle : CBRS_ALIGN_ANY);
        for (DWORD e : {static_cast<DWORD>(CBRS_ALIGN_TOP), static_cast<DWORD>(CBRS_ALIGN_BOTTOM),
                        static_cast<DWORD>(CBRS_ALIGN_LEFT), static_cast<DWORD>(CBRS_ALIGN_RIGHT)})
            if (allowed & e)
            {
                dwEdge = e;
                break;
            }
        if (dwEdge == 0)
            dwEdge = CBRS_ALIGN_TOP;
    }
    pBar->m_dwStyle = (pBar->m_dwStyle & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | dwEdge;
    // A pRowOf docked at another edge is ignored, and the bar gets a row of its own.
    if (pRowOf && (pRowOf->m_dwStyle & CBRS_ALIGN_ANY) == dwEdge)
    {
        pBar->m_nRow = pRowOf->m_nRow;
    }
    else
    {
        // The new row follows the highest one in use at the edge: rows 0 and 1 give 2, an empty
        // edge gives 0. The bar itself is left out, since its old row would otherwise push it
        // further in each time it is docked again.
        int row = -1;
        for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
        {
            auto* p = static_cast<CControlBar*>(m_arrBars[i]);
            if (p != pBar && (p->m_dwStyle & CBRS_ALIGN_ANY) == dwEdge && p->m_nRow > row)
                row = p->m_nRow;
        }
        pBar->m_nRow = row + 1;
    }
    RecalcLayout();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first target that answers TRUE ends the search, so a view can take over a command that
    // the frame or the application also handles.
    if (CWnd* pView = GetActiveView())
        if (pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWinApp* pApp = AfxGetApp())
        if (pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // TRUE means that the key was turned into a command for this frame and must not be dispatched
    // again as a key.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    CWnd::OnDestroy();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (CWnd* pView = GetActiveView())
        pView->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    if (GetActiveView())
        return TRUE; // the view covers the client area
    return CWnd::OnEraseBkgnd(pDC);
}

namespace {
// Update UI of a menu item; the update handler may insert or remove items.
class CMenuCmdUI : public CCmdUI
{
};
} // namespace

void CFrameWnd::UpdateMenuItems(CMenu* pPopup)
{
    if (!pPopup)
        return;
    CMenuCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = pPopup->GetMenuItemCount();
    // The count is read again after each update because a handler may change the menu. If the
    // handler of item 2 of 5 inserts three items, the count becomes 8, the index moves to 5 and
    // the loop goes on at 6. The difference is unsigned and wraps when items are removed, which
    // still moves the index back correctly.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        UINT nID = pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (nID == 0 || nID == static_cast<UINT>(-1))
            continue; // separators and submenus
        state.m_nID = nID;
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable);
        // Items inserted or removed by the handler: go on after them.
        UINT nCount = pPopup->GetMenuItemCount();
        if (nCount != state.m_nIndexMax)
        {
            state.m_nIndex += nCount - state.m_nIndexMax;
            state.m_nIndexMax = nCount;
        }
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (bSysMenu)
        return;
    UpdateMenuItems(pPopupMenu);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    UINT n = ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    for (UINT i = 0; i < n; ++i)
    {
        // Without a buffer the call answers the length without the closing zero, hence the one
        // extra character below.
        UINT len = ::DragQueryFileW(hDropInfo, i, nullptr, 0);
        CString path;
        ::DragQueryFileW(hDropInfo, i, path.GetBuffer(static_cast<int>(len) + 1), len + 1);
        path.ReleaseBuffer();
        if (pApp)
            pApp->OpenDocumentFile(path);
    }
    ::DragFinish(hDropInfo);
}
