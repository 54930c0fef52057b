#include "ReaderStatusBar.h"

#include "ReaderIds.h"

IMPLEMENT_DYNAMIC(CReaderStatusBar, CStatusBar)

namespace {
const UINT kPanes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
}

BOOL CReaderStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CStatusBar::Create(pParentWnd, dwStyle, nID))
        return FALSE;
    SetIndicators(kPanes, 4);
    SetPaneWidth(1, 130);
    SetPaneWidth(2, 50);
    SetPaneWidth(3, 90);
    ShowValues();
    return TRUE;
}

void CReaderStatusBar::SetText(LPCTSTR lpszText)
{
    m_strAuthor = lpszText ? lpszText : L"";
    ShowValues();
}

void CReaderStatusBar::SetPage(int nIndex)
{
    if (nIndex != -1 && (nIndex < 0 || nIndex >= m_nPageCount))
        return;
    m_nPage = nIndex;
    ShowValues();
}

void CReaderStatusBar::SetPageCount(int nCount)
{
    m_nPageCount = nCount;
    ShowValues();
}

void CReaderStatusBar::SetIcon(int nValue)
{
    m_nIcon = nValue;
    ShowValues();
}

void CReaderStatusBar::ShowValues()
{
    CString strPage, strCount;
    if (m_nPage >= 0)
        strPage.Format(L"%d", m_nPage + 1);
    if (m_nPageCount >= 0)
    {
        CString strFormat;
        if (!strFormat.LoadString(IDS_READER_PAGE_COUNT))
            strFormat = L"%d";
        strCount.Format(strFormat, m_nPageCount);
    }
    // Panes sized for their texts: author, page, count.
    SetPaneText(1, m_strAuthor, FALSE);
    SetPaneText(2, strPage, FALSE);
    SetPaneText(3, strCount, FALSE);
}
