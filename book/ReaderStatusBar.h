// The reader's status bar: it draws itself completely (status message,
// book-state icon, author box, page number and page count) and carries the
// page slider and the previous-page and next-page buttons.
#pragma once

#include "PageStatusBar.h"

class CReaderStatusBar : public CPageStatusBar
{
    DECLARE_DYNAMIC(CReaderStatusBar)
    DECLARE_MESSAGE_MAP()

public:
    CReaderStatusBar();
    ~CReaderStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR) override;
    void SetText(LPCTSTR lpszText);
    // -1: no page; other values outside 0 .. count - 1 are ignored.
    void SetPage(int nIndex);
    // Slider range 1 .. count (empty for 0 or -1).
    void SetPageCount(int nCount);
    void SetIcon(int nValue);

    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPageCount; }
    const CString& GetAuthor() const { return m_strAuthor; }
    int GetIcon() const { return m_nIcon; }

protected:
    afx_msg void OnPaint();
    int SliderLeft(int nWidth) const override;

    CString m_strAuthor;
    int m_nPageCount = -1;
    int m_nPage = -1;
    int m_nIcon = 0;
};
