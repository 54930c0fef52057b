/*
 * Holds the rules for typed values apart from any window. ValueInputAllowed gives the character
 * set for a kind, FilterValueInput judges one change of the text against it, and ConvertValueInput
 * makes the final number or text. The time kind uses ParseTimeOfDay both while typing and at the
 * end. No state is kept between calls, so the caller must hand back the last accepted text each
 * time.
 */
#include "ValueInputFilter.h"

#include <cwchar>
#include <cstdlib>
#include <climits>

namespace {

const int kPartCap = 99999;

// Leading decimal digits of p, capped.
int ReadPart(const wchar_t* p)
{
    int value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
    {
        value = value * 10 + (*p - L'0');
        // Capping at every digit keeps the sum from overflowing: the largest step is 99999 * 10 +
        // 9 = 999999.
        if (value > kPartCap)
            value = kPartCap;
    }
    return value;
}

bool IsIntegerKind(int nKind)
{
    return nKind == VIK_INTEGER || nKind == VIK_INTEGER_ALT;
}

} // namespace

BOOL IsEditValueKind(int nKind)
{
    // Tests for the list kinds, so an unknown number counts as an edit kind.
    return nKind != VIK_CHOICE && nKind != VIK_CHOICES && nKind != VIK_MARK;
}

CString ValueInputAllowed(int nKind, LPCTSTR lpszCallerSet)
{
    CString allowed;
    switch (nKind)
    {
    case VIK_INTEGER:
    case VIK_INTEGER_ALT:
        allowed = L"-0123456789";
        break;
    case VIK_DECIMAL:
        allowed = L"-.0123456789";
        break;
    case VIK_TIME:
        allowed = L":0123456789";
        break;
    case VIK_CHOICE:
    case VIK_CHOICES:
    case VIK_MARK:
        break;
    default:
        allowed = lpszCallerSet;
        if (nKind == VIK_UPPER)
            allowed.MakeUpper();
        else if (nKind == VIK_LOWER)
            allowed.MakeLower();
        break;
    }
    return allowed;
}

BOOL ParseTimeOfDay(LPCTSTR lpszText, int& nHours, int& nMinutes, int& nSeconds)
{
    // Null reads as an empty text, which gives 0:0:0 and TRUE.
    const wchar_t* text = lpszText != nullptr ? lpszText : L"";
    nHours = ReadPart(text);
    nMinutes = 0;
    nSeconds = 0;
    const wchar_t* first = wcschr(text, L':');
    if (first != nullptr)
    {
        nMinutes = ReadPart(first + 1);
        const wchar_t* second = wcschr(first + 1, L':');
        if (second != nullptr)
            nSeconds = ReadPart(second + 1);
    }
    // The limits themselves pass, so "24:60:60" is accepted.
    return nHours <= 24 && nMinutes <= 60 && nSeconds <= 60;
}

BOOL FilterValueInput(int nKind, LPCTSTR lpszAllowed, LPCTSTR lpszText, int nCaret, LPCTSTR lpszLastAccepted,
                      ValueInputChange& change)
{
    CString text(lpszText);
    const CString last(lpszLastAccepted);
    if (nKind == VIK_UPPER)
        text.MakeUpper();
    else if (nKind == VIK_LOWER)
        text.MakeLower();
    if (nCaret > text.GetLength())
        nCaret = text.GetLength();
    if (nCaret <= 0)
        return FALSE;

    // The character left of the caret stands for the whole change; the set is not applied to the
    // rest of the text.
    const wchar_t typed = text[nCaret - 1];
    int caret = nCaret;
    bool refused = lpszAllowed != nullptr && *lpszAllowed != 0 && wcschr(lpszAllowed, typed) == nullptr;

    // A minus is taken only as the whole text, so it has to be typed first: "-" passes, while "5-"
    // and "-12" with the caret after the minus are refused.
    if (!refused && (IsIntegerKind(nKind) || nKind == VIK_DECIMAL) && typed == L'-')
        refused = text != L"-";
    // A point must follow something, stand at the end and be the first: "1." passes, "." and
    // "1.2." do not.
    if (!refused && nKind == VIK_DECIMAL && typed == L'.')
        refused = text == L"." || nCaret != text.GetLength() || text.Left(nCaret - 1).Find(L'.') >= 0;

    if (!refused && nKind == VIK_TIME)
    {
        if (text.Find(L':') < 0)
        {
            // Without this test, deleting the colon of "12:" would leave "12" and put the colon
            // straight back.
            const bool deleting = text.GetLength() < last.GetLength();
            // A first digit above 2 cannot begin a two-digit hour, so "3" becomes "3:" at once,
            // while "1" waits for a second digit and "12" becomes "12:".
            if ((ReadPart(text) > 2 || text.GetLength() == 2) && !deleting)
            {
                text += L':';
                caret = text.GetLength();
            }
        }
        int hours, minutes, seconds;
        // Checked after the colon is added: "25" becomes "25:", fails on 25 hours, and the field
        // returns to "2" with the caret at 1.
        refused = !ParseTimeOfDay(text, hours, minutes, seconds);
    }

    if (refused)
    {
        change.strText = last;
        change.nCaret = nCaret - 1 < last.GetLength() ? nCaret - 1 : last.GetLength();
        change.bAccepted = FALSE;
    }
    else
    {
        change.strText = text;
        change.nCaret = caret;
        change.bAccepted = TRUE;
    }
    return TRUE;
}

void ConvertValueInput(int nKind, CString& strValue, int& nNumber, double& dDecimal)
{
    switch (nKind)
    {
    case VIK_UPPER:
        strValue.MakeUpper();
        break;
    case VIK_LOWER:
        strValue.MakeLower();
        break;
    case VIK_INTEGER:
    case VIK_INTEGER_ALT:
    {
        long long value = wcstoll(strValue, nullptr, 10);
        // A text without digits, such as "-", gives 0, and "3000000000" becomes INT_MAX.
        nNumber = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
        break;
    }
    case VIK_DECIMAL:
        dDecimal = wcstod(strValue, nullptr);
        break;
    case VIK_TIME:
    {
        int hours, minutes, seconds;
        // The result is not needed, as the three parts are set either way. Even three capped parts
        // add up to 366096339, which fits an int. "1:30" gives 5400.
        ParseTimeOfDay(strValue, hours, minutes, seconds);
        nNumber = hours * 3600 + minutes * 60 + seconds;
        break;
    }
    default:
        break;
    }
}
