// Temporary stand-in until the test-variable library lands.
#pragma once
#include "AfxCore.h"
// Describes one test variable and its result codes.
const int kTestVarIdUnits = 16;
enum TestResult { TEST_ANSWERED = 0, TEST_RIGHT = 1, TEST_WRONG = 2, TEST_PARTLY = 3, TEST_MISSED = 254, TEST_UNANSWERED = 255 };
struct TestVar { WCHAR id[kTestVarIdUnits]; int type; CString text; int integer; double decimal; int result;
                 int fieldWidth; COLORREF colour; int colourFlag; CString key; CString scoreTargets; float score; };
// True for right, wrong and missed; answered, partly right and unanswered results give FALSE.
inline BOOL IsGradedResult(int r) { return r == 1 || r == 2 || r == 254; }
