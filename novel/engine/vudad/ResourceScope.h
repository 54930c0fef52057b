// A module is the resource module while its menus, strings and dialogs are
// loaded; the one before comes back on every way out.
#pragma once

#include "AfxWin.h"

class ResourceScope
{
public:
    explicit ResourceScope(HMODULE hModule) : m_hOld(AfxGetResourceHandle())
    {
        if (hModule)
            AfxSetResourceHandle(hModule);
    }
    ~ResourceScope() { AfxSetResourceHandle(m_hOld); }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    HINSTANCE m_hOld;
};
