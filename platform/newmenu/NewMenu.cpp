// Menu kit: icons per command as menu item bitmaps.
#include "NewMenu.h"

#include "AfxDibSection.h"

UINT CNewMenu::s_nStyle = 8;
BOOL CNewMenu::s_bSelection = TRUE;
BOOL CNewMenu::s_bGloom = TRUE;

IMPLEMENT_DYNAMIC(CNewMenu, CMenu)

CNewMenu::~CNewMenu()
{
    FreeIcons();
}

void CNewMenu::FreeIcons()
{
    for (auto& icon : m_icons)
        ::DeleteObject(icon.second);
    m_icons.clear();
}

namespace {

// Cuts frame `index` of cx × cy out of the strip, the key colour replaced by
// the menu background.
HBITMAP CutIcon(HDC hdcStrip, int index, int cx, int cy, COLORREF crKey)
{
    CDibSection icon;
    if (!icon.Create(nullptr, cx, cy, 32))
        return nullptr;
    {
        ScopedMemoryDC hdc(nullptr);
        ScopedSelect select(hdc, icon.GetHandle());
        ::BitBlt(hdc, 0, 0, cx, cy, hdcStrip, index * cx, 0, SRCCOPY);
        ::GdiFlush();
    }
    COLORREF bk = ::GetSysColor(COLOR_MENU);
    DWORD key = (GetRValue(crKey) << 16) | (GetGValue(crKey) << 8) | GetBValue(crKey);
    DWORD back = (GetRValue(bk) << 16) | (GetGValue(bk) << 8) | GetBValue(bk);
    auto* px = static_cast<DWORD*>(icon.GetBits());
    for (int i = 0; i < cx * cy; ++i)
        px[i] = (px[i] & 0xFFFFFF) == key ? back : (px[i] & 0xFFFFFF);
    return icon.Detach();
}

} // namespace

BOOL CNewMenu::LoadToolBar(const WORD* pIconList, COLORREF crTransparent, HMODULE hModule)
{
    FreeIcons();
    if (m_hMenu)
        ApplyTo(m_hMenu, FALSE); // takes the old icons off the items
    if (!pIconList || pIconList[0] == 0)
        return FALSE;
    if (!hModule)
        hModule = AfxGetResourceHandle();
    int cx = pIconList[1], cy = pIconList[2];
    if (cx <= 0 || cy <= 0)
        return FALSE;
    HBITMAP hStrip = static_cast<HBITMAP>(
        ::LoadImageW(hModule, MAKEINTRESOURCEW(pIconList[0]), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!hStrip)
        return FALSE;
    BITMAP bm = {};
    ::GetObjectW(hStrip, sizeof(bm), &bm);
    {
        ScopedMemoryDC hdc(nullptr);
        ScopedSelect select(hdc, hStrip);
        int frames = bm.bmWidth / cx;
        for (int i = 0; pIconList[3 + i] != 0; ++i)
        {
            if (i >= frames)
                break;
            UINT nID = pIconList[3 + i];
            if (m_icons.count(nID))
                continue;
            if (HBITMAP hIcon = CutIcon(hdc, i, cx, cy, crTransparent))
                m_icons[nID] = hIcon;
        }
    }
    ::DeleteObject(hStrip);
    m_sizeIcon = CSize(cx, cy);
    ApplyIcons();
    return TRUE;
}

void CNewMenu::ApplyIcons()
{
    if (m_hMenu)
        ApplyTo(m_hMenu, FALSE);
}

void CNewMenu::ApplyTo(HMENU hMenu, BOOL bPopup)
{
    // Wine sets a popup's texts after its widest picture but counts the
    // picture only in the width of the items that have one: the widest item
    // without one ran into the popup's edge or its submenu arrow. In a popup
    // that shows icons every text item gets a picture of the icons' size.
    // The pictures are drawn by the kit (the frame asks it): the system
    // draws a highlighted item's bitmap inverted, which turned the icons'
    // background, and the whole picture of an item without an icon, black.
    // Items of a popup without icons get a picture without width: through
    // it the kit keeps a hovered disabled item readable (DrawPicture).
    const int n = ::GetMenuItemCount(hMenu);
    BOOL bIcons = FALSE;
    for (int i = 0; i < n && !bIcons; ++i)
    {
        const UINT nID = ::GetMenuItemID(hMenu, i);
        bIcons = nID != 0 && nID != static_cast<UINT>(-1) && GetIcon(nID) != nullptr;
    }
    for (int i = 0; i < n; ++i)
    {
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP | MIIM_FTYPE | MIIM_DATA;
        if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &mii))
            continue;
        if (mii.hSubMenu)
            ApplyTo(mii.hSubMenu, TRUE);
        if (mii.fType & MFT_SEPARATOR)
            continue;
        const BOOL bPicture = bIcons || (!mii.hSubMenu && GetIcon(mii.wID) != nullptr);
        const BOOL bRow = !bPicture && bPopup;
        const HBITMAP hWant = bPicture || bRow ? HBMMENU_CALLBACK : nullptr;
        const ULONG_PTR data = bPicture ? IconData() : bRow ? RowData() : 0;
        if (mii.hbmpItem == hWant && mii.dwItemData == data)
            continue;
        MENUITEMINFOW set = {};
        set.cbSize = sizeof(set);
        set.fMask = MIIM_BITMAP | MIIM_DATA;
        set.hbmpItem = hWant;
        set.dwItemData = data;
        ::SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &set);
    }
}

BOOL CNewMenu::IsPictureOf(ULONG_PTR itemData) const
{
    return itemData == IconData() || itemData == RowData();
}

