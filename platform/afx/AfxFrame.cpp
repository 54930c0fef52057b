// Frame layer: application object, frames, control bars, recent files.
#include "AfxFrame.h"

#include <objbase.h>
#include <ole2.h>
#include <winsock2.h>

namespace {

CWinApp* g_pApp = nullptr;

CString EntryText(LPCTSTR lpszFormat, int n) {
    CString s;
    s.Format(lpszFormat, n);
    return s;
}

}  // namespace

// ---------------------------------------------------------------- CControlBar

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
END_MESSAGE_MAP()

CControlBar::~CControlBar() {
    if (m_pDockSite) {
        for (INT_PTR i = 0; i < m_pDockSite->m_arrBars.GetSize(); ++i)
            if (m_pDockSite->m_arrBars[i] == this) {
                m_pDockSite->m_arrBars.RemoveAt(i);
                break;
            }
        m_pDockSite = nullptr;
    }
}

void CControlBar::AttachToFrame(CWnd* pParentWnd) {
    m_pDockSite = nullptr;
    if (pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
        m_pDockSite->m_arrBars.Add(this);
    }
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    CRect rc;
    GetWindowRect(&rc);
    return bHorz ? CSize(0, rc.Height()) : CSize(rc.Width(), 0);
}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // A control's notification the bar does not handle: the frame's route.
    if (m_pDockSite && LOWORD(wParam) != 0) {
        int nCode = lParam ? HIWORD(wParam) : CN_COMMAND;
        return m_pDockSite->OnCmdMsg(LOWORD(wParam), nCode, nullptr, nullptr);
    }
    return FALSE;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    if (!m_pDockSite)
        return FALSE;
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    AFX_NOTIFY notify = {pResult, pNMHDR};
    return m_pDockSite->OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom),
                                 static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, nullptr);
}

void CControlBar::PostNcDestroy() {
    CWnd::PostNcDestroy();
}

// ---------------------------------------------------------------- CDialogBar

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {
INT_PTR CALLBACK DialogBarProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? FALSE : FALSE;
}
}  // namespace

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDTemplate), RT_DIALOG);
    if (!hRes) {
        hInst = AfxGetInstanceHandle();
        hRes = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDTemplate), RT_DIALOG);
    }
    if (!hRes || !pParentWnd)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
    auto* pTemplate = static_cast<LPCDLGTEMPLATEW>(::LockResource(hGlobal));
    if (!pTemplate)
        return FALSE;
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, pTemplate, pParentWnd->m_hWnd, DialogBarProc, 0);
    if (!hWnd)
        return FALSE;
    LONG_PTR style = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
    style = (style & ~static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION | WS_THICKFRAME)) | WS_CHILD | WS_CLIPSIBLINGS;
    if (nStyle & WS_VISIBLE)
        style |= WS_VISIBLE;
    ::SetWindowLongPtrW(hWnd, GWL_STYLE, style);
    ::SetWindowLongPtrW(hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    if (!SubclassWindow(hWnd)) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    m_dwStyle = nStyle & 0xFFFF;
    CRect rc;
    GetWindowRect(&rc);
    m_sizeDefault = rc.Size();
    AttachToFrame(pParentWnd);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    return bHorz ? CSize(0, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 0);
}

// ---------------------------------------------------------------- CStatusBar

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    m_dwStyle = dwStyle & 0xFFFF;
    DWORD ws = (dwStyle & (WS_VISIBLE | WS_CHILD)) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEW, nullptr, ws, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    AttachToFrame(pParentWnd);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    m_arrIDs.RemoveAll();
    m_arrText.RemoveAll();
    m_arrWidths.RemoveAll();
    for (int i = 0; i < nIDCount; ++i) {
        UINT nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        CString text;
        if (nID != ID_SEPARATOR)
            text.LoadString(nID);
        m_arrIDs.Add(nID);
        m_arrText.Add(text);
        m_arrWidths.Add(0);
    }
    UpdateParts();
    for (int i = 0; i < nIDCount; ++i)
        SetPaneText(i, m_arrText[i], FALSE);
    return TRUE;
}

