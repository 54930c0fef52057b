#include "TestPaperView.h"

#include <algorithm>
#include <cwchar>

#include "AfxScoped.h"
#include "AnswerWidget.h"
#include "MessageSocket.h"
#include "NovelApp.h"
#include "Resource.h"
#include "TestTags.h"
#include "ResourceFile.h"
#include "VarExpander.h"

namespace {

const int kDefaultMinutes = 60;
const UINT kClockPeriod = 1000;
// The clock over the page in full screen: the part of the page it covers,
// and where its text starts.
const RECT kClockArea = {40, 20, 160, 80};
const POINT kClockOrigin = {42, 22};
const COLORREF kClockColour = RGB(192, 192, 192);
// A field of more spaces than a page line can hold is cut to this.
const int kMaxFieldSpaces = 1024;

} // namespace

BEGIN_MESSAGE_MAP(CTestPaperView, CPicBookView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_COMMAND(ID_COUNTDOWN_TIME, OnTimeUp)
    ON_MESSAGE(UM_WIDGET_VALUE, OnWidgetValue)
    ON_MESSAGE(UM_SOCKET_RECEIVE, OnSocketReceive)
END_MESSAGE_MAP()

CTestPaperView::CTestPaperView()
{
    m_pszKind = L"TESTPAP";
    SetBookInfoText(m_layout.m_Book.m_Info.Type, 8, m_pszKind);
    // The cursor is read from a file: an animated cursor cannot be loaded
    // from a module's data.
    CString strCursor = L"write.ani";
    if (ResourceToTempFile(IDR_TEST_EDIT_CURSOR, L"DAT", strCursor) == 0)
    {
        m_hEditCursor = ::LoadCursorFromFileW(strCursor);
        DeleteFileW(strCursor);
    }
    m_clockFont.CreateFont(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
}

CTestPaperView::~CTestPaperView()
{
    if (m_hEditCursor)
        ::DestroyCursor(m_hEditCursor);
}

int CTestPaperView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPicBookView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without a score server the paper works on, unreported.
    m_link.Open(this, AfxGetNovelApp().Settings().Get());
    return 0;
}

void CTestPaperView::OnDestroy()
{
    m_link.Close();
    KillTimer(kClockTimer);
    // The bar lives in the host's dialog bar, which outlives this view.
    if (HasCountdown())
        m_countdown.DestroyWindow();
    CPicBookView::OnDestroy();
}

// ---------------------------------------------------------------- pages

BOOL CTestPaperView::ShowNavBar(CWnd* pDialogBar)
{
    if (!pDialogBar || !pDialogBar->GetSafeHwnd())
        return FALSE;
    if (HasCountdown())
        m_countdown.DestroyWindow();
    if (!m_countdown.CreateIn(pDialogBar))
        return FALSE;
    pDialogBar->ShowWindow(SW_SHOW);
    m_countdown.SetMinutes(kDefaultMinutes);
    return TRUE;
}

void CTestPaperView::StopCountdown()
{
    KillTimer(kClockTimer);
    m_bCountdownStarted = FALSE;
    if (HasCountdown())
        m_countdown.Stop();
}

void CTestPaperView::Paginate()
{
    m_vars.Clear();
    m_settings.ResetForPaper();
    StopCountdown();
    if (HasCountdown())
        m_countdown.SetMinutes(kDefaultMinutes);
    CPicBookView::Paginate();
}

void CTestPaperView::PreScanTag(const TagRecord& record)
{
    if (wcscmp(record.name, L"VAR") == 0)
    {
        ReadVarTag(record, m_vars);
        return;
    }
    if (wcscmp(record.name, L"SET") != 0)
        return;
    const SetTagEffect effect = ReadSetTag(record, m_vars, m_settings);
    if (!effect.timeSet)
        return;
    if (HasCountdown())
        m_countdown.SetMinutes(effect.minutes);
    if (m_link.IsConnected())
        m_link.SendTime(effect.seconds);
}

void CTestPaperView::GoToPage(int nHostIndex)
{
    // The first spread is read with the clock stopped; the first step
    // beyond it starts the clock.
    if (nHostIndex != 0 && !m_bCountdownStarted && HasCountdown())
    {
        m_countdown.Start();
        SetTimer(kClockTimer, kClockPeriod, nullptr);
        m_bCountdownStarted = TRUE;
        if (m_link.IsConnected())
            m_link.SendStart();
    }
    CPicBookView::GoToPage(nHostIndex);
}

void CTestPaperView::DrawPage(BOOL bFirst)
{
    if (m_bReporting)
        return;
    CWaitCursor wait;
    m_walkProblems.clear();
    const int nSpread = m_layout.GetCurrentSpread();
    m_layout.DrawFullPageOf(
        [this, nSpread] {
            // Conditions start afresh with every drawing of the spread.
            m_conditions.Reset();
            m_layout.m_bLayoutEnabled = true;
            m_nFieldRest = 0;
            const std::wstring own = m_layout.SpreadText(nSpread);
            const CString strShown =
                ExpandVarTags(CString(own.c_str(), static_cast<int>(own.size())), m_vars, m_settings);
            return std::wstring(strShown.GetString(), static_cast<size_t>(strShown.GetLength()));
        },
        bFirst);
    // A spread whose last branch is hidden hides nothing drawn after it.
    m_layout.m_bLayoutEnabled = true;
    ReportConditionProblems();
}

void CTestPaperView::ReportConditionProblems()
{
    if (m_walkProblems.empty())
        return;
    const std::vector<int> problems = std::move(m_walkProblems);
    m_walkProblems.clear();
    // Page commands that arrive while a box is up are dropped, as for the
    // page view's own problems.
    const BOOL bWasReporting = m_bReporting;
    m_bReporting = TRUE;
    for (int nProblem : problems)
        AfxMessageBox(TestProblemText(nProblem), MB_OK);
    m_bReporting = bWasReporting;
}

void CTestPaperView::CreatePageObjects()
{
    CPicBookView::CreatePageObjects();
    CreateAnswerWidgets();
}

// ---------------------------------------------------------------- tags

int CTestPaperView::ClassifyTag(const TagRecord& record, int tagClass, int& id)
{
    const int nClass = CPicBookView::ClassifyTag(record, tagClass, id);
    if (nClass >= 0)
        return nClass;
    const bool bWasOn = m_layout.m_bLayoutEnabled;
    if (bWasOn)
    {
        if (wcscmp(record.name, L"VARPOS") == 0)
        {
            id = TAG_VARPOS;
            return TAGCLASS_FLOW;
        }
        if (wcscmp(record.name, L"/VARPOS") == 0)
        {
            id = TAG_VARPOS_END;
            return TAGCLASS_FLOW;
        }
    }
    // The layout reads the tags of a hidden part too: conditions still have
    // to see theirs.
    m_conditions.DoConditionTag(record, m_vars);
    for (int nProblem; (nProblem = m_conditions.TakeProblem()) != TEST_PROBLEM_NONE;)
        m_walkProblems.push_back(nProblem);
    m_layout.m_bLayoutEnabled = m_conditions.IsShown() != FALSE;
    // Going hidden, the characters collected so far are drawn first.
    return bWasOn && !m_layout.m_bLayoutEnabled ? TAGCLASS_FLOW : TAGCLASS_UNKNOWN;
}

int CTestPaperView::DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y,
                          const RECT& rect, BOOL draw, BOOL first)
{
    switch (id)
    {
    case TAG_VARPOS:
        DoFieldStart(record, text, index, x, y, draw);
        return 0;
    case TAG_VARPOS_END:
        AdvanceField(m_nFieldRest, x, y, draw);
        m_nFieldRest = 0;
        return 0;
    default:
        return CPicBookView::DoTag(record, id, text, index, x, y, rect, draw, first);
    }
}

