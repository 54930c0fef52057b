// The remark layer's mouse: choosing, making, moving and resizing remarks
// with their XOR outlines, the cursor and status tip over them, and their
// context menu.
#include "RemarkWnd.h"

#include "HostProtocol.h"
#include "RemarkGeometry.h"
#include "Resource.h"
#include "SuperDC.h"

namespace {

using Geometry = CRemarkGeometry;

// The edges of a line or arrow are its two end points, so left may be greater than right. Callers
// use this test to keep such records from being put in order, which would turn the line round.
BOOL IsLine(const RemarkRecord& rec)
{
    return rec.nType == REMARK_LINE || rec.nType == REMARK_ARROW;
}

RECT EdgesOf(const RemarkRecord& rec)
{
    return {rec.nLeft, rec.nTop, rec.nRight, rec.nBottom};
}

} // namespace

// ---------------------------------------------------------------- outlines

void CRemarkWnd::ShowRemarkBand(int nIndex)
{
    const RemarkRecord* pRec = m_remarks.GetRecord(nIndex);
    if (!pRec)
        return;
    // A copy, so that putting the edges in order for the outline leaves the record alone. A frame
    // with left 200 and right 120 is outlined from 120 to 200.
    RECT rc = EdgesOf(*pRec);
    if (IsLine(*pRec))
    {
        m_band.Show(m_pDC, CRemarkBand::SHAPE_LINE, rc);
        return;
    }
    Geometry::Normalize(rc);
    m_band.Show(m_pDC, CRemarkBand::SHAPE_RECT, rc);
}

// ---------------------------------------------------------------- mouse

void CRemarkWnd::SetRemarkCursor(int nCursor)
{
    // Two sources are noted for each cursor: one in the language module, where there is one, and a
    // system cursor to fall back on.
    LPCWSTR lpszSystem = nullptr;
    UINT nModule = 0;
    switch (nCursor)
    {
    case Geometry::CURSOR_REMARK:
        nModule = IDC_PUB_CURSOR_REMARK;
        lpszSystem = IDC_HAND;
        break;
    case Geometry::CURSOR_ICON_TOOL:
        nModule = IDC_PUB_CURSOR_ICON_TOOL;
        lpszSystem = IDC_CROSS;
        break;
    case Geometry::CURSOR_SIZE_NWSE:
        lpszSystem = IDC_SIZENWSE;
        break;
    case Geometry::CURSOR_SIZE_NS:
        lpszSystem = IDC_SIZENS;
        break;
    case Geometry::CURSOR_SIZE_NESW:
        lpszSystem = IDC_SIZENESW;
        break;
    case Geometry::CURSOR_SIZE_WE:
        lpszSystem = IDC_SIZEWE;
        break;
    case Geometry::CURSOR_SIZE_ALL:
        lpszSystem = IDC_SIZEALL;
        break;
    case Geometry::CURSOR_CROSS:
        lpszSystem = IDC_CROSS;
        break;
    case Geometry::CURSOR_ARROW:
        lpszSystem = IDC_ARROW;
        break;
    // An unknown value leaves the present cursor as it is.
    default:
        return;
    }
    HCURSOR hCursor = nModule && m_public ? ::LoadCursorW(m_public, MAKEINTRESOURCEW(nModule)) : nullptr;
    ::SetCursor(hCursor ? hCursor : ::LoadCursorW(nullptr, lpszSystem));
}

void CRemarkWnd::SetStatusTip(LPCTSTR lpszText)
{
    // SendMessage returns only after the parent has handled the text, so a caller may pass a
    // string that dies right afterwards.
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (pParent)
        pParent->SendMessage(UM_PLUGIN_NOTIFY, PN_STATUS_TEXT, reinterpret_cast<LPARAM>(lpszText));
}