void CStatusBar::UpdateParts() {
    if (!m_hWnd)
        return;
    int n = static_cast<int>(m_arrIDs.GetSize());
    if (n <= 0)
        return;
    CRect rc;
    GetClientRect(&rc);
    CArray<int, int> rights;
    rights.SetSize(n);
    // The first pane stretches; the others are sized to their texts.
    int x = rc.right;
    for (int i = n - 1; i > 0; --i) {
        rights[i] = x;
        x -= m_arrWidths[i] ? static_cast<int>(m_arrWidths[i]) : 20 + 7 * m_arrText[i].GetLength();
    }
    rights[0] = n > 1 ? x : -1;
    SendMessage(SB_SETPARTS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(rights.GetData()));
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_arrText[nIndex] = lpszNewText ? lpszNewText : L"";
    if (m_hWnd) {
        SendMessage(SB_SETTEXTW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(m_arrText[nIndex].GetString()));
        if (bUpdate)
            UpdateWindow();
    }
    return TRUE;
}

void CStatusBar::SetPaneWidth(int nIndex, int cxWidth) {
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    m_arrWidths[nIndex] = static_cast<UINT>(cxWidth > 0 ? cxWidth : 0);
    UpdateParts();
}

CString CStatusBar::GetPaneText(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    return m_arrText[nIndex];
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    int cy = 22;
    if (m_hWnd) {
        CClientDC dc(this);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        cy = tm.tmHeight + 10 > cy ? tm.tmHeight + 10 : cy;
    }
    return bHorz ? CSize(0, cy) : CSize(cy, 0);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    UpdateParts();
}

// ---------------------------------------------------------------- CToolBar

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CToolBar::~CToolBar() {
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    m_dwStyle = dwStyle & 0xFFFF;
    m_dwDockStyle = m_dwStyle & CBRS_ALIGN_ANY;
    DWORD ws = (dwStyle & WS_VISIBLE) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | dwCtrlStyle;
    if (m_dwStyle & CBRS_TOOLTIPS)
        ws |= TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, ws, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    AttachToFrame(pParentWnd);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource, HINSTANCE hModule) {
    if (!hModule)
        hModule = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceW(hModule, MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(241));
    if (!hRes)
        return FALSE;
    const WORD* p = static_cast<const WORD*>(::LockResource(::LoadResource(hModule, hRes)));
    DWORD cb = ::SizeofResource(hModule, hRes);
    if (!p || cb < 8 || p[0] != 1 || cb < 8u + 2u * p[3])
        return FALSE;
    int cx = p[1], cy = p[2], n = p[3];
    CUIntArray ids;
    for (int i = 0; i < n; ++i)
        ids.Add(p[4 + i]);
    HBITMAP hBmp = static_cast<HBITMAP>(
        ::LoadImageW(hModule, MAKEINTRESOURCEW(nIDResource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!hBmp)
        return FALSE;
    // The top-left pixel's colour is transparent.
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hBmp);
    COLORREF crMask = ::GetPixel(hdc, 0, 0);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    BOOL ok = SetBitmap(hBmp, cx, cy, crMask) && SetButtons(ids.GetData(), n);
    ::DeleteObject(hBmp);
    return ok;
}

BOOL CToolBar::SetBitmap(HBITMAP hBitmap, int cx, int cy, COLORREF crMask) {
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
    m_hImageList = ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, 0, 8);
    if (!m_hImageList)
        return FALSE;
    ImageList_AddMasked(m_hImageList, hBitmap, crMask);
    m_sizeImage = CSize(cx, cy);
    if (m_hWnd) {
        SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(cx, cy));
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImageList));
    }
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    if (!m_hWnd)
        return FALSE;
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON b = {};
        b.idCommand = static_cast<int>(lpIDArray[i]);
        if (lpIDArray[i] == ID_SEPARATOR) {
            b.fsStyle = BTNS_SEP;
        } else {
            b.iBitmap = image++;
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = BTNS_BUTTON;
        }
        SendMessage(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
    }
    return TRUE;
}

int CToolBar::GetCount() const {
    return m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
}

UINT CToolBar::GetItemID(int nIndex) const {
    TBBUTTON b = {};
    if (!m_hWnd || !SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&b)))
        return 0;
    return static_cast<UINT>(b.idCommand);
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    int cx = m_sizeImage.cx + 15, cy = m_sizeImage.cy + 14;
    if (m_hWnd) {
        DWORD sz = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
        cx = LOWORD(sz) + 8;
        cy = HIWORD(sz) + 6;
        if (!bHorz) {
            // Buttons in one column: width of one button.
            return CSize(cx, 0);
        }
        SIZE total = {};
        SendMessage(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&total));
        return CSize(total.cx + 8, cy);
    }
    return bHorz ? CSize(0, cy) : CSize(cx, 0);
}