BOOL CNewMenu::MeasurePicture(MEASUREITEMSTRUCT* pMeasure) const
{
    if (!pMeasure || pMeasure->CtlType != ODT_MENU || !IsPictureOf(pMeasure->itemData))
        return FALSE;
    const BOOL bIcon = pMeasure->itemData == IconData();
    pMeasure->itemWidth = bIcon ? static_cast<UINT>(m_sizeIcon.cx) : 0;
    pMeasure->itemHeight = bIcon ? static_cast<UINT>(m_sizeIcon.cy) : 0;
    return TRUE;
}

namespace {

// The whole row of a menu item, in the client coordinates of the popup that
// draws it.
BOOL ItemRow(const DRAWITEMSTRUCT* pDraw, CRect& rcRow)
{
    const HWND hPopup = ::WindowFromDC(pDraw->hDC);
    const HMENU hMenu = reinterpret_cast<HMENU>(pDraw->hwndItem);
    if (!hPopup || !::IsMenu(hMenu))
        return FALSE;
    const int n = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i)
    {
        if (::GetMenuItemID(hMenu, i) != pDraw->itemID)
            continue;
        if (!::GetMenuItemRect(nullptr, hMenu, static_cast<UINT>(i), &rcRow))
            return FALSE;
        ::MapWindowPoints(nullptr, hPopup, reinterpret_cast<POINT*>(&rcRow), 2);
        return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL CNewMenu::DrawPicture(const DRAWITEMSTRUCT* pDraw) const
{
    if (!pDraw || pDraw->CtlType != ODT_MENU || !IsPictureOf(pDraw->itemData))
        return FALSE;
    // The system highlights a disabled item under the mouse like any other
    // and writes its grey text over the highlight, where it cannot be read.
    // The picture is drawn between the two: the row gets the menu's colour
    // back first, and the text is written on it as when not hovered.
    CRect rcRow;
    if ((pDraw->itemState & ODS_SELECTED) && (pDraw->itemState & (ODS_GRAYED | ODS_DISABLED)) && ItemRow(pDraw, rcRow))
    {
        // The system may move the context's origin to the item it draws.
        ::DPtoLP(pDraw->hDC, reinterpret_cast<POINT*>(&rcRow), 2);
        ::FillRect(pDraw->hDC, &rcRow, ::GetSysColorBrush(COLOR_MENU));
    }
    // An item without an icon shows its own background, highlighted or not.
    const HBITMAP hIcon = GetIcon(pDraw->itemID);
    if (!hIcon || pDraw->itemData != IconData())
        return TRUE;
    // The icon's transparent pixels were given the menu colour: left out,
    // they let the highlight show through.
    ScopedMemoryDC hdcIcon(pDraw->hDC);
    ScopedSelect select(hdcIcon, hIcon);
    const CRect rc(pDraw->rcItem);
    const int y = rc.top + (rc.Height() - m_sizeIcon.cy) / 2;
    ::GdiTransparentBlt(pDraw->hDC, rc.left, y, m_sizeIcon.cx, m_sizeIcon.cy, hdcIcon, 0, 0, m_sizeIcon.cx,
                        m_sizeIcon.cy, ::GetSysColor(COLOR_MENU));
    return TRUE;
}

HBITMAP CNewMenu::GetIcon(UINT nID) const
{
    auto it = m_icons.find(nID);
    return it == m_icons.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- CNewFrameWnd

IMPLEMENT_DYNCREATE(CNewFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CNewFrameWnd, CFrameWnd)
    ON_WM_INITMENUPOPUP()
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
    ON_MESSAGE(WM_ENTERMENULOOP, OnEnterMenuLoop)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
END_MESSAGE_MAP()

void CNewFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // Items the update handlers inserted get their icons too.
    if (m_pNewMenu && pPopupMenu && !bSysMenu)
        m_pNewMenu->ApplyIcons();
}

void CNewFrameWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (m_pNewMenu && m_pNewMenu->MeasurePicture(lpMeasureItemStruct))
        return;
    CFrameWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CNewFrameWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (m_pNewMenu && m_pNewMenu->DrawPicture(lpDrawItemStruct))
        return;
    CFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

LRESULT CNewFrameWnd::OnEnterMenuLoop(WPARAM, LPARAM)
{
    SetTimer(kTrackTimer, 100);
    return Default();
}

LRESULT CNewFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    KillTimer(kTrackTimer);
    return Default();
}

// ---------------------------------------------------------------- CNewToolBar

IMPLEMENT_DYNAMIC(CNewToolBar, CToolBar)

BOOL CNewToolBar::LoadToolBar(UINT nIDResource, HMODULE hModule, UINT nIDBitmap)
{
    if (!hModule)
        hModule = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceW(hModule, MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(241));
    if (!hRes)
        return FALSE;
    const WORD* p = static_cast<const WORD*>(::LockResource(::LoadResource(hModule, hRes)));
    DWORD cb = ::SizeofResource(hModule, hRes);
    if (!p || cb < 8 || p[0] != 1 || cb < 8u + 2u * p[3])
        return FALSE;
    CUIntArray ids;
    for (int i = 0; i < p[3]; ++i)
        ids.Add(p[4 + i]);
    HBITMAP hBmp = static_cast<HBITMAP>(::LoadImageW(hModule, MAKEINTRESOURCEW(nIDBitmap ? nIDBitmap : nIDResource),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!hBmp)
        return FALSE;
    COLORREF crMask;
    {
        ScopedMemoryDC hdc(nullptr);
        ScopedSelect select(hdc, hBmp);
        crMask = ::GetPixel(hdc, 0, 0);
    }
    BOOL ok = SetBitmap(hBmp, p[1], p[2], crMask) && SetButtons(ids.GetData(), static_cast<int>(ids.GetSize()));
    ::DeleteObject(hBmp);
    return ok;
}
