/*
 * Thin wrappers give menus, image lists and the Windows common controls an object interface. CMenu
 * and CImageList own a handle and keep a map from handle to object, so FromHandle finds the owning
 * object or makes a temporary one that does not own the handle. The control classes hold no state
 * of their own here: a method packs its arguments into a window message, passes it to m_hWnd
 * through Send and casts the result back. Create has to succeed before those messages have a
 * window to go to. Owner-draw messages come in through OnChildNotify, which hands them to DrawItem
 * or MeasureItem.
 */
#include "AfxWin.h"
#include "AfxHandleMap.h"

namespace {

// A function-local static is built on first use, so a menu object constructed during static
// initialisation already finds the map.
afx_detail::HandleMap<HMENU, CMenu>& MenuMap()
{
    static afx_detail::HandleMap<HMENU, CMenu> map;
    return map;
}

afx_detail::HandleMap<HIMAGELIST, CImageList>& ImageListMap()
{
    static afx_detail::HandleMap<HIMAGELIST, CImageList> map;
    return map;
}

// SendMessageW returns after the window has handled the message, which is why pointers to local
// structures can be passed through here.
LRESULT Send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0)
{
    return ::SendMessageW(h, msg, wp, lp);
}

// For pointers and handles; plain integers are converted with static_cast at the call instead,
// which keeps the sign of values such as -1.
template <class T>
LPARAM ToLP(T v)
{
    return reinterpret_cast<LPARAM>(v);
}

template <class T>
WPARAM ToWP(T v)
{
    return reinterpret_cast<WPARAM>(v);
}

} // namespace

// ---------------------------------------------------------------- run-time classes

IMPLEMENT_DYNAMIC(CMenu, CObject)
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

// ---------------------------------------------------------------- CMenu

CMenu::~CMenu()
{
    // Destroys the menu still attached. Call Detach first when something else, such as a parent
    // menu or a window, is to own the handle.
    DestroyMenu();
}

HMENU CMenu::GetSafeHmenu() const
{
    // The volatile copy makes the compiler keep the null test, which it could otherwise drop
    // because it may assume that this is not null.
    const CMenu* volatile self = this;
    return self ? self->m_hMenu : nullptr;
}

// An attached object wins over a temporary one, so callers get the owner where there is one. A
// temporary object is deleted by the registered cleanup, so its pointer should not be stored.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!hMenu)
        return nullptr;
    if (CMenu* p = MenuMap().LookupPermanent(hMenu))
        return p;
    // The static's initialiser runs once, so the cleanup is registered a single time, on the first
    // lookup that needs a temporary object.
    static const bool registered = [] {
        afx_detail::RegisterTempCleanup([] {
            MenuMap().DeleteTemporaries([](CMenu* p) {
                // Without this the destructor would destroy a menu that the temporary object never
                // owned.
                p->m_hMenu = nullptr;
                delete p;
            });
        });
        return true;
    }();
    (void)registered;
    return MenuMap().LookupTemporary(hMenu, [](HMENU h) {
        CMenu* p = new CMenu;
        p->m_hMenu = h;
        return p;
    });
}

// Unlike FromHandle this makes no temporary object, so null means that no CMenu is attached to the
// handle.
CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return hMenu ? MenuMap().LookupPermanent(hMenu) : nullptr;
}

// On success this object owns the handle and the map leads back to it. On FALSE, for a null handle
// or an object that already has a menu, nothing changes and the caller still owns the handle.
BOOL CMenu::Attach(HMENU hNewMenu)
{
    if (!hNewMenu || m_hMenu)
        return FALSE;
    m_hMenu = hNewMenu;
    MenuMap().SetPermanent(hNewMenu, this);
    return TRUE;
}

// Gives ownership to the caller and takes the map entry out, after which the destructor has
// nothing to destroy. Returns null if no menu was attached.
HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h)
        MenuMap().RemovePermanent(h, this);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu()
{
    // If the system call fails it yields null, which Attach turns into FALSE; the other creating
    // and loading methods work the same way.
    return Attach(::CreateMenu());
}
BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}
BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}
BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenuW(AfxGetResourceHandle(), lpszResourceName));
}
BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach runs before the menu is destroyed, so the map never holds a dead handle that Windows
    // might hand out again for another menu.
    return ::DestroyMenu(Detach());
}

// The submenu still belongs to its parent menu; the result is usually a temporary object. Null
// means that the item at nPos opens no submenu.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}
UINT CMenu::GetMenuItemCount() const
{
    // The system call reports failure as -1, which becomes 0xFFFFFFFF here.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}
// Gives 0xFFFFFFFF for an item that opens a submenu, since such an item has no command identifier.
UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}
// A missing item gives 0xFFFFFFFF. For an item that opens a submenu the low byte holds the flags
// and the high byte the number of items in the submenu.
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // With no buffer the call returns just the length, without the terminator. For "Open" that is
    // 4, so the second call passes a size of 5 to leave room for it.
    int n = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    int got = ::GetMenuStringW(m_hMenu, nIDItem, rString.GetBuffer(n), n + 1, nFlags);
    rString.ReleaseBuffer(got);
    return got;
}
// The caller sets cbSize and fMask in the structure beforehand. fByPos decides whether uItem is a
// position or a command identifier.
BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::GetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::SetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
// With MF_POPUP, nIDNewItem is the handle of a submenu, which this menu then destroys along with
// itself. A CMenu that wraps that submenu should be detached after the call.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
// If the item opened a submenu that the change replaces, Windows destroys the old submenu.
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
// Takes the item out but leaves its submenu alive, so the caller can use that submenu again or
// must destroy it. DeleteMenu destroys it too.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}
// Returns the previous state, or 0xFFFFFFFF if there is no such item.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}
// Checks nIDItem and clears the others from nIDFirst to nIDLast. nFlags says whether the three
// numbers are identifiers or positions.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}
// The menu does not take over the bitmaps, so they must live as long as it shows them. A null
// bitmap shows nothing for that state; with both null, Windows uses its default check mark.
BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked)
{
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags,
                                pBmpUnchecked ? static_cast<HBITMAP>(pBmpUnchecked->m_hObject) : nullptr,
                                pBmpChecked ? static_cast<HBITMAP>(pBmpChecked->m_hObject) : nullptr);
}
// With TPM_RETURNCMD in nFlags the result is the chosen command's identifier, or 0 if nothing was
// chosen, rather than a plain success flag.
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
// Does nothing by default; a menu with owner-drawn items supplies its own version.
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

