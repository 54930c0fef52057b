/*
 * Loads a menu resource and turns its items into owner-drawn ones, painted in the system or the
 * flat style. Each item gets a record whose address becomes the menu's item data, and a
 * process-wide set of live addresses lets the measure, draw and key handlers recognise their own
 * items. The loaded menu is the root: it owns the records, the pictures and the wrapper objects of
 * its popups, which point back to it. Call LoadMenu before LoadToolBar, because loading a menu
 * first discards the old pictures along with everything else.
 */
#include "DrawnMenu.h"

#include <set>

IMPLEMENT_DYNAMIC(CDrawnMenu, CMenu)

int CDrawnMenu::s_nOption = CDrawnMenu::OPTION_SYSTEM;

namespace {

// Items of live kit menus: item data is only trusted when listed here.
std::set<ULONG_PTR>& LiveItems()
{
    static std::set<ULONG_PTR> items;
    return items;
}

// Sizes are in pixels. kItemHeight is a minimum, which a taller menu font can exceed.
const int kItemHeight = 22;
const int kSeparatorHeight = 7;
const int kTextIndent = 28; // the picture strip
const COLORREF kStrip = RGB(230, 234, 245);
const COLORREF kFlatBack = RGB(252, 252, 252);
const COLORREF kFlatSelect = RGB(200, 218, 250);
const COLORREF kFlatFrame = RGB(80, 120, 200);

// Makes a new font from the current system settings on each call, so the caller has to delete it.
// Null when the settings can't be read.
HFONT MenuFont()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return nullptr;
    return ::CreateFontIndirectW(&metrics.lfMenuFont);
}

WCHAR UpperChar(WCHAR ch)
{
    // CharUpperW works in place on a terminated string, hence the second element.
    WCHAR text[2] = {ch, 0};
    ::CharUpperW(text);
    return text[0];
}

} // namespace

CDrawnMenu::CDrawnMenu() = default;

CDrawnMenu::~CDrawnMenu()
{
    DestroyMenu();
}

BOOL CDrawnMenu::LoadMenu(UINT nIDResource)
{
    // Empties the object first, since CMenu::LoadMenu expects no menu to be attached. If loading
    // then fails, the object stays empty and the former menu is gone.
    DestroyMenu();
    if (!CMenu::LoadMenu(nIDResource))
        return FALSE;
    m_pRoot = this;
    MakeOwnerDrawn(m_hMenu);
    return TRUE;
}

BOOL CDrawnMenu::DestroyMenu()
{
    // Popups are destroyed with the menu; their objects only let go.
    for (auto& pPopup : m_popups)
        pPopup->Detach();
    // Deleting a popup object runs DestroyMenu on it as well. With its handle already detached
    // that call destroys nothing, and the handle is left to the parent menu.
    m_popups.clear();
    // Done before the menu handle goes, so item data still held by the menu is no longer
    // recognised from here on.
    FreeItems();
    if (m_hPictures)
    {
        ImageList_Destroy(m_hPictures);
        m_hPictures = nullptr;
    }
    m_pictureIds.clear();
    return m_hMenu ? CMenu::DestroyMenu() : TRUE;
}

void CDrawnMenu::FreeItems()
{
    // Addresses leave the set before the records are freed; otherwise the set would vouch for
    // freed memory.
    for (auto& pItem : m_items)
        LiveItems().erase(reinterpret_cast<ULONG_PTR>(pItem.get()));
    m_items.clear();
}

void CDrawnMenu::SetItemText(UINT nID, const CString& strText)
{
    // Works from a popup's object too, because the records are kept by the root. Every command
    // with this identifier changes, but only in its record, which is what gets measured and drawn;
    // the menu's own string is not updated.
    for (auto& pItem : Root()->m_items)
        if (!pItem->bSeparator && !pItem->bPopup && pItem->nID == nID)
            pItem->strText = strText;
}

CDrawnMenu* CDrawnMenu::Root()
{
    return m_pRoot ? m_pRoot : this;
}

