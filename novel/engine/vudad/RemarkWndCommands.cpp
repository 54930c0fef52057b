// The remark layer's commands: the tools, the lists, deleting, the style,
// note and colour of a remark, saving and replying, enabled as the
// selection allows.
#include "RemarkWnd.h"

#include "RemarkGeometry.h"
#include "RemarkIconDlg.h"
#include "RemarkLineDlg.h"
#include "RemarkListDlg.h"
#include "RemarkNoteDlg.h"
#include "RemarkReplyDlg.h"
#include "RemarkShapeDlg.h"
#include "RemarkTextDlg.h"
#include "Resource.h"

#include <commdlg.h>

namespace {

using Geometry = CRemarkGeometry;

} // namespace

// ---------------------------------------------------------------- commands

BOOL CRemarkWnd::Allowed(UINT nID) const
{
    // The one rule for what is enabled: the host's menus, the view's own menus and most command
    // handlers ask here. It takes a fresh picture of the page and selection at each call, so
    // nothing has to be kept in step when they change.
    Geometry::State state;
    state.nPage = m_nPage;
    state.nCount = m_remarks.GetCount();
    state.nSelection = m_remarks.GetSelection();
    state.bCanChange = m_remarks.CanChange(state.nSelection);
    const RemarkRecord* pRec = m_remarks.GetRecord(state.nSelection);
    // With nothing selected there is no record, and the type is passed on as 0.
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
    // Asked again although the menu item was greyed, because a command can be sent without passing
    // through a menu. A command that stands for no tool changes nothing.
    if (!Allowed(nID) || !Geometry::ToolOfCommand(nID, choice))
        return;
    m_nTool = choice.nTool;
    // NEW_NONE leaves the earlier kind in place. FinishDrag gives both the tool and this kind to
    // KindOfDrag when the button is released.
    if (choice.nNewKind != Geometry::NEW_NONE)
        m_nNewKind = choice.nNewKind;
    // This only marks that a tool is waiting; the mouse itself is captured in OnLButtonDown.
    m_bCapture = TRUE;
}

void CRemarkWnd::ShowRemarkList(int nPage)
{
    // Copied out of the dialog, so that the selection and the page are dealt with after the dialog
    // and the language module's scope are gone.
    BOOL bChanged = FALSE;
    {
        ScopedResourceHandle scope(m_public);
        // Numbered as the reader's status bar numbers pages: from 1.
        CRemarkListDlg dlg(m_remarks, nPage, HostIndexOfSpread(0) + 1, this);
        dlg.DoModal();
        bChanged = dlg.m_bChanged;
    }
    if (!bChanged)
        return;
    // Rows deleted or moved leave the selection's index on another remark.
    m_remarks.Select(-1);
    // CanClose asks about saving only when this mark is set.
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
    // Comparing the counts shows whether Delete removed anything. If it did not, the selection
    // stays where it was.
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
    // The index must name a record, as the result is not tested for null; OnRemarkStyle makes sure
    // by asking Allowed first. Each dialog works on copies of the values, and the store is changed
    // only after OK.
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
        // Lines and arrows share one dialog, and the second argument tells it which of them it is
        // styling.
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
    // A kind without a style dialog answers like a cancelled one, so the caller does not redraw.
    default:
        return FALSE;
    }
}

void CRemarkWnd::OnRemarkStyle()
{
    // The order counts: Allowed has to pass before a dialog opens, and the modified mark is read
    // after the edit. A mark left by an earlier change costs no more than a needless redraw.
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
    // TRUE here and FALSE in OnRemarkReply are how the store tells an edited note from a reply.
    m_remarks.SetNote(nIndex, strNote, TRUE);
    if (rec.nType == REMARK_TEXT)
        RedrawPage();
}

void CRemarkWnd::OnRemarkColour()
{
    if (!Allowed(ID_REMARK_COLOUR))
        return;
    const int nIndex = m_remarks.GetSelection();
    // Static, so the custom colours the reader mixes last until the program ends; ChooseColorW
    // writes them back into this array. They start out black.
    static COLORREF s_custom[16] = {};
    CHOOSECOLORW choose = {};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = m_hWnd;
    choose.rgbResult = m_remarks.GetRecord(nIndex)->crColour;
    choose.lpCustColors = s_custom;
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    // Zero means cancelled or failed, and either way the remark keeps its colour.
    if (!::ChooseColorW(&choose))
        return;
    m_remarks.SetColour(nIndex, choose.rgbResult);
    if (m_remarks.IsModified())
        RedrawPage();
}

void CRemarkWnd::OnRemarkSave()
{
    // The result can be dropped, since SaveRemarks has already shown a failure and the remarks
    // stay marked as changed.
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
        // The dialog's own flag decides, not the value DoModal returns.
        if (!dlg.m_bReplied)
            return;
        strNote = dlg.m_strNote;
    }
    m_remarks.SetNote(nIndex, strNote, FALSE);
}