// ---------------------------------------------------------------- CImageList

CImageList::~CImageList()
{
    // Destroys the attached list, so Detach first if another owner is to keep the handle.
    DeleteImageList();
}

// Uses the same volatile copy as CMenu::GetSafeHmenu. The SetImageList methods below rely on it to
// turn a null list pointer into a null handle, which removes the control's list.
HIMAGELIST CImageList::GetSafeHandle() const
{
    const CImageList* volatile self = this;
    return self ? self->m_hImageList : nullptr;
}

// Works like CMenu::FromHandle: the attached object if there is one, otherwise a temporary one
// that the registered cleanup deletes.
CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (!hImageList)
        return nullptr;
    if (CImageList* p = ImageListMap().LookupPermanent(hImageList))
        return p;
    static const bool registered = [] {
        afx_detail::RegisterTempCleanup([] {
            ImageListMap().DeleteTemporaries([](CImageList* p) {
                // Cleared so that the destructor leaves the image list alone, as the temporary
                // object does not own it.
                p->m_hImageList = nullptr;
                delete p;
            });
        });
        return true;
    }();
    (void)registered;
    return ImageListMap().LookupTemporary(hImageList, [](HIMAGELIST h) {
        CImageList* p = new CImageList;
        p->m_hImageList = h;
        return p;
    });
}

// Ownership passes to this object on TRUE. On FALSE the caller keeps the handle.
BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (!hImageList || m_hImageList)
        return FALSE;
    m_hImageList = hImageList;
    ImageListMap().SetPermanent(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    if (h)
        ImageListMap().RemovePermanent(h, this);
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    // As with menus, the map entry goes before the handle dies.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

// The image height and the number of images come from the bitmap itself: one 64 pixels wide with
// cx = 16 gives four images. Pixels of colour crMask become transparent.
BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Attach(ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask,
                                       IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

// Returns the index of the first new image, or -1 on failure. The pixels are copied, so the caller
// still owns both bitmaps. A wide bitmap adds several images at once, as in Create.
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, pbmImage ? static_cast<HBITMAP>(pbmImage->m_hObject) : nullptr,
                         pbmMask ? static_cast<HBITMAP>(pbmMask->m_hObject) : nullptr);
}
// Builds the mask from the pixels that have colour crMask; the call may alter the source bitmap,
// turning those pixels black.
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, pbmImage ? static_cast<HBITMAP>(pbmImage->m_hObject) : nullptr, crMask);
}
int CImageList::Add(HICON hIcon)
{
    return ImageList_AddIcon(m_hImageList, hIcon);
}
BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, pbmImage ? static_cast<HBITMAP>(pbmImage->m_hObject) : nullptr,
                             pbmMask ? static_cast<HBITMAP>(pbmMask->m_hObject) : nullptr);
}
// An nImage of -1 appends the icon instead of replacing one. Returns the index used, or -1 on
// failure.
int CImageList::Replace(int nImage, HICON hIcon)
{
    return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}
// Later images move down by one, so indexes stored elsewhere must be adjusted. An nImage of -1
// removes all images.
BOOL CImageList::Remove(int nImage)
{
    return ImageList_Remove(m_hImageList, nImage);
}
int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}
// The bitmap handles put into the structure still belong to the image list and must not be deleted
// by the caller.
BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}
// Returns the previous colour. CLR_NONE makes the images draw transparently through their masks.
COLORREF CImageList::SetBkColor(COLORREF cr)
{
    return ImageList_SetBkColor(m_hImageList, cr);
}
COLORREF CImageList::GetBkColor() const
{
    return ImageList_GetBkColor(m_hImageList);
}
// Makes a new icon that the caller must free with DestroyIcon.
HICON CImageList::ExtractIcon(int nImage)
{
    return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL);
}
BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

// ---------------------------------------------------------------- CButton

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
UINT CButton::GetState() const
{
    return static_cast<UINT>(Send(m_hWnd, BM_GETSTATE));
}
void CButton::SetState(BOOL bHighlight)
{
    Send(m_hWnd, BM_SETSTATE, static_cast<WPARAM>(bHighlight));
}
int CButton::GetCheck() const
{
    return static_cast<int>(Send(m_hWnd, BM_GETCHECK));
}
void CButton::SetCheck(int nCheck)
{
    Send(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck));
}
UINT CButton::GetButtonStyle() const
{
    // Button styles live in the low word of the window style, so a style of 0x50000003 gives 3,
    // which is BS_AUTOCHECKBOX.
    return static_cast<UINT>(GetStyle() & 0xFFFF);
}
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    Send(m_hWnd, BM_SETSTYLE, nStyle, bRedraw);
}
// Returns the bitmap shown before, or null. The button does not own its bitmap, so the caller
// keeps it alive while it is shown and deletes it afterwards. SetIcon follows the same rule.
HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(Send(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, ToLP(hBitmap)));
}
HBITMAP CButton::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(Send(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP));
}
HICON CButton::SetIcon(HICON hIcon)
{
    return reinterpret_cast<HICON>(Send(m_hWnd, BM_SETIMAGE, IMAGE_ICON, ToLP(hIcon)));
}
HICON CButton::GetIcon() const
{
    return reinterpret_cast<HICON>(Send(m_hWnd, BM_GETIMAGE, IMAGE_ICON));
}
// Draws nothing by default. OnChildNotify reports the message as handled even so, so an
// owner-drawn button stays blank until a derived class draws it.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Takes WM_DRAWITEM alone and leaves the rest to CWnd. The result is TRUE, the value Windows
// expects from a window that handled the message, and pResult may be null.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

