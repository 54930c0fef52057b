// Temporary stand-in until the test-variable library lands.
#pragma once
#include "TestVarTable.h"
// Carries plain values without logic: ResetForPaper and RefreshIdentity change nothing.
struct TestPicture { CString file; COLORREF key; int x, y, tolerance; };
enum { TEST_PICTURE_RIGHT, TEST_PICTURE_ERROR, TEST_PICTURE_PART };
enum { TEST_IDENTITY_NAME, TEST_IDENTITY_ID, TEST_IDENTITY_CLASS, TEST_IDENTITY_SCHOOL };
// The array sizes match the enums above, three picture kinds and four identity fields.
struct TestSettings { COLORREF valueColour = 0; CString rightWrong; TestPicture pictures[3]; CString identity[4];
                      void ResetForPaper() {} void RefreshIdentity(const CTestVarTable&) {} };
