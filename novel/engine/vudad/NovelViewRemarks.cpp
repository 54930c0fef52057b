// The page view as the surface of its remark layer: the window's part of a
// remark drag (pointer, repaint, status tip), the remark dialogs and the
// remarks' context menu, which the layer below them cannot open itself.
#include "NovelView.h"

#include "RemarkIconDlg.h"
#include "RemarkLineDlg.h"
#include "RemarkListDlg.h"
#include "RemarkNoteDlg.h"
#include "RemarkReplyDlg.h"
#include "RemarkShapeDlg.h"
#include "RemarkTextDlg.h"
#include "Resource.h"

// Gives the remark layer what it needs from a window: coordinates, pointer capture, focus, dialogs
// and the popup menu. The dialogs and the menu are loaded from the module in m_public, which is
// made the resource source only for the length of a scope. The edit methods write to the remark
// list or the caller's string only after the reader has confirmed, and their BOOL result tells the
// layer whether anything changed. The kind of remark in use is reported to this window itself as a
// message.
void CNovelView::ShowCurrentKind()
{
    const int nKind = m_remarkLayer.WatchKind(this);
    if (nKind >= REMARK_TEXT && nKind <= REMARK_ELLIPSE && m_hWnd)
        SendMessage(UM_REMARK_KIND, static_cast<WPARAM>(nKind - 1), 0);
}

const CString& CNovelView::GetWorkDir() const
{
    // The method returns a reference, so without a document it needs an empty string that outlives
    // the call.
    static const CString s_strNone;
    return m_document ? m_document->GetWorkDir() : s_strNone;
}

// ---------------------------------------------------------------- the window's part

void CNovelView::Repaint()
{
    Invalidate(FALSE);
}

CPoint CNovelView::ToScreen(CPoint point) const
{
    ClientToScreen(&point);
    return point;
}

CPoint CNovelView::ToClient(CPoint point) const
{
    ScreenToClient(&point);
    return point;
}

void CNovelView::CapturePointer(BOOL bCapture)
{
    // Capture is released only when this window holds it, so another window's capture is not ended
    // by mistake.
    if (bCapture)
        SetCapture();
    else if (::GetCapture() == m_hWnd)
        ReleaseCapture();
}

void CNovelView::FocusFrame()
{
    CWnd* pParent = GetParent();
    if (pParent)
        pParent->SetFocus();
}

// ---------------------------------------------------------------- dialogs

BOOL CNovelView::ShowRemarkList(CRemarkList& remarks, int nPage, int nFirstNumber)
{
    // The scope must be set up before the dialog, whose template is looked up in that module.
    // Being declared first, it is also undone last.
    ScopedResourceHandle scope(m_public);
    // Numbered as the reader's status bar numbers pages: from 1.
    CRemarkListDlg dlg(remarks, nPage, nFirstNumber, this);
    dlg.DoModal();
    // The button that closed the list does not matter, since remarks can change while it is open;
    // the dialog's own flag is the answer.
    return dlg.m_bChanged;
}

BOOL CNovelView::EditRemarkStyle(CRemarkList& remarks, int nIndex, const CString& strIconStrip)
{
    // The record is used without a check, so nIndex must name an existing remark.
    const RemarkRecord& rec = *remarks.GetRecord(nIndex);
    ScopedResourceHandle scope(m_public);
    switch (rec.nType)
    {
    case REMARK_ICON:
    {
        CRemarkIconDlg dlg(rec.nSubtype, strIconStrip, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        remarks.SetSubtype(nIndex, dlg.m_nIcon);
        return TRUE;
    }
    case REMARK_LINE:
    case REMARK_ARROW:
    {
        // Lines and arrows share one dialog; the second argument tells it which of the two it
        // edits.
        CRemarkLineDlg dlg(rec.nSubtype, rec.nType == REMARK_ARROW, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        remarks.SetSubtype(nIndex, dlg.m_nSubtype);
        return TRUE;
    }
    case REMARK_RECT:
    case REMARK_ELLIPSE:
    {
        CRemarkShapeDlg dlg(rec.nSubtype, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        remarks.SetSubtype(nIndex, dlg.m_nSubtype);
        return TRUE;
    }
    case REMARK_TEXT:
    {
        CRemarkTextDlg dlg(rec.nSubtype, rec.strFontFace, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        // Text remarks are the only kind here with two settings to store, the subtype and the font
        // face. Both are written only after OK.
        remarks.SetSubtype(nIndex, dlg.m_nSubtype);
        remarks.SetFontFace(nIndex, dlg.m_strFace);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CNovelView::EditRemarkNote(const RemarkRecord& rec, CString& strNote)
{
    ScopedResourceHandle scope(m_public);
    CRemarkNoteDlg dlg(rec.strNote, rec.strAuthor, rec.nTime, this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strNote = dlg.m_strNote;
    return TRUE;
}

BOOL CNovelView::ReplyToRemark(const RemarkRecord& rec, CString& strNote)
{
    ScopedResourceHandle scope(m_public);
    CRemarkReplyDlg dlg(rec.strNote, rec.strAuthor, rec.nTime, this);
    dlg.DoModal();
    // Whether a reply was made is read from the dialog and not from its closing button. Without
    // one, strNote keeps the caller's text.
    if (!dlg.m_bReplied)
        return FALSE;
    strNote = dlg.m_strNote;
    return TRUE;
}

void CNovelView::ShowRemarkMenu(CPoint point, const CRemarkGeometry::MenuStates& states)
{
    BOOL bLoaded = FALSE;
    {
        // The inner block ends the scope as soon as the menu is loaded, so the module is no longer
        // the resource source while the menu is open and its commands run.
        ScopedResourceHandle scope(m_public);
        bLoaded = m_public && m_remarkMenu.LoadMenu(IDM_PUB_REMARK_POPUP);
    }
    CDrawnMenu* pPopup = bLoaded ? m_remarkMenu.GetDrawnSubMenu(0) : nullptr;
    if (!pPopup)
        return;
    CDrawnMenu::SetMenuOption(CDrawnMenu::OPTION_FLAT);
    const struct
    {
        UINT nID;
        BOOL bEnabled;
    } items[] = {{ID_REMARK_DELETE, states.bDelete},
                 {ID_REMARK_NOTE, states.bNote},
                 {ID_REMARK_STYLE, states.bStyle},
                 {ID_REMARK_COLOUR, states.bColour}};
    // Set afresh each time, because the same menu serves remarks that allow different commands.
    for (const auto& item : items)
        pPopup->EnableMenuItem(item.nID, MF_BYCOMMAND | (item.bEnabled ? MF_ENABLED : MF_GRAYED));
    // The point arrives in client coordinates, while TrackPopupMenu expects screen coordinates.
    ClientToScreen(&point);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}