// ---------------------------------------------------------------- CStatic

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}
// Returns the bitmap shown before. The caller stays responsible for the bitmap it passed in.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(Send(m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, ToLP(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(Send(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP));
}
HICON CStatic::SetIcon(HICON hIcon)
{
    // STM_SETICON carries the icon in wParam, whereas the BM_SETIMAGE message of CButton::SetIcon
    // carries it in lParam.
    return reinterpret_cast<HICON>(Send(m_hWnd, STM_SETICON, ToWP(hIcon)));
}
HICON CStatic::GetIcon() const
{
    return reinterpret_cast<HICON>(Send(m_hWnd, STM_GETICON));
}
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

// Same routing as CButton::OnChildNotify: owner drawing goes to DrawItem, the rest to CWnd.
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

// ---------------------------------------------------------------- CEdit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}
// Packs the start into the low word and the end into the high word, so it serves positions up to
// 65535. The overload with two references returns full 32-bit positions.
DWORD CEdit::GetSel() const
{
    return static_cast<DWORD>(Send(m_hWnd, EM_GETSEL));
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD s = 0, e = 0;
    // The control writes 32-bit values through these two pointers, which is why s and e are DWORD.
    // The end is the position just after the last selected character.
    Send(m_hWnd, EM_GETSEL, ToWP(&s), ToLP(&e));
    nStartChar = static_cast<int>(s);
    nEndChar = static_cast<int>(e);
}
// A range of 0 to -1 selects all the text, and a start of -1 removes the selection. The caret is
// scrolled into view unless bNoScroll is set, since EM_SETSEL does not scroll by itself.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    Send(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll)
        Send(m_hWnd, EM_SCROLLCARET);
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // The casts to short keep the special value -1: 0xFFFF0000 splits into start 0 and end -1,
    // which selects everything. Packed positions therefore reach 32767; use the int overload
    // beyond that.
    SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}
