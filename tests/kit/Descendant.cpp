/*
 * Searches the windows below a parent with a test given by the caller. FindDescendant does the
 * walk through EnumChildWindows, which also goes into children of children, and the other
 * functions only supply the test.
 */
#include "Descendant.h"

#include <cwchar>

namespace testkit {

namespace {

struct Search
{
    // Points at the caller's function, which is enough because the enumeration ends before
    // FindDescendant returns.
    const std::function<bool(HWND)>* match;
    HWND hFound;

    static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
    {
        Search& search = *reinterpret_cast<Search*>(lParam);
        if (!(*search.match)(hWnd))
            return TRUE;
        search.hFound = hWnd;
        // FALSE ends the enumeration, so the first match stays.
        return FALSE;
    }
};

} // namespace

HWND FindDescendant(HWND hParent, const std::function<bool(HWND)>& match)
{
    Search search = {&match, nullptr};
    EnumChildWindows(hParent, &Search::Visit, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

HWND DescendantById(HWND hParent, int nID)
{
    return FindDescendant(hParent, [nID](HWND hWnd) { return GetDlgCtrlID(hWnd) == nID; });
}

HWND VisibleDescendantById(HWND hParent, int nID)
{
    return FindDescendant(hParent, [nID](HWND hWnd) { return GetDlgCtrlID(hWnd) == nID && IsWindowVisible(hWnd); });
}

HWND DescendantByClass(HWND hParent, const wchar_t* className)
{
    return FindDescendant(hParent, [className](HWND hWnd) {
        wchar_t name[64] = L"";
        GetClassNameW(hWnd, name, 64);
        // Case matters here, so className must be spelled as registered.
        return wcscmp(name, className) == 0;
    });
}

} // namespace testkit
