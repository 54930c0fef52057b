// One answer field of a test paper: its value, answer state, answer key and
// score, and the rules by which each variable type takes a value.
#pragma once

#include <windows.h>

#include "AfxCore.h"

const int kTestVarIdUnits = 16; // identifiers are cut to this many units

enum TestResult
{
    TEST_ANSWERED = 0,
    TEST_RIGHT = 1,
    TEST_WRONG = 2,
    TEST_PARTLY = 3,   // a type-10 answer with some positions right
    TEST_MISSED = 254, // not answered when the paper was graded
    TEST_UNANSWERED = 255,
};

// Types with a meaning of their own; every other type holds a text as 0 does.
enum TestVarType
{
    TVT_TEXT = 0,
    TVT_UPPER = 1,
    TVT_LOWER = 2,
    TVT_INTEGER = 3,
    TVT_DECIMAL = 4,
    TVT_FRACTION = 5,   // text shown as a stacked fraction
    TVT_CHOICE = 6,     // item number and its text
    TVT_LETTERS = 7,    // a set of letters in ascending order
    TVT_MARK = 8,       // 0 nothing, 1 right mark, 2 wrong mark
    TVT_HIDDEN = 9,     // text, not shown; answer widgets fill it
    TVT_POSITIONS = 10, // as 9, graded position by position
    TVT_HOURS = 16,     // seconds shown as hours:minutes
    TVT_MINUTES = 17,   // seconds shown as minutes:seconds
    TVT_CLOCK = 18,     // seconds shown as hours:minutes:seconds
    TVT_HIDDEN_INTEGER = 255,
};

struct TestVar
{
    WCHAR id[kTestVarIdUnits] = {}; // not terminated when all units are used
    int type = TVT_TEXT;
    CString text;
    int integer = 0;
    double decimal = 0;
    int result = TEST_UNANSWERED;
    int fieldWidth = 4; // in spaces of the current font
    COLORREF colour = 0;
    int colourFlag = 0;   // 1: colour overrides the paper's value colour
    CString key;          // accepted answers separated by "|"
    CString scoreTargets; // identifiers separated by "|"
    float score = 0;
};

// A graded variable (right, wrong, partly right or missed) takes no more
// values.
BOOL IsGradedResult(int result);

// Stores the identifier cut to kTestVarIdUnits units.
void SetTestVarId(TestVar& v, LPCWSTR id);
CString TestVarIdText(const TestVar& v);

// Types whose value is the integer.
BOOL IsIntegerType(int type);

// The value as the markup gives it (an INIT or SET tag): 1 upper-cased text,
// 2 lower-cased text, 3, 8 and 255 the integer, 4 the decimal, 6 the integer
// n and the letter "A" + n, every other type the text.
void SetValueFromMarkup(TestVar& v, const CString& text, int integer, double decimal);

// The letter of choice n ("A" for 0); empty when n names no printable letter.
CString ChoiceLetter(int n);

// Toggles c in a set of letters kept in ascending order: the set is trimmed,
// then c is inserted before the first greater letter, or every c removed.
void ToggleLetter(CString& letters, WCHAR c);

// The mark after a set-value of n: odd n gives 1, even n above 0 gives 2 and
// below 0 gives 0; n = 0 steps 0, 1, 2, 0.
int StepMark(int current, int n);

// The text of a time type for a number of seconds.
CString TimeText(int type, int seconds);
