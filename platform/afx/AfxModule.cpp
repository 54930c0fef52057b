#include "AfxModule.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

HINSTANCE g_hResource = nullptr;
CString* g_pAppName = nullptr; // never freed

CString WithBackslash(CString path)
{
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')
        path += L'\\';
    return path;
}

} // namespace

// One program-folder override for the whole process, which only code inside
// it can set (a test host): every module exports a slot and all use the one
// of the program (the EXE), as with the message-box hook. The environment
// moves nothing: where a program loads its libraries from is its own folder.
extern "C" {
__declspec(dllexport) wchar_t* OvkProgramDirSlot = nullptr;
}

namespace {

wchar_t** ProgramDirSlot()
{
    static wchar_t** slot = [] {
        FARPROC p = GetProcAddress(GetModuleHandleW(nullptr), "OvkProgramDirSlot");
        return p ? reinterpret_cast<wchar_t**>(p) : &OvkProgramDirSlot;
    }();
    return slot;
}

} // namespace

HINSTANCE AfxGetInstanceHandle()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

HINSTANCE AfxGetResourceHandle()
{
    return g_hResource ? g_hResource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hResource)
{
    g_hResource = hResource;
}

CString AfxGetAppName()
{
    if (g_pAppName && !g_pAppName->IsEmpty())
        return *g_pAppName;
    CString path = AfxGetProgramPath();
    path = path.Mid(path.ReverseFind(L'\\') + 1);
    int dot = path.ReverseFind(L'.');
    return dot > 0 ? path.Left(dot) : path;
}

void AfxSetAppName(LPCWSTR pszName)
{
    if (!g_pAppName)
        g_pAppName = new CString;
    *g_pAppName = pszName;
}

CString AfxGetProgramPath()
{
    CString path;
    for (DWORD size = MAX_PATH;; size *= 2)
    {
        DWORD got = GetModuleFileNameW(nullptr, path.GetBuffer(static_cast<int>(size)), size);
        if (got == 0)
        {
            path.ReleaseBuffer(0);
            break;
        }
        if (got < size)
        {
            path.ReleaseBuffer(static_cast<int>(got));
            break;
        }
        path.ReleaseBuffer(0);
    }
    return path;
}

CString AfxGetProgramDir()
{
    if (const wchar_t* pszSet = *ProgramDirSlot())
        return pszSet;

    const CString path = AfxGetProgramPath();
    int slash = path.ReverseFind(L'\\');
    if (slash < 0)
        slash = path.ReverseFind(L'/');
    return slash >= 0 ? path.Left(slash + 1) : CString();
}

void AfxSetProgramDir(LPCWSTR pszPath)
{
    const CString strPath = WithBackslash(pszPath ? pszPath : L"");
    wchar_t* pszCopy = nullptr;
    if (!strPath.IsEmpty())
    {
        const size_t cb = (static_cast<size_t>(strPath.GetLength()) + 1) * sizeof(wchar_t);
        pszCopy = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, cb));
        if (pszCopy)
            memcpy(pszCopy, strPath.GetString(), cb);
    }
    // The old copy is not freed: another module may be reading it.
    *ProgramDirSlot() = pszCopy;
}
