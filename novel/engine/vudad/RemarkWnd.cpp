#include "RemarkWnd.h"

#include "NovelApp.h"

#include "BareName.h"
#include "HostProtocol.h"
#include "LanguageTable.h"
#include "RemarkGeometry.h"
#include "RemarkIconDlg.h"
#include "RemarkLineDlg.h"
#include "RemarkListDlg.h"
#include "RemarkNoteDlg.h"
#include "RemarkReplyDlg.h"
#include "RemarkShapeDlg.h"
#include "RemarkTextDlg.h"
#include "Resource.h"
#include "SuperDC.h"
#include "Utility.h"

#include <commdlg.h>

BEGIN_MESSAGE_MAP(CRemarkWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MENUCHAR()
    ON_WM_MEASUREITEM()
    ON_COMMAND_RANGE(ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE, OnRemarkTool)
    ON_COMMAND_RANGE(ID_REMARK_NEW_NOTE, ID_REMARK_NEW_LINE, OnRemarkTool)
    ON_COMMAND(ID_REMARK_LIST_ALL, OnRemarkListAll)
    ON_COMMAND(ID_REMARK_LIST_PAGE, OnRemarkListPage)
    ON_COMMAND(ID_REMARK_DELETE, OnRemarkDelete)
    ON_COMMAND(ID_REMARK_STYLE, OnRemarkStyle)
    ON_COMMAND(ID_REMARK_NOTE, OnRemarkNote)
    ON_COMMAND(ID_REMARK_COLOUR, OnRemarkColour)
    ON_COMMAND(ID_REMARK_SAVE, OnRemarkSave)
    ON_COMMAND(ID_REMARK_REPLY, OnRemarkReply)
    ON_UPDATE_COMMAND_UI_RANGE(ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE, OnUpdateRemarkCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_REMARK_NEW_NOTE, ID_REMARK_REPLY, OnUpdateRemarkCommand)
END_MESSAGE_MAP()

namespace {

using Geometry = CRemarkGeometry;

// The remark file of a name: up to its last '.' (of the file part), ".rmk".
CString RemarkName(const CString& strName)
{
    const int nDot = strName.ReverseFind(L'.');
    const int nSlash = strName.ReverseFind(L'\\');
    return (nDot > nSlash ? strName.Left(nDot) : strName) + L".rmk";
}

BOOL IsLine(const RemarkRecord& rec)
{
    return rec.nType == REMARK_LINE || rec.nType == REMARK_ARROW;
}

RECT EdgesOf(const RemarkRecord& rec)
{
    return {rec.nLeft, rec.nTop, rec.nRight, rec.nBottom};
}

} // namespace

const UINT CRemarkWnd::kRemarkMenuCommands[9] = {ID_REMARK_NEW_NOTE,  ID_REMARK_NEW_ICON,      ID_REMARK_NEW_LINE,
                                                 ID_REMARK_NEW_ARROW, ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE,
                                                 ID_REMARK_LIST_PAGE, ID_REMARK_LIST_ALL,      ID_REMARK_SAVE};

CRemarkWnd::CRemarkWnd() : m_remarks(AfxGetNovelApp().Settings()) {}

CRemarkWnd::~CRemarkWnd()
{
    if (!m_strIconStrip.IsEmpty())
        DeleteFileW(m_strIconStrip);
    m_document.reset();
    FreeBackBuffer();
    m_menu.DestroyMenu();
}

int CRemarkWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_public.Reset(AfxGetNovelApp().LoadLanguageModule(L"rPublic.dll"));
    if (!m_public)
    {
        AfxMessageBox(L"Language File No Found!", MB_OK);
        return -2;
    }
    {
        ScopedResourceHandle scope(m_public);
        // The strip goes to a file of its own name, so two readers started
        // together never delete each other's.
        CString strStrip = L"Remark.bmp";
        if (CUtility().ResourceToTempFile(IDR_PUB_REMARK_ICON_STRIP, L"DAT", strStrip) == 0)
            m_strIconStrip = strStrip;
        m_strDefaultNote.LoadString(IDS_PUB_REMARK_NOTE);
    }
    if (!m_strIconStrip.IsEmpty())
    {
        // The stored strip starts with a byte that is not a bitmap's.
        HANDLE hFile = CreateFileW(m_strIconStrip, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (hFile != INVALID_HANDLE_VALUE)
        {
            DWORD nWritten = 0;
            WriteFile(hFile, "B", 1, &nWritten, nullptr);
            CloseHandle(hFile);
        }
    }
    return MakeBackBuffer(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void CRemarkWnd::OnDestroy()
{
    FreeBackBuffer();
    CWnd::OnDestroy();
}

void CRemarkWnd::FreeBackBuffer()
{
    delete m_pDC;
    m_pDC = nullptr;
    m_nBand = BAND_NONE;
    m_back.Free();
}

int CRemarkWnd::MakeBackBuffer(int nWidth, int nHeight)
{
    FreeBackBuffer();
    ScopedClientDC screen(m_hWnd);
    const int nBits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 1;
    if (nBits != 24 && nBits != 32)
    {
        AfxMessageBox(L"ERROR: DisplayMode Must Be 24bit or 32bit!", MB_OK);
        return screen ? BUFFER_DISPLAY_DEPTH : BUFFER_NO_DISPLAY;
    }
    // A DIB section at the screen's depth: translucent remarks and lines
    // blend in its pixels directly instead of through copies.
    switch (m_back.Create(screen, nWidth, nHeight, nBits))
    {
    case CBackBuffer::BACK_NO_BITMAP:
        return BUFFER_NO_BITMAP;
    case CBackBuffer::BACK_NO_CONTEXT:
        return BUFFER_NO_CONTEXT;
    }
    m_pDC = new CSuperDC(m_back.GetDC());
    return 0;
}

// ---------------------------------------------------------------- the remark file

void CRemarkWnd::OpenRemarks(CBookDocument& document)
{
    m_strRemarkEntry.Empty();
    m_nTool = Geometry::TOOL_SELECT;
    m_bCapture = FALSE;
    const CString& strBook = document.GetPath();
    if (document.IsContainer())
    {
        m_bInContainer = TRUE;
        m_strRemarkEntry = document.GetRemarkEntry();
        // The entry is taken out into the book's own folder: no other
        // reader's copy is read or deleted.
        if (!m_strRemarkEntry.IsEmpty() && document.EnsureWorkDir())
        {
            const CString strCopy = document.GetWorkDir() + m_strRemarkEntry;
            document.TakeOut(m_strRemarkEntry);
            m_remarks.Read(strCopy);
            DeleteFileW(strCopy);
            ShowCutFile(strBook + L"\\" + m_strRemarkEntry);
        }
        else
        {
            m_strRemarkEntry.Empty();
            m_remarks.Read(nullptr);
        }
    }
    else
    {
        m_bInContainer = FALSE;
        m_remarks.Read(RemarkName(strBook));
        ShowCutFile(RemarkName(strBook));
    }
    m_strBookPath = strBook;
}

void CRemarkWnd::ShowCutFile(const CString& strFile)
{
    if (!m_remarks.WasCut())
        return;
    CString strFormat;
    {
        ScopedResourceHandle scope(m_public);
        strFormat.LoadString(IDS_PUB_REMARK_FILE_CUT);
    }
    if (strFormat.IsEmpty())
        strFormat = L"The remark file\n%s\nis damaged after \"%s\".";
    CString strText;
    strText.Format(strFormat, strFile.GetString(), m_remarks.GetCutAfter().GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
}

void CRemarkWnd::ShowSaveError(const CString& strWhere)
{
    CString strFormat;
    {
        ScopedResourceHandle scope(m_public);
        strFormat.LoadString(IDS_PUB_REMARK_SAVE_FAILED);
    }
    if (strFormat.IsEmpty())
        strFormat = L"The remarks could not be saved:\n%s";
    CString strText;
    strText.Format(strFormat, strWhere.GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONERROR);
}

int CRemarkWnd::SaveRemarks()
{
    if (m_remarks.Write() != CRemarkList::WRITE_OK)
    {
        // A loose book's remarks go to the file beside it, also when that
        // file could not even be made when the book opened.
        CString strWhere = m_remarks.GetFileName();
        if (!m_bInContainer && !m_strBookPath.IsEmpty())
            strWhere = RemarkName(m_strBookPath);
        else if (strWhere.IsEmpty())
            strWhere = m_strBookPath;
        ShowSaveError(strWhere);
        return SAVE_FILE_FAILED;
    }
    if (m_bInContainer && !m_strRemarkEntry.IsEmpty() &&
        m_binder.Replace(m_strBookPath, m_strRemarkEntry, m_remarks.GetFileName()) != 0)
    {
        // The file is written but the book does not hold it: the remarks
        // count as unsaved until the container takes them.
        m_remarks.SetModified(TRUE);
        ShowSaveError(m_strBookPath);
        return SAVE_CONTAINER_FAILED;
    }
    return 0;
}

int CRemarkWnd::CanClose()
{
    if (m_remarks.IsModified())
    {
        CString strQuestion;
        {
            ScopedResourceHandle scope(m_public);
            strQuestion.LoadString(IDS_PUB_REMARK_SAVE);
        }
        switch (AfxShowMessageBox(m_hWnd, strQuestion.Left(64), L"", MB_ICONQUESTION | MB_YESNOCANCEL))
        {
        case IDYES:
            if (SaveRemarks() != 0)
                return 0;
            break;
        case IDNO:
            m_remarks.SetModified(FALSE);
            break;
        default:
            return 0;
        }
    }
    if (m_bInContainer && !m_remarks.GetFileName().IsEmpty())
        DeleteFileW(m_remarks.GetFileName());
    return 1;
}

void CRemarkWnd::ShowCurrentKind()
{
    if (!m_bOwnerSet)
    {
        m_remarks.SetOwner(this);
        m_bOwnerSet = TRUE;
    }
    const int nKind = m_remarks.GetCurrentKind();
    if (nKind >= REMARK_TEXT && nKind <= REMARK_ELLIPSE && m_hWnd)
        SendMessage(UM_REMARK_KIND, static_cast<WPARAM>(nKind - 1), 0);
}

void CRemarkWnd::DrawRemarkLayer(int nLayer)
{
    // The page under a rubber band is being drawn again: the band is gone
    // with it and must not be erased (drawn) once more.
    if (nLayer == 0)
        m_nBand = BAND_NONE;
    m_remarks.Draw(m_pDC, m_nPage, m_strIconStrip, nLayer);
}

int CRemarkWnd::RemarkAt(CPoint point) const
{
    return m_nPage >= 0 ? m_remarks.HitTest(m_nPage, point.x, point.y) : -1;
}

// ---------------------------------------------------------------- rubber bands

void CRemarkWnd::ShowBand(int nShape, const RECT& rc)
{
    EraseBand();
    if (!m_pDC || nShape == BAND_NONE)
        return;
    m_nBand = nShape;
    m_rcBand = rc;
    switch (nShape)
    {
    case BAND_LINE:
        m_pDC->DrawXorLine(rc.left, rc.top, rc.right, rc.bottom);
        break;
    case BAND_ELLIPSE:
        m_pDC->DrawXorEllipse(&rc);
        break;
    default:
        m_pDC->DrawXorRect(&rc);
        break;
    }
}

void CRemarkWnd::EraseBand()
{
    const int nShape = m_nBand;
    m_nBand = BAND_NONE;
    if (!m_pDC)
        return;
    switch (nShape)
    {
    case BAND_LINE:
        m_pDC->DrawXorLine(m_rcBand.left, m_rcBand.top, m_rcBand.right, m_rcBand.bottom);
        break;
    case BAND_RECT:
        m_pDC->DrawXorRect(&m_rcBand);
        break;
    case BAND_ELLIPSE:
        m_pDC->DrawXorEllipse(&m_rcBand);
        break;
    default:
        break;
    }
}

void CRemarkWnd::ShowRemarkBand(int nIndex)
{
    const RemarkRecord* pRec = m_remarks.GetRecord(nIndex);
    if (!pRec)
        return;
    RECT rc = EdgesOf(*pRec);
    if (IsLine(*pRec))
    {
        ShowBand(BAND_LINE, rc);
        return;
    }
    Geometry::Normalize(rc);
    ShowBand(BAND_RECT, rc);
}

// ---------------------------------------------------------------- mouse

void CRemarkWnd::SetRemarkCursor(int nCursor)
{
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
    HCURSOR hCursor = nModule && m_public ? ::LoadCursorW(m_public, MAKEINTRESOURCEW(nModule)) : nullptr;
    ::SetCursor(hCursor ? hCursor : ::LoadCursorW(nullptr, lpszSystem));
}

void CRemarkWnd::SetStatusTip(LPCTSTR lpszText)
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (pParent)
        pParent->SendMessage(UM_PLUGIN_NOTIFY, PN_STATUS_TEXT, reinterpret_cast<LPARAM>(lpszText));
}

// The pointer moves without a drag: what lies under it sets the cursor and
// the status tip.
void CRemarkWnd::TrackPointer(CPoint point)
{
    m_nHit = Geometry::HIT_NONE;
    m_nHitIndex = -1;
    // Handles belong to the selection, and only while its spread is shown.
    const RemarkRecord* pSelected = m_remarks.GetRecord(m_remarks.GetSelection());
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
        if (m_bTipShown)
        {
            SetStatusTip(L" ");
            m_bTipShown = FALSE;
        }
        return;
    }
    SetRemarkCursor(Geometry::CursorOf(m_nTool, m_nHit));
    if (m_nTool == Geometry::TOOL_SELECT && m_nHit == Geometry::HIT_BODY)
    {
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
    if (m_bButtonDown && (nFlags & MK_LBUTTON))
        DragTo(point, ptScreen);
    else
        TrackPointer(point);
    m_ptLast = ptScreen;
}

void CRemarkWnd::DragTo(CPoint point, CPoint ptScreen)
{
    const int nDx = ptScreen.x - m_ptLast.x, nDy = ptScreen.y - m_ptLast.y;
    const BOOL bMoved = nDx != 0 || nDy != 0;
    CPoint ptStart = m_ptDragStart;
    ScreenToClient(&ptStart);
    switch (m_nTool)
    {
    case Geometry::TOOL_SELECT:
    {
        const int nSelected = m_remarks.GetSelection();
        if (m_nHit == Geometry::HIT_BODY && m_remarks.CanChange(m_nHitIndex))
        {
            SetRemarkCursor(Geometry::CURSOR_REMARK);
            if (!bMoved)
                break;
            EraseBand();
            m_remarks.Move(m_nHitIndex, nDx, nDy);
            ShowRemarkBand(m_nHitIndex);
        }
        else if (Geometry::HandleOfHit(m_nHit) > 0 && m_remarks.CanChange(nSelected))
        {
            if (!bMoved)
                break;
            EraseBand();
            RECT rc = EdgesOf(*m_remarks.GetRecord(nSelected));
            Geometry::DragHandle(rc, Geometry::HandleOfHit(m_nHit), nDx, nDy);
            m_remarks.SetRect(nSelected, rc);
            ShowRemarkBand(nSelected);
        }
        else
            break;
        Invalidate(FALSE);
        m_bDragged = TRUE;
        break;
    }
    case Geometry::TOOL_LINE:
        if (bMoved)
            ShowBand(BAND_LINE, {ptStart.x, ptStart.y, point.x, point.y});
        Invalidate(FALSE);
        break;
    case Geometry::TOOL_RECT:
    case Geometry::TOOL_ELLIPSE:
        if (bMoved)
            ShowBand(m_nTool == Geometry::TOOL_RECT ? BAND_RECT : BAND_ELLIPSE, Geometry::Span(ptStart, point));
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
    m_bCapture = TRUE;
    m_bButtonDown = TRUE;
    m_bDragged = FALSE;
    int nSelect = -1;
    int nBand = -1;
    switch (m_nTool)
    {
    case Geometry::TOOL_SELECT:
        if (m_nHit == Geometry::HIT_BODY && m_remarks.CanChange(m_nHitIndex))
            nSelect = nBand = m_nHitIndex;
        else if (Geometry::HandleOfHit(m_nHit) > 0)
            nSelect = nBand = m_remarks.GetSelection();
        else if (m_nHit != Geometry::HIT_BODY)
            m_bCapture = FALSE;
        break;
    case Geometry::TOOL_ICON:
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
    m_ptDragStart = point;
    ClientToScreen(&m_ptDragStart);
    m_ptLast = m_ptDragStart;
    // The page is drawn again before the outline goes on it, or the redraw
    // would leave the outline's later erasing behind as a stray frame.
    if (m_remarks.Select(nSelect) || m_nTool == Geometry::TOOL_ICON)
        RedrawPage();
    if (nBand >= 0)
        ShowRemarkBand(nBand);
    if (m_bCapture)
        SetCapture();
    Invalidate(FALSE);
}

void CRemarkWnd::FinishDrag(CPoint point)
{
    CPoint ptStart = m_ptDragStart;
    ScreenToClient(&ptStart);
    const int nKind = Geometry::KindOfDrag(m_nTool, m_nNewKind);
    switch (m_nTool)
    {
    case Geometry::TOOL_SELECT:
    {
        EraseBand();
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
        if (m_bDragged)
            RedrawPage();
        m_bDragged = FALSE;
        break;
    }
    case Geometry::TOOL_RECT:
    case Geometry::TOOL_ELLIPSE:
    {
        const RECT rc = Geometry::Span(ptStart, point);
        EraseBand();
        if (nKind && Geometry::IsAreaDrag(rc))
        {
            m_remarks.Add(m_nPage, nKind, m_strDefaultNote, rc.left, rc.top, rc.right, rc.bottom);
            RedrawPage();
        }
        break;
    }
    case Geometry::TOOL_LINE:
        EraseBand();
        if (nKind && Geometry::IsLineDrag(ptStart, point))
        {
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
    if (m_bButtonDown)
        FinishDrag(point);
    EraseBand();
    m_bButtonDown = FALSE;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    Invalidate(FALSE);
    m_nTool = Geometry::TOOL_SELECT;
    m_bCapture = FALSE;
    m_ptDragStart = CPoint(0, 0);
}

void CRemarkWnd::OnRButtonDown(UINT, CPoint point)
{
    m_nTool = Geometry::TOOL_SELECT;
    m_bCapture = FALSE;
    const int nIndex = RemarkAt(point);
    if (nIndex < 0)
        return;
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
    ClientToScreen(&point);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

LRESULT CRemarkWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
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
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE)
        SendMessage(WM_COMMAND, ID_REMARK_DELETE, 0);
    return CWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- commands

BOOL CRemarkWnd::Allowed(UINT nID) const
{
    Geometry::State state;
    state.nPage = m_nPage;
    state.nCount = m_remarks.GetCount();
    state.nSelection = m_remarks.GetSelection();
    state.bCanChange = m_remarks.CanChange(state.nSelection);
    const RemarkRecord* pRec = m_remarks.GetRecord(state.nSelection);
    state.nSelectionType = pRec ? pRec->nType : 0;
    return Geometry::CommandAllowed(nID, state);
}

void CRemarkWnd::OnUpdateRemarkCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Allowed(pCmdUI->m_nID));
}

void CRemarkWnd::EnableRemarkItems(CMenu* pMenu) const
{
    for (UINT nID : kRemarkMenuCommands)
        pMenu->EnableMenuItem(nID, MF_BYCOMMAND | (Allowed(nID) ? MF_ENABLED : MF_GRAYED));
}

void CRemarkWnd::OnRemarkTool(UINT nID)
{
    Geometry::ToolChoice choice;
    if (!Allowed(nID) || !Geometry::ToolOfCommand(nID, choice))
        return;
    m_nTool = choice.nTool;
    if (choice.nNewKind != Geometry::NEW_NONE)
        m_nNewKind = choice.nNewKind;
    m_bCapture = TRUE;
}

void CRemarkWnd::ShowRemarkList(int nPage)
{
    BOOL bChanged = FALSE;
    {
        ScopedResourceHandle scope(m_public);
        CRemarkListDlg dlg(m_remarks, nPage, this);
        dlg.DoModal();
        bChanged = dlg.m_bChanged;
    }
    if (!bChanged)
        return;
    // Rows deleted or moved leave the selection's index on another remark.
    m_remarks.Select(-1);
    m_remarks.SetModified(TRUE);
    RedrawPage();
}

void CRemarkWnd::OnRemarkListAll()
{
    if (Allowed(ID_REMARK_LIST_ALL))
        ShowRemarkList(CRemarkListDlg::kAllPages);
}

void CRemarkWnd::OnRemarkListPage()
{
    if (Allowed(ID_REMARK_LIST_PAGE))
        ShowRemarkList(m_nPage);
}

void CRemarkWnd::OnRemarkDelete()
{
    const int nCount = m_remarks.GetCount();
    m_remarks.Delete(-1);
    // Left at its index the selection would pass to the next remark, which
    // a second Delete would remove unasked.
    if (m_remarks.GetCount() != nCount)
        m_remarks.Select(-1);
    RedrawPage();
}

// The style dialog of the remark's kind; FALSE when it was cancelled.
BOOL CRemarkWnd::EditStyle(int nIndex)
{
    const RemarkRecord& rec = *m_remarks.GetRecord(nIndex);
    ScopedResourceHandle scope(m_public);
    switch (rec.nType)
    {
    case REMARK_ICON:
    {
        CRemarkIconDlg dlg(rec.nSubtype, m_strIconStrip, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        m_remarks.SetSubtype(nIndex, dlg.m_nIcon);
        return TRUE;
    }
    case REMARK_LINE:
    case REMARK_ARROW:
    {
        CRemarkLineDlg dlg(rec.nSubtype, rec.nType == REMARK_ARROW, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        m_remarks.SetSubtype(nIndex, dlg.m_nSubtype);
        return TRUE;
    }
    case REMARK_RECT:
    case REMARK_ELLIPSE:
    {
        CRemarkShapeDlg dlg(rec.nSubtype, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        m_remarks.SetSubtype(nIndex, dlg.m_nSubtype);
        return TRUE;
    }
    case REMARK_TEXT:
    {
        CRemarkTextDlg dlg(rec.nSubtype, rec.strFontFace, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        m_remarks.SetSubtype(nIndex, dlg.m_nSubtype);
        m_remarks.SetFontFace(nIndex, dlg.m_strFace);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CRemarkWnd::OnRemarkStyle()
{
    if (Allowed(ID_REMARK_STYLE) && EditStyle(m_remarks.GetSelection()) && m_remarks.IsModified())
        RedrawPage();
}

void CRemarkWnd::OnRemarkNote()
{
    if (!Allowed(ID_REMARK_NOTE))
        return;
    const int nIndex = m_remarks.GetSelection();
    const RemarkRecord& rec = *m_remarks.GetRecord(nIndex);
    CString strNote;
    {
        ScopedResourceHandle scope(m_public);
        CRemarkNoteDlg dlg(rec.strNote, rec.strAuthor, rec.nTime, this);
        if (dlg.DoModal() != IDOK)
            return;
        strNote = dlg.m_strNote;
    }
    m_remarks.SetNote(nIndex, strNote, TRUE);
    if (rec.nType == REMARK_TEXT)
        RedrawPage();
}

void CRemarkWnd::OnRemarkColour()
{
    if (!Allowed(ID_REMARK_COLOUR))
        return;
    const int nIndex = m_remarks.GetSelection();
    static COLORREF s_custom[16] = {};
    CHOOSECOLORW choose = {};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = m_hWnd;
    choose.rgbResult = m_remarks.GetRecord(nIndex)->crColour;
    choose.lpCustColors = s_custom;
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!::ChooseColorW(&choose))
        return;
    m_remarks.SetColour(nIndex, choose.rgbResult);
    if (m_remarks.IsModified())
        RedrawPage();
}

void CRemarkWnd::OnRemarkSave()
{
    SaveRemarks();
}

void CRemarkWnd::OnRemarkReply()
{
    if (!Allowed(ID_REMARK_REPLY))
        return;
    const int nIndex = m_remarks.GetSelection();
    const RemarkRecord& rec = *m_remarks.GetRecord(nIndex);
    CString strNote;
    {
        ScopedResourceHandle scope(m_public);
        CRemarkReplyDlg dlg(rec.strNote, rec.strAuthor, rec.nTime, this);
        dlg.DoModal();
        if (!dlg.m_bReplied)
            return;
        strNote = dlg.m_strNote;
    }
    m_remarks.SetNote(nIndex, strNote, FALSE);
}

// ---------------------------------------------------------------- work folder

const CString& CRemarkWnd::GetWorkDir() const
{
    static const CString s_strNone;
    return m_document ? m_document->GetWorkDir() : s_strNone;
}