// The pointer moves without a drag: what lies under it sets the cursor and
// the status tip.
void CRemarkWnd::TrackPointer(CPoint point)
{
    // Both hit fields are set afresh on each move without a drag. OnLButtonDown, DragTo and
    // FinishDrag rely on them and do not test the point again, so the last tracked move decides
    // what a press takes hold of.
    m_nHit = Geometry::HIT_NONE;
    m_nHitIndex = -1;
    // Handles belong to the selection, and only while its spread is shown.
    const RemarkRecord* pSelected = m_remarks.GetRecord(m_remarks.GetSelection());
    // Handles are tried before bodies, so a handle lying over another remark still resizes the
    // selected one.
    const int nHandle = pSelected && pSelected->nPage == m_nPage ? m_remarks.HitHandle(point) : 0;
    if (nHandle > 0)
        m_nHit = Geometry::HitOf(nHandle, -1);
    else if (m_nPage >= 0)
    {
        m_nHitIndex = m_remarks.HitTest(m_nPage, point.x, point.y);
        m_nHit = Geometry::HitOf(0, m_nHitIndex);
    }
    // Over bare page with no tool chosen the cursor is left alone, and the tip is blanked once;
    // m_bTipShown saves sending the blank on each further move.
    if (m_nTool == Geometry::TOOL_SELECT && m_nHit == Geometry::HIT_NONE)
    {
        if (m_bTipShown)
        {
            SetStatusTip(L" ");
            m_bTipShown = FALSE;
        }
        return;
    }
    // A waiting tool gets here even over bare page, so its cursor shows where it can be used.
    SetRemarkCursor(Geometry::CursorOf(m_nTool, m_nHit));
    if (m_nTool == Geometry::TOOL_SELECT && m_nHit == Geometry::HIT_BODY)
    {
        // HIT_BODY comes from HitOf with this index, so the record exists. The tip is the author
        // in lenticular brackets followed by the remark's visible text.
        const RemarkRecord* pRec = m_remarks.GetRecord(m_nHitIndex);
        CString strTip = L"\x3010" + pRec->strAuthor + L"\x3011" + pRec->VisibleText();
        SetStatusTip(strTip);
        m_bTipShown = TRUE;
    }
}

void CRemarkWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // Both conditions are needed: if the release went elsewhere, m_bButtonDown is still set but
    // the key flag is not, and the move counts as plain tracking.
    if (m_bButtonDown && (nFlags & MK_LBUTTON))
        DragTo(point, ptScreen);
    else
        TrackPointer(point);
    // Set last, because DragTo measures its step from the previous position.
    m_ptLast = ptScreen;
}

void CRemarkWnd::DragTo(CPoint point, CPoint ptScreen)
{
    // Steps are taken in screen coordinates: from (500, 300) to (504, 298) gives 4 and -2. The
    // start is turned back into client coordinates for the outlines.
    const int nDx = ptScreen.x - m_ptLast.x, nDy = ptScreen.y - m_ptLast.y;
    const BOOL bMoved = nDx != 0 || nDy != 0;
    CPoint ptStart = m_ptDragStart;
    ScreenToClient(&ptStart);
    switch (m_nTool)
    {
    case Geometry::TOOL_SELECT:
    {
        const int nSelected = m_remarks.GetSelection();
        // The index comes from the tracked hit here, while resizing below uses the selection,
        // since handles belong to the selected remark.
        if (m_nHit == Geometry::HIT_BODY && m_remarks.CanChange(m_nHitIndex))
        {
            SetRemarkCursor(Geometry::CURSOR_REMARK);
            if (!bMoved)
                break;
            // The outline is XORed into the buffer, so it comes off first, then the record moves
            // and the outline goes on at the new edges. The page itself is drawn again only in
            // FinishDrag.
            m_band.Erase(m_pDC);
            m_remarks.Move(m_nHitIndex, nDx, nDy);
            ShowRemarkBand(m_nHitIndex);
        }
        else if (Geometry::HandleOfHit(m_nHit) > 0 && m_remarks.CanChange(nSelected))
        {
            if (!bMoved)
                break;
            m_band.Erase(m_pDC);
            RECT rc = EdgesOf(*m_remarks.GetRecord(nSelected));
            // Each step is added to the stored edges, which may cross on the way; FinishDrag puts
            // them in order.
            Geometry::DragHandle(rc, Geometry::HandleOfHit(m_nHit), nDx, nDy);
            m_remarks.SetRect(nSelected, rc);
            ShowRemarkBand(nSelected);
        }
        else
            break;
        Invalidate(FALSE);
        // Set only when a record really changed, and it makes FinishDrag redraw the page.
        m_bDragged = TRUE;
        break;
    }
    case Geometry::TOOL_LINE:
        // No record exists during this drag, just the outline; FinishDrag adds the remark on
        // release.
        if (bMoved)
            m_band.Show(m_pDC, CRemarkBand::SHAPE_LINE, {ptStart.x, ptStart.y, point.x, point.y});
        Invalidate(FALSE);
        break;
    case Geometry::TOOL_RECT:
    case Geometry::TOOL_ELLIPSE:
        if (bMoved)
            m_band.Show(m_pDC, m_nTool == Geometry::TOOL_RECT ? CRemarkBand::SHAPE_RECT : CRemarkBand::SHAPE_ELLIPSE,
                        Geometry::Span(ptStart, point));
        Invalidate(FALSE);
        break;
    default:
        break;
    }
}

