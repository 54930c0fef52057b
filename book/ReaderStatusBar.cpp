#include "ReaderStatusBar.h"

#include "BitmapStrip.h"
#include "PageControls.h"
#include "Resource.h"

IMPLEMENT_DYNAMIC(CReaderStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CReaderStatusBar, CStatusBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const COLORREF kBack = RGB(247, 245, 229);
const COLORREF kText = RGB(100, 60, 60);
const UINT kIndicator = ID_SEPARATOR;

} // namespace

CReaderStatusBar::CReaderStatusBar() = default;

CReaderStatusBar::~CReaderStatusBar() = default;

BOOL CReaderStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CStatusBar::Create(pParentWnd, dwStyle, nID))
        return FALSE;
    SetIndicators(&kIndicator, 1);
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        m_fontMenu.CreateFontIndirect(&ncm.lfMenuFont);
    if (!m_wndSlider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_NOTICKS, CRect(0, 0, 80, 15), this,
                            IDC_READER_PAGE_SLIDER))
        return FALSE;
    InitPageSlider(m_wndSlider);
    struct
    {
        CRoundButton* pButton;
        LPCTSTR caption;
        UINT nID;
        UINT nTip;
    } buttons[] = {{&m_btnPrevious, L"-", IDC_READER_PAGE_PREVIOUS, IDS_READER_TIP_PREVIOUS},
                   {&m_btnNext, L"+", IDC_READER_PAGE_NEXT, IDS_READER_TIP_NEXT}};
    for (auto& b : buttons)
    {
        if (!b.pButton->Create(b.caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 16, 16), this, b.nID))
            return FALSE;
        InitPageButton(*b.pButton, b.nTip);
    }
    return TRUE;
}

CSize CReaderStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CStatusBar::CalcFixedLayout(bStretch, bHorz);
    if (bHorz && size.cy < 21)
        size.cy = 21;
    return size;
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
        // No book: the thumb goes back to the start instead of staying where
        // the last book left it.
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

void CReaderStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CStatusBar::OnSize(nType, cx, cy);
    CRect rc;
    GetClientRect(&rc);
    PlacePageControls(m_wndSlider, m_btnPrevious, m_btnNext, rc.Width() - 197);
    Invalidate();
}

BOOL CReaderStatusBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CReaderStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const int w = rc.Width(), h = rc.Height();
    dc.FillSolidRect(&rc, kBack);

    CBitmapStrip icons(IDB_READER_STATE_ICONS, 16, 16);
    if (icons.GetFrameCount() < 3)
        return;
    CRect rcFrame;
    icons.GetFrameRect(0, rcFrame);
    icons.Blit(&dc, w - 323, 2, 16, 16, rcFrame.left, rcFrame.top);
    icons.GetFrameRect(m_nIcon ? 1 : 2, rcFrame);
    icons.Blit(&dc, 2, 2, 16, 16, rcFrame.left, rcFrame.top);

    CPen penDark(PS_SOLID, 1, RGB(178, 182, 157));
    CPen penLight(PS_SOLID, 1, RGB(255, 255, 255));
    for (int x : {w - 325, w - 216, w - 100, w - 60})
    {
        CPen* pOld = dc.SelectObject(&penDark);
        dc.MoveTo(x, 1);
        dc.LineTo(x, h - 1);
        dc.SelectObject(&penLight);
        dc.MoveTo(x + 1, 2);
        dc.LineTo(x + 1, h);
        dc.SelectObject(pOld);
    }

    dc.SetTextColor(kText);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = m_fontMenu.GetSafeHandle() ? dc.SelectObject(&m_fontMenu) : nullptr;
    const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    CRect rcText(24, 4, w - 326, h - 4);
    const CString strMessage = GetPaneText(0);
    dc.DrawText(strMessage, &rcText, DT_LEFT | line);
    if (!m_strAuthor.IsEmpty())
    {
        CRect rcAuthor(w - 305, 4, w - 227, h - 4);
        dc.DrawText(m_strAuthor, &rcAuthor, DT_LEFT | line);
    }
    if (m_nPageCount >= 0)
    {
        CString strFormat, strCount;
        strFormat.LoadString(IDS_READER_PAGE_COUNT);
        strCount.Format(strFormat, m_nPageCount);
        dc.SetTextColor(RGB(0, 80, 255));
        CRect rcCount(w - 58, 4, w - 2, h - 4);
        dc.DrawText(strCount, &rcCount, DT_CENTER | line);
    }
    if (pOldFont)
        dc.SelectObject(pOldFont);
    if (m_nPage >= 0)
    {
        CFont fontPage;
        fontPage.CreateFont(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Microsoft Sans Serif");
        CFont* pOld = dc.SelectObject(&fontPage);
        CString strPage;
        strPage.Format(L"%d", m_nPage + 1);
        dc.SetTextColor(RGB(0, 0, 80));
        CRect rcPage(w - 98, 1, w - 62, h);
        dc.DrawText(strPage, &rcPage, DT_CENTER | line);
        dc.SelectObject(pOld);
    }
}
