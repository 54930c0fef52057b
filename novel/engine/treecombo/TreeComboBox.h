#pragma once

#include "AfxWin.h"
#include "TreeComboEdit.h"
#include "TreeComboList.h"

// What a tree combo box sends its parent when an item is chosen: WM_NOTIFY
// with the code TVN_SELCHANGEDW; the text lives only during the call.
struct TreeComboNotify
{
    NMHDR hdr;
    DWORD dwData;
    LPCWSTR pszText;
};

// A flat combo box whose drop-down is a tree. The button of a dialog
// template is subclassed; a read-only edit child shows the chosen item as
// "[data]text" and a pop-up tree drops down below the button. While it lives
// the control hooks its parent's window procedure, so that clicks elsewhere
// in the parent close the open tree.
class CTreeComboBox : public CButton
{
    DECLARE_DYNAMIC(CTreeComboBox)
    DECLARE_MESSAGE_MAP()

public:
    enum
    {
        IDC_TREECOMBO_EDIT = 1025,
        DROP_HEIGHT = 220,
    };

    CTreeComboBox();
    ~CTreeComboBox() override;

    // The owner fills the tree before the first drop-down.
    CTreeComboList& GetTree() { return m_tree; }
    CTreeComboEdit& GetEdit() { return m_edit; }
    BOOL IsPressed() const { return m_bPressed; }
    // True while this control's tree is dropped down.
    BOOL IsDroppedDown() const { return s_pOpenCombo == this; }

    // Chooses the first item, in depth-first order, whose data is dwData;
    // false (and nothing changed) when no item carries it.
    BOOL SelectItemByData(DWORD dwData);
    // Enables or disables the edit and the control together.
    virtual void EnableWindow(BOOL bEnable);

    void ToggleDropDown();
    void CloseDropDown();
    // Takes the tree's current item: edit text, drop-down closed, parent told.
    void SelectCurrent();

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();

private:
    void HookParent();
    void UnhookParent();
    void DrawFace(CDC* pDC, const CRect& rc);
    static LRESULT CALLBACK ParentHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL m_bPressed = FALSE;
    CTreeComboEdit m_edit;
    CTreeComboList m_tree;
    HWND m_hHookedParent = nullptr;

    // The one combo whose tree is dropped down, of every combo of this module.
    static CTreeComboBox* s_pOpenCombo;
};
