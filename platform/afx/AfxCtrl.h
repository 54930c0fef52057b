// Thin wrappers of the system and common controls, image lists and menus.
#pragma once

#include "AfxWnd.h"

// ---------------------------------------------------------------- CMenu

class CMenu : public CObject
{
    DECLARE_DYNAMIC(CMenu)

public:
    // Starts null, and the conversion operator below hands it out as it stands, so an object with
    // no menu passes a null HMENU to the API.
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    ~CMenu() override;
    // Copying is deleted because two objects holding one HMENU could each act as its owner; pass a
    // CMenu by reference or pointer.
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const;
    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    BOOL Attach(HMENU hNewMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // From the current resource module.
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    // Windows destroys submenus along with their parent, and destroys a menu set on a window along
    // with that window. Handles kept past either event are stale.
    BOOL DestroyMenu();

    // nPos counts from zero. The submenu still belongs to this menu, so it must not be used after
    // the parent is destroyed.
    CMenu* GetSubMenu(int nPos) const;
    UINT GetMenuItemCount() const;
    // For an item that opens a submenu, Win32 reports 0xFFFFFFFF instead of a command id.
    UINT GetMenuItemID(int nPos) const;
    // nFlags says whether nID is a command id or a position. For a submenu item, Win32 puts the
    // flags in the low byte and the item count in the next: 0x0310 is MF_POPUP (0x10) with 3
    // items.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // fMask in the structure selects the fields that are exchanged, so it must be filled in before
    // the call. With fByPos FALSE, uItem is a command id.
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    // nIDNewItem is pointer-sized because with MF_POPUP it carries the submenu's HMENU instead of
    // an id. The defaults let MF_SEPARATOR be passed alone.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // Takes the item out but leaves its submenu alive, whereas DeleteMenu() destroys the submenu
    // too. Get the submenu's handle first, or nothing is left to destroy it by.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    // The range includes both ends: with 100, 103 and 102, item 102 gets the radio mark and 100,
    // 101 and 103 lose theirs.
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    // The menu does not take over the bitmaps. They must outlive their use in the menu, and the
    // caller deletes them.
    BOOL SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked);
    // x and y are screen coordinates. With TPM_RETURNCMD in nFlags the Win32 result is the chosen
    // command id, or 0 for none, so do not compare it with TRUE.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Owner-drawn items (the window's WM_DRAWITEM for this menu lands here).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Windows asks for the size before it first draws an owner-drawn item; the answer goes in
    // itemWidth and itemHeight.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};

// ---------------------------------------------------------------- CImageList

class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)

public:
    HIMAGELIST m_hImageList = nullptr;

    CImageList() = default;
    ~CImageList() override;
    // Deleted for the same reason as in CMenu: one HIMAGELIST must not end up with two owners.
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const;
    static CImageList* FromHandle(HIMAGELIST hImageList);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A strip bitmap of the current resource module, crMask transparent.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    // The bits are copied, so the caller keeps the bitmap. Its width decides how many images are
    // added: 64 pixels in a list of 16-pixel images gives four. The result is the index of the
    // first, or -1 on failure.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    // Pixels of colour crMask become transparent. Windows turns them black in the source bitmap as
    // well, so do not count on reusing it unchanged.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    // Unlike the bitmap overload, this gives an index: 0 means success on the first image and -1
    // means failure.
    int Replace(int nImage, HICON hIcon);
    // Later images move down by one, so indexes stored elsewhere go out of date. Passing -1
    // empties the list.
    BOOL Remove(int nImage);
    int GetImageCount() const;
    // The bitmap handles returned in IMAGEINFO belong to the image list and must not be deleted.
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    // Creates a new icon, which the caller must release with DestroyIcon.
    HICON ExtractIcon(int nImage);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
};

// ---------------------------------------------------------------- buttons, statics, edits

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)

public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Combines the check state in the low two bits with BST_PUSHED (4) and BST_FOCUS (8): 9 means
    // checked and focused. Use GetCheck() for the check state alone.
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    // Gives back the previous bitmap. The button does not own either one, so the caller deletes
    // them when they are no longer shown.
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;

    // Owner-drawn buttons draw here (the parent's WM_DRAWITEM is reflected).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Lets the control answer a message that Windows sent to its parent; pResult carries the reply
    // back.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)

public:
    // Statics created with the default id share it, so a lookup by id cannot tell them apart. Pass
    // a distinct id for one that must be found later.
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Packs the start in the low word and the end in the high word: 0x00050002 is characters 2 to
    // 4, as the end is exclusive. Positions above 65535 do not fit; use the overload with two ints
    // for long text.
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    // 0 and -1 select the whole text; a start of -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    // With no selection the text goes in at the caret. By default the change cannot be undone.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    // Restrains what the user enters; text set by the program may be longer.
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0);
    UINT GetLimitText() const;
    int GetLineCount() const;
    // The edit control writes no terminating null itself, so take the returned count as the
    // length.
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;
    int GetFirstVisibleLine() const;
    void LineScroll(int nLines, int nChars = 0);
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void SetPasswordChar(TCHAR ch);
    void SetMargins(UINT nLeft, UINT nRight);
    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    int CharFromPos(CPoint pt) const;
    CPoint PosFromChar(UINT nChar) const;
};

// ---------------------------------------------------------------- lists

