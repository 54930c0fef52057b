/*
 * Replaces the items between a frame menu's first and last with a plug-in's popups and icons, and
 * moves the page slider before asking the host for a page.
 */
#include "PlugInFrame.h"

void RemovePlugInPopups(CMenu& menu)
{
    const int n = static_cast<int>(menu.GetMenuItemCount());
    // Counting down keeps the positions still to be visited valid: five items lose 3, 2 and 1. Two
    // items or fewer lose none.
    for (int i = n - 2; i >= 1; --i)
        menu.RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
}

void MergePlugInMenu(CNewMenu& menu, CNewMenu& holder, HMENU hPlugInMenu, const UINT16* pIcons, HMODULE hModule)
{
    RemovePlugInPopups(menu);
    holder.Attach(hPlugInMenu);
    const int n = static_cast<int>(holder.GetMenuItemCount());
    for (int i = 0; i < n; ++i)
    {
        WCHAR text[257] = L"";
        ::GetMenuStringW(hPlugInMenu, static_cast<UINT>(i), text, 257, MF_BYPOSITION);
        HMENU hSub = ::GetSubMenu(hPlugInMenu, i);
        if (hSub)
            menu.InsertMenu(static_cast<UINT>(1 + i), MF_BYPOSITION | MF_POPUP | MF_STRING,
                            reinterpret_cast<UINT_PTR>(hSub), text);
    }
    // One element more than the copy limit, zeroed, so the list ends in 0 even after 1000 values.
    WORD list[1001] = {};
    if (pIcons)
        for (int k = 0; k < 1000; ++k)
        {
            list[k] = pIcons[3 + k];
            if (list[k] == 0)
                break;
        }
    holder.Detach();
    if (hModule && pIcons)
        menu.LoadToolBar(list, RGB(pIcons[0], pIcons[1], pIcons[2]), hModule);
}

void StepPlugInPage(CSkinSlider& slider, const std::function<void(int)>& setPage, CPlugInHost& host, int nPage)
{
    // Before the first page there is nothing to go to; -1 would also clear
    // the page number of the status bar.
    if (nPage < 0)
        return;
    const int nBefore = slider.GetPos();
    setPage(nPage);
    const int nAfter = slider.GetPos();
    // Slider positions are one above the host's page numbers: position 5 asks for page 4.
    if (nAfter != nBefore)
        host.GoToPage(nAfter - 1);
}