// With no selection the text is inserted at the caret. bCanUndo decides whether Undo can take the
// change back.
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    Send(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), ToLP(lpszNewText));
}
// Limits what the user can enter. Text already present and text set by the program are not cut,
// and 0 stands for the control's own maximum.
void CEdit::SetLimitText(UINT nMax)
{
    Send(m_hWnd, EM_SETLIMITTEXT, nMax);
}
void CEdit::LimitText(int nChars)
{
    Send(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars));
}
UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(Send(m_hWnd, EM_GETLIMITTEXT));
}
// Counts at least one line, even when the control is empty.
int CEdit::GetLineCount() const
{
    return static_cast<int>(Send(m_hWnd, EM_GETLINECOUNT));
}
// EM_GETLINE reads the buffer size from the first word of the buffer itself, so that is written
// before the call. The control adds no terminator: the return value is the number of characters
// copied, and the caller has to end the string.
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    if (nMaxLength <= 0)
        return 0;
    *reinterpret_cast<WORD*>(lpszBuffer) = static_cast<WORD>(nMaxLength);
    return static_cast<int>(Send(m_hWnd, EM_GETLINE, static_cast<WPARAM>(nIndex), ToLP(lpszBuffer)));
}
// An nLine of -1 means the line with the caret. The result is -1 if there is no such line.
int CEdit::LineIndex(int nLine) const
{
    return static_cast<int>(Send(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}
int CEdit::LineLength(int nLine) const
{
    return static_cast<int>(Send(m_hWnd, EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}
// An nIndex of -1 asks for the line with the caret, or the line where the selection starts.
int CEdit::LineFromChar(int nIndex) const
{
    return static_cast<int>(Send(m_hWnd, EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}
// In a single-line control this is the index of the first visible character instead of a line.
int CEdit::GetFirstVisibleLine() const
{
    return static_cast<int>(Send(m_hWnd, EM_GETFIRSTVISIBLELINE));
}
void CEdit::LineScroll(int nLines, int nChars)
{
    // The message wants the horizontal amount in wParam and the vertical one in lParam, the
    // reverse of this method's order.
    Send(m_hWnd, EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines);
}
BOOL CEdit::GetModify() const
{
    return static_cast<BOOL>(Send(m_hWnd, EM_GETMODIFY));
}
void CEdit::SetModify(BOOL bModified)
{
    Send(m_hWnd, EM_SETMODIFY, static_cast<WPARAM>(bModified));
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(Send(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}
// A character of 0 turns masking off, so the text shows as typed.
void CEdit::SetPasswordChar(TCHAR ch)
{
    Send(m_hWnd, EM_SETPASSWORDCHAR, ch);
}
void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    // Both flags are given, so both margins change in one call. Margins of 4 and 8 pack to
    // 0x00080004, left in the low word.
    Send(m_hWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}
BOOL CEdit::CanUndo() const
{
    return static_cast<BOOL>(Send(m_hWnd, EM_CANUNDO));
}
BOOL CEdit::Undo()
{
    return static_cast<BOOL>(Send(m_hWnd, EM_UNDO));
}
void CEdit::EmptyUndoBuffer()
{
    Send(m_hWnd, EM_EMPTYUNDOBUFFER);
}
// Deletes the selected text without touching the clipboard; it does not empty the whole control.
void CEdit::Clear()
{
    Send(m_hWnd, WM_CLEAR);
}
void CEdit::Copy()
{
    Send(m_hWnd, WM_COPY);
}
void CEdit::Cut()
{
    Send(m_hWnd, WM_CUT);
}
void CEdit::Paste()
{
    Send(m_hWnd, WM_PASTE);
}
int CEdit::CharFromPos(CPoint pt) const
{
    return static_cast<int>(Send(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}
CPoint CEdit::PosFromChar(UINT nChar) const
{
    LRESULT r = Send(m_hWnd, EM_POSFROMCHAR, nChar);
    // A character scrolled out to the left or top has negative coordinates, so the words are
    // sign-extended: 0xFFF0 becomes -16 rather than 65520.
    return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
}

// ---------------------------------------------------------------- CComboBox

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CComboBox::GetCount() const
{
    return static_cast<int>(Send(m_hWnd, CB_GETCOUNT));
}
int CComboBox::GetCurSel() const
{
    return static_cast<int>(Send(m_hWnd, CB_GETCURSEL));
}
// An nSelect of -1 clears the selection, and the message then returns -1 although nothing failed.
// The parent gets no selection-change notice for changes made this way.
int CComboBox::SetCurSel(int nSelect)
{
    return static_cast<int>(Send(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
// Returns the new index, which depends on the sort order in a CBS_SORT box. Negative results,
// CB_ERR and CB_ERRSPACE, mean failure.
int CComboBox::AddString(LPCTSTR s)
{
    return static_cast<int>(Send(m_hWnd, CB_ADDSTRING, 0, ToLP(s)));
}
// Puts the string at nIndex even in a sorted box; -1 appends it.
int CComboBox::InsertString(int nIndex, LPCTSTR s)
{
    return static_cast<int>(Send(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(nIndex), ToLP(s)));
}
// Returns the number of strings left, and the later ones move down by one index.
int CComboBox::DeleteString(UINT nIndex)
{
    return static_cast<int>(Send(m_hWnd, CB_DELETESTRING, nIndex));
}
void CComboBox::ResetContent()
{
    Send(m_hWnd, CB_RESETCONTENT);
}
// The control is not told the buffer size, so lpszText must hold GetLBTextLen characters plus the
// terminator. The CString overload sizes its buffer this way.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    return static_cast<int>(Send(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), ToLP(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    int n = GetLBTextLen(nIndex);
    // An index that does not exist gives CB_ERR, which is negative, and the caller gets an empty
    // string.
    if (n < 0)
    {
        rString.Empty();
        return;
    }
    int got = GetLBText(nIndex, rString.GetBuffer(n));
    // A failed read is turned into length 0, because ReleaseBuffer takes -1 to mean that it should
    // measure the text up to the terminator.
    rString.ReleaseBuffer(got < 0 ? 0 : got);
}
int CComboBox::GetLBTextLen(int nIndex) const
{
    return static_cast<int>(Send(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}
// Matches beginnings of strings and ignores case. The search starts after nStartAfter and wraps
// round to the top; -1 searches from the first string. FindStringExact compares whole strings.
int CComboBox::FindString(int nStartAfter, LPCTSTR s) const
{
    return static_cast<int>(Send(m_hWnd, CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), ToLP(s)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR s) const
{
    return static_cast<int>(Send(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), ToLP(s)));
}
// Searches like FindString and also selects the match. If nothing matches, the selection stays as
// it was and the result is -1.
int CComboBox::SelectString(int nStartAfter, LPCTSTR s)
{
    return static_cast<int>(Send(m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), ToLP(s)));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(Send(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(Send(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
int CComboBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(Send(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}
// An nIndex of -1 sets the height of the selection field instead of the list items.
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(Send(m_hWnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), cyItemHeight));
}
void CComboBox::ShowDropDown(BOOL bShowIt)
{
    Send(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
}
BOOL CComboBox::GetDroppedState() const
{
    return static_cast<BOOL>(Send(m_hWnd, CB_GETDROPPEDSTATE));
}
// The rectangle is in screen coordinates.
void CComboBox::GetDroppedControlRect(LPRECT lprect) const
{
    Send(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, ToLP(lprect));
}
// This is a minimum: the list is never narrower than the combo box itself.
int CComboBox::SetDroppedWidth(UINT nWidth)
{
    return static_cast<int>(Send(m_hWnd, CB_SETDROPPEDWIDTH, nWidth));
}
int CComboBox::GetTopIndex() const
{
    return static_cast<int>(Send(m_hWnd, CB_GETTOPINDEX));
}
BOOL CComboBox::LimitText(int nMaxChars)
{
    return static_cast<BOOL>(Send(m_hWnd, CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
}
DWORD CComboBox::GetEditSel() const
{
    return static_cast<DWORD>(Send(m_hWnd, CB_GETEDITSEL));
}
// Unlike EM_SETSEL, both positions share lParam, so they are limited to 16 bits. The range 0 to -1
// packs to 0xFFFF0000 and selects all the text.
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    return static_cast<BOOL>(Send(m_hWnd, CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Adds WM_MEASUREITEM to the routing used for buttons, because an owner-drawn combo box also asks
// how high its items are.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM)
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    else if (message == WM_MEASUREITEM)
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    else
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

// ---------------------------------------------------------------- CListBox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListBox::GetCount() const
{
    return static_cast<int>(Send(m_hWnd, LB_GETCOUNT));
}
// Meant for single-selection boxes, where -1 means that nothing is selected. For multiple
// selection use GetSelCount and GetSelItems.
int CListBox::GetCurSel() const
{
    return static_cast<int>(Send(m_hWnd, LB_GETCURSEL));
}
int CListBox::SetCurSel(int nSelect)
{
    return static_cast<int>(Send(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CListBox::GetSel(int nIndex) const
{
    return static_cast<int>(Send(m_hWnd, LB_GETSEL, static_cast<WPARAM>(nIndex)));
}
// Works in multiple-selection boxes. The flag goes into wParam and the index into lParam, the
// reverse of the parameters; an nIndex of -1 changes all items.
int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    return static_cast<int>(Send(m_hWnd, LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}
// In a single-selection box the result is LB_ERR, which is -1, rather than 0 or 1.
int CListBox::GetSelCount() const
{
    return static_cast<int>(Send(m_hWnd, LB_GETSELCOUNT));
}
// rgIndex must have room for nMaxItems numbers. The return value tells how many were filled in.
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    return static_cast<int>(Send(m_hWnd, LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), ToLP(rgIndex)));
}
int CListBox::AddString(LPCTSTR s)
{
    return static_cast<int>(Send(m_hWnd, LB_ADDSTRING, 0, ToLP(s)));
}
int CListBox::InsertString(int nIndex, LPCTSTR s)
{
    return static_cast<int>(Send(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(nIndex), ToLP(s)));
}
int CListBox::DeleteString(UINT nIndex)
{
    return static_cast<int>(Send(m_hWnd, LB_DELETESTRING, nIndex));
}
void CListBox::ResetContent()
{
    Send(m_hWnd, LB_RESETCONTENT);
}
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return static_cast<int>(Send(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(nIndex), ToLP(lpszBuffer)));
}
void CListBox::GetText(int nIndex, CString& rString) const
{
    int n = GetTextLen(nIndex);
    // Same handling as CComboBox::GetLBText: a bad index empties the string, and a failed read
    // counts as length 0.
    if (n < 0)
    {
        rString.Empty();
        return;
    }
    int got = GetText(nIndex, rString.GetBuffer(n));
    rString.ReleaseBuffer(got < 0 ? 0 : got);
}
int CListBox::GetTextLen(int nIndex) const
{
    return static_cast<int>(Send(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}
int CListBox::FindString(int nStartAfter, LPCTSTR s) const
{
    return static_cast<int>(Send(m_hWnd, LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), ToLP(s)));
}
int CListBox::FindStringExact(int nIndexStart, LPCTSTR s) const
{
    return static_cast<int>(Send(m_hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), ToLP(s)));
}
// Selects the first string that begins with s, and is meant for single-selection boxes.
int CListBox::SelectString(int nStartAfter, LPCTSTR s)
{
    return static_cast<int>(Send(m_hWnd, LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), ToLP(s)));
}
// Failure gives LB_ERR, which looks the same as an item whose stored value is -1.
DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(Send(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(Send(m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
int CListBox::GetTopIndex() const
{
    return static_cast<int>(Send(m_hWnd, LB_GETTOPINDEX));
}
int CListBox::SetTopIndex(int nIndex)
{
    return static_cast<int>(Send(m_hWnd, LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<int>(Send(m_hWnd, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), ToLP(lpRect)));
}
// The low word is the index of the item nearest to the point and the high word tells whether the
// point is outside the client area. For 0x00010007 this returns 7 with bOutside set.
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    LRESULT r = Send(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}
int CListBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(Send(m_hWnd, LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}
// The index counts just in an owner-drawn box with variable heights; otherwise pass 0, and the
// height applies to all items.
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(Send(m_hWnd, LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}
// The list box does not measure its strings, so the caller gives the scrollable width in pixels.
// It takes a box with WS_HSCROLL to show the bar.
void CListBox::SetHorizontalExtent(int cxExtent)
{
    Send(m_hWnd, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent));
}
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Handles drawing and measuring like CComboBox::OnChildNotify.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM)
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    else if (message == WM_MEASUREITEM)
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    else
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

// ---------------------------------------------------------------- CListCtrl

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}
DWORD CListCtrl::GetExtendedStyle() const
{
    return static_cast<DWORD>(Send(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE));
}
// The mask in wParam is 0, so the whole set of extended styles is replaced. To add one, combine it
// with GetExtendedStyle first. Returns the previous styles.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    return static_cast<DWORD>(Send(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNW col = {};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.fmt = nFormat;
    // The structure is shared with calls that read text back, so its pointer is not const; the
    // control just reads it here.
    col.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    // A width or subitem of -1 stands for not given. Its mask bit then stays clear and the control
    // ignores the field.
    if (nWidth != -1)
    {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    if (nSubItem != -1)
    {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &col);
}
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<int>(Send(m_hWnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), ToLP(pColumn)));
}
BOOL CListCtrl::DeleteColumn(int nCol)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_DELETECOLUMN, static_cast<WPARAM>(nCol)));
}
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_GETCOLUMNW, static_cast<WPARAM>(nCol), ToLP(pColumn)));
}
int CListCtrl::GetColumnWidth(int nCol) const
{
    return static_cast<int>(Send(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}
// LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER may be passed instead of a width in report view.
BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}
CWnd* CListCtrl::GetHeaderCtrl() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(Send(m_hWnd, LVM_GETHEADER)));
}
// iSubItem stays 0, as the message demands for a new row; text for other columns follows through
// SetItemText. Use the returned index, because a sorting list may put the row elsewhere than
// nItem.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    return InsertItem(&item);
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}
int CListCtrl::InsertItem(const LVITEM* pItem)
{
    return static_cast<int>(Send(m_hWnd, LVM_INSERTITEMW, 0, ToLP(pItem)));
}
BOOL CListCtrl::DeleteItem(int nItem)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}
BOOL CListCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_DELETEALLITEMS));
}
int CListCtrl::GetItemCount() const
{
    return static_cast<int>(Send(m_hWnd, LVM_GETITEMCOUNT));
}
// In an ordinary list this just reserves memory for the coming items. In a list with LVS_OWNERDATA
// it sets the actual number of rows.
void CListCtrl::SetItemCount(int nItems)
{
    Send(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems));
}
// The caller fills in mask, iItem and iSubItem, and also pszText and cchTextMax when asking for
// text.
BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_GETITEMW, 0, ToLP(pItem)));
}
BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMW, 0, ToLP(pItem)));
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    // LVM_SETITEMTEXT takes the row from wParam and needs no mask, so neither iItem nor mask is
    // set here.
    LVITEMW item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), ToLP(&item)));
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    CString s;
    // The message returns the number of characters copied and gives no sign of cut text, so a full
    // buffer means trying again with twice the size. At 256, a text of 254 characters is accepted,
    // while 255 could be a cut one and is read again at 512.
    for (int size = 256;; size *= 2)
    {
        LVITEMW item = {};
        item.iSubItem = nSubItem;
        item.cchTextMax = size;
        item.pszText = s.GetBuffer(size);
        int n = static_cast<int>(Send(m_hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), ToLP(&item)));
        s.ReleaseBuffer(n);
        if (n < size - 1)
            return s;
    }
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    // lParam starts at 0, so a row that does not exist gives 0, the same as a row whose value was
    // never set.
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return static_cast<UINT>(Send(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}
// Just the bits in nMask change, so a state of 0 with mask LVIS_SELECTED deselects the row. An
// nItem of -1 applies the change to all rows.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMW item = {};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), ToLP(&item)));
}
// The search starts after nItem, which is itself left out, and -1 starts at the top. To visit the
// selected rows, pass each result back in with LVNI_SELECTED until -1 comes back.
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    return static_cast<int>(Send(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), nFlags));
}
UINT CListCtrl::GetSelectedCount() const
{
    return static_cast<UINT>(Send(m_hWnd, LVM_GETSELECTEDCOUNT));
}
int CListCtrl::GetSelectionMark() const
{
    return static_cast<int>(Send(m_hWnd, LVM_GETSELECTIONMARK));
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The message reads from left which part of the row is wanted, such as LVIR_BOUNDS, and then
    // overwrites it with the result.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(Send(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(nItem), ToLP(lpRect)));
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // The rectangle is input as well: top carries the column and left the wanted part, before the
    // control writes the coordinates over both.
    ref.top = iSubItem;
    ref.left = nArea;
    return static_cast<BOOL>(
        Send(m_hWnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), ToLP(static_cast<RECT*>(&ref))));
}
// The point is in client coordinates. Returns -1 if it hits no item, and pFlags, if given, then
// tells where the point lies.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    int n = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return n;
}
int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(Send(m_hWnd, LVM_HITTEST, 0, ToLP(pHitTestInfo)));
}
int CListCtrl::GetTopIndex() const
{
    return static_cast<int>(Send(m_hWnd, LVM_GETTOPINDEX));
}
int CListCtrl::GetCountPerPage() const
{
    return static_cast<int>(Send(m_hWnd, LVM_GETCOUNTPERPAGE));
}
// Marks the rows for repainting; they are drawn when the window handles its next WM_PAINT.
BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
}
BOOL CListCtrl::Update(int nItem)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_UPDATE, static_cast<WPARAM>(nItem)));
}
// The comparison function receives the values stored with SetItemData, not row numbers, so those
// values must be set first and identify their rows. dwData is passed on to it unchanged as the
// third argument.
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SORTITEMS, dwData, ToLP(pfnCompare)));
}
// Returns the previous list, or null. A list view destroys its image lists along with itself
// unless it has LVS_SHAREIMAGELISTS, so that style is needed when a CImageList goes on owning the
// handle.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        Send(m_hWnd, LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), ToLP(pImageList->GetSafeHandle()))));
}
CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(Send(m_hWnd, LVM_GETIMAGELIST, static_cast<WPARAM>(nImageListType))));
}
BOOL CListCtrl::SetBkColor(COLORREF cr)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETBKCOLOR, 0, cr));
}
COLORREF CListCtrl::GetBkColor() const
{
    return static_cast<COLORREF>(Send(m_hWnd, LVM_GETBKCOLOR));
}
BOOL CListCtrl::SetTextColor(COLORREF cr)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETTEXTCOLOR, 0, cr));
}
COLORREF CListCtrl::GetTextColor() const
{
    return static_cast<COLORREF>(Send(m_hWnd, LVM_GETTEXTCOLOR));
}
// CLR_NONE lets the background show through behind the text.
BOOL CListCtrl::SetTextBkColor(COLORREF cr)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETTEXTBKCOLOR, 0, cr));
}
COLORREF CListCtrl::GetTextBkColor() const
{
    return static_cast<COLORREF>(Send(m_hWnd, LVM_GETTEXTBKCOLOR));
}
BOOL CListCtrl::SetIconSpacing(int cx, int cy)
{
    // The message returns the previous spacing packed into one number, which is reduced here to
    // whether it was nonzero.
    return Send(m_hWnd, LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy)) != 0;
}
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// Only WM_DRAWITEM is taken; other messages, measuring included, go on to CWnd.
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

