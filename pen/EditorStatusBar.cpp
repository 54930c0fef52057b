/*
 * Paints a status bar wholly from stored values: a message, two boxed texts and the separators
 * around a page slider. The setters store their value and invalidate the bar, and OnPaint then
 * lays everything out from the right edge. SetPage checks its index against the count last given
 * to SetPageCount, so an index is taken over only once a large enough count is known.
 */
#include "EditorStatusBar.h"

#include "Resource.h"

IMPLEMENT_DYNAMIC(CEditorStatusBar, CPageStatusBar)

BEGIN_MESSAGE_MAP(CEditorStatusBar, CPageStatusBar)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
const COLORREF kBoxText = RGB(0, 80, 255);
} // namespace

CEditorStatusBar::CEditorStatusBar() = default;

CEditorStatusBar::~CEditorStatusBar() = default;

int CEditorStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatusBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreatePageControls({IDC_EDITOR_PAGE_SLIDER, IDC_EDITOR_PAGE_PREVIOUS, IDC_EDITOR_PAGE_NEXT,
                             IDS_EDITOR_TIP_PREVIOUS, IDS_EDITOR_TIP_NEXT}))
        return -1;
    // The bar starts without pages: a count of 0 drops the slider's separator, and the negative
    // index hides the slider and both buttons.
    SetPageCount(0);
    SetPage(-1);
    return 0;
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
        // An index beyond the count keeps the old page, slider position and text, although the
        // controls have already been shown above.
        if (m_nPageCount <= 0 || nIndex >= m_nPageCount)
            return;
        m_nPage = nIndex;
        // The index counts from 0, the slider and the text from 1: index 4 puts the slider at 5
        // and shows "5".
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

int CEditorStatusBar::SliderLeft(int nWidth) const
{
    // In a bar 800 wide the slider starts at 543, which is 19 to the right of its separator at
    // 524.
    return nWidth - 257;
}

void CEditorStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const int w = rc.Width(), h = rc.Height();
    dc.FillSolidRect(&rc, kBack);

    const bool bPages = m_nPageCount > 0;
    // At a width of 800 the separators stand at 524, 640 and 720. Without pages the first is left
    // out and the message may run to 638 instead of 522.
    for (int x : {w - 276, w - 160, w - 80})
    {
        if (x == w - 276 && !bPages)
            continue;
        DrawSeparator(dc, x, h);
    }

    dc.SetTextColor(kMessageText);
    dc.SetBkMode(TRANSPARENT);
    ScopedSelect font(dc.GetSafeHdc(), m_fontMenu.GetSafeHandle());
    const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    CRect rcMessage(4, 4, bPages ? w - 278 : w - 162, h - 4);
    const CString strMessage = GetCount() > 0 ? GetPaneText(0) : CString();
    dc.DrawText(strMessage, &rcMessage, DT_LEFT | line);
    dc.SetTextColor(kBoxText);
    CRect rcCount(w - 78, 4, w - 2, h - 4);
    dc.DrawText(m_strCountText, &rcCount, DT_CENTER | line);
    CRect rcPage(w - 158, 4, w - 82, h - 4);
    dc.DrawText(m_strPageText, &rcPage, DT_CENTER | line);
}