void CTestPaperView::DoFieldStart(const TagRecord& record, const WCHAR* text, int index, int& x, int& y, BOOL draw)
{
    m_nFieldRest = 0;
    int nSpaces = 0;
    ForHandledAttributes(record, [&nSpaces](const TagAttribute& a) {
        if (wcscmp(a.name, L"VP") == 0)
            nSpaces = a.integer;
    });
    nSpaces = std::min(std::max(nSpaces, 0), kMaxFieldSpaces);
    const bool bVertical = m_layout.m_State.vertical != 0;
    auto along = [bVertical](SIZE size) { return bVertical ? size.cy : size.cx; };
    const int nWidth = nSpaces > 0 ? along(m_layout.MeasureText(std::wstring(nSpaces, L' ').c_str())) : 0;

    // A typed "</VARPOS>" is text of the field, not its end.
    const int nEnd = text ? FindAnswerFieldEnd(text, -1, index) : -1;
    if (nEnd < 0)
        return;
    const std::wstring value(text + index, text + nEnd);
    const int nValue = value.empty() ? 0 : along(m_layout.MeasureText(value.c_str(), CTextCursor::MARKUP));
    if (nValue >= nWidth)
        return;
    const int nPad = (nWidth - nValue) / 2;
    m_nFieldRest = nWidth - nValue - nPad;
    AdvanceField(nPad, x, y, draw);
}