void CRemarkWnd::OnLButtonDown(UINT, CPoint point)
{
    CWnd* pParent = GetParent();
    if (pParent)
        pParent->SetFocus();
    // Capture is assumed, and the switch takes it back where no drag can follow.
    m_bCapture = TRUE;
    m_bButtonDown = TRUE;
    m_bDragged = FALSE;
    int nSelect = -1;
    int nBand = -1;
    switch (m_nTool)
    {
    case Geometry::TOOL_SELECT:
        // A body that can be changed is selected and outlined. A handle keeps the present
        // selection. A body that cannot be changed clears the selection but keeps the capture, and
        // bare page clears both.
        if (m_nHit == Geometry::HIT_BODY && m_remarks.CanChange(m_nHitIndex))
            nSelect = nBand = m_nHitIndex;
        else if (Geometry::HandleOfHit(m_nHit) > 0)
            nSelect = nBand = m_remarks.GetSelection();
        else if (m_nHit != Geometry::HIT_BODY)
            m_bCapture = FALSE;
        break;
    case Geometry::TOOL_ICON:
        // An icon has a fixed size, so it is placed at once with its top left corner at the click;
        // the other tools wait for the release.
        m_remarks.Add(m_nPage, REMARK_ICON, m_strDefaultNote, point.x, point.y, point.x + Geometry::kIconSide,
                      point.y + Geometry::kIconSide);
        break;
    case Geometry::TOOL_RECT:
    case Geometry::TOOL_LINE:
    case Geometry::TOOL_ELLIPSE:
        break;
    default:
        m_bCapture = FALSE;
        break;
    }
    // Kept in screen coordinates like m_ptLast, so the first step of a drag is measured from the
    // press.
    m_ptDragStart = point;
    ClientToScreen(&m_ptDragStart);
    m_ptLast = m_ptDragStart;
    // The page is drawn again before the outline goes on it, or the redraw
    // would leave the outline's later erasing behind as a stray frame.
    if (m_remarks.Select(nSelect) || m_nTool == Geometry::TOOL_ICON)
        RedrawPage();
    if (nBand >= 0)
        ShowRemarkBand(nBand);
    // With the capture, moves and the release still arrive when the pointer leaves the window.
    if (m_bCapture)
        SetCapture();
    Invalidate(FALSE);
}

void CRemarkWnd::FinishDrag(CPoint point)
{
    CPoint ptStart = m_ptDragStart;
    ScreenToClient(&ptStart);
    // Zero means the tool makes no remark, and the cases below then add nothing.
    const int nKind = Geometry::KindOfDrag(m_nTool, m_nNewKind);
    switch (m_nTool)
    {
    case Geometry::TOOL_SELECT:
    {
        // The outline has to come off before the page is redrawn, or erasing it later would draw
        // it onto the clean page.
        m_band.Erase(m_pDC);
        const int nSelected = m_remarks.GetSelection();
        const RemarkRecord* pRec = m_remarks.GetRecord(nSelected);
        // A handle dragged across the opposite edge leaves the frame
        // inside out: turned right again it can still be hit.
        if (m_bDragged && pRec && !IsLine(*pRec) && Geometry::HandleOfHit(m_nHit) > 0)
        {
            // A left edge dragged to 300 past a right edge at 250 is stored as 250 to 300.
            RECT rc = EdgesOf(*pRec);
            Geometry::Normalize(rc);
            m_remarks.SetRect(nSelected, rc);
        }
        // A plain click moved nothing, so the page stays as it is.
        if (m_bDragged)
            RedrawPage();
        m_bDragged = FALSE;
        break;
    }
    case Geometry::TOOL_RECT:
    case Geometry::TOOL_ELLIPSE:
    {
        const RECT rc = Geometry::Span(ptStart, point);
        m_band.Erase(m_pDC);
        // A drag that IsAreaDrag turns down, such as a slip during a click, leaves no remark
        // behind.
        if (nKind && Geometry::IsAreaDrag(rc))
        {
            m_remarks.Add(m_nPage, nKind, m_strDefaultNote, rc.left, rc.top, rc.right, rc.bottom);
            RedrawPage();
        }
        break;
    }
    case Geometry::TOOL_LINE:
        m_band.Erase(m_pDC);
        if (nKind && Geometry::IsLineDrag(ptStart, point))
        {
            // The ends are stored in the order they were drawn, which keeps the line's direction.
            m_remarks.Add(m_nPage, nKind, m_strDefaultNote, ptStart.x, ptStart.y, point.x, point.y);
            RedrawPage();
        }
        break;
    default:
        break;
    }
}