// ---------------------------------------------------------------- CTreeCtrl

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct)
{
    return reinterpret_cast<HTREEITEM>(Send(m_hWnd, TVM_INSERTITEMW, 0, ToLP(lpInsertStruct)));
}
// A parent of TVI_ROOT or null makes a top-level item. hInsertAfter is a sibling or one of
// TVI_FIRST, TVI_LAST and TVI_SORT. Returns null on failure.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTW tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = TVIF_TEXT;
    tvis.item.pszText = const_cast<LPWSTR>(lpszItem);
    return InsertItem(&tvis);
}
// Sets both image indexes: nImage shows while the item is not selected and nSelectedImage while it
// is.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTW tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tvis.item.pszText = const_cast<LPWSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    return InsertItem(&tvis);
}
// Deletes everything below the item too, so handles kept for its descendants become invalid.
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    return static_cast<BOOL>(Send(m_hWnd, TVM_DELETEITEM, 0, ToLP(hItem)));
}
BOOL CTreeCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(Send(m_hWnd, TVM_DELETEITEM, 0, ToLP(TVI_ROOT)));
}
UINT CTreeCtrl::GetCount() const
{
    return static_cast<UINT>(Send(m_hWnd, TVM_GETCOUNT));
}
// The shared step behind the navigation methods that follow, which differ in their nCode. Null
// comes back when there is no such item, and that ends a walk over siblings.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    return reinterpret_cast<HTREEITEM>(Send(m_hWnd, TVM_GETNEXTITEM, nCode, ToLP(hItem)));
}
HTREEITEM CTreeCtrl::GetRootItem() const
{
    return GetNextItem(nullptr, TVGN_ROOT);
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_CHILD);
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_NEXT);
}
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_PREVIOUS);
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_PARENT);
}
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    return GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
}
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_NEXTVISIBLE);
}
HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    return GetNextItem(nullptr, TVGN_CARET);
}
// Null removes the selection. The parent is notified as for a user's selection and can refuse the
// change.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    return static_cast<BOOL>(Send(m_hWnd, TVM_SELECTITEM, TVGN_CARET, ToLP(hItem)));
}
// Scrolls the tree so that the item is at the top if possible, without selecting it.
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem)
{
    return static_cast<BOOL>(Send(m_hWnd, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, ToLP(hItem)));
}
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMW item = {};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = hItem;
    // A failed query counts as having no children.
    return GetItem(&item) && item.cChildren != 0;
}
// Expanding an item for the first time notifies the parent, but later expansions through this
// message do not, since the item then has TVIS_EXPANDEDONCE.
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    return static_cast<BOOL>(Send(m_hWnd, TVM_EXPAND, nCode, ToLP(hItem)));
}
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    return static_cast<BOOL>(Send(m_hWnd, TVM_ENSUREVISIBLE, 0, ToLP(hItem)));
}
// The mask needs TVIF_HANDLE and hItem must be set, as the methods below do, so that the control
// knows which item is meant.
BOOL CTreeCtrl::GetItem(TVITEM* pItem) const
{
    return static_cast<BOOL>(Send(m_hWnd, TVM_GETITEMW, 0, ToLP(pItem)));
}
BOOL CTreeCtrl::SetItem(TVITEM* pItem)
{
    return static_cast<BOOL>(Send(m_hWnd, TVM_SETITEMW, 0, ToLP(pItem)));
}
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    CString s;
    for (int size = 256;; size *= 2)
    {
        TVITEMW item = {};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = hItem;
        item.cchTextMax = size;
        item.pszText = s.GetBuffer(size);
        BOOL ok = GetItem(&item);
        // This message returns success rather than a length, so -1 makes ReleaseBuffer measure the
        // text up to its terminator. On failure the string becomes empty.
        s.ReleaseBuffer(ok ? -1 : 0);
        // A failure ends the loop at once. Otherwise a full buffer may mean cut text, so 255
        // characters in a buffer of 256 are read again with 512.
        if (!ok || s.GetLength() < size - 1)
            return s;
    }
}
BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEMW item = {};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    return SetItem(&item);
}
// A failed query gives 0, which cannot be told apart from a stored 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMW item = {};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = hItem;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}
BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMW item = {};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = hItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}
// The structure starts zeroed and the outputs are written in either case, so check the return
// value before using the indexes.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMW item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    item.hItem = hItem;
    BOOL ok = GetItem(&item);
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return ok;
}
BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMW item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    return static_cast<UINT>(Send(m_hWnd, TVM_GETITEMSTATE, ToWP(hItem), nStateMask));
}
// Bits outside nStateMask keep their value. To make an item bold, pass TVIS_BOLD for both; to undo
// it, pass 0 with the same mask.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEMW item = {};
    item.mask = TVIF_STATE | TVIF_HANDLE;
    item.hItem = hItem;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}
