// The test paper's events: answers typed into the value dialog, values set
// by a click, answers of the widgets, grading, and the score link's
// messages. What a value means by its variable's type is the test-variable
// library's; this file runs the dialogs, redraws and reports.
#include "TestPaperView.h"

#include "AnswerWidgetFactory.h"
#include "Resource.h"
#include "TestEvents.h"
#include "ValueInputDlg.h"

namespace {

} // namespace

int CTestPaperView::RunEvent(LPCTSTR lpszEvent)
{
    if (CPicBookView::RunEvent(lpszEvent))
        return 1;
    // A copy: the events redraw the page, which rebuilds the hot areas the
    // text may live in.
    const CString strEvent = lpszEvent ? lpszEvent : L"";
    if (_wcsnicmp(strEvent, L"EDIT:\\\\", kEventPrefixUnits) == 0)
        OnEditEvent(strEvent);
    else if (_wcsnicmp(strEvent, L"SETV:\\\\", kEventPrefixUnits) == 0)
        OnSetValueEvent(strEvent);
    else if (_wcsnicmp(strEvent, L"GRAD:\\\\", kEventPrefixUnits) == 0)
        OnGradeEvent(strEvent);
    else
        return 0;
    return 1;
}

void CTestPaperView::OnEditEvent(LPCTSTR lpszEvent)
{
    EditEventArgs args;
    if (!ParseEditEvent(lpszEvent, args))
        return;
    const int nIndex = m_vars.Find(args.id);
    if (nIndex >= 0)
    {
        TestVar v;
        if (!m_vars.Get(nIndex, v) || IsGradedResult(v.result))
            return;
        if (!AskValue(nIndex, args.listText, args.distinctList))
            return;
    }
    RedrawPage();
    SendIdentity();
}

BOOL CTestPaperView::AskValue(int nIndex, const CString& strList, const CString& strDistinct)
{
    TestVar v;
    m_vars.Get(nIndex, v);
    const CString strId = TestVarIdText(v);
    const int nGeneration = m_vars.Generation();
    CValueInputDlg dlg(EditDialogKind(v.type), strList, L"", this);
    INT_PTR nAnswer;
    {
        ScopedResourceHandle scope(m_public);
        nAnswer = dlg.DoModal();
    }
    if (nAnswer != IDOK)
        return FALSE;
    // The dialog ran the thread's messages: the time may have run out and
    // graded the paper, or the paper may have been opened again. The answer
    // then belongs to nothing.
    if (m_vars.Generation() != nGeneration)
        return FALSE;
    nIndex = m_vars.Find(strId);
    if (nIndex < 0 || !m_vars.Get(nIndex, v) || IsGradedResult(v.result))
        return FALSE;
    if (IsDistinctValueTaken(m_vars, strDistinct, dlg.m_strValue, dlg.m_nNumber, dlg.m_dDecimal))
    {
        CString strTaken;
        strTaken.LoadString(IDS_TEST_VALUE_TAKEN);
        AfxMessageBox(strTaken, MB_OK);
        return FALSE;
    }
    if (!ApplyDialogAnswer(v, dlg.m_strValue, dlg.m_nNumber, dlg.m_dDecimal))
        return FALSE;
    m_vars.Set(nIndex, v);
    return TRUE;
}

void CTestPaperView::OnSetValueEvent(LPCTSTR lpszEvent)
{
    SetValueArgs args;
    if (!ParseSetValueEvent(lpszEvent, args))
        return;
    const int nIndex = m_vars.Find(args.id);
    if (nIndex >= 0)
    {
        TestVar v;
        if (!m_vars.Get(nIndex, v) || !ApplySetValue(v, args.value))
            return;
        m_vars.Set(nIndex, v);
    }
    RedrawPage();
    SendIdentity();
}

LRESULT CTestPaperView::OnWidgetValue(WPARAM wParam, LPARAM)
{
    // The widget shows its state itself: nothing is redrawn.
    if (wParam)
        ApplyWidgetValue(m_vars, reinterpret_cast<LPCWSTR>(wParam));
    return 0;
}

void CTestPaperView::OnGradeEvent(LPCTSTR lpszEvent)
{
    m_vars.Grade();
    const CString strMarker = CString(lpszEvent).Mid(kEventPrefixUnits);
    if (strMarker.IsEmpty())
    {
        RedrawPage();
        return;
    }
    // The marker lets condition tags show what only a graded paper shows.
    const int nMarker = m_vars.Find(strMarker);
    TestVar v;
    if (nMarker >= 0 && m_vars.Get(nMarker, v))
    {
        v.integer = 1;
        v.result = TEST_ANSWERED;
        m_vars.Set(nMarker, v);
    }
    if (m_link.IsConnected())
    {
        m_link.SendGrade();
        m_link.SendScore(ScoreText(m_vars));
    }
    StopCountdown();
    // Drawn anew with its objects, so the widgets show the stored answers.
    m_layout.ForgetLastDrawn();
    CNovelView::GoToPage(GetCurrentPage());
    SendIdentity();
}

void CTestPaperView::SendIdentity()
{
    m_settings.RefreshIdentity(m_vars);
    if (m_link.IsConnected())
        m_link.SendIdentity(m_settings.identity);
}

LRESULT CTestPaperView::OnSocketReceive(WPARAM, LPARAM)
{
    // Nothing of this view is used after the link's handler: a frame may
    // end the link, and the reader may close the book meanwhile.
    m_link.OnReceive();
    return 0;
}

void CTestPaperView::CreateAnswerWidgets()
{
    CWaitCursor wait;
    const PageFileFetch fetch = [this](CString& strName) {
        return ExtractObjectFile(strName) == OBJECT_FILE_WORK_COPY;
    };
    for (int i = 1; i < m_slots.GetCount(); ++i)
    {
        const MediaSlot& slot = m_slots.At(i);
        if (m_slotWindows[i] || (slot.kind != L"LINKLINE" && slot.kind != L"DRAGICON"))
            continue;
        // The widget's variable is named by its text, before the icon
        // picture's name for the drag widgets.
        const std::wstring name = slot.kind == L"DRAGICON" ? slot.file.substr(0, slot.file.find(L',')) : slot.file;
        const int nVar = m_vars.Find(name.c_str());
        TestVar v;
        const BOOL bStored = nVar >= 0 && m_vars.Get(nVar, v);
        m_slotWindows[i] = CreateAnswerWidget(slot, this, m_back.GetDC(), fetch, bStored ? &v.text : nullptr);
    }
}
