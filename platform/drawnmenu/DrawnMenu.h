// Owner-drawn popup menus: a menu loaded from the resource module whose items
// the menu draws itself (flat look, check and radio marks, pictures from a
// toolbar resource), measured through the owner window's WM_MEASUREITEM and
// keyed through its WM_MENUCHAR. The owner window hands those two messages
// to the kit (MeasureMenuItem, MenuChar); WM_DRAWITEM reaches the popup by
// the class library's routing.
#pragma once

#include "AfxWin.h"

#include <memory>
#include <vector>

class CDrawnMenu : public CMenu
{
    DECLARE_DYNAMIC(CDrawnMenu)

public:
    // Look of all kit menus: 0 the system's colours, 1 flat with a picture
    // strip on the left.
    enum Option
    {
        OPTION_SYSTEM = 0,
        OPTION_FLAT = 1,
    };

    CDrawnMenu();
    ~CDrawnMenu() override;

    static void SetMenuOption(int nOption) { s_nOption = nOption; }
    static int GetMenuOption() { return s_nOption; }

    // Loads the menu from the resource module and makes every item of every
    // popup owner drawn; FALSE when the menu is missing.
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();
    // Popup nPos as the kit's object (so its items can be drawn), or null.
    CDrawnMenu* GetDrawnSubMenu(int nPos) const;

    // The text drawn for the items of a command, in the menu and its popups.
    void SetItemText(UINT nID, const CString& strText);

    // Pictures for the commands of a toolbar resource (type 241) of the
    // resource module, cut from its bitmap with crMask transparent.
    void SetBitmapBackground(COLORREF crMask) { m_crMask = crMask; }
    void SetIconSize(int cx, int cy);
    BOOL LoadToolBar(UINT nIDToolBar);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // True when the item data belongs to an item of a live kit menu.
    static BOOL IsKitItem(ULONG_PTR nItemData);
    // WM_MEASUREITEM of a kit item; FALSE for anything else.
    static BOOL MeasureMenuItem(LPMEASUREITEMSTRUCT lpMIS);
    // WM_MENUCHAR for a kit popup: the item whose mnemonic is nChar runs.
    static LRESULT MenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    // The popup's kit object, or null when the menu is not a kit menu.
    static CDrawnMenu* FromKitHandle(HMENU hMenu);

    struct Item
    {
        CString strText;
        UINT nID;
        BOOL bSeparator;
        BOOL bPopup;
    };

protected:
    void MakeOwnerDrawn(HMENU hMenu);
    void DrawPicture(CDC* pDC, const Item& item, const CRect& rect, BOOL bDisabled);
    void DrawMark(CDC* pDC, const CRect& rect, BOOL bRadio);
    void FreeItems();
    CDrawnMenu* Root();

    std::vector<std::unique_ptr<Item>> m_items;
    std::vector<std::unique_ptr<CDrawnMenu>> m_popups;
    CDrawnMenu* m_pRoot = nullptr; // the loaded menu that owns this popup
    COLORREF m_crMask = RGB(255, 0, 255);
    CSize m_sizeIcon = CSize(16, 16);
    HIMAGELIST m_hPictures = nullptr;
    std::vector<UINT> m_pictureIds;

    static int s_nOption;
};