class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const;
    int GetCurSel() const;
    // -1 clears the selection. The parent gets no CBN_SELCHANGE for a change made here, so
    // dependent state must be updated by the caller.
    int SetCurSel(int nSelect);
    // With CBS_SORT the string lands at its sorted place, so use the returned index for
    // SetItemData(). InsertString() does not sort.
    int AddString(LPCTSTR lpszString);
    int InsertString(int nIndex, LPCTSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    // The buffer must hold GetLBTextLen() characters plus the terminating null; the CString
    // overload spares the caller that sizing.
    int GetLBText(int nIndex, LPTSTR lpszText) const;
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    // Matches a prefix, starting after nStartAfter and wrapping round; -1 searches from the top.
    // FindStringExact() needs the whole string to match.
    int FindString(int nStartAfter, LPCTSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszString);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    int GetItemHeight(int nIndex) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    void GetDroppedControlRect(LPRECT lprect) const;
    int SetDroppedWidth(UINT nWidth);
    int GetTopIndex() const;
    BOOL LimitText(int nMaxChars);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int nStartChar, int nEndChar);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // For a fixed-height owner-drawn combo box Windows asks this while the control is being
    // created, so an object attached afterwards misses it.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetSel(int nIndex) const;
    // Works on multiple-selection list boxes; single-selection ones use SetCurSel(). An index of
    // -1 applies to every item.
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;
    // rgIndex needs room for nMaxItems entries; GetSelCount() gives the number to allocate.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    // Later items move down by one, so delete several from the highest index to the lowest.
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetText(int nIndex, LPTSTR lpszBuffer) const;
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCTSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    int GetItemHeight(int nIndex) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    // The list box does not work out its width from its strings; without this, long items get no
    // horizontal scrolling.
    void SetHorizontalExtent(int cxExtent);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    DWORD GetExtendedStyle() const;
    // These are LVS_EX_ styles, separate from the window's WS_EX_ ones. To add one, combine it
    // with GetExtendedStyle() so the others stay set.
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    BOOL DeleteColumn(int nCol);
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    CWnd* GetHeaderCtrl() const;
    // A sorted list may place the item elsewhere than nItem, so pass the returned index to
    // SetItemText().
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(const LVITEM* pItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // Adds no rows to an ordinary list, where it merely reserves memory; with LVS_OWNERDATA it
    // sets the number of virtual items.
    void SetItemCount(int nItems);
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    // Bits outside nMask keep their value: state 0 with mask LVIS_SELECTED deselects the item and
    // leaves its focus alone.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // Start with -1 and feed each result back in; -1 marks the end. The search leaves out nItem
    // itself.
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Update(int nItem);
    // The callback receives the two items' data values, not their indexes, so SetItemData() must
    // come first. Indexes held from before the sort no longer match.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    // The list view destroys its image lists along with itself unless it has LVS_SHAREIMAGELISTS;
    // without that style, a list owned elsewhere would be freed twice.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;
    BOOL SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    BOOL SetTextColor(COLORREF cr);
    COLORREF GetTextColor() const;
    BOOL SetTextBkColor(COLORREF cr);
    COLORREF GetTextBkColor() const;
    BOOL SetIconSpacing(int cx, int cy);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // Removes the item's whole subtree, so the handles of its descendants become invalid too.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM hItem);
    BOOL SelectSetFirstVisible(HTREEITEM hItem);
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL EnsureVisible(HTREEITEM hItem);
    BOOL GetItem(TVITEM* pItem) const;
    BOOL SetItem(TVITEM* pItem);
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    // Fails when the item is not visible, for example under a collapsed parent; the rectangle is
    // then not usable.
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    UINT GetVisibleCount() const;
    SHORT GetItemHeight() const;
    SHORT SetItemHeight(SHORT cyHeight);
    COLORREF SetBkColor(COLORREF clr);
    COLORREF SetTextColor(COLORREF clr);
    // Unlike a list view, a tree does not destroy its image list, so the owner must keep it alive
    // while shown and free it afterwards.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;
    // Sorts the direct children of hItem, not deeper levels.
    BOOL SortChildren(HTREEITEM hItem);
};

// ---------------------------------------------------------------- common controls

class CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    int GetPos() const;
    void SetPos(int nPos);
    int GetPageSize() const;
    int SetPageSize(int nSize);
    int GetLineSize() const;
    int SetLineSize(int nSize);
    void GetThumbRect(LPRECT lprc) const;
    void GetChannelRect(LPRECT lprc) const;
    // Takes effect on sliders created with TBS_AUTOTICKS.
    void SetTicFreq(int nFreq);
    void ClearTics(BOOL bRedraw = FALSE);
};

class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The limits are 16-bit, so neither may exceed 32767; SetRange32() takes larger ones.
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    // Advances by the SetStep() amount and, on passing the upper limit, starts again from the
    // lower one.
    int StepIt();
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrNew);
};

class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)

public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A tool for pWnd (nIDTool 0: the window itself, identified by its
    // handle) whose text is lpszText, or asked with TTN_NEEDTEXT for
    // LPSTR_TEXTCALLBACK.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACKW, LPCRECT lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    // nIDText is a string resource id. A literal 0 as second argument is ambiguous between this
    // overload and the text one.
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    int GetToolCount() const;
    void Activate(BOOL bActivate);
    // Sets the three delays in proportion: 500 ms before showing gives 5000 ms on screen and 100
    // ms between tools. The other overload sets one, chosen by iTime.
    void SetDelayTime(UINT nDelay);
    void SetDelayTime(DWORD dwDuration, int iTime);
    // Setting a width also turns on line breaks in the tip text; -1 removes the limit.
    int SetMaxTipWidth(int iWidth);
    void SetTipBkColor(COLORREF clr);
    void SetTipTextColor(COLORREF clr);
    // The tooltip sees mouse movement over a tool through messages relayed here, unless the tool
    // was added with TTF_SUBCLASS.
    void RelayEvent(LPMSG lpMsg);
    void Pop();

protected:
    // The control finds a tool by window and id together, so adding, updating and deleting must
    // fill in the same pair or the tool is not found.
    void FillInToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
