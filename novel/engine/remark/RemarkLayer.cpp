// The remark layer: the remark file as the reader is told of it, the mouse
// that chooses, makes, moves and resizes remarks with their XOR outlines,
// the cursor and status tip over them, and the commands on them, enabled
// as the selection allows.
#include "RemarkLayer.h"

#include <commdlg.h>

#include <string>

#include "AfxModule.h"
#include "AfxWin.h"
#include "RemarkGeometry.h"
#include "Resource.h"
#include "ResourceFile.h"
#include "SuperDC.h"
#include "WholeFile.h"

namespace {

using Geometry = CRemarkGeometry;

// The icon strip the language module carries is a few kilobytes.
const ULONGLONG kMaxIconStripBytes = 4 * 1024 * 1024;

// A line or arrow keeps its start in left and top and its end in right and bottom, so its edges
// must not be sorted. Sorting (50, 20)-(10, 80) would give (10, 20)-(50, 80), which is the other
// diagonal.
BOOL IsLine(const RemarkRecord& rec)
{
    return rec.nType == REMARK_LINE || rec.nType == REMARK_ARROW;
}

// A copy: changes to it reach the remark only through SetRect.
RECT EdgesOf(const RemarkRecord& rec)
{
    return {rec.nLeft, rec.nTop, rec.nRight, rec.nBottom};
}

} // namespace

const UINT CRemarkLayer::kMenuCommands[9] = {ID_REMARK_NEW_NOTE,  ID_REMARK_NEW_ICON,      ID_REMARK_NEW_LINE,
                                             ID_REMARK_NEW_ARROW, ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE,
                                             ID_REMARK_LIST_PAGE, ID_REMARK_LIST_ALL,      ID_REMARK_SAVE};

// The file object is bound to m_remarks, so m_remarks has to stay declared before m_file in the
// class.
CRemarkLayer::CRemarkLayer(CSettings& settings, CDozazBinder& binder) : m_remarks(settings), m_file(m_remarks, binder)
{
}

CRemarkLayer::~CRemarkLayer()
{
    // The path is set only once Start has extracted the strip, so an empty one means there is no
    // file to remove.
    if (!m_strIconStrip.IsEmpty())
        DeleteFileW(m_strIconStrip);
}

void CRemarkLayer::Start(HMODULE hPublic)
{
    m_hPublic = hPublic;
    {
        ScopedResourceHandle scope(m_hPublic);
        // The strip goes to a file of its own name, so two readers started
        // together never delete each other's.
        CString strStrip = L"Remark.bmp";
        // On failure the path stays empty, which CRemarkList::Draw takes as having no strip to
        // load.
        if (ResourceToTempFile(IDR_PUB_REMARK_ICON_STRIP, L"DAT", strStrip) == 0)
            m_strIconStrip = strStrip;
        // Loaded once here and kept, because the mouse handlers give this text to the remarks they
        // add long after the scope has ended.
        m_strDefaultNote.LoadString(IDS_PUB_REMARK_NOTE);
    }
    if (!m_strIconStrip.IsEmpty())
    {
        // The stored strip starts with a byte that is not a bitmap's.
        std::string strip;
        // An empty strip has no first byte to replace and is left alone.
        if (ReadWholeFile(m_strIconStrip, kMaxIconStripBytes, strip) && !strip.empty())
        {
            strip[0] = 'B';
            WriteWholeFile(m_strIconStrip, strip);
        }
    }
}

void CRemarkLayer::SetCanvas(CSuperDC* pDC)
{
    m_pDC = pDC;
    // The outline went with the buffer it was drawn in.
    m_band.Forget();
}

// Gives an empty string when the module lacks the text; the two message methods below test for
// that and fall back to English.
CString CRemarkLayer::PublicString(UINT nID) const
{
    ScopedResourceHandle scope(m_hPublic);
    CString strText;
    strText.LoadString(nID);
    return strText;
}

// ---------------------------------------------------------------- the remark file

void CRemarkLayer::Open(CBookDocument& document)
{
    // A tool armed over the previous book must not make a remark in the new one.
    m_nTool = Geometry::TOOL_SELECT;
    m_bCapture = FALSE;
    // Open has to run first: reading the file is what sets the cut mark and the last text that
    // ShowCutFile asks for.
    ShowCutFile(m_file.Open(document));
}

