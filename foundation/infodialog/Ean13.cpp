/*
 * Turns 13 digits into a text of bars and spaces and paints it. Ean13Modules checks the digits and
 * builds the pattern, with guards in capitals; DrawEan13 cuts it into runs of equal case and hands
 * them to DrawBars, whose returned x is where the next run starts.
 */
#include "Ean13.h"

namespace {

// Seven modules per digit.
const wchar_t* const kLeftOdd[10] = {L"sssbbsb", L"ssbbssb", L"ssbssbb", L"sbbbbsb", L"sbsssbb",
                                     L"sbbsssb", L"sbsbbbb", L"sbbbsbb", L"sbbsbbb", L"sssbsbb"};
// These are the right-hand codes read backwards, and the right-hand codes are the odd ones with
// bars and spaces exchanged; a change to one table must be carried into the others.
const wchar_t* const kLeftEven[10] = {L"sbssbbb", L"sbbssbb", L"ssbbsbb", L"sbssssb", L"ssbbbsb",
                                      L"sbbbssb", L"ssssbsb", L"ssbsssb", L"sssbssb", L"ssbsbbb"};
const wchar_t* const kRight[10] = {L"bbbssbs", L"bbssbbs", L"bbsbbss", L"bssssbs", L"bsbbbss",
                                   L"bssbbbs", L"bsbssss", L"bsssbss", L"bssbsss", L"bbbsbss"};
// Parity of digits 2 to 7 by the first digit: O odd (left code), E even.
const wchar_t* const kParity[10] = {L"OOOOOO", L"OOEOEE", L"OOEEOE", L"OOEEEO", L"OEOOEE",
                                    L"OEEOOE", L"OEEEOO", L"OEOEOE", L"OEOEEO", L"OEEOEO"};

const wchar_t kQuiet[] = L"sssssssss";
const wchar_t kEndGuard[] = L"bsb";
const wchar_t kCentreGuard[] = L"sbsbs";

bool IsGuard(wchar_t c)
{
    return c == L'B' || c == L'S';
}

CString Upper(LPCTSTR lpszPattern)
{
    CString text(lpszPattern);
    text.MakeUpper();
    return text;
}

} // namespace

BOOL Ean13Modules(LPCTSTR lpszDigits, CString& strModules)
{
    strModules.Empty();
    if (lpszDigits == nullptr || lstrlenW(lpszDigits) != 13)
        return FALSE;
    int digit[13];
    for (int i = 0; i < 13; ++i)
    {
        if (lpszDigits[i] < L'0' || lpszDigits[i] > L'9')
            return FALSE;
        digit[i] = lpszDigits[i] - L'0';
    }
    CString modules = kQuiet;
    modules += Upper(kEndGuard);
    // The first digit gets no bars of its own. If it is 1, the parity is OOEOEE, so digit[3] is
    // taken from kLeftEven.
    for (int i = 1; i <= 6; ++i)
        modules += kParity[digit[0]][i - 1] == L'O' ? kLeftOdd[digit[i]] : kLeftEven[digit[i]];
    modules += Upper(kCentreGuard);
    for (int i = 7; i <= 12; ++i)
        modules += kRight[digit[i]];
    modules += Upper(kEndGuard);
    // The total is 9 + 3 + 42 + 5 + 42 + 3 + 9 = 113 modules.
    modules += kQuiet;
    strModules = modules;
    return TRUE;
}

int DrawBars(HDC hDC, int x, int y, int nModuleWidth, int nBarHeight, int nExtension, LPCTSTR lpszPattern)
{
    if (lpszPattern == nullptr)
        return x;
    for (const wchar_t* p = lpszPattern; *p != 0; ++p)
    {
        // Spaces are skipped, not painted, so the background shows through and must already be
        // light.
        if (*p == L'b' || *p == L'B')
            PatBlt(hDC, x, y, nModuleWidth, nBarHeight + nExtension, BLACKNESS);
        x += nModuleWidth;
    }
    return x;
}

BOOL DrawEan13(HDC hDC, int x, int y, int nModuleWidth, int nBarHeight, int nGuardExtension, LPCTSTR lpszDigits)
{
    CString modules;
    // The check comes before the first bar, so a refused text leaves the context untouched.
    if (!Ean13Modules(lpszDigits, modules))
        return FALSE;
    // Runs of guard (capital) and data modules, each drawn with its height.
    int start = 0;
    while (start < modules.GetLength())
    {
        bool guard = IsGuard(modules[start]);
        int end = start;
        while (end < modules.GetLength() && IsGuard(modules[end]) == guard)
            ++end;
        CString run = modules.Mid(start, end - start);
        run.MakeLower();
        x = DrawBars(hDC, x, y, nModuleWidth, nBarHeight, guard ? nGuardExtension : 0, run);
        start = end;
    }
    return TRUE;
}
