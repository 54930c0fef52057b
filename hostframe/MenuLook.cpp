/*
 * Hands three profile integers to CNewMenu's static setters, with 8, 1 and 1 for missing entries.
 */
#include "MenuLook.h"

#include "NewMenu.h"

void ApplyMenuLook(CWinApp& app)
{
    CNewMenu::SetDrawStyle(app.GetProfileInt(L"NewMenu", L"Style", 8));
    CNewMenu::SetSelectionFlag(app.GetProfileInt(L"NewMenu", L"Selection", 1));
    CNewMenu::SetGloomFlag(app.GetProfileInt(L"NewMenu", L"Gloom", 1));
}
