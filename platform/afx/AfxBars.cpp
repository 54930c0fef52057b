// Control bars: the bar base, dialog bar, status bar, tool bar.
#include "AfxBars.h"

#include "AfxFrame.h"

// ---------------------------------------------------------------- CControlBar

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    // The frame keeps plain pointers to its bars, so this one has to leave the list before its
    // memory goes.
    if (m_pDockSite)
    {
        for (INT_PTR i = 0; i < m_pDockSite->m_arrBars.GetSize(); ++i)
            if (m_pDockSite->m_arrBars[i] == this)
            {
                m_pDockSite->m_arrBars.RemoveAt(i);
                break;
            }
        m_pDockSite = nullptr;
    }
}

void CControlBar::AttachToFrame(CWnd* pParentWnd)
{
    m_pDockSite = nullptr;
    // With any other parent the dock site stays null, and OnCommand and OnNotify then end at the
    // bar itself.
    if (pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
    {
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
        m_pDockSite->m_arrBars.Add(this);
    }
}

// Takes the window's present size as the wanted one; the 0 stands for the length along the edge,
// which the bar does not ask for.
CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    CRect rc;
    GetWindowRect(&rc);
    return bHorz ? CSize(0, rc.Height()) : CSize(rc.Width(), 0);
}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // A control's notification the bar does not handle: the frame's route.
    if (m_pDockSite && LOWORD(wParam) != 0)
    {
        // A nonzero lParam is the control's window, and the high word of wParam is then its
        // notification code. An edit control 1001 reporting EN_CHANGE (0x0300) arrives as
        // 0x030003E9 and is routed as identifier 1001, code 0x0300.
        int nCode = lParam ? HIWORD(wParam) : CN_COMMAND;
        return m_pDockSite->OnCmdMsg(LOWORD(wParam), nCode, nullptr, nullptr);
    }
    return FALSE;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    if (!m_pDockSite)
        return FALSE;
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // The record lives on the stack, so a handler may use it only during the call; it gives the
    // handler the place for its result.
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // The low word carries the notification code and the high word WM_NOTIFY, which keeps these
    // apart from plain command codes. NM_CLICK (-2) becomes 0x004EFFFE.
    return m_pDockSite->OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)),
                                 &notify, nullptr);
}

void CControlBar::PostNcDestroy()
{
    CWnd::PostNcDestroy();
}

// ---------------------------------------------------------------- CDialogBar

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {
// FALSE leaves every message to the dialog manager's own handling; for WM_INITDIALOG it also means
// the default focus is not set. That message is sent during creation, before the bar subclasses
// the window.
INT_PTR CALLBACK DialogBarProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? FALSE : FALSE;
}
} // namespace

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDTemplate), RT_DIALOG);
    if (!hRes)
    {
        // The template may be in the program's own module instead; hInst has to change along with
        // hRes because LoadResource needs the module the resource was found in.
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
    // Popup and caption styles in the template are replaced by those of a child. The visible bit
    // is only ever added here, so a template that is visible by itself stays so.
    style = (style & ~static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION | WS_THICKFRAME)) | WS_CHILD | WS_CLIPSIBLINGS;
    if (nStyle & WS_VISIBLE)
        style |= WS_VISIBLE;
    ::SetWindowLongPtrW(hWnd, GWL_STYLE, style);
    ::SetWindowLongPtrW(hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    if (!SubclassWindow(hWnd))
    {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    // The low word of the style holds the CBRS_ bits, the high word the WS_ bits; only the former
    // are kept as the bar style.
    m_dwStyle = nStyle & 0xFFFF;
    CRect rc;
    GetWindowRect(&rc);
    m_sizeDefault = rc.Size();
    AttachToFrame(pParentWnd);
    return TRUE;
}

// Answers from the size recorded at creation, so the wanted size does not change when the frame
// stretches the bar.
CSize CDialogBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    return bHorz ? CSize(0, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 0);
}

