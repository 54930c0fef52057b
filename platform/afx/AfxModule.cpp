#include "AfxModule.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

HINSTANCE g_hResource = nullptr;
CString* g_pProgramDir = nullptr; // set override; never freed
CString* g_pAppName = nullptr;    // never freed

CString WithBackslash(CString path)
{
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')
        path += L'\\';
    return path;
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
    CString path;
    DWORD got = GetModuleFileNameW(nullptr, path.GetBuffer(MAX_PATH), MAX_PATH);
    path.ReleaseBuffer(got < MAX_PATH ? static_cast<int>(got) : 0);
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

CString AfxGetProgramDir()
{
    if (g_pProgramDir && !g_pProgramDir->IsEmpty())
        return *g_pProgramDir;

    CString env;
    DWORD n = GetEnvironmentVariableW(L"OVK_PROGRAM_DIR", nullptr, 0);
    if (n > 1)
    {
        DWORD got = GetEnvironmentVariableW(L"OVK_PROGRAM_DIR", env.GetBuffer(static_cast<int>(n)), n);
        env.ReleaseBuffer(got < n ? static_cast<int>(got) : 0);
        if (!env.IsEmpty())
            return WithBackslash(env);
    }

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
    int slash = path.ReverseFind(L'\\');
    if (slash < 0)
        slash = path.ReverseFind(L'/');
    return slash >= 0 ? path.Left(slash + 1) : CString();
}

void AfxSetProgramDir(LPCWSTR pszPath)
{
    if (!g_pProgramDir)
        g_pProgramDir = new CString;
    *g_pProgramDir = WithBackslash(pszPath);
}