// TVM_GETITEMRECT reads the item handle from the start of the rectangle, so it is stored there
// before the call and then overwritten by the coordinates. FALSE means that the item is not
// visible, for example under a collapsed parent. bTextOnly limits the result to the label.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return static_cast<BOOL>(Send(m_hWnd, TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), ToLP(lpRect)));
}
// Takes client coordinates and returns null if no item is hit. pFlags, if given, tells which part
// was hit, such as the button or the label.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info = {};
    info.pt = pt;
    auto h = reinterpret_cast<HTREEITEM>(Send(m_hWnd, TVM_HITTEST, 0, ToLP(&info)));
    if (pFlags)
        *pFlags = info.flags;
    return h;
}
UINT CTreeCtrl::GetVisibleCount() const
{
    return static_cast<UINT>(Send(m_hWnd, TVM_GETVISIBLECOUNT));
}
SHORT CTreeCtrl::GetItemHeight() const
{
    return static_cast<SHORT>(Send(m_hWnd, TVM_GETITEMHEIGHT));
}
// Returns the previous height; -1 restores the default. Without TVS_NONEVENHEIGHT an odd height is
// rounded down, so 17 becomes 16.
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight)
{
    return static_cast<SHORT>(Send(m_hWnd, TVM_SETITEMHEIGHT, static_cast<WPARAM>(cyHeight)));
}
// Returns the previous colour. A value of -1 goes back to the system colour, and the same holds
// for the text colour.
COLORREF CTreeCtrl::SetBkColor(COLORREF clr)
{
    return static_cast<COLORREF>(Send(m_hWnd, TVM_SETBKCOLOR, 0, clr));
}
COLORREF CTreeCtrl::SetTextColor(COLORREF clr)
{
    return static_cast<COLORREF>(Send(m_hWnd, TVM_SETTEXTCOLOR, 0, clr));
}
// A tree view does not destroy its image lists, so the owner must keep the list alive while the
// tree uses it. A null pImageList removes the current one, and the previous list is returned.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        Send(m_hWnd, TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), ToLP(pImageList->GetSafeHandle()))));
}
CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(Send(m_hWnd, TVM_GETIMAGELIST, static_cast<WPARAM>(nImageListType))));
}
// Sorts the direct children of hItem by their text and leaves deeper levels as they are.
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem)
{
    return static_cast<BOOL>(Send(m_hWnd, TVM_SORTCHILDREN, 0, ToLP(hItem)));
}

