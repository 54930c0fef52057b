/*
 * Keeps the values the reader's status bar shows and paints them in one handler. The setters store
 * a value and invalidate the window, and the next paint reads the fields back. Positions on the
 * right count from the right edge, so those boxes follow the window's width and the message takes
 * the space that remains. Pages are zero-based in the fields and one-based on the slider and on
 * screen.
 */
#include "ReaderStatusBar.h"

#include "BitmapStrip.h"
#include "Resource.h"

IMPLEMENT_DYNAMIC(CReaderStatusBar, CPageStatusBar)

BEGIN_MESSAGE_MAP(CReaderStatusBar, CPageStatusBar)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const COLORREF kCountText = RGB(0, 80, 255);

} // namespace

CReaderStatusBar::CReaderStatusBar() = default;

CReaderStatusBar::~CReaderStatusBar() = default;

BOOL CReaderStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The bar's window has to exist before the slider and buttons can be created as its children.
    if (!CStatusBar::Create(pParentWnd, dwStyle, nID))
        return FALSE;
    return CreatePageControls({IDC_READER_PAGE_SLIDER, IDC_READER_PAGE_PREVIOUS, IDC_READER_PAGE_NEXT,
                               IDS_READER_TIP_PREVIOUS, IDS_READER_TIP_NEXT});
}

void CReaderStatusBar::SetText(LPCTSTR lpszText)
{
    m_strAuthor = lpszText ? lpszText : L"";
    Invalidate();
}

void CReaderStatusBar::SetPage(int nIndex)
{
    if (nIndex == -1)
    {
        m_nPage = -1;
        Invalidate();
        return;
    }
    // The count must be set first: while it is -1, no index passes this test.
    if (nIndex < 0 || nIndex >= m_nPageCount)
        return;
    m_nPage = nIndex;
    m_wndSlider.SetPos(nIndex + 1);
    m_wndSlider.Invalidate();
    Invalidate();
}

void CReaderStatusBar::SetPageCount(int nCount)
{
    m_nPageCount = nCount;
    if (nCount > 0)
    {
        m_wndSlider.SetRange(1, nCount, FALSE);
    }
    else
    {
        // No pages: no page number stands beside the count, and the thumb
        // goes back to the start instead of staying where the last book left
        // it.
        m_nPage = -1;
        m_wndSlider.SetRange(0, 0, FALSE);
        m_wndSlider.SetPos(0);
        m_wndSlider.Invalidate();
    }
    Invalidate();
}

void CReaderStatusBar::SetIcon(int nValue)
{
    m_nIcon = nValue;
    Invalidate();
}

int CReaderStatusBar::SliderLeft(int nWidth) const
{
    // At a width of 800 the slider starts at 603, between the separators at 584 and 700.
    return nWidth - 197;
}

void CReaderStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const int w = rc.Width(), h = rc.Height();
    dc.FillSolidRect(&rc, kBack);

    CBitmapStrip icons(IDB_READER_STATE_ICONS, 16, 16);
    // With fewer than three frames in the strip, the bar shows nothing but its background.
    if (icons.GetFrameCount() < 3)
        return;
    CRect rcFrame;
    icons.GetFrameRect(0, rcFrame);
    icons.Blit(&dc, w - 323, 2, 16, 16, rcFrame.left, rcFrame.top);
    // Frame 1 stands for any nonzero value, frame 2 for zero.
    icons.GetFrameRect(m_nIcon ? 1 : 2, rcFrame);
    icons.Blit(&dc, 2, 2, 16, 16, rcFrame.left, rcFrame.top);

    for (int x : {w - 325, w - 216, w - 100, w - 60})
        DrawSeparator(dc, x, h);

    dc.SetTextColor(kMessageText);
    dc.SetBkMode(TRANSPARENT);
    const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    {
        ScopedSelect font(dc.GetSafeHdc(), m_fontMenu.GetSafeHandle());
        CRect rcText(24, 4, w - 326, h - 4);
        const CString strMessage = GetPaneText(0);
        dc.DrawText(strMessage, &rcText, DT_LEFT | line);
        if (!m_strAuthor.IsEmpty())
        {
            CRect rcAuthor(w - 305, 4, w - 227, h - 4);
            dc.DrawText(m_strAuthor, &rcAuthor, DT_LEFT | line);
        }
        // A count of 0 is written out; -1 leaves the box empty.
        if (m_nPageCount >= 0)
        {
            CString strFormat, strCount;
            strFormat.LoadString(IDS_READER_PAGE_COUNT);
            strCount.Format(strFormat, m_nPageCount);
            dc.SetTextColor(kCountText);
            CRect rcCount(w - 58, 4, w - 2, h - 4);
            dc.DrawText(strCount, &rcCount, DT_CENTER | line);
        }
    }
    if (m_nPage >= 0)
    {
        // The font is declared before its selection, so the selection ends before the font is
        // deleted.
        CFont fontPage;
        fontPage.CreateFont(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Microsoft Sans Serif");
        ScopedSelect font(dc.GetSafeHdc(), fontPage.GetSafeHandle());
        CString strPage;
        strPage.Format(L"%d", m_nPage + 1);
        dc.SetTextColor(RGB(0, 0, 80));
        CRect rcPage(w - 98, 1, w - 62, h);
        dc.DrawText(strPage, &rcPage, DT_CENTER | line);
    }
}
