// Menu kit: CNewMenu (menus with an icon per command), CNewFrameWnd (a frame
// whose menus carry those icons) and CNewToolBar (tool bar pictures from a
// bitmap of a given module). Icons are menu item pictures that the kit
// draws when the frame is asked for them.
#pragma once

#include "AfxFrame.h"

#include <map>

// An icon list: bitmap identifier, icon width, icon height, then one command
// identifier per icon (frame i of the bitmap), ended by 0.
class CNewMenu : public CMenu
{
    DECLARE_DYNAMIC(CNewMenu)

public:
    CNewMenu() = default;
    ~CNewMenu() override;

    // Replaces the menu's icons by those of the list; the bitmap comes from
    // hModule (null: the current resource module) and crTransparent is
    // drawn as the menu background. FALSE when the bitmap cannot be loaded.
    BOOL LoadToolBar(const WORD* pIconList, COLORREF crTransparent, HMODULE hModule = nullptr);
    // Puts the icons on the items of the menu and its popups (after the menu
    // changed).
    void ApplyIcons();
    // Picture of a command, or null.
    HBITMAP GetIcon(UINT nID) const;
    int GetIconCount() const { return static_cast<int>(m_icons.size()); }
    // The item pictures of this menu's items, when the system asks their
    // owner window; FALSE for anything else.
    BOOL MeasurePicture(MEASUREITEMSTRUCT* pMeasure) const;
    BOOL DrawPicture(const DRAWITEMSTRUCT* pDraw) const;

    // Look settings of all kit menus (registry section "NewMenu").
    static void SetDrawStyle(UINT nStyle) { s_nStyle = nStyle; }
    static UINT GetDrawStyle() { return s_nStyle; }
    static void SetSelectionFlag(BOOL bOn) { s_bSelection = bOn; }
    static BOOL GetSelectionFlag() { return s_bSelection; }
    static void SetGloomFlag(BOOL bOn) { s_bGloom = bOn; }
    static BOOL GetGloomFlag() { return s_bGloom; }

protected:
    void FreeIcons();
    void ApplyTo(HMENU hMenu, BOOL bPopup);
    BOOL IsPictureOf(ULONG_PTR itemData) const;
    // The data of the pictures the kit puts on items: an icon's place, or
    // no place at all (only the row's colour, in a popup without icons).
    ULONG_PTR IconData() const { return reinterpret_cast<ULONG_PTR>(this); }
    ULONG_PTR RowData() const { return reinterpret_cast<ULONG_PTR>(this) | 1; }

    std::map<UINT, HBITMAP> m_icons;
    CSize m_sizeIcon;
    static UINT s_nStyle;
    static BOOL s_bSelection;
    static BOOL s_bGloom;
};

// A frame of the kit: keeps the icons of its menus and runs the kit's
// tracking timer while a menu is open.
class CNewFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CNewFrameWnd)
    DECLARE_MESSAGE_MAP()

public:
    enum : UINT_PTR
    {
        kTrackTimer = 0x4E4D
    };

    CNewFrameWnd() = default;
    // The menu whose icons the frame keeps on its popups.
    void SetNewMenu(CNewMenu* pMenu) { m_pNewMenu = pMenu; }

protected:
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg LRESULT OnEnterMenuLoop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);

    CNewMenu* m_pNewMenu = nullptr;
};

// A tool bar whose pictures come from a bitmap of a given module, the
// bitmap's top-left pixel colour being transparent.
class CNewToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CNewToolBar)

public:
    // Toolbar resource nIDResource of the current resource module; the
    // pictures from bitmap nIDBitmap (0: nIDResource) of hModule.
    BOOL LoadToolBar(UINT nIDResource, HMODULE hModule = nullptr, UINT nIDBitmap = 0);
};
