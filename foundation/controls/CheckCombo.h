#pragma once

#include "FlatCombo.h"

// A flat drop-down list whose items carry check boxes: clicking an item or
// pressing the space bar toggles its check without closing the list, and the
// control's text is the checked items joined by the user's list separator.
// An item's check state is its item data (nonzero: checked).
class CCheckCombo : public CFlatCombo
{
    DECLARE_MESSAGE_MAP()

public:
    CCheckCombo();
    ~CCheckCombo() override;

    // Creates a drop-down list, owner-drawn with variable heights, with strings.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int SetCheck(int nIndex, BOOL bCheck);
    BOOL GetCheck(int nIndex) const;
    void RecalcText();
    HWND GetListWindow() const { return m_hListWnd; }

    // The joining text for a list separator: trailing white space removed and
    // one space added; a semicolon when the separator is empty.
    static CString MakeSeparator(LPCTSTR lpszListSeparator);

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCtlColorListBox(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDropDown();

    // Subclasses the drop-down list (found through the combo-box information).
    void SubclassList();
    // Toggles an item's check and tells the parent with CBN_SELCHANGE.
    void ToggleItem(int nIndex);
    static LRESULT CALLBACK CheckListProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hListWnd = nullptr;
    CString m_strText;
    BOOL m_bTextValid = FALSE;
    BOOL m_bItemHeightSet = FALSE;
};
