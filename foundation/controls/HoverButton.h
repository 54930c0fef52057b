#pragma once

#include "AfxWin.h"
#include "DrawnMenu.h"

#include <memory>

// Colour slots of CHoverButton.
enum HoverButtonColor
{
    HBC_BK_HOVER = 0,  // background while hovered or pressed
    HBC_FG_HOVER = 1,  // caption while hovered or pressed
    HBC_BK_NORMAL = 2, // background in the normal state
    HBC_FG_NORMAL = 3, // caption in the normal state
    HBC_BK_FOCUS = 4,  // background while focused
    HBC_FG_FOCUS = 5,  // caption while focused
    HBC_COUNT = 6,
};

// Second-image codes: a copy of the first image made grey or darker.
#define HB_IMAGE_GRAY    2
#define HB_IMAGE_DARKER  3
#define HB_GRAY_ICON     reinterpret_cast<HICON>(static_cast<INT_PTR>(-HB_IMAGE_GRAY))
#define HB_DARKER_ICON   reinterpret_cast<HICON>(static_cast<INT_PTR>(-HB_IMAGE_DARKER))
#define HB_GRAY_BITMAP   reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(-HB_IMAGE_GRAY))
#define HB_DARKER_BITMAP reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(-HB_IMAGE_DARKER))
#define HB_GRAY_ID       static_cast<UINT>(-HB_IMAGE_GRAY)
#define HB_DARKER_ID     static_cast<UINT>(-HB_IMAGE_DARKER)

// A flat owner-drawn push button with an icon or a bitmap beside or instead
// of its caption, hover colours, a tooltip, and check-box behaviour when it
// subclasses a check box. Image slot 0 shows while hovered or pressed, slot 1
// in the normal state.
class CHoverButton : public CButton
{
    DECLARE_MESSAGE_MAP()

public:
    CHoverButton();
    ~CHoverButton() override;

    // 0, or 3 when the index is above 5 (nothing changed).
    DWORD SetColor(int nIndex, COLORREF crColor, BOOL bRepaint = TRUE);
    DWORD SetDefaultColors(BOOL bRepaint = TRUE);
    COLORREF GetColor(int nIndex) const;

    void SetTooltipText(LPCTSTR lpszText, BOOL bActivate = TRUE);

    // Icon 1 may be HB_GRAY_ICON or HB_DARKER_ICON. 0, or 1 on failure (all
    // images are then freed and destroyed).
    DWORD SetIconImages(HICON hIcon0, HICON hIcon1 = nullptr);
    // From the current resource module; sizes of 0 take the resource's own.
    DWORD LoadIconImages(UINT nId0, int cx0, int cy0, UINT nId1, int cx1, int cy1);
    DWORD LoadIconImages(UINT nId0, UINT nId1 = 0);
    // Bitmap 1 may be HB_GRAY_BITMAP or HB_DARKER_BITMAP. 0; 1 when a size
    // cannot be read; 2 when a mask cannot be made.
    DWORD SetBitmapImages(HBITMAP hBitmap0, COLORREF crTrans0, HBITMAP hBitmap1 = nullptr, COLORREF crTrans1 = 0);
    DWORD LoadBitmapImages(UINT nId0, COLORREF crTrans0, UINT nId1 = 0, COLORREF crTrans1 = 0);
    void FreeImages(BOOL bDestroy = TRUE);

    // Drop-down menu (the bookshelf's toolbar): menu nMenu of the resource
    // module as an owner-drawn kit menu with kit option nOption, whose first
    // popup opens on click; the chosen command is posted to pOwner. With a
    // toolbar id the menu shows that toolbar's pictures (cx x cy, crMask
    // transparent). nMenu 0 removes the menu. 0, or 1 when the menu or its
    // pictures cannot be loaded.
    DWORD SetDropDownMenu(UINT nMenu, CWnd* pOwner, int nOption, UINT nToolBar, int cx, int cy, COLORREF crMask,
                          BOOL bRepaint = TRUE);
    // Told (message, wParam = the popup's menu object, lParam) before the popup opens.
    DWORD SetMenuCallback(CWnd* pWnd, UINT nMessage, LPARAM lParam);
    CDrawnMenu* GetDropDownMenu() const { return m_pMenu.get(); }

    BOOL IsHovering() const { return m_bHovering; }
    BOOL IsCheckBoxMode() const { return m_bCheckBoxMode; }
    CToolTipCtrl* GetToolTip() { return &m_ToolTip; }

    static HBITMAP CreateGrayBitmap(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans, int nOffset);
    static HBITMAP CreateDarkerBitmap(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans);
    static COLORREF DarkenColor(COLORREF crColor, double dFactor);
    static HICON CreateGrayIcon(HICON hIcon);
    static HICON CreateDarkerIcon(HICON hIcon);
    static HBITMAP CreateBitmapMask(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans);

protected:
    struct IconSlot
    {
        HICON hIcon;
        int nWidth;
        int nHeight;
    };
    struct BitmapSlot
    {
        HBITMAP hBitmap;
        int nWidth;
        int nHeight;
        HBITMAP hMask;
        COLORREF crTrans;
    };

    virtual DWORD DrawBackground(CDC* pDC, CRect* pRect);
    virtual DWORD DrawBorder(CDC* pDC, CRect* pRect);
    virtual DWORD DrawIconImage(CDC* pDC, BOOL bHasCaption, const CRect* pItem, CRect* pCaption, BOOL bPressed,
                                BOOL bDisabled);
    virtual DWORD DrawBitmapImage(CDC* pDC, BOOL bHasCaption, const CRect* pItem, CRect* pCaption, BOOL bPressed,
                                  BOOL bDisabled);
    virtual DWORD DrawCaption(CDC* pDC, LPCTSTR lpszCaption, const CRect* pItem, CRect* pCaption, BOOL bPressed,
                              BOOL bDisabled);

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CRect PrepareImageRect(BOOL bHasCaption, const CRect* pItem, CRect* pCaption, BOOL bPressed, int nWidth,
                           int nHeight) const;
    // Slot shown now: 0 while hovered or pressed (check-box mode: checked or
    // pressed), else 1 when set.
    int ChooseSlot(BOOL bPressed, BOOL bSlot1Set) const;
    void EnsureToolTip();
    void CancelHover();

    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg UINT OnGetDlgCode();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnSysColorChange();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnClicked();
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    BOOL m_bHovering = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bFocused = FALSE;
    BOOL m_bDisabled = FALSE;
    BOOL m_bIsDefault = FALSE;
    BOOL m_bCheckBoxMode = FALSE;
    BOOL m_bChecked = FALSE;
    UINT m_nButtonType = 0;
    COLORREF m_crColors[HBC_COUNT];
    IconSlot m_icons[2];
    BitmapSlot m_bitmaps[2];
    CToolTipCtrl m_ToolTip;

    // Drop-down menu (set by the bookshelf only): its first popup is tracked
    // on click and the chosen command posted to m_hMenuOwner.
    std::unique_ptr<CDrawnMenu> m_pMenu;
    HWND m_hMenuOwner = nullptr;
    BOOL m_bMenuOpen = FALSE;
    HWND m_hMenuCallbackWnd = nullptr;
    UINT m_nMenuCallbackMessage = 0;
    LPARAM m_lMenuCallbackParam = 0;
};