void CRemarkLayer::ShowCutFile(const CString& strFile)
{
    if (!m_remarks.WasCut() || strFile.IsEmpty())
        return;
    CString strFormat = PublicString(IDS_PUB_REMARK_FILE_CUT);
    if (strFormat.IsEmpty())
        strFormat = L"The remark file\n%s\nis damaged after \"%s\".";
    CString strText;
    // The format takes two strings in this order, the file and then the text read last; a
    // translated string has to keep both.
    strText.Format(strFormat, strFile.GetString(), m_remarks.GetCutAfter().GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
}

void CRemarkLayer::ShowSaveError(const CString& strWhere)
{
    CString strFormat = PublicString(IDS_PUB_REMARK_SAVE_FAILED);
    if (strFormat.IsEmpty())
        strFormat = L"The remarks could not be saved:\n%s";
    CString strText;
    strText.Format(strFormat, strWhere.GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONERROR);
}

// The result goes back to the caller as well as to the reader, so that CanClose can keep the book
// open after a failure.
int CRemarkLayer::Save()
{
    CString strWhere;
    const int nResult = m_file.Save(strWhere);
    if (nResult != 0)
        ShowSaveError(strWhere);
    return nResult;
}

// Returns 1 when the book may close. Yes closes only after a successful save, No drops the
// changes, and any other answer keeps the book open.
int CRemarkLayer::CanClose()
{
    if (m_remarks.IsModified())
    {
        const CString strQuestion = PublicString(IDS_PUB_REMARK_SAVE);
        switch (
            AfxShowMessageBox(m_pSurface->OwnerWindow(), strQuestion.Left(64), L"", MB_ICONQUESTION | MB_YESNOCANCEL))
        {
        case IDYES:
            if (Save() != 0)
                return 0;
            break;
        case IDNO:
            // With the mark cleared, a further call does not ask about the same changes again.
            m_remarks.SetModified(FALSE);
            break;
        default:
            return 0;
        }
    }
    // Reached only when nothing stands against closing; a cancelled question returns above with
    // the file still open.
    m_file.Close();
    return 1;
}

// Only the first caller's window is registered for later changes; further calls just read the
// kind.
int CRemarkLayer::WatchKind(CWnd* pOwner)
{
    if (!m_bOwnerSet)
    {
        m_remarks.SetOwner(pOwner);
        m_bOwnerSet = TRUE;
    }
    return m_remarks.GetCurrentKind();
}

void CRemarkLayer::Draw(int nLayer)
{
    // The page under an outline is being drawn again: the outline is gone
    // with it and must not be erased (drawn) once more.
    if (nLayer == 0)
        m_band.Forget();
    // A null canvas needs no test here, since the list's Draw returns at once for it.
    m_remarks.Draw(m_pDC, m_nPage, m_strIconStrip, nLayer);
}

int CRemarkLayer::RemarkAt(CPoint point) const
{
    // The cover (-1) and no spread at all (-10) hold no remarks, which matches CRemarkList::Add
    // refusing pages below 0.
    return m_nPage >= 0 ? m_remarks.HitTest(m_nPage, point.x, point.y) : -1;
}

// ---------------------------------------------------------------- outlines

void CRemarkLayer::ShowRemarkBand(int nIndex)
{
    const RemarkRecord* pRec = m_remarks.GetRecord(nIndex);
    if (!pRec)
        return;
    RECT rc = EdgesOf(*pRec);
    if (IsLine(*pRec))
    {
        m_band.Show(m_pDC, CRemarkBand::SHAPE_LINE, rc);
        return;
    }
    // Only the copy is turned right way out. In the middle of a handle drag the record may stay
    // inside out while its outline still shows as a proper frame.
    Geometry::Normalize(rc);
    m_band.Show(m_pDC, CRemarkBand::SHAPE_RECT, rc);
}

// ---------------------------------------------------------------- mouse

void CRemarkLayer::SetRemarkCursor(int nCursor)
{
    // The two cursors of the language module also name a system cursor, used when the module is
    // absent or the load fails. CURSOR_KEEP falls to the default case and leaves the pointer as it
    // is.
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
    default:
        return;
    }
    // LoadCursor returns shared cursors, so nothing has to be destroyed afterwards.
    HCURSOR hCursor = nModule && m_hPublic ? ::LoadCursorW(m_hPublic, MAKEINTRESOURCEW(nModule)) : nullptr;
    ::SetCursor(hCursor ? hCursor : ::LoadCursorW(nullptr, lpszSystem));
}

