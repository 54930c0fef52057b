// The reader's status bar: status message, author, page number, page count.
#pragma once

#include "AfxFrame.h"

class CReaderStatusBar : public CStatusBar
{
    DECLARE_DYNAMIC(CReaderStatusBar)

public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR) override;
    void SetText(LPCTSTR lpszText);
    // -1: no page; other values outside 0 .. count - 1 are ignored.
    void SetPage(int nIndex);
    void SetPageCount(int nCount);
    void SetIcon(int nValue);
    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPageCount; }
    const CString& GetAuthor() const { return m_strAuthor; }
    int GetIcon() const { return m_nIcon; }

protected:
    void ShowValues();

    CString m_strAuthor;
    int m_nPageCount = -1;
    int m_nPage = -1;
    int m_nIcon = 0;
};
