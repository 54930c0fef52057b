// The events by which a reader answers, without the windows: the edit event
// (a value dialog), the set-value event, a widget's value, and the score text
// sent after grading.
#pragma once

#include "TestVarTable.h"

const int kEventPrefixUnits = 7; // "EDIT:\\", "SETV:\\", "GRAD:\\"

struct EditEventArgs
{
    CString id;
    CString listText;     // the dialog's items or allowed characters
    CString distinctList; // "^" and the identifiers whose values must differ, or empty
};

// Splits "EDIT:\\id[,list[,distinct]]"; FALSE when nothing follows the prefix.
BOOL ParseEditEvent(LPCWSTR eventText, EditEventArgs& args);

// 1 when the distinct list (with its "^") names an answered variable that
// already holds the value; 0 without such a list.
int IsDistinctValueTaken(const CTestVarTable& table, const CString& distinctList, LPCWSTR text, int integer,
                         double decimal);

struct SetValueArgs
{
    CString id;
    CString value;
};

// Splits "SETV:\\id[,value]"; FALSE when nothing follows the prefix.
BOOL ParseSetValueEvent(LPCWSTR eventText, SetValueArgs& args);

// The value dialog's kind for a variable type.
int EditDialogKind(int type);

// Give a variable the value of a set-value event or of the value dialog, by
// its type, and mark it answered. FALSE, changing nothing, for a graded
// variable: its answer is final.
BOOL ApplySetValue(TestVar& v, const CString& value);
BOOL ApplyDialogAnswer(TestVar& v, const CString& text, int integer, double decimal);

// A widget's "id,value": stored into a type-9 or type-10 variable that is
// not graded. TRUE when stored.
BOOL ApplyWidgetValue(CTestVarTable& table, LPCWSTR text);

// "%g" of the decimal of "%SCORE%", or empty when the paper has no such
// variable.
CString ScoreText(const CTestVarTable& table);
