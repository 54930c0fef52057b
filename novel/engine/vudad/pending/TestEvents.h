// Temporary stand-in until the test-variable library lands.
#pragma once
#include "TestVarTable.h"
// The parse functions return FALSE and leave their output untouched, so a caller must not read it
// then. The apply functions change no variable, and EditDialogKind hands its type straight back.
struct EditEventArgs { CString id, listText, distinctList; };
inline BOOL ParseEditEvent(LPCWSTR, EditEventArgs&) { return FALSE; }
struct SetValueArgs { CString id, value; };
inline BOOL ParseSetValueEvent(LPCWSTR, SetValueArgs&) { return FALSE; }
inline int EditDialogKind(int type) { return type; }
inline void ApplySetValue(TestVar&, const CString&) {}
inline void ApplyDialogAnswer(TestVar&, const CString&, int, double) {}
inline BOOL ApplyWidgetValue(CTestVarTable&, LPCWSTR) { return FALSE; }
inline CString ScoreText(const CTestVarTable&) { return CString(); }
