#pragma once

#include "AfxCore.h"

// Kinds of value that the value-input dialog asks for.
enum ValueInputKind
{
    VIK_TEXT = 0,     // text from the caller's set of characters (empty: any)
    VIK_UPPER = 1,    // text in capitals
    VIK_LOWER = 2,    // text in small letters
    VIK_INTEGER = 3,  // whole number (255 is read as 3)
    VIK_DECIMAL = 4,  // decimal number
    VIK_FRACTION = 5, // text from the caller's set, another hint
    VIK_CHOICE = 6,   // one item of the caller's "|"-separated list
    VIK_CHOICES = 7,  // several items of the caller's list
    VIK_MARK = 8,     // one item of the marking list of the resource module
    VIK_TIME = 9,     // time of day, h:m:s
    VIK_INTEGER_ALT = 255,
};

// The kind is one edited in a text field (not a list).
BOOL IsEditValueKind(int nKind);

// Characters that may be typed for an edit kind; the caller's set for the text
// kinds (upper- or lower-cased for kinds 1 and 2). Empty: any.
CString ValueInputAllowed(int nKind, LPCTSTR lpszCallerSet);

// Outcome of one change of the edit field.
struct ValueInputChange
{
    CString strText;        // what the field shows afterwards
    int nCaret = 0;         // caret position afterwards
    BOOL bAccepted = FALSE; // the text becomes the last accepted text
};

// Filters one change of the field: lpszText is its new text, nCaret the caret
// (end of the selection) after the keystroke, lpszLastAccepted the text after
// the last accepted keystroke. FALSE when nothing is to be done (the caret
// stands at 0); otherwise the change is accepted, possibly case-converted or
// with a ':' appended, or refused back to the last accepted text with the
// caret one place left of where the character was typed.
BOOL FilterValueInput(int nKind, LPCTSTR lpszAllowed, LPCTSTR lpszText, int nCaret, LPCTSTR lpszLastAccepted,
                      ValueInputChange& change);

// Reads "h:m:s": hours, minutes after the first ':', seconds after the second,
// each the leading decimal number of its part (0 when missing, capped at
// 99999). FALSE when hours exceed 24 or minutes or seconds exceed 60.
BOOL ParseTimeOfDay(LPCTSTR lpszText, int& nHours, int& nMinutes, int& nSeconds);

// The result of an edit kind on OK: the value text (capitals for kind 1, small
// letters for kind 2), number (kinds 3 and 255: the decimal value, capped to
// the 32-bit range; kind 9: seconds of the day) and decimal (kind 4).
void ConvertValueInput(int nKind, CString& strValue, int& nNumber, double& dDecimal);