// The pointer moves without a drag: what lies under it sets the cursor and
// the status tip.
void CRemarkLayer::TrackPointer(CPoint point)
{
    // The results are kept for the button handlers: a press acts on the hit found by the last
    // move, and the hit stays fixed while a drag runs.
    m_nHit = Geometry::HIT_NONE;
    m_nHitIndex = -1;
    // Handles belong to the selection, and only while its spread is shown.
    const RemarkRecord* pSelected = m_remarks.GetRecord(m_remarks.GetSelection());
    // HitHandle looks only at coordinates, so the spread has to be compared here, or the handles
    // of a remark on another spread would answer. A handle goes before a body because it lies on
    // the remark's own edge, where HitTest would find the body too.
    const int nHandle = pSelected && pSelected->nPage == m_nPage ? m_remarks.HitHandle(point) : 0;
    if (nHandle > 0)
        m_nHit = Geometry::HitOf(nHandle, -1);
    else if (m_nPage >= 0)
    {
        m_nHitIndex = m_remarks.HitTest(m_nPage, point.x, point.y);
        m_nHit = Geometry::HitOf(0, m_nHitIndex);
    }
    if (m_nTool == Geometry::TOOL_SELECT && m_nHit == Geometry::HIT_NONE)
    {
        // The flag lets the tip be cleared once, on leaving a remark, so that later moves over the
        // bare page do not overwrite other status text.
        if (m_bTipShown)
        {
            m_pSurface->SetStatusTip(L" ");
            m_bTipShown = FALSE;
        }
        return;
    }
    SetRemarkCursor(Geometry::CursorOf(m_nTool, m_nHit));
    if (m_nTool == Geometry::TOOL_SELECT && m_nHit == Geometry::HIT_BODY)
    {
        const RemarkRecord* pRec = m_remarks.GetRecord(m_nHitIndex);
        // The author stands in lenticular brackets before the text, as in 【author】text.
        CString strTip = L"\x3010" + pRec->strAuthor + L"\x3011" + pRec->VisibleText();
        m_pSurface->SetStatusTip(strTip);
        m_bTipShown = TRUE;
    }
}

void CRemarkLayer::OnMouseMove(UINT nFlags, CPoint point)
{
    const CPoint ptScreen = m_pSurface->ToScreen(point);
    // Both conditions are needed: a button pressed elsewhere does not start a drag here, and a
    // release that was missed does not keep one going.
    if (m_bButtonDown && (nFlags & MK_LBUTTON))
        DragTo(point, ptScreen);
    else
        TrackPointer(point);
    // Set after DragTo has taken its difference from the old position; set earlier, each step
    // would come out as zero.
    m_ptLast = ptScreen;
}

void CRemarkLayer::DragTo(CPoint point, CPoint ptScreen)
{
    const int nDx = ptScreen.x - m_ptLast.x, nDy = ptScreen.y - m_ptLast.y;
    const BOOL bMoved = nDx != 0 || nDy != 0;
    // The start is kept in screen coordinates and turned back into client ones on each move, to
    // match the point given.
    const CPoint ptStart = m_pSurface->ToClient(m_ptDragStart);
    switch (m_nTool)
    {
    case Geometry::TOOL_SELECT:
    {
        const int nSelected = m_remarks.GetSelection();
        if (m_nHit == Geometry::HIT_BODY && m_remarks.CanChange(m_nHitIndex))
        {
            SetRemarkCursor(Geometry::CURSOR_REMARK);
            // Mouse messages can arrive without any motion. Leaving here keeps m_bDragged unset,
            // so a plain click does not redraw the page on release.
            if (!bMoved)
                break;
            m_band.Erase(m_pDC);
            // Steps add up: a left edge at 100 moved by 5 and then by 3 ends at 108.
            m_remarks.Move(m_nHitIndex, nDx, nDy);
            ShowRemarkBand(m_nHitIndex);
        }
        else if (Geometry::HandleOfHit(m_nHit) > 0 && m_remarks.CanChange(nSelected))
        {
            if (!bMoved)
                break;
            m_band.Erase(m_pDC);
            RECT rc = EdgesOf(*m_remarks.GetRecord(nSelected));
            Geometry::DragHandle(rc, Geometry::HandleOfHit(m_nHit), nDx, nDy);
            // Stored without sorting, so that the handle goes on holding the same edge after it
            // has crossed the opposite one; FinishDrag sorts the edges on release.
            m_remarks.SetRect(nSelected, rc);
            ShowRemarkBand(nSelected);
        }
        else
            break;
        m_pSurface->Repaint();
        m_bDragged = TRUE;
        break;
    }
    // The drawing tools show only an outline here; the remark itself is added by FinishDrag.
    case Geometry::TOOL_LINE:
        if (bMoved)
            m_band.Show(m_pDC, CRemarkBand::SHAPE_LINE, {ptStart.x, ptStart.y, point.x, point.y});
        m_pSurface->Repaint();
        break;
    case Geometry::TOOL_RECT:
    case Geometry::TOOL_ELLIPSE:
        if (bMoved)
            m_band.Show(m_pDC, m_nTool == Geometry::TOOL_RECT ? CRemarkBand::SHAPE_RECT : CRemarkBand::SHAPE_ELLIPSE,
                        Geometry::Span(ptStart, point));
        m_pSurface->Repaint();
        break;
    default:
        break;
    }
}