namespace {
class CToolCmdUI : public CCmdUI {
public:
    CToolBar* m_pBar = nullptr;
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        m_pBar->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
    }
    void SetCheck(int nCheck) override {
        m_pBar->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck ? TRUE : FALSE, 0));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR) override {}
};
}  // namespace

void CToolBar::UpdateButtons(CCmdTarget* pTarget) {
    CToolCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    int n = GetCount();
    state.m_nIndexMax = static_cast<UINT>(n);
    for (int i = 0; i < n; ++i) {
        UINT nID = GetItemID(i);
        if (nID == 0)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = nID;
        state.DoUpdate(pTarget, TRUE);
    }
}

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

CFrameWnd::~CFrameWnd() {
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
        static_cast<CControlBar*>(m_arrBars[i])->m_pDockSite = nullptr;
    m_arrBars.RemoveAll();
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), m_hIconLoaded);
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext*) {
    HINSTANCE hRes = AfxGetResourceHandle();
    m_hMenuDefault = ::LoadMenuW(hRes, MAKEINTRESOURCEW(nIDResource));
    m_hAccelTable = ::LoadAcceleratorsW(hRes, MAKEINTRESOURCEW(nIDResource));
    m_hIconLoaded = ::LoadIconW(hRes, MAKEINTRESOURCEW(nIDResource));
    if (m_strTitle.IsEmpty())
        m_strTitle = AfxGetAppName();
    DWORD style = dwDefaultStyle & ~static_cast<DWORD>(FWS_ADDTOTITLE);
    if (!CreateEx(0, nullptr, m_strTitle, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, m_hMenuDefault)) {
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::PostNcDestroy() {
    if (CWinApp* pApp = AfxGetApp())
        if (pApp->m_pMainWnd == this) {
            pApp->m_pMainWnd = nullptr;
            ::PostQuitMessage(0);
        }
    delete this;
}

CWnd* CFrameWnd::GetActiveView() const {
    HWND h = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    return h ? CWnd::FromHandlePermanent(h) : nullptr;
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd || ::IsIconic(m_hWnd))
        return;
    CRect rc;
    GetClientRect(&rc);
    // Bars by edge and row, in creation order within a row.
    const DWORD edges[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_arrBars.GetSize()) + 1);
    for (DWORD edge : edges) {
        BOOL bHorz = edge == CBRS_ALIGN_TOP || edge == CBRS_ALIGN_BOTTOM;
        int maxRow = -1;
        for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i) {
            auto* pBar = static_cast<CControlBar*>(m_arrBars[i]);
            if ((pBar->m_dwStyle & CBRS_ALIGN_ANY) == edge && pBar->m_nRow > maxRow)
                maxRow = pBar->m_nRow;
        }
        for (int row = 0; row <= maxRow; ++row) {
            int thick = 0, along = 0;
            for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i) {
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
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    if (HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        hdwp = ::DeferWindowPos(hdwp, hView, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    ::EndDeferWindowPos(hdwp);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (!pBar || !pBar->m_hWnd)
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (!bDelay)
        RecalcLayout();
}

void CFrameWnd::DockControlBar(CControlBar* pBar, DWORD dwEdge, CControlBar* pRowOf) {
    if (!pBar)
        return;
    if (dwEdge == 0) {
        DWORD allowed = pBar->m_dwDockStyle & (m_dwDockStyle ? m_dwDockStyle : CBRS_ALIGN_ANY);
        for (DWORD e : {static_cast<DWORD>(CBRS_ALIGN_TOP), static_cast<DWORD>(CBRS_ALIGN_BOTTOM),
                        static_cast<DWORD>(CBRS_ALIGN_LEFT), static_cast<DWORD>(CBRS_ALIGN_RIGHT)})
            if (allowed & e) {
                dwEdge = e;
                break;
            }
        if (dwEdge == 0)
            dwEdge = CBRS_ALIGN_TOP;
    }
    pBar->m_dwStyle = (pBar->m_dwStyle & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | dwEdge;
    if (pRowOf && (pRowOf->m_dwStyle & CBRS_ALIGN_ANY) == dwEdge) {
        pBar->m_nRow = pRowOf->m_nRow;
    } else {
        int row = -1;
        for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i) {
            auto* p = static_cast<CControlBar*>(m_arrBars[i]);
            if (p != pBar && (p->m_dwStyle & CBRS_ALIGN_ANY) == dwEdge && p->m_nRow > row)
                row = p->m_nRow;
        }
        pBar->m_nRow = row + 1;
    }
    RecalcLayout();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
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

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose() {
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    CWnd::OnDestroy();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    if (CWnd* pView = GetActiveView())
        pView->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
    if (GetActiveView())
        return TRUE;  // the view covers the client area
    return CWnd::OnEraseBkgnd(pDC);
}

namespace {
// Update UI of a menu item; the update handler may insert or remove items.
class CMenuCmdUI : public CCmdUI {};
}  // namespace

void CFrameWnd::UpdateMenuItems(CMenu* pPopup) {
    if (!pPopup)
        return;
    CMenuCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = pPopup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        UINT nID = pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (nID == 0 || nID == static_cast<UINT>(-1))
            continue;  // separators and submenus
        state.m_nID = nID;
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable);
        // Items inserted or removed by the handler: go on after them.
        UINT nCount = pPopup->GetMenuItemCount();
        if (nCount != state.m_nIndexMax) {
            state.m_nIndex += nCount - state.m_nIndexMax;
            state.m_nIndexMax = nCount;
        }
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    CWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (bSysMenu)
        return;
    UpdateMenuItems(pPopupMenu);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
    SetActiveWindow();
    UINT n = ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    for (UINT i = 0; i < n; ++i) {
        UINT len = ::DragQueryFileW(hDropInfo, i, nullptr, 0);
        CString path;
        ::DragQueryFileW(hDropInfo, i, path.GetBuffer(static_cast<int>(len) + 1), len + 1);
        path.ReleaseBuffer();
        if (pApp)
            pApp->OpenDocumentFile(path);
    }
    ::DragFinish(hDropInfo);
}

// ---------------------------------------------------------------- CRecentFileList

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize) {
    m_arrNames.SetSize(nSize);
}

int CRecentFileList::GetCount() const {
    int n = 0;
    while (n < m_nSize && !m_arrNames[n].IsEmpty())
        ++n;
    return n;
}

void CRecentFileList::Add(LPCTSTR lpszPathName) {
    if (!lpszPathName || !*lpszPathName || m_nSize <= 0)
        return;
    CString path(lpszPathName);
    int i = 0;
    for (; i < m_nSize - 1; ++i)
        if (m_arrNames[i].CompareNoCase(path) == 0)
            break;
    for (; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList() {
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    int j = 0;
    for (int i = 0; i < m_nSize; ++i) {
        CString name = pApp->GetProfileString(m_strSection, EntryText(m_strEntryFormat, i + 1), L"");
        if (!name.IsEmpty())
            m_arrNames[j++] = name;
    }
    for (; j < m_nSize; ++j)
        m_arrNames[j].Empty();
}

void CRecentFileList::WriteList() {
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    HKEY hKey = pApp->GetSectionKey(m_strSection);
    if (!hKey)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString entry = EntryText(m_strEntryFormat, i + 1);
        if (m_arrNames[i].IsEmpty())
            ::RegDeleteValueW(hKey, entry);
        else
            ::RegSetValueExW(hKey, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(m_arrNames[i].GetString()),
                             static_cast<DWORD>((m_arrNames[i].GetLength() + 1) * sizeof(WCHAR)));
    }
    ::RegCloseKey(hKey);
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (!pMenu)
        return;
    if (m_strOriginal.IsEmpty())
        pMenu->GetMenuString(static_cast<UINT>(pCmdUI->m_nIndex), m_strOriginal, MF_BYPOSITION);
    // Remove the list's items, then insert the current ones at that place.
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    int n = GetCount();
    UINT pos = pCmdUI->m_nIndex;
    if (n == 0) {
        pMenu->InsertMenu(pos, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart, m_strOriginal);
        pCmdUI->m_bEnableChanged = TRUE;
        return;
    }
    for (int i = 0; i < n; ++i) {
        CString name = m_arrNames[i];
        name.Replace(L"&", L"&&");
        CString text;
        text.Format(L"&%d %s", i + 1, name.GetString());
        pMenu->InsertMenu(pos + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, m_nStart + static_cast<UINT>(i),
                          text);
    }
    pCmdUI->m_nIndex = pos + static_cast<UINT>(n) - 1;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

// ---------------------------------------------------------------- CWinApp

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (lpszAppName)
        m_strAppName = lpszAppName;
    g_pApp = this;
}

CWinApp::~CWinApp() {
    delete m_pRecentFileList;
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return 0;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    return AfxPreTranslateMessage(pMsg);
}

int CWinApp::Run() {
    MSG msg;
    int code = 0;
    for (;;) {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            AfxDeleteTempMaps();
        BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
        if (r == -1)
            break;
        if (r == 0) {
            code = static_cast<int>(msg.wParam);
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    int exitCode = ExitInstance();
    return code != 0 ? code : exitCode;
}

CWnd* CWinApp::OpenDocumentFile(LPCTSTR) {
    return nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : L"";
    if (m_strAppName.IsEmpty())
        m_strAppName = AfxGetAppName();
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    if (nMaxMRU > 16)
        nMaxMRU = 16;
    m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d",
                                            static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
    if (m_strRegistryKey.IsEmpty() || !lpszSection)
        return nullptr;
    CString app = m_strAppName.IsEmpty() ? AfxGetAppName() : m_strAppName;
    CString path;
    path.Format(L"Software\\%s\\%s\\%s", m_strRegistryKey.GetString(), app.GetString(), lpszSection);
    HKEY hKey = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                          nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    HKEY hKey = GetSectionKey(lpszSection);
    if (!hKey)
        return static_cast<UINT>(nDefault);
    DWORD value = 0, type = 0, cb = sizeof(value);
    LONG r = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &cb);
    ::RegCloseKey(hKey);
    if (r != ERROR_SUCCESS || type != REG_DWORD || cb != sizeof(value))
        return static_cast<UINT>(nDefault);
    return value;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    CString result(lpszDefault ? lpszDefault : L"");
    HKEY hKey = GetSectionKey(lpszSection);
    if (!hKey)
        return result;
    DWORD type = 0, cb = 0;
    if (::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, nullptr, &cb) == ERROR_SUCCESS && type == REG_SZ) {
        CString value;
        int units = static_cast<int>(cb / sizeof(WCHAR));
        LPWSTR p = value.GetBuffer(units + 1);
        ZeroMemory(p, (units + 1) * sizeof(WCHAR));
        if (::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(p), &cb) == ERROR_SUCCESS) {
            value.ReleaseBuffer();
            result = value;
        } else {
            value.ReleaseBuffer(0);
        }
    }
    ::RegCloseKey(hKey);
    return result;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    HKEY hKey = GetSectionKey(lpszSection);
    if (!hKey)
        return FALSE;
    DWORD value = static_cast<DWORD>(nValue);
    LONG r = ::RegSetValueExW(hKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    ::RegCloseKey(hKey);
    return r == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    HKEY hKey = GetSectionKey(lpszSection);
    if (!hKey)
        return FALSE;
    LONG r;
    if (!lpszValue)
        r = ::RegDeleteValueW(hKey, lpszEntry);
    else
        r = ::RegSetValueExW(hKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                             static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(WCHAR)));
    ::RegCloseKey(hKey);
    return r == ERROR_SUCCESS;
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) {
    AfxSetDialogBkColor(clrCtlBk, clrCtlText);
}

void CWinApp::OnFileOpen() {
    WCHAR file[MAX_PATH * 4] = L"";
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    ofn.lpstrFile = file;
    ofn.nMaxFile = static_cast<DWORD>(sizeof(file) / sizeof(file[0]));
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (::GetOpenFileNameW(&ofn))
        OpenDocumentFile(file);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList)
        return FALSE;
    int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return FALSE;
    CString path = (*m_pRecentFileList)[nIndex];
    // The entry is removed when nothing was opened; an opened file puts
    // itself back as its owner decides.
    if (OpenDocumentFile(path) == nullptr && m_pRecentFileList) {
        for (int i = 0; i < m_pRecentFileList->GetCount(); ++i)
            if ((*m_pRecentFileList)[i].CompareNoCase(path) == 0) {
                m_pRecentFileList->Remove(i);
                break;
            }
    }
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

// ---------------------------------------------------------------- entry

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    if (!pApp->m_strAppName.IsEmpty())
        AfxSetAppName(pApp->m_strAppName);
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd) {
            pApp->m_pMainWnd->DestroyWindow();
            pApp->m_pMainWnd = nullptr;
        }
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

BOOL AfxSocketInit() {
    static BOOL bDone = FALSE;
    if (bDone)
        return TRUE;
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return FALSE;
    bDone = TRUE;
    return TRUE;
}

BOOL AfxOleInit() {
    HRESULT hr = ::OleInitialize(nullptr);
    return SUCCEEDED(hr);
}

void AfxEnableControlContainer() {}
