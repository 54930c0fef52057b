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

CString GetEnv(LPCWSTR pszName)
{
    CString value;
    DWORD n = GetEnvironmentVariableW(pszName, nullptr, 0);
    if (n > 1)
    {
        DWORD got = GetEnvironmentVariableW(pszName, value.GetBuffer(static_cast<int>(n)), n);
        value.ReleaseBuffer(got < n ? static_cast<int>(got) : 0);
    }
    return value;
}

// The answer set by OVK_MSGBOX_ANSWER, or 0.
int EnvironmentAnswer()
{
    static const struct
    {
        LPCWSTR name;
        int id;
    } names[] = {{L"IDOK", IDOK},         {L"IDCANCEL", IDCANCEL}, {L"IDABORT", IDABORT}, {L"IDRETRY", IDRETRY},
                 {L"IDIGNORE", IDIGNORE}, {L"IDYES", IDYES},       {L"IDNO", IDNO}};
    CString answer = GetEnv(L"OVK_MSGBOX_ANSWER");
    answer.Trim();
    if (answer.IsEmpty())
        return 0;
    for (const auto& n : names)
        if (answer.CompareNoCase(n.name) == 0)
            return n.id;
    wchar_t* end = nullptr;
    long id = wcstol(answer, &end, 10);
    return (end && *end == 0 && id > 0) ? static_cast<int>(id) : 0;
}

void LogText(LPCTSTR lpszText)
{
    CString path = GetEnv(L"OVK_MSGBOX_LOG");
    if (path.IsEmpty())
        return;
    CString line(lpszText);
    line.Replace(L"\r\n", L"\\n");
    line.Replace(L"\n", L"\\n");
    line.Replace(L"\r", L"\\n");
    line += L'\n';
    int n = WideCharToMultiByte(CP_UTF8, 0, line, line.GetLength(), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return;
    char* utf8 = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, static_cast<size_t>(n)));
    if (!utf8)
        return;
    WideCharToMultiByte(CP_UTF8, 0, line, line.GetLength(), utf8, n, nullptr, nullptr);
    HANDLE h = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE)
    {
        DWORD put = 0;
        WriteFile(h, utf8, static_cast<DWORD>(n), &put, nullptr);
        CloseHandle(h);
    }
    HeapFree(GetProcessHeap(), 0, utf8);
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
    LogText(lpszText);
    if (AFX_MSGBOX_HOOK hook = GetHook())
        return hook(lpszText, caption, nType);
    if (int answer = EnvironmentAnswer())
        return answer;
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
