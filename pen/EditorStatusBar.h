// The editor's status bar: the status message, two text boxes the edit
// window fills (caret position or page, line or page count), and the page
// slider with its previous and next buttons, shown only while the edit
// window reports pages.
#pragma once

#include "PageStatusBar.h"

class CEditorStatusBar : public CPageStatusBar
{
    DECLARE_DYNAMIC(CEditorStatusBar)
    DECLARE_MESSAGE_MAP()

public:
    CEditorStatusBar();
    ~CEditorStatusBar() override;

    // A negative index hides the slider and its buttons. Otherwise they are
    // shown, and an index within the page count becomes the current page.
    void SetPage(int nIndex);
    // Slider range 1 .. count for a count above 0; other counts leave it.
    void SetPageCount(int nCount);
    // Box 0 holds the page text, box 1 the count text. The status message is
    // the indicator pane's text: CStatusBar::SetPaneText(0, text).
    void SetPaneText(int nBox, LPCTSTR lpszText);

    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPageCount; }
    const CString& GetPageText() const { return m_strPageText; }
    const CString& GetCountText() const { return m_strCountText; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    int SliderLeft(int nWidth) const override;

    int m_nPage = -1;
    int m_nPageCount = 0;
    CString m_strPageText;
    CString m_strCountText;
};