// ---------------------------------------------------------------- CStatusBar

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & 0xFFFF;
    // The CCS_ styles keep the control from placing and sizing itself, which is why it can be
    // created with an empty rectangle and positioned by its frame.
    DWORD ws = (dwStyle & (WS_VISIBLE | WS_CHILD)) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEW, nullptr, ws, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    AttachToFrame(pParentWnd);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_arrIDs.RemoveAll();
    m_arrText.RemoveAll();
    m_arrWidths.RemoveAll();
    for (int i = 0; i < nIDCount; ++i)
    {
        // A null array gives nIDCount separators, that is, panes without text.
        UINT nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        CString text;
        if (nID != ID_SEPARATOR)
            text.LoadString(nID);
        m_arrIDs.Add(nID);
        m_arrText.Add(text);
        m_arrWidths.Add(0);
    }
    // The control must know its parts before it can take their texts. Without a window both steps
    // leave only the arrays filled.
    UpdateParts();
    for (int i = 0; i < nIDCount; ++i)
        SetPaneText(i, m_arrText[i], FALSE);
    return TRUE;
}

void CStatusBar::UpdateParts()
{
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
    // Works from the right edge leftwards, each pane taking its fixed width or, for 0, an estimate
    // of 20 pixels plus 7 a character. With a client width of 400 and three panes, the last two
    // holding 3 characters each (41 pixels), the right edges are 318, 359 and 400.
    for (int i = n - 1; i > 0; --i)
    {
        rights[i] = x;
        x -= m_arrWidths[i] ? static_cast<int>(m_arrWidths[i]) : 20 + 7 * m_arrText[i].GetLength();
    }
    // For a single pane, -1 tells the control to extend it to the right border.
    rights[0] = n > 1 ? x : -1;
    SendMessage(SB_SETPARTS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(rights.GetData()));
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_arrText[nIndex] = lpszNewText ? lpszNewText : L"";
    if (m_hWnd)
    {
        SendMessage(SB_SETTEXTW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(m_arrText[nIndex].GetString()));
        // The control repaints only what it draws itself; a bar that paints
        // its own panes shows the new text only once the pane is redrawn.
        CRect rc;
        // When the control gives no usable rectangle for the pane, the whole bar is redrawn
        // instead.
        if (!SendMessage(SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc)) || rc.IsRectEmpty())
            GetClientRect(&rc);
        InvalidateRect(&rc, FALSE);
        if (bUpdate)
            UpdateWindow();
    }
    return TRUE;
}

