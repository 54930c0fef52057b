/*
 * Base of status bars that carry page controls: it creates them, keeps the bar tall enough and
 * moves them whenever the size changes. A derived class calls CreatePageControls once the bar's
 * window exists and supplies the slider's position through SliderLeft.
 */
#include "PageStatusBar.h"

#include "AfxScoped.h"
#include "PageControls.h"

IMPLEMENT_DYNAMIC(CPageStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CPageStatusBar, CStatusBar)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

const COLORREF CPageStatusBar::kBack = RGB(247, 245, 229);
const COLORREF CPageStatusBar::kMessageText = RGB(100, 60, 60);

CPageStatusBar::CPageStatusBar() = default;

CPageStatusBar::~CPageStatusBar() = default;

BOOL CPageStatusBar::CreatePageControls(const PageControlIds& ids)
{
    static const UINT kIndicator = ID_SEPARATOR;
    SetIndicators(&kIndicator, 1);
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof(ncm);
    // If the query fails, m_fontMenu stays without a font and creation goes on.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        m_fontMenu.CreateFontIndirect(&ncm.lfMenuFont);
    if (!m_wndSlider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_NOTICKS, CRect(0, 0, 80, 15), this, ids.nSlider))
        return FALSE;
    InitPageSlider(m_wndSlider);
    struct
    {
        CRoundButton* pButton;
        LPCTSTR caption;
        UINT nID;
        UINT nTip;
    } buttons[] = {{&m_btnPrevious, L"-", ids.nPrevious, ids.nTipPrevious}, {&m_btnNext, L"+", ids.nNext, ids.nTipNext}};
    for (auto& b : buttons)
    {
        // On failure the controls already made remain as children of the bar.
        if (!b.pButton->Create(b.caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 16, 16), this, b.nID))
            return FALSE;
        InitPageButton(*b.pButton, b.nTip);
    }
    return TRUE;
}

CSize CPageStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Room for the 16-pixel buttons at y = 1 and the slider at y = 3.
    CSize size = CStatusBar::CalcFixedLayout(bStretch, bHorz);
    // The buttons end at 1 + 16 = 17 and the slider at 3 + 15 = 18, so 21 leaves a margin below
    // both.
    if (bHorz && size.cy < 21)
        size.cy = 21;
    return size;
}

void CPageStatusBar::DrawSeparator(CDC& dc, int x, int h)
{
    // The pens are declared before the selections and so are destroyed after them. LineTo leaves
    // out its end point: with h = 21 the dark line covers rows 1 to 19 and the light one 2 to 20.
    CPen penDark(PS_SOLID, 1, RGB(178, 182, 157));
    CPen penLight(PS_SOLID, 1, RGB(255, 255, 255));
    {
        ScopedSelect dark(dc.GetSafeHdc(), penDark.GetSafeHandle());
        dc.MoveTo(x, 1);
        dc.LineTo(x, h - 1);
    }
    ScopedSelect light(dc.GetSafeHdc(), penLight.GetSafeHandle());
    dc.MoveTo(x + 1, 2);
    dc.LineTo(x + 1, h);
}

BOOL CPageStatusBar::OnEraseBkgnd(CDC*)
{
    // The whole bar is painted in OnPaint.
    return TRUE;
}

void CPageStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CStatusBar::OnSize(nType, cx, cy);
    CRect rc;
    GetClientRect(&rc);
    // A size message can arrive before the controls exist; PlacePageControls then skips them.
    PlacePageControls(m_wndSlider, m_btnPrevious, m_btnNext, SliderLeft(rc.Width()));
    // The whole bar is redrawn, since a new width also moves the controls.
    Invalidate();
}
