#include "EditorStatusBar.h"

#include "PageControls.h"
#include "Resource.h"

IMPLEMENT_DYNAMIC(CEditorStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CEditorStatusBar, CStatusBar)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
const COLORREF kBack = RGB(247, 245, 229);
const COLORREF kSeparator = RGB(178, 182, 157);
const COLORREF kMessageText = RGB(100, 60, 60);
const COLORREF kBoxText = RGB(0, 80, 255);
} // namespace

CEditorStatusBar::CEditorStatusBar() = default;

CEditorStatusBar::~CEditorStatusBar() = default;

int CEditorStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatusBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // One pane: the status message.
    static const UINT kIndicator = ID_SEPARATOR;
    SetIndicators(&kIndicator, 1);
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        m_fontMenu.CreateFontIndirect(&ncm.lfMenuFont);
    if (!m_wndSlider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_NOTICKS, CRect(0, 0, 80, 15), this,
                            IDC_EDITOR_PAGE_SLIDER))
        return -1;
    InitPageSlider(m_wndSlider);
    struct
    {
        CRoundButton* pButton;
        LPCTSTR caption;
        UINT nID;
        UINT nTip;
    } buttons[] = {{&m_btnPrevious, L"-", IDC_EDITOR_PAGE_PREVIOUS, IDS_EDITOR_TIP_PREVIOUS},
                   {&m_btnNext, L"+", IDC_EDITOR_PAGE_NEXT, IDS_EDITOR_TIP_NEXT}};
    for (auto& b : buttons)
    {
        if (!b.pButton->Create(b.caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 16, 16), this, b.nID))
            return -1;
        InitPageButton(*b.pButton, b.nTip);
    }
    SetPageCount(0);
    SetPage(-1);
    return 0;
}

CSize CEditorStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Room for the 16-pixel buttons at y = 1 and the slider at y = 3.
    CSize size = CStatusBar::CalcFixedLayout(bStretch, bHorz);
    if (bHorz && size.cy < 21)
        size.cy = 21;
    return size;
}

void CEditorStatusBar::SetPage(int nIndex)
{
    const int nShow = nIndex < 0 ? SW_HIDE : SW_SHOW;
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_wndSlider), static_cast<CWnd*>(&m_btnPrevious), static_cast<CWnd*>(&m_btnNext)})
    {
        if (pWnd->m_hWnd)
            pWnd->ShowWindow(nShow);
    }
    if (nIndex >= 0)
    {
        if (m_nPageCount <= 0 || nIndex >= m_nPageCount)
            return;
        m_nPage = nIndex;
        m_wndSlider.SetPos(nIndex + 1);
        m_wndSlider.Invalidate();
        m_strPageText.Format(L"%d", nIndex + 1);
    }
    Invalidate();
}

void CEditorStatusBar::SetPageCount(int nCount)
{
    m_nPageCount = nCount;
    if (nCount > 0)
        m_wndSlider.SetRange(1, nCount, FALSE);
    // The separator before the slider comes and goes with the count.
    Invalidate();
}

void CEditorStatusBar::SetPaneText(int nBox, LPCTSTR lpszText)
{
    (nBox == 0 ? m_strPageText : m_strCountText) = lpszText ? lpszText : L"";
    Invalidate();
}

void CEditorStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CStatusBar::OnSize(nType, cx, cy);
    CRect rc;
    GetClientRect(&rc);
    PlacePageControls(m_wndSlider, m_btnPrevious, m_btnNext, rc.Width() - 257);
    Invalidate();
}

BOOL CEditorStatusBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CEditorStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const int w = rc.Width(), h = rc.Height();
    dc.FillSolidRect(&rc, kBack);

    CPen penDark(PS_SOLID, 1, kSeparator);
    CPen penLight(PS_SOLID, 1, RGB(255, 255, 255));
    const bool bPages = m_nPageCount > 0;
    for (int x : {w - 276, w - 160, w - 80})
    {
        if (x == w - 276 && !bPages)
            continue;
        CPen* pOld = dc.SelectObject(&penDark);
        dc.MoveTo(x, 1);
        dc.LineTo(x, h - 1);
        dc.SelectObject(&penLight);
        dc.MoveTo(x + 1, 2);
        dc.LineTo(x + 1, h);
        dc.SelectObject(pOld);
    }

    dc.SetTextColor(kMessageText);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = m_fontMenu.GetSafeHandle() ? dc.SelectObject(&m_fontMenu) : nullptr;
    const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    CRect rcMessage(4, 4, bPages ? w - 278 : w - 162, h - 4);
    const CString strMessage = GetCount() > 0 ? GetPaneText(0) : CString();
    dc.DrawText(strMessage, &rcMessage, DT_LEFT | line);
    dc.SetTextColor(kBoxText);
    CRect rcCount(w - 78, 4, w - 2, h - 4);
    dc.DrawText(m_strCountText, &rcCount, DT_CENTER | line);
    CRect rcPage(w - 158, 4, w - 82, h - 4);
    dc.DrawText(m_strPageText, &rcPage, DT_CENTER | line);
    if (pOldFont)
        dc.SelectObject(pOldFont);
}