void CStatusBar::SetPaneWidth(int nIndex, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    m_arrWidths[nIndex] = static_cast<UINT>(cxWidth > 0 ? cxWidth : 0);
    UpdateParts();
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    return m_arrText[nIndex];
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    int cy = 22;
    if (m_hWnd)
    {
        CClientDC dc(this);
        ScopedSelect font(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        // The height follows the font set in Create but never drops below 22: a text height of 13
        // gives 23, one of 11 still gives 22.
        cy = tm.tmHeight + 10 > cy ? tm.tmHeight + 10 : cy;
    }
    return bHorz ? CSize(0, cy) : CSize(cy, 0);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // Pane edges are positions counted from the right border, so each change of width calls for
    // new ones.
    UpdateParts();
}

// ---------------------------------------------------------------- CToolBar

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CToolBar::~CToolBar()
{
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & 0xFFFF;
    m_dwDockStyle = m_dwStyle & CBRS_ALIGN_ANY;
    DWORD ws = (dwStyle & WS_VISIBLE) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | dwCtrlStyle;
    if (m_dwStyle & CBRS_TOOLTIPS)
        ws |= TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, ws, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The control needs the size of TBBUTTON before any button is added, so this comes ahead of
    // SetButtons.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    AttachToFrame(pParentWnd);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource, HINSTANCE hModule)
{
    if (!hModule)
        hModule = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceW(hModule, MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(241));
    if (!hRes)
        return FALSE;
    const WORD* p = static_cast<const WORD*>(::LockResource(::LoadResource(hModule, hRes)));
    DWORD cb = ::SizeofResource(hModule, hRes);
    // The size test comes before p[3] is read, and the last test makes sure all the identifiers
    // are there: 5 buttons need 8 + 10 = 18 bytes.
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
    COLORREF crMask;
    {
        // The inner block ends the selection before SetBitmap gets the bitmap, since a bitmap
        // selected into a context cannot be used freely elsewhere.
        ScopedMemoryDC hdc(nullptr);
        ScopedSelect select(hdc, hBmp);
        crMask = ::GetPixel(hdc, 0, 0);
    }
    BOOL ok = SetBitmap(hBmp, cx, cy, crMask) && SetButtons(ids.GetData(), n);
    ::DeleteObject(hBmp);
    return ok;
}

BOOL CToolBar::SetBitmap(HBITMAP hBitmap, int cx, int cy, COLORREF crMask)
{
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
    m_hImageList = ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, 0, 8);
    if (!m_hImageList)
        return FALSE;
    // The image list copies the pixels, so the caller keeps the bitmap and may delete it
    // afterwards, as LoadToolBar does.
    ImageList_AddMasked(m_hImageList, hBitmap, crMask);
    m_sizeImage = CSize(cx, cy);
    if (m_hWnd)
    {
        SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(cx, cy));
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImageList));
    }
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (!m_hWnd)
        return FALSE;
    // Deleting at index 0 until none is left makes a second call replace the buttons, not add to
    // them.
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    int image = 0;
    for (int i = 0; i < nIDCount; ++i)
    {
        TBBUTTON b = {};
        b.idCommand = static_cast<int>(lpIDArray[i]);
        if (lpIDArray[i] == ID_SEPARATOR)
        {
            b.fsStyle = BTNS_SEP;
        }
        else
        {
            // Separators take no picture from the strip: identifiers 100, 0, 101 use pictures 0
            // and 1.
            b.iBitmap = image++;
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = BTNS_BUTTON;
        }
        SendMessage(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
    }
    return TRUE;
}

int CToolBar::GetCount() const
{
    return m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON b = {};
    // A failed query gives 0, the same value as a separator, so callers cannot tell the two apart.
    if (!m_hWnd || !SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&b)))
        return 0;
    return static_cast<UINT>(b.idCommand);
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    // Without a window the size is estimated from the picture: the default 16 by 15 gives 31 by
    // 29.
    int cx = m_sizeImage.cx + 15, cy = m_sizeImage.cy + 14;
    if (m_hWnd)
    {
        DWORD sz = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
        // The control packs the button width in the low word and the height in the high word.
        // Buttons of 23 by 22 make a side bar 31 wide or a horizontal bar 28 high.
        cx = LOWORD(sz) + 8;
        cy = HIWORD(sz) + 6;
        if (!bHorz)
        {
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
// Turns the answers of update handlers into messages to the tool bar, addressing buttons by
// command identifier and not by index.
class CToolCmdUI : public CCmdUI
{
public:
    CToolBar* m_pBar = nullptr;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        m_pBar->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
    }
    void SetCheck(int nCheck) override
    {
        m_pBar->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck ? TRUE : FALSE, 0));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR) override {}
};
} // namespace

void CToolBar::UpdateButtons(CCmdTarget* pTarget)
{
    CToolCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    int n = GetCount();
    state.m_nIndexMax = static_cast<UINT>(n);
    for (int i = 0; i < n; ++i)
    {
        UINT nID = GetItemID(i);
        // Separators have no command to update. A button's identifier is read from the control
        // each time, so the loop follows whatever buttons are there now.
        if (nID == 0)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = nID;
        state.DoUpdate(pTarget, TRUE);
    }
}
