/*
 * Draws the samples of a combo box whose items carry no text: the item's index alone decides which
 * line or arrow appears. In arrow mode the index is shifted by kArrowBase, so that one chain of
 * branches serves both sets. MeasureItem gives the list rows their fixed height, and
 * PreSubclassWindow calls it by hand for a combo that already exists.
 */
#include "LineCombo.h"

#include "DashLine.h"
#include "SuperDC.h"

IMPLEMENT_DYNAMIC(CLineCombo, CFlatCombo)

BEGIN_MESSAGE_MAP(CLineCombo, CFlatCombo)
END_MESSAGE_MAP()

CLineCombo::CLineCombo() = default;

CLineCombo::~CLineCombo() = default;

void CLineCombo::PreSubclassWindow()
{
    CFlatCombo::PreSubclassWindow();
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID());
    // Any index but -1 will do: MeasureItem leaves the height at 0 for -1, and nothing would be
    // set.
    measure.itemID = 0;
    MeasureItem(&measure);
    if (measure.itemHeight > 0)
        SetItemHeight(0, measure.itemHeight);
}

void CLineCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // Index -1 is the selection field, whose height the owner sets by itself with
    // SetItemHeight(-1, ...).
    if (static_cast<int>(lpMeasureItemStruct->itemID) != -1)
        lpMeasureItemStruct->itemHeight = kItemHeight;
}

void CLineCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CSuperDC dc(lpDrawItemStruct->hDC);
    const CRect rc(lpDrawItemStruct->rcItem);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&rc, RGB(255, 255, 255));

    // Items of the open list start at the list's left edge; the selection
    // field does not and gets no frame.
    if ((lpDrawItemStruct->itemState & ODS_SELECTED) && rc.left == 0)
    {
        // The pen is declared before its selection, so it is destroyed after it.
        CPen framePen(PS_SOLID, 1, RGB(0, 0, 255));
        ScopedSelect pen(dc.m_hDC, framePen.m_hObject);
        dc.MoveTo(rc.left, rc.top);
        dc.LineTo(rc.right, rc.top);
        dc.LineTo(rc.right, rc.bottom - 1);
        dc.LineTo(rc.left, rc.bottom - 1);
    }

    const int x1 = rc.left + 8;
    const int x2 = rc.right - 8;
    const int y = (rc.top + rc.bottom) / 2;
    const COLORREF black = RGB(0, 0, 0);
    // Without a selection the index arrives as -1. Line mode then draws a solid line; arrow mode
    // makes it 63, which no branch takes, so the field stays blank. Arrow item 2 becomes 66 and is
    // drawn as type 2.
    int nStyle = static_cast<int>(lpDrawItemStruct->itemID);
    if (m_bArrowMode)
        nStyle += kArrowBase;

    if (nStyle == 0 || nStyle == 5)
    {
        CPen linePen(PS_SOLID, 1, black);
        ScopedSelect pen(dc.m_hDC, linePen.m_hObject);
        // A double line runs one pixel above and one below the middle, a solid one on it.
        const int offsets[2] = {nStyle == 5 ? -1 : 0, nStyle == 5 ? 1 : 0};
        for (int nLine = 0; nLine < (nStyle == 5 ? 2 : 1); ++nLine)
        {
            dc.MoveTo(x1, y + offsets[nLine]);
            dc.LineTo(x2, y + offsets[nLine]);
        }
    }
    else if (nStyle < 0 || (nStyle >= 1 && nStyle <= 4))
    {
        // Without a selection in line mode a plain line stands for solid;
        // it goes through the same path as the dash patterns.
        dc.BeginPath();
        CDashLine dash(&dc, nStyle < 0 ? 0 : nStyle, 1);
        dash.MoveTo(x1, y);
        dash.LineTo(x2, y);
        dc.EndPath();
        DrawPathOutline(dc, 1, FALSE, black);
    }
    else if (nStyle == 6)
        dc.DrawWaveLine(x1, y, x2, y, 4, 1, black);
    else if (nStyle >= kArrowBase)
        dc.DrawArrow(x1, y, x2, y, nStyle - kArrowBase, 1, black);
}
