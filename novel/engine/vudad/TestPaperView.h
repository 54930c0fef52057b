// The page view of TESTPAP books: picture-book pages whose answer fields
// show test variables, with sections shown or hidden by conditions, value
// events, answer widgets, a countdown in the host's dialog bar with a clock
// over the page in full screen, grading and the score link.
#pragma once

#include "ConditionState.h"
#include "CountdownDlg.h"
#include "PicBookView.h"
#include "ScoreLink.h"
#include "TestSettings.h"
#include "TestVarTable.h"

class CTestPaperView : public CPicBookView
{
    DECLARE_MESSAGE_MAP()

public:
    // Ids the tag lookup gives the answer field's tags.
    enum
    {
        TAG_VARPOS = 201,
        TAG_VARPOS_END = 202,
    };
    static constexpr UINT_PTR kClockTimer = 1;

    CTestPaperView();
    ~CTestPaperView() override;

    BOOL ShowNavBar(CWnd* pDialogBar) override;
    void Paginate() override;
    void CreatePageObjects() override;
    void GoToPage(int nHostIndex) override;
    void DrawPage(BOOL bFirst) override;
    int RunEvent(LPCTSTR lpszEvent) override;
    // VARPOS and the conditions, which the layout's table does not know.
    int ClassifyTag(const TagRecord& record, int tagClass, int& id) override;
    int DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y, const RECT& rect,
              BOOL draw, BOOL first) override;
    void PreScanTag(const TagRecord& record) override;

    // The event links of the paper's hot areas.
    void OnEditEvent(LPCTSTR lpszEvent);
    void OnSetValueEvent(LPCTSTR lpszEvent);
    void OnGradeEvent(LPCTSTR lpszEvent);
    // The identity texts from their variables, sent to the score server.
    void SendIdentity();

    const CTestVarTable& GetVariables() const { return m_vars; }
    const TestSettings& GetTestSettings() const { return m_settings; }
    const CScoreLink& GetScoreLink() const { return m_link; }
    CCountdownDlg& GetCountdown() { return m_countdown; }
    BOOL IsCountdownStarted() const { return m_bCountdownStarted; }
    BOOL HasEditCursor() const { return m_hEditCursor != nullptr; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnTimeUp();
    afx_msg LRESULT OnWidgetValue(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSocketReceive(WPARAM wParam, LPARAM lParam);

    BOOL HasCountdown() { return m_countdown.GetSafeHwnd() != nullptr; }
    // Timer 1 and the countdown stop; the next step away from the first
    // spread starts them again.
    void StopCountdown();
    // VARPOS: the field's value centred in its width; /VARPOS: the rest.
    void DoFieldStart(const TagRecord& record, const WCHAR* text, int index, int& x, int& y, BOOL draw);
    void DoFieldEnd(int& x, int& y, BOOL draw);
    // Moves the pen along the line, with the font's decoration over the way.
    void AdvanceField(int nPad, int& x, int& y, BOOL draw);
    // The walk's condition problems, once each, after the walk.
    void ReportConditionProblems();
    // The value dialog of an EDIT event for the variable at nIndex; FALSE
    // when the reader cancelled or the paper changed meanwhile.
    BOOL AskValue(int nIndex, const CString& strList, const CString& strDistinct);
    void CreateAnswerWidgets();

    CScoreLink m_link;
    CCountdownDlg m_countdown;
    BOOL m_bCountdownStarted = FALSE;
    CFont m_clockFont;
    CTestVarTable m_vars;
    HCURSOR m_hEditCursor = nullptr;
    TestSettings m_settings;
    CConditionState m_conditions;
    // What /VARPOS still has to move the pen by.
    int m_nFieldRest = 0;
    // Condition problems met during the walk being drawn.
    std::vector<int> m_walkProblems;
};