void CRemarkLayer::OnLButtonDown(CPoint point)
{
    m_pSurface->FocusFrame();
    // Assumed at first and withdrawn below where the press starts nothing.
    m_bCapture = TRUE;
    m_bButtonDown = TRUE;
    m_bDragged = FALSE;
    // Without a remark to hold, -1 clears the selection. Select answers 1 for that, so the page is
    // drawn again, while a press on the remark already selected answers 0 and skips the redraw.
    int nSelect = -1;
    int nBand = -1;
    switch (m_nTool)
    {
    case Geometry::TOOL_SELECT:
        // A body is taken only when CanChange allows it. Pressing on any other remark clears the
        // selection, though a right click can select it.
        if (m_nHit == Geometry::HIT_BODY && m_remarks.CanChange(m_nHitIndex))
            nSelect = nBand = m_nHitIndex;
        else if (Geometry::HandleOfHit(m_nHit) > 0)
            nSelect = nBand = m_remarks.GetSelection();
        else if (m_nHit != Geometry::HIT_BODY)
            m_bCapture = FALSE;
        break;
    case Geometry::TOOL_ICON:
        // An icon is added on the press, with no drag to wait for: a click at (100, 50) gives the
        // square (100, 50)-(124, 74).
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
    m_ptDragStart = m_pSurface->ToScreen(point);
    // Both points start equal, so the first step of a drag is measured from the press.
    m_ptLast = m_ptDragStart;
    // The page is drawn again before the outline goes on it, or the redraw
    // would leave the outline's later erasing behind as a stray frame.
    if (m_remarks.Select(nSelect) || m_nTool == Geometry::TOOL_ICON)
        m_pSurface->RedrawPage();
    if (nBand >= 0)
        ShowRemarkBand(nBand);
    if (m_bCapture)
        m_pSurface->CapturePointer(TRUE);
    m_pSurface->Repaint();
}

void CRemarkLayer::FinishDrag(CPoint point)
{
    const CPoint ptStart = m_pSurface->ToClient(m_ptDragStart);
    // 0 when the tool and kind make no remark; the cases below then only erase the outline.
    const int nKind = Geometry::KindOfDrag(m_nTool, m_nNewKind);
    switch (m_nTool)
    {
    case Geometry::TOOL_SELECT:
    {
        m_band.Erase(m_pDC);
        const int nSelected = m_remarks.GetSelection();
        const RemarkRecord* pRec = m_remarks.GetRecord(nSelected);
        // A handle dragged across the opposite edge leaves the frame
        // inside out: turned right again it can still be hit.
        if (m_bDragged && pRec && !IsLine(*pRec) && Geometry::HandleOfHit(m_nHit) > 0)
        {
            RECT rc = EdgesOf(*pRec);
            Geometry::Normalize(rc);
            m_remarks.SetRect(nSelected, rc);
        }
        // During the drag only the outline followed the pointer; the page is drawn with the remark
        // at its new place here.
        if (m_bDragged)
            m_pSurface->RedrawPage();
        m_bDragged = FALSE;
        break;
    }
    case Geometry::TOOL_RECT:
    case Geometry::TOOL_ELLIPSE:
    {
        // Span sorts the corners, so a drag up and to the left works too: (60, 60) to (10, 20)
        // gives (10, 20)-(60, 60).
        const RECT rc = Geometry::Span(ptStart, point);
        m_band.Erase(m_pDC);
        // A click or a flat drag adds nothing: from (40, 40) to (90, 40) top equals bottom.
        if (nKind && Geometry::IsAreaDrag(rc))
        {
            m_remarks.Add(m_nPage, nKind, m_strDefaultNote, rc.left, rc.top, rc.right, rc.bottom);
            m_pSurface->RedrawPage();
        }
        break;
    }
    case Geometry::TOOL_LINE:
        m_band.Erase(m_pDC);
        if (nKind && Geometry::IsLineDrag(ptStart, point))
        {
            // Start and end go in unsorted, which keeps the line's slant and an arrow's direction.
            m_remarks.Add(m_nPage, nKind, m_strDefaultNote, ptStart.x, ptStart.y, point.x, point.y);
            m_pSurface->RedrawPage();
        }
        break;
    default:
        break;
    }
}

// Each release returns to the select tool, so an armed tool makes one remark. FinishDrag has to
// come before that reset because it reads the tool and the drag's start.
void CRemarkLayer::OnLButtonUp(CPoint point)
{
    if (m_bButtonDown)
        FinishDrag(point);
    m_band.Erase(m_pDC);
    m_bButtonDown = FALSE;
    m_pSurface->CapturePointer(FALSE);
    m_pSurface->Repaint();
    m_nTool = Geometry::TOOL_SELECT;
    m_bCapture = FALSE;
    m_ptDragStart = CPoint(0, 0);
}

void CRemarkLayer::OnRButtonDown(CPoint point)
{
    // A right click also disarms a drawing tool, whether or not it meets a remark.
    m_nTool = Geometry::TOOL_SELECT;
    m_bCapture = FALSE;
    const int nIndex = RemarkAt(point);
    if (nIndex < 0)
        return;
    if (m_remarks.Select(nIndex))
        m_pSurface->RedrawPage();
    // The record exists because RemarkAt has just found its index.
    m_pSurface->ShowRemarkMenu(
        point, Geometry::ContextMenuStates(m_remarks.CanChange(nIndex), m_remarks.GetRecord(nIndex)->nType));
}

// ---------------------------------------------------------------- commands

BOOL CRemarkLayer::Allowed(UINT nID) const
{
    Geometry::State state;
    state.nPage = m_nPage;
    state.nCount = m_remarks.GetCount();
    state.nSelection = m_remarks.GetSelection();
    // With nothing selected the index is -1, for which CanChange gives 0 and GetRecord null, so
    // the state needs no special case.
    state.bCanChange = m_remarks.CanChange(state.nSelection);
    const RemarkRecord* pRec = m_remarks.GetRecord(state.nSelection);
    state.nSelectionType = pRec ? pRec->nType : 0;
    return Geometry::CommandAllowed(nID, state);
}

void CRemarkLayer::EnableItems(CMenu* pMenu) const
{
    for (UINT nID : kMenuCommands)
        pMenu->EnableMenuItem(nID, MF_BYCOMMAND | (Allowed(nID) ? MF_ENABLED : MF_GRAYED));
}

// TRUE means the command was recognised, even if it was refused. The list commands are checked
// here, the others by the methods they call, and saving is not checked at all.
BOOL CRemarkLayer::OnCommand(UINT nID)
{
    switch (nID)
    {
    case ID_REMARK_NEW_RECTANGLE:
    case ID_REMARK_NEW_ELLIPSE:
    case ID_REMARK_NEW_NOTE:
    case ID_REMARK_NEW_ICON:
    case ID_REMARK_NEW_ARROW:
    case ID_REMARK_NEW_LINE:
        ChooseTool(nID);
        return TRUE;
    case ID_REMARK_LIST_ALL:
        if (Allowed(nID))
            ShowRemarkList(CRemarkSurface::kAllPages);
        return TRUE;
    case ID_REMARK_LIST_PAGE:
        if (Allowed(nID))
            ShowRemarkList(m_nPage);
        return TRUE;
    case ID_REMARK_DELETE:
        DeleteSelection();
        return TRUE;
    case ID_REMARK_STYLE:
        EditStyle();
        return TRUE;
    case ID_REMARK_NOTE:
        EditNote();
        return TRUE;
    case ID_REMARK_COLOUR:
        EditColour();
        return TRUE;
    case ID_REMARK_SAVE:
        Save();
        return TRUE;
    case ID_REMARK_REPLY:
        Reply();
        return TRUE;
    default:
        return FALSE;
    }
}

void CRemarkLayer::ChooseTool(UINT nID)
{
    Geometry::ToolChoice choice;
    if (!Allowed(nID) || !Geometry::ToolOfCommand(nID, choice))
        return;
    m_nTool = choice.nTool;
    // A tool that brings no kind leaves the last one as it was; KindOfDrag is given the tool as
    // well.
    if (choice.nNewKind != Geometry::NEW_NONE)
        m_nNewKind = choice.nNewKind;
    // IsCapturing thus reports TRUE from the moment a tool is armed, before any button is pressed.
    m_bCapture = TRUE;
}

void CRemarkLayer::ShowRemarkList(int nPage)
{
    if (!m_pSurface->ShowRemarkList(m_remarks, nPage, m_pSurface->FirstPageNumber()))
        return;
    // Rows deleted or moved leave the selection's index on another remark.
    m_remarks.Select(-1);
    m_remarks.SetModified(TRUE);
    m_pSurface->RedrawPage();
}

void CRemarkLayer::DeleteSelection()
{
    // Delete returns nothing and may refuse a remark that cannot be changed, so the count tells
    // whether one really went.
    const int nCount = m_remarks.GetCount();
    m_remarks.Delete(-1);
    // Left at its index the selection would pass to the next remark, which
    // a second Delete would remove unasked.
    if (m_remarks.GetCount() != nCount)
        m_remarks.Select(-1);
    m_pSurface->RedrawPage();
}

void CRemarkLayer::EditStyle()
{
    // IsModified speaks for the whole list: with earlier changes unsaved, accepting the dialog
    // redraws even if this remark stayed the same.
    if (Allowed(ID_REMARK_STYLE) && m_pSurface->EditRemarkStyle(m_remarks, m_remarks.GetSelection(), m_strIconStrip) &&
        m_remarks.IsModified())
        m_pSurface->RedrawPage();
}

void CRemarkLayer::EditNote()
{
    if (!Allowed(ID_REMARK_NOTE))
        return;
    const int nIndex = m_remarks.GetSelection();
    const RemarkRecord& rec = *m_remarks.GetRecord(nIndex);
    CString strNote;
    if (!m_pSurface->EditRemarkNote(rec, strNote))
        return;
    // SetNote changes the record in place, so rec is still valid below. TRUE renews the remark's
    // time.
    m_remarks.SetNote(nIndex, strNote, TRUE);
    if (rec.nType == REMARK_TEXT)
        m_pSurface->RedrawPage();
}

void CRemarkLayer::EditColour()
{
    if (!Allowed(ID_REMARK_COLOUR))
        return;
    const int nIndex = m_remarks.GetSelection();
    // ChooseColor writes the custom colours back here; being static, they last from one opening of
    // the dialog to the next.
    static COLORREF s_custom[16] = {};
    CHOOSECOLORW choose = {};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = m_pSurface->OwnerWindow();
    choose.rgbResult = m_remarks.GetRecord(nIndex)->crColour;
    choose.lpCustColors = s_custom;
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    // Zero means cancelled or failed; the remark's colour is then untouched.
    if (!::ChooseColorW(&choose))
        return;
    m_remarks.SetColour(nIndex, choose.rgbResult);
    if (m_remarks.IsModified())
        m_pSurface->RedrawPage();
}

void CRemarkLayer::Reply()
{
    if (!Allowed(ID_REMARK_REPLY))
        return;
    const int nIndex = m_remarks.GetSelection();
    CString strNote;
    // FALSE keeps the remark's time. SetNote does not ask CanChange, so Allowed alone decides
    // which remarks can take a reply.
    if (m_pSurface->ReplyToRemark(*m_remarks.GetRecord(nIndex), strNote))
        m_remarks.SetNote(nIndex, strNote, FALSE);
}
