// A plug-in-like DLL with its own copy of the class library.
#include "AfxCore.h"

// extern "C" keeps the exported name plain, as the lookup by name requires.
extern "C" __declspec(dllexport) HINSTANCE ModuleDllInstance()
{
    return AfxGetInstanceHandle();
}

extern "C" __declspec(dllexport) HINSTANCE ModuleDllResource()
{
    return AfxGetResourceHandle();
}

extern "C" __declspec(dllexport) void ModuleDllSetResource(HINSTANCE h)
{
    AfxSetResourceHandle(h);
}

// MB_YESNO is fixed here, and the calling test checks for it.
extern "C" __declspec(dllexport) int ModuleDllMessageBox(LPCWSTR text)
{
    return AfxMessageBox(text, MB_YESNO);
}

extern "C" __declspec(dllexport) void ModuleDllProgramDir(wchar_t* out, int size)
{
    // Copies at most size - 1 characters and always terminates.
    lstrcpynW(out, AfxGetProgramDir(), size);
}
