// What a test paper sets for all its variables: the value colour, the
// right/wrong marks, the pictures beside graded answers and the reader's
// identity texts.
#pragma once

#include <windows.h>

#include "AfxCore.h"

class CTestVarTable;

const int kTestPictureNameUnits = 255;

struct TestPicture
{
    CString file; // empty: no picture
    COLORREF key = RGB(255, 255, 255);
    int x = 0, y = 0; // offset from the pen
    int tolerance = 20;
};

enum
{
    TEST_PICTURE_RIGHT,
    TEST_PICTURE_ERROR,
    TEST_PICTURE_PART
};

enum
{
    TEST_IDENTITY_NAME,
    TEST_IDENTITY_ID,
    TEST_IDENTITY_CLASS,
    TEST_IDENTITY_SCHOOL
};

struct TestSettings
{
    COLORREF valueColour;
    CString rightWrong; // the right mark, then the wrong mark
    TestPicture pictures[3];
    CString identity[4];

    TestSettings();
    // What a paper starts from when it is paginated: the value colour, the
    // pictures' file names and the identity texts; the marks and the
    // pictures' other settings stay.
    void ResetForPaper();
    // The identity texts from the variables "%NAME%", "%ID%", "%CLASS%" and
    // "%SCHOOL%"; a missing variable leaves its text as it was.
    void RefreshIdentity(const CTestVarTable& table);
};

// The variable that an identity text comes from.
LPCWSTR IdentityVarName(int identity);
