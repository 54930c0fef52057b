/*
 * Holds the rules by which a test variable stores, converts and displays its value according to
 * its type. The functions work only on their arguments and share no state. SetValueFromMarkup
 * fills a value without touching the answer state; ToggleLetter and StepMark work out the next
 * value from the current one.
 */
#include "TestVar.h"

#include <cwchar>

BOOL IsGradedResult(int result)
{
    return result == TEST_RIGHT || result == TEST_WRONG || result == TEST_PARTLY || result == TEST_MISSED;
}

void SetTestVarId(TestVar& v, LPCWSTR id)
{
    wmemset(v.id, 0, kTestVarIdUnits);
    // wcsncpy writes no terminating zero when id has 16 units or more, so read the field through
    // TestVarIdText, which bounds the length.
    if (id)
        wcsncpy(v.id, id, kTestVarIdUnits);
}

CString TestVarIdText(const TestVar& v)
{
    return CString(v.id, static_cast<int>(wcsnlen(v.id, kTestVarIdUnits)));
}

BOOL IsIntegerType(int type)
{
    switch (type)
    {
    case TVT_INTEGER:
    case TVT_CHOICE:
    case TVT_MARK:
    case TVT_HOURS:
    case TVT_MINUTES:
    case TVT_CLOCK:
    case TVT_HIDDEN_INTEGER:
        return TRUE;
    default:
        return FALSE;
    }
}

CString ChoiceLetter(int n)
{
    // Far-off numbers would wrap into control characters, surrogates or a
    // terminating zero; such a choice has no letter.
    const long long c = static_cast<long long>(L'A') + n;
    if (c < 0x21 || c >= 0xD800)
        return CString();
    return CString(static_cast<wchar_t>(c));
}

void SetValueFromMarkup(TestVar& v, const CString& text, int integer, double decimal)
{
    switch (v.type)
    {
    case TVT_UPPER:
        v.text = text;
        v.text.MakeUpper();
        break;
    case TVT_LOWER:
        v.text = text;
        v.text.MakeLower();
        break;
    case TVT_INTEGER:
    case TVT_MARK:
    case TVT_HIDDEN_INTEGER:
        v.integer = integer;
        break;
    case TVT_DECIMAL:
        v.decimal = decimal;
        break;
    case TVT_CHOICE:
        v.integer = integer;
        v.text = ChoiceLetter(integer);
        break;
    default:
        v.text = text;
        break;
    }
}

void ToggleLetter(CString& letters, WCHAR c)
{
    letters.Trim();
    if (c == 0)
        return;
    if (letters.Find(c) >= 0)
    {
        letters.Remove(c);
        return;
    }
    int at = 0;
    // Relies on the set being in order already: B added to "AC" gives "ABC", and B once more gives
    // "AC" again.
    while (at < letters.GetLength() && letters[at] <= c)
        ++at;
    letters.Insert(at, c);
}

int StepMark(int current, int n)
{
    if (n > 0)
        return n % 2 ? 1 : 2;
    // The remainder of a negative number is 0 or -1 here: -1 gives 1 and -2 gives 0. The 64-bit
    // step keeps INT_MIN - 1 from overflowing.
    if (n < 0)
        return static_cast<int>((static_cast<long long>(n) - 1) % 2) + 1;
    return current == 0 ? 1 : current == 1 ? 2 : 0;
}

// For example, 3725 seconds read "1:02" as TVT_HOURS and "1:02:05" as TVT_CLOCK.
CString TimeText(int type, int seconds)
{
    CString text;
    switch (type)
    {
    case TVT_HOURS:
        text.Format(L"%d:%02d", seconds / 3600, seconds % 3600 / 60);
        break;
    case TVT_MINUTES:
        text.Format(L"%d:%02d", seconds % 3600 / 60, seconds % 60);
        break;
    default:
        text.Format(L"%d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
        break;
    }
    return text;
}