void CRemarkWnd::OnLButtonUp(UINT, CPoint point)
{
    // A release whose press went to another window finishes nothing.
    if (m_bButtonDown)
        FinishDrag(point);
    // After most drags the outline is already gone; this also covers tools for which FinishDrag
    // does nothing.
    m_band.Erase(m_pDC);
    m_bButtonDown = FALSE;
    // Another window's capture is not released.
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    Invalidate(FALSE);
    // A tool serves for one press and release, then the mouse selects again.
    m_nTool = Geometry::TOOL_SELECT;
    m_bCapture = FALSE;
    m_ptDragStart = CPoint(0, 0);
}

void CRemarkWnd::OnRButtonDown(UINT, CPoint point)
{
    // A right click gives up a waiting tool even when it hits no remark.
    m_nTool = Geometry::TOOL_SELECT;
    m_bCapture = FALSE;
    const int nIndex = RemarkAt(point);
    if (nIndex < 0)
        return;
    // Selected before the menu opens, because the menu's commands act on the selection.
    if (m_remarks.Select(nIndex))
        RedrawPage();
    ShowContextMenu(nIndex, point);
}

void CRemarkWnd::ShowContextMenu(int nIndex, CPoint point)
{
    BOOL bLoaded = FALSE;
    {
        ScopedResourceHandle scope(m_public);
        bLoaded = m_public && m_menu.LoadMenu(IDM_PUB_REMARK_POPUP);
    }
    CDrawnMenu* pPopup = bLoaded ? m_menu.GetDrawnSubMenu(0) : nullptr;
    if (!pPopup)
        return;
    CDrawnMenu::SetMenuOption(CDrawnMenu::OPTION_FLAT);
    // The record is there, as the index comes from a hit in RemarkAt.
    const Geometry::MenuStates states =
        Geometry::ContextMenuStates(m_remarks.CanChange(nIndex), m_remarks.GetRecord(nIndex)->nType);
    const struct
    {
        UINT nID;
        BOOL bEnabled;
    } items[] = {{ID_REMARK_DELETE, states.bDelete},
                 {ID_REMARK_NOTE, states.bNote},
                 {ID_REMARK_STYLE, states.bStyle},
                 {ID_REMARK_COLOUR, states.bColour}};
    for (const auto& item : items)
        pPopup->EnableMenuItem(item.nID, MF_BYCOMMAND | (item.bEnabled ? MF_ENABLED : MF_GRAYED));
    // TrackPopupMenu wants screen coordinates. The chosen command then comes to this window
    // through its message map.
    ClientToScreen(&point);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

LRESULT CRemarkWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    // Drawn menus find their own shortcut letters; other menus get the default handling.
    if (pMenu && CDrawnMenu::FromKitHandle(pMenu->GetSafeHmenu()))
        return CDrawnMenu::MenuChar(nChar, nFlags, pMenu);
    return CWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CRemarkWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!CDrawnMenu::MeasureMenuItem(lpMeasureItemStruct))
        CWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

BOOL CRemarkWnd::PreTranslateMessage(MSG* pMsg)
{
    // Sent as if chosen from a menu, so key and menu share OnRemarkDelete. The key message still
    // goes on to the base class.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE)
        SendMessage(WM_COMMAND, ID_REMARK_DELETE, 0);
    return CWnd::PreTranslateMessage(pMsg);
}