// ---------------------------------------------------------------- CSliderCtrl

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(TRACKBAR_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const
{
    return static_cast<int>(Send(m_hWnd, TBM_GETRANGEMIN));
}
int CSliderCtrl::GetRangeMax() const
{
    return static_cast<int>(Send(m_hWnd, TBM_GETRANGEMAX));
}
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // The minimum is set without redrawing, so the slider is painted at most once, after both ends
    // are known. Two messages are used because TBM_SETRANGE would squeeze both ends into 16 bits
    // each.
    Send(m_hWnd, TBM_SETRANGEMIN, FALSE, nMin);
    Send(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw)
{
    Send(m_hWnd, TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin);
}
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw)
{
    Send(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}
int CSliderCtrl::GetPos() const
{
    return static_cast<int>(Send(m_hWnd, TBM_GETPOS));
}
// Always redraws. A position outside the range is brought to its nearest end, and the parent gets
// no scroll message for it.
void CSliderCtrl::SetPos(int nPos)
{
    Send(m_hWnd, TBM_SETPOS, TRUE, nPos);
}
int CSliderCtrl::GetPageSize() const
{
    return static_cast<int>(Send(m_hWnd, TBM_GETPAGESIZE));
}
// Sets how far Page Up, Page Down and a click in the channel move the slider. Returns the previous
// size.
int CSliderCtrl::SetPageSize(int nSize)
{
    return static_cast<int>(Send(m_hWnd, TBM_SETPAGESIZE, 0, nSize));
}
int CSliderCtrl::GetLineSize() const
{
    return static_cast<int>(Send(m_hWnd, TBM_GETLINESIZE));
}
int CSliderCtrl::SetLineSize(int nSize)
{
    return static_cast<int>(Send(m_hWnd, TBM_SETLINESIZE, 0, nSize));
}
void CSliderCtrl::GetThumbRect(LPRECT lprc) const
{
    Send(m_hWnd, TBM_GETTHUMBRECT, 0, ToLP(lprc));
}
void CSliderCtrl::GetChannelRect(LPRECT lprc) const
{
    Send(m_hWnd, TBM_GETCHANNELRECT, 0, ToLP(lprc));
}
// Takes effect in a slider with TBS_AUTOTICKS; a frequency of 5 puts a mark at every fifth
// position.
void CSliderCtrl::SetTicFreq(int nFreq)
{
    Send(m_hWnd, TBM_SETTICFREQ, static_cast<WPARAM>(nFreq));
}
void CSliderCtrl::ClearTics(BOOL bRedraw)
{
    Send(m_hWnd, TBM_CLEARTICS, static_cast<WPARAM>(bRedraw));
}

// ---------------------------------------------------------------- CProgressCtrl

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(PROGRESS_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    // Both limits share lParam as 16-bit words: 0 to 100 packs to 0x00640000. Use SetRange32 for
    // limits that do not fit a short.
    Send(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}
void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    Send(m_hWnd, PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range = {};
    // The structure receives both limits at full width, so the single limit in the return value is
    // not needed.
    Send(m_hWnd, PBM_GETRANGE, FALSE, ToLP(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}
int CProgressCtrl::GetPos() const
{
    return static_cast<int>(Send(m_hWnd, PBM_GETPOS));
}
// Returns the position before the change, as OffsetPos and StepIt also do.
int CProgressCtrl::SetPos(int nPos)
{
    return static_cast<int>(Send(m_hWnd, PBM_SETPOS, static_cast<WPARAM>(nPos)));
}
int CProgressCtrl::OffsetPos(int nPos)
{
    return static_cast<int>(Send(m_hWnd, PBM_DELTAPOS, static_cast<WPARAM>(nPos)));
}
int CProgressCtrl::SetStep(int nStep)
{
    return static_cast<int>(Send(m_hWnd, PBM_SETSTEP, static_cast<WPARAM>(nStep)));
}
// Moves by the amount from SetStep, which is 10 unless changed. Past the upper limit the bar
// starts again from the beginning.
int CProgressCtrl::StepIt()
{
    return static_cast<int>(Send(m_hWnd, PBM_STEPIT));
}
// With visual styles active the control draws in theme colours and ignores this and the background
// colour.
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar)
{
    return static_cast<COLORREF>(Send(m_hWnd, PBM_SETBARCOLOR, 0, clrBar));
}
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew)
{
    return static_cast<COLORREF>(Send(m_hWnd, PBM_SETBKCOLOR, 0, clrNew));
}

// ---------------------------------------------------------------- CToolTipCtrl

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    BOOL ok = CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                       CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr);
    if (ok)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return ok;
}