void CTestPaperView::AdvanceField(int nPad, int& x, int& y, BOOL draw)
{
    if (nPad == 0)
        return;
    int& pen = m_layout.m_State.vertical ? y : x;
    const int nFrom = pen;
    pen += nPad;
    if (draw)
        m_layout.DrawDecoration(x, y, nFrom, pen);
}

// ---------------------------------------------------------------- mouse and clock

void CTestPaperView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON))
    {
        const int nArea = m_hotAreas.HitTest(point);
        const WCHAR* pszEvent = nArea >= 0 ? m_hotAreas.At(nArea).event : L"";
        if (_wcsnicmp(pszEvent, L"EDIT", 4) == 0)
        {
            if (m_hEditCursor)
                ::SetCursor(m_hEditCursor);
            return;
        }
        if (_wcsnicmp(pszEvent, L"SETV", 4) == 0)
        {
            ::SetCursor(ModuleCursor(IDC_TEST_SET_CURSOR, IDC_HAND));
            return;
        }
    }
    CPicBookView::OnMouseMove(nFlags, point);
}

void CTestPaperView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kClockTimer || !HasCountdown() || m_countdown.GetTotal() <= 0 || !m_bFullScreen)
        return;
    // The page under the clock first, so the digits do not pile up.
    InvalidateRect(&kClockArea, FALSE);
    UpdateWindow();
    const CString strTime = FormatCountdown(m_countdown.GetRemaining());
    ScopedClientDC dc(m_hWnd);
    ScopedSelect font(dc, m_clockFont.GetSafeHandle());
    const int nOldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(dc, kClockColour);
    ::TextOutW(dc, kClockOrigin.x, kClockOrigin.y, strTime, strTime.GetLength());
    ::SetTextColor(dc, crOld);
    ::SetBkMode(dc, nOldMode);
}

void CTestPaperView::OnTimeUp()
{
    // The paper's first grade link, up to its end in the markup.
    static const wchar_t kGrade[] = L"GRAD:\\\\";
    const std::wstring& text = m_layout.GetText();
    const size_t nAt = text.find(kGrade);
    if (nAt == std::wstring::npos)
        return;
    const size_t nEnd = std::min(text.find_first_of(L"\">", nAt), text.size());
    const std::wstring event = text.substr(nAt, std::min<size_t>(nEnd - nAt, 1001));
    RunEvent(event.c_str());
}
