/*
 * Joins the name's two parts around the caret: "<ta" and "ble w" give "TABLE".
 */
#include "TagTip.h"

BOOL CTagTip::NameAtCaret(const CString& strBefore, const CString& strAfter, CString& strName)
{
    strName.Empty();
    const int open = strBefore.ReverseFind(L'<');
    if (open < 0)
        return FALSE;
    const CString head = strBefore.Mid(open + 1);
    if (head.FindOneOf(L"> ,\"") >= 0)
        return FALSE;
    // Only this side is shortened here; the caller decides how far strBefore reaches back.
    const CString after = strAfter.Left(kReach);
    const int end = after.FindOneOf(L" ,>");
    if (end < 0)
        return FALSE;
    const CString tail = after.Left(end);
    if (tail.Find(L'"') >= 0)
        return FALSE;
    strName = head + tail;
    strName.MakeUpper();
    return TRUE;
}