// Every item of the menu and its popups belongs to the loaded menu's object.
void CDrawnMenu::MakeOwnerDrawn(HMENU hMenu)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i)
    {
        WCHAR szText[256] = L"";
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        // The text must be fetched now, because measuring, drawing and key lookup later read it
        // from the record and not from the menu.
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = szText;
        info.cch = 255;
        if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info))
            continue;
        // Allocated on its own so that its address, used as item data, stays the same when m_items
        // grows.
        auto pItem = std::make_unique<Item>();
        pItem->strText = szText;
        pItem->nID = info.wID;
        pItem->bSeparator = (info.fType & MFT_SEPARATOR) != 0;
        pItem->bPopup = info.hSubMenu != nullptr;
        if (info.hSubMenu)
        {
            auto pPopup = std::make_unique<CDrawnMenu>();
            pPopup->Attach(info.hSubMenu);
            // The recursion runs on the same object, so popups at every depth get the loaded menu
            // as their root.
            pPopup->m_pRoot = this;
            m_popups.push_back(std::move(pPopup));
            MakeOwnerDrawn(info.hSubMenu);
        }
        // Top-level items of a menu bar stay as they are; popup items are drawn.
        if (hMenu != m_hMenu || !info.hSubMenu)
        {
            MENUITEMINFOW drawn = {};
            drawn.cbSize = sizeof(drawn);
            drawn.fMask = MIIM_FTYPE | MIIM_DATA;
            // Other type flags are kept. A separator remains MFT_SEPARATOR, so the system still
            // treats it as one while DrawItem paints it.
            drawn.fType = (info.fType & ~MFT_STRING) | MFT_OWNERDRAW;
            drawn.dwItemData = reinterpret_cast<ULONG_PTR>(pItem.get());
            ::SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &drawn);
        }
        LiveItems().insert(reinterpret_cast<ULONG_PTR>(pItem.get()));
        m_items.push_back(std::move(pItem));
    }
}

CDrawnMenu* CDrawnMenu::GetDrawnSubMenu(int nPos) const
{
    // Null for a plain command or a position out of range. The returned object belongs to the root
    // and is valid until the root is destroyed or loaded again.
    HMENU hSub = ::GetSubMenu(m_hMenu, nPos);
    return hSub ? FromKitHandle(hSub) : nullptr;
}

CDrawnMenu* CDrawnMenu::FromKitHandle(HMENU hMenu)
{
    // The permanent lookup finds only objects attached to the handle and makes no temporary ones;
    // the class check then makes the downcast valid.
    CMenu* pMenu = CMenu::FromHandlePermanent(hMenu);
    return pMenu && pMenu->IsKindOf(RUNTIME_CLASS(CDrawnMenu)) ? static_cast<CDrawnMenu*>(pMenu) : nullptr;
}

void CDrawnMenu::SetIconSize(int cx, int cy)
{
    // Takes effect at the next LoadToolBar, so set the size before that call: the image list is
    // built with it, and DrawPicture centres by it.
    if (cx > 0 && cy > 0)
        m_sizeIcon = CSize(cx, cy);
}

BOOL CDrawnMenu::LoadToolBar(UINT nIDToolBar)
{
    HMODULE hModule = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceW(hModule, MAKEINTRESOURCEW(nIDToolBar), MAKEINTRESOURCEW(241));
    if (!hRes)
        return FALSE;
    const WORD* p = static_cast<const WORD*>(::LockResource(::LoadResource(hModule, hRes)));
    const DWORD cb = ::SizeofResource(hModule, hRes);
    // The size is checked before the identifiers are read: four words of header plus one word for
    // each entry, so a count of 5 needs 8 + 10 = 18 bytes.
    if (!p || cb < 8 || p[0] != 1 || cb < 8u + 2u * p[3])
        return FALSE;
    HBITMAP hStrip = static_cast<HBITMAP>(
        ::LoadImageW(hModule, MAKEINTRESOURCEW(nIDToolBar), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!hStrip)
        return FALSE;
    // The old pictures are dropped only once the new strip has loaded, so the failures above leave
    // them in use.
    if (m_hPictures)
        ImageList_Destroy(m_hPictures);
    m_hPictures = ImageList_Create(m_sizeIcon.cx, m_sizeIcon.cy, ILC_COLOR24 | ILC_MASK, 0, 8);
    // Cuts the strip into images of the icon's width and copies them, with m_crMask as the
    // transparent colour. The strip can then be deleted.
    if (m_hPictures)
        ImageList_AddMasked(m_hPictures, hStrip, m_crMask);
    ::DeleteObject(hStrip);
    if (!m_hPictures)
        return FALSE;
    m_pictureIds.clear();
    for (int i = 0; i < p[3]; ++i)
        m_pictureIds.push_back(p[4 + i]);
    return TRUE;
}

BOOL CDrawnMenu::IsKitItem(ULONG_PTR nItemData)
{
    // Looks the value up without dereferencing it, so item data from other menus, pointer or not,
    // can be tested here.
    return nItemData != 0 && LiveItems().count(nItemData) != 0;
}

BOOL CDrawnMenu::MeasureMenuItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (!lpMIS || lpMIS->CtlType != ODT_MENU || !IsKitItem(lpMIS->itemData))
        return FALSE;
    // Measuring uses just the record and the constants, so a temporary object will do and the
    // caller needn't know which menu the item is in. FALSE tells the caller that the item is not
    // one of these.
    CDrawnMenu measurer;
    measurer.MeasureItem(lpMIS);
    return TRUE;
}

void CDrawnMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (!IsKitItem(lpMIS->itemData))
        return;
    const Item& item = *reinterpret_cast<const Item*>(lpMIS->itemData);
    if (item.bSeparator)
    {
        // A separator asks for no width; the other items decide how wide the menu is.
        lpMIS->itemWidth = 0;
        lpMIS->itemHeight = kSeparatorHeight;
        return;
    }
    RECT rc = {0, 0, 0, 0};
    {
        ScopedClientDC hdc(nullptr);
        ScopedGdiObject<HFONT> font(MenuFont());
        ScopedSelect select(hdc, font);
        ::DrawTextW(hdc, item.strText, -1, &rc, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    }
    // Text 100 wide and 20 high gives 28 + 100 + 24 = 152 by 26; text 14 high would give 20, so
    // the minimum of 22 applies.
    lpMIS->itemWidth = static_cast<UINT>(kTextIndent + (rc.right - rc.left) + 24);
    lpMIS->itemHeight = static_cast<UINT>(std::max<LONG>(kItemHeight, rc.bottom - rc.top + 6));
}

void CDrawnMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS->CtlType != ODT_MENU || !IsKitItem(lpDIS->itemData))
        return;
    const Item& item = *reinterpret_cast<const Item*>(lpDIS->itemData);
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rect = lpDIS->rcItem;
    const BOOL bFlat = s_nOption == OPTION_FLAT;
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const BOOL bDisabled = (lpDIS->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;

    const COLORREF crBack = bFlat ? kFlatBack : ::GetSysColor(COLOR_MENU);
    // The whole row is repainted each time, which also wipes the highlight when the selection
    // moves on.
    pDC->FillSolidRect(&rect, crBack);
    if (bFlat)
        pDC->FillSolidRect(rect.left, rect.top, kTextIndent - 4, rect.Height(), kStrip);
    if (item.bSeparator)
    {
        const int y = rect.top + rect.Height() / 2;
        pDC->FillSolidRect(rect.left + kTextIndent, y, rect.Width() - kTextIndent - 2, 1,
                           ::GetSysColor(COLOR_GRAYTEXT));
        return;
    }
    // A disabled item gets no highlight even when the selection is on it.
    if (bSelected && !bDisabled)
    {
        CRect rcSelect = rect;
        rcSelect.DeflateRect(1, 1);
        if (bFlat)
        {
            pDC->FillSolidRect(&rcSelect, kFlatSelect);
            CBrush frame(kFlatFrame);
            pDC->FrameRect(&rcSelect, &frame);
        }
        else
        {
            pDC->FillSolidRect(&rcSelect, ::GetSysColor(COLOR_HIGHLIGHT));
        }
    }
    // The picture area ends where the flat strip does, 4 pixels before the text. A mark takes the
    // picture's place; pictures are drawn through the root because a popup's own object has none.
    CRect rcPicture(rect.left + 2, rect.top, rect.left + kTextIndent - 4, rect.bottom);
    if (lpDIS->itemState & ODS_CHECKED)
        DrawMark(pDC, rcPicture, TRUE);
    else
        Root()->DrawPicture(pDC, item, rcPicture, bDisabled);

    // Disabled wins over selected. The flat style keeps the normal text colour on its pale
    // selection, while the system highlight needs its matching text colour.
    COLORREF crText = ::GetSysColor(COLOR_MENUTEXT);
    if (bDisabled)
        crText = ::GetSysColor(COLOR_GRAYTEXT);
    else if (bSelected && !bFlat)
        crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    pDC->SetTextColor(crText);
    pDC->SetBkMode(TRANSPARENT);
    ScopedGdiObject<HFONT> font(MenuFont());
    // Declared after the font so that it is destroyed first: GDI must not be asked to delete a
    // font that is still selected.
    ScopedSelect select(lpDIS->hDC, font);
    CRect rcText(rect.left + kTextIndent, rect.top, rect.right - 8, rect.bottom);
    // The part after a tab is the shortcut, drawn at the right edge of the same rectangle. In
    // "Copy\tCtrl+C" the tab is at 4, giving "Copy" on the left and "Ctrl+C" on the right.
    const int nTab = item.strText.Find(L'\t');
    // ODS_NOACCEL is set while the system hides access keys; the underlines are then left out, but
    // the ampersands are still not shown as text.
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | ((lpDIS->itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
    pDC->DrawText(nTab >= 0 ? item.strText.Left(nTab) : item.strText, &rcText, nFormat | DT_LEFT);
    if (nTab >= 0)
        pDC->DrawText(item.strText.Mid(nTab + 1), &rcText, nFormat | DT_RIGHT);
}

void CDrawnMenu::DrawPicture(CDC* pDC, const Item& item, const CRect& rect, BOOL bDisabled)
{
    if (!m_hPictures)
        return;
    for (size_t i = 0; i < m_pictureIds.size(); ++i)
    {
        if (m_pictureIds[i] != item.nID)
            continue;
        // Centres the icon: in the 22-pixel area that DrawItem passes, a 16-pixel icon starts 3
        // pixels in.
        const int x = rect.left + (rect.Width() - m_sizeIcon.cx) / 2;
        const int y = rect.top + (rect.Height() - m_sizeIcon.cy) / 2;
        ImageList_DrawEx(m_hPictures, static_cast<int>(i), pDC->GetSafeHdc(), x, y, 0, 0, CLR_NONE, CLR_NONE,
                         bDisabled ? ILD_BLEND50 : ILD_TRANSPARENT);
        return;
    }
}

void CDrawnMenu::DrawMark(CDC* pDC, const CRect& rect, BOOL bRadio)
{
    const int cx = rect.left + rect.Width() / 2, cy = rect.top + rect.Height() / 2;
    CBrush brush(::GetSysColor(COLOR_MENUTEXT));
    ScopedSelect select(pDC->GetSafeHdc(), brush.GetSafeHandle());
    // Ellipse leaves out its right and bottom edges, so -3 to +4 gives a dot 7 pixels across,
    // centred on cx, cy.
    if (bRadio)
        pDC->Ellipse(cx - 3, cy - 3, cx + 4, cy + 4);
}

LRESULT CDrawnMenu::MenuChar(UINT nChar, UINT, CMenu* pMenu)
{
    if (!pMenu)
        return 0;
    const HMENU hMenu = pMenu->GetSafeHmenu();
    // The system can't match access keys for owner-drawn items because it doesn't know their text,
    // so the key is looked up in the records, ignoring case.
    const WCHAR chKey = UpperChar(static_cast<WCHAR>(nChar));
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i)
    {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        // Items without a live record are passed over, such as the top-level popups of a menu bar,
        // which were left as they were.
        if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info) || !IsKitItem(info.dwItemData))
            continue;
        const CString& strText = reinterpret_cast<const Item*>(info.dwItemData)->strText;
        const int nAmp = strText.Find(L'&');
        // An ampersand at the very end has no letter after it and is ignored. In "E&xit" it is at
        // 1, so the x at 2 is compared.
        if (nAmp >= 0 && nAmp + 1 < strText.GetLength())
        {
            // The low word is the item's position and the high word tells the system to run it.
            // The first match wins when two items share a letter.
            if (UpperChar(strText[nAmp + 1]) == chKey)
                return MAKELRESULT(i, MNC_EXECUTE);
        }
    }
    // Zero means the key was not handled, and the system gives its usual response.
    return 0;
}
