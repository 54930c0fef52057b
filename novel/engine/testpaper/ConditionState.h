// The IF / ELSEIF / ELSE / ENDIF state of one walk through a spread: which
// branch is shown at each nesting level.
#pragma once

#include "PageMarkup.h"
#include "TestVarTable.h"

const int kConditionLevels = 32;

enum TestProblem
{
    TEST_PROBLEM_NONE = 0,
    TEST_PROBLEM_TOO_MANY_IF = 1,
    TEST_PROBLEM_ENDIF = 2,
};

// The message the view shows for a problem.
LPCWSTR TestProblemText(int problem);

class CConditionState
{
public:
    enum State
    {
        SHOWN = 0,   // this branch is shown
        PENDING = 1, // this branch is false; a later ELSEIF or ELSE may be taken
        SKIPPED = 2, // hidden up to ENDIF
    };

    CConditionState() { Reset(); }

    // Top level, every state shown, no problem reported: before each walk.
    void Reset();
    // 0 for IF, ELSEIF, ELSE and ENDIF; -1, changing nothing, for any other tag.
    int DoConditionTag(const TagRecord& tag, const CTestVarTable& table);
    BOOL IsShown() const { return m_States[m_nLevel] == SHOWN; }
    int GetLevel() const { return m_nLevel; }
    // The next problem met in this walk and not yet handed out; each kind is
    // handed out once per walk, so a bad paper shows each message once.
    int TakeProblem();

private:
    void DoIf(const TagRecord& tag, const CTestVarTable& table);
    void DoElseIf(const TagRecord& tag, const CTestVarTable& table);
    void DoElse();
    void DoEndIf();
    void Compare(const TagRecord& tag, const CTestVarTable& table);
    void Report(int problem);

    int m_States[kConditionLevels];
    int m_nLevel;
    unsigned m_Pending;   // problems met, bit per kind
    unsigned m_HandedOut; // problems already handed out in this walk
};
