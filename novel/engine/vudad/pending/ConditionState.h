// Temporary stand-in until the test-variable library lands.
#pragma once
#include "PageMarkup.h"
#include "TestVarTable.h"
// Keeps no state: whatever tags come in, IsShown stays TRUE and TakeProblem gives
// TEST_PROBLEM_NONE.
enum { TEST_PROBLEM_NONE, TEST_PROBLEM_TOO_MANY_IF, TEST_PROBLEM_ENDIF };
class CConditionState {
public:
    void Reset() {}
    int DoConditionTag(const TagRecord&, const CTestVarTable&) { return -1; }
    BOOL IsShown() const { return TRUE; }
    int TakeProblem() { return TEST_PROBLEM_NONE; }
};