// Builds the key by which the control recognises a tool: a window plus an identifier. Adding,
// deleting and updating all go through here, so the same pWnd and nIDTool always lead to the same
// tool.
void CToolTipCtrl::FillInToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE; // accepted by every version of the control
    if (nIDTool == 0)
    {
        // Identifier 0 stands for the whole window. The tool is then named by its window handle,
        // with the parent as the window that contains it.
        ti.hwnd = ::GetParent(pWnd->GetSafeHwnd());
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd());
    }
    else
    {
        ti.hwnd = pWnd->GetSafeHwnd();
        ti.uId = nIDTool;
    }
}

// A tool with an identifier covers lpRectTool or, without one, the client area as it is now; the
// area does not follow later resizing, so call SetToolRect then. For a whole-window tool the
// control ignores the rectangle. No TTF_SUBCLASS is set, so mouse messages must reach the control
// through RelayEvent.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->GetSafeHwnd(), &ti.rect);
    // Needed when lpszText is a string resource number, so that the control loads the string from
    // this module.
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(Send(m_hWnd, TTM_ADDTOOLW, 0, ToLP(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    // The identifier travels in place of the text pointer, and the control loads the string
    // itself.
    return AddTool(pWnd, MAKEINTRESOURCEW(nIDText), lpRectTool, nIDTool);
}

// pWnd and nIDTool must be those given to AddTool, and the window must still exist so that its
// parent can be found.
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    Send(m_hWnd, TTM_DELTOOLW, 0, ToLP(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    Send(m_hWnd, TTM_UPDATETIPTEXTW, 0, ToLP(&ti));
}

// Replaces the area of a tool that has an identifier. lpRect must not be null and uses the client
// coordinates of pWnd.
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    Send(m_hWnd, TTM_NEWTOOLRECTW, 0, ToLP(&ti));
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(Send(m_hWnd, TTM_GETTOOLCOUNT));
}
void CToolTipCtrl::Activate(BOOL bActivate)
{
    Send(m_hWnd, TTM_ACTIVATE, static_cast<WPARAM>(bActivate));
}
// Sets all three times in fixed proportion to nDelay. With 500 the tip appears after 500 ms, stays
// for 5000 and takes 100 to appear when moving on to another tool.
void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    Send(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}
// Here dwDuration selects which time to set, such as TTDT_INITIAL, and iTime is the time in
// milliseconds.
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    Send(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}
// Setting a width also allows tips of several lines, since longer text is then wrapped. A width of
// -1 removes the limit. Returns the previous width.
int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    return static_cast<int>(Send(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth));
}
void CToolTipCtrl::SetTipBkColor(COLORREF clr)
{
    Send(m_hWnd, TTM_SETTIPBKCOLOR, clr);
}
void CToolTipCtrl::SetTipTextColor(COLORREF clr)
{
    Send(m_hWnd, TTM_SETTIPTEXTCOLOR, clr);
}
// Call this with the mouse messages meant for the tools before they are dispatched; they tell the
// control when the pointer rests on a tool.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    Send(m_hWnd, TTM_RELAYEVENT, 0, ToLP(lpMsg));
}
void CToolTipCtrl::Pop()
{
    Send(m_hWnd, TTM_POP);
}
