#include "AfxMsgBox.h"
#include "AfxModule.h"

#include <cwchar>

namespace {

// One hook for the whole process: every module links this library and
// exports its slot, and every module uses the slot of the program itself.
AFX_MSGBOX_HOOK* HookSlot();

} // namespace

extern "C" {
__declspec(dllexport) AFX_MSGBOX_HOOK OvkMessageBoxHookSlot = nullptr;
}

namespace {

AFX_MSGBOX_HOOK* HookSlot()
{
    static AFX_MSGBOX_HOOK* slot = [] {
        FARPROC p = GetProcAddress(GetModuleHandleW(nullptr), "OvkMessageBoxHookSlot");
        return p ? reinterpret_cast<AFX_MSGBOX_HOOK*>(p) : &OvkMessageBoxHookSlot;
    }();
    return slot;
}

AFX_MSGBOX_HOOK GetHook()
{
    return *HookSlot();
}

} // namespace

AFX_MSGBOX_HOOK AfxSetMessageBoxHook(AFX_MSGBOX_HOOK pfnHook)
{
    AFX_MSGBOX_HOOK previous = *HookSlot();
    *HookSlot() = pfnHook;
    return previous;
}

int AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    if (!lpszText)
        lpszText = L"";
    CString caption = lpszCaption ? CString(lpszCaption) : AfxGetAppName();
    if (AFX_MSGBOX_HOOK hook = GetHook())
        return hook(lpszText, caption, nType);
    if (!hWndOwner)
        hWndOwner = GetActiveWindow();
    return MessageBoxW(hWndOwner, lpszText, caption, nType);
}

BOOL AfxFirstReport(LPCTSTR lpszKey)
{
    // The process's local atom table is shared by all its modules; the key
    // is hashed to fit an atom's name.
    unsigned long long hash = 14695981039346656037ull;
    for (LPCTSTR p = lpszKey ? lpszKey : L""; *p; ++p)
    {
        hash ^= static_cast<unsigned short>(*p);
        hash *= 1099511628211ull;
    }
    WCHAR name[40];
    swprintf(name, 40, L"ovk-report-%016llx", hash);
    if (FindAtomW(name))
        return FALSE;
    AddAtomW(name);
    return TRUE;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return AfxShowMessageBox(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxShowMessageBox(nullptr, text, nullptr, nType);
}
