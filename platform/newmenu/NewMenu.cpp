// Menu kit: icons per command as menu item bitmaps.
#include "NewMenu.h"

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
    if (m_hBlank)
        ::DeleteObject(m_hBlank);
    m_hBlank = nullptr;
}

namespace {

// Cuts frame `index` of cx × cy out of the strip, the key colour replaced by
// the menu background.
HBITMAP CutIcon(HDC hdcStrip, int index, int cx, int cy, COLORREF crKey)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hIcon = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hIcon)
        return nullptr;
    ScopedMemoryDC hdc(nullptr);
    ScopedSelect select(hdc, hIcon);
    ::BitBlt(hdc, 0, 0, cx, cy, hdcStrip, index * cx, 0, SRCCOPY);
    ::GdiFlush();
    COLORREF bk = ::GetSysColor(COLOR_MENU);
    DWORD key = (GetRValue(crKey) << 16) | (GetGValue(crKey) << 8) | GetBValue(crKey);
    DWORD back = (GetRValue(bk) << 16) | (GetGValue(bk) << 8) | GetBValue(bk);
    auto* px = static_cast<DWORD*>(pBits);
    for (int i = 0; i < cx * cy; ++i)
        px[i] = (px[i] & 0xFFFFFF) == key ? back : (px[i] & 0xFFFFFF);
    return hIcon;
}

// A picture of cx × cy in the menu background.
HBITMAP BlankIcon(int cx, int cy)
{
    ScopedMemoryDC hdcStrip(nullptr);
    ScopedGdiObject<HBITMAP> hStrip(::CreateBitmap(cx, cy, 1, 32, nullptr));
    ScopedSelect select(hdcStrip, hStrip);
    ::PatBlt(hdcStrip, 0, 0, cx, cy, BLACKNESS);
    // Black is the key colour here: every pixel becomes the background.
    return CutIcon(hdcStrip, 0, cx, cy, RGB(0, 0, 0));
}

} // namespace

BOOL CNewMenu::LoadToolBar(const WORD* pIconList, COLORREF crTransparent, HMODULE hModule)
{
    FreeIcons();
    if (m_hMenu)
        ApplyTo(m_hMenu); // takes the old icons off the items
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
    if (!m_icons.empty())
        m_hBlank = BlankIcon(cx, cy);
    ApplyIcons();
    return TRUE;
}

void CNewMenu::ApplyIcons()
{
    if (m_hMenu)
        ApplyTo(m_hMenu);
}

void CNewMenu::ApplyTo(HMENU hMenu)
{
    // Wine sets a popup's texts after its widest picture but counts the
    // picture only in the width of the items that have one: the widest item
    // without one ran into the popup's edge or its submenu arrow. In a popup
    // that shows icons every other text item gets an empty picture.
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
        mii.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP | MIIM_FTYPE;
        if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &mii))
            continue;
        if (mii.hSubMenu)
            ApplyTo(mii.hSubMenu);
        if (mii.fType & MFT_SEPARATOR)
            continue;
        HBITMAP hWant = mii.hSubMenu ? nullptr : GetIcon(mii.wID);
        if (!hWant && bIcons)
            hWant = m_hBlank;
        if (mii.hbmpItem == hWant)
            continue;
        MENUITEMINFOW set = {};
        set.cbSize = sizeof(set);
        set.fMask = MIIM_BITMAP;
        set.hbmpItem = hWant;
        ::SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &set);
    }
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
