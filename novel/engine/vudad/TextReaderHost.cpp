// The text reader's answers to the host protocol.
#include "TextReaderWnd.h"

#include "BookInfo.h"
#include "NovelApp.h"
#include "Resource.h"

const CHostCommandMap<CTextReaderWnd>& CTextReaderWnd::HostCommands()
{
    // Built once, on the first call, from the page window's own map and the four entries here,
    // then shared by all readers. The entries are member pointers, so the map holds no reader's
    // state; Dispatch is handed the object to act on.
    static const CHostCommandMap<CTextReaderWnd> map(CPageWindow::HostCommands(),
                                                     {
                                                         {HC_OPEN, &CTextReaderWnd::OnHostOpen},
                                                         {HC_GET_BOOKINFO, &CTextReaderWnd::OnHostBookInfo},
                                                         {HC_RELAYOUT, &CTextReaderWnd::OnHostRelayout},
                                                         {HC_CAN_CLOSE, &CTextReaderWnd::OnHostCanClose},
                                                     });
    return map;
}

LRESULT CTextReaderWnd::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    return HostCommands().Dispatch(*this, wParam, lParam);
}

LRESULT CTextReaderWnd::OnHostOpen(const CHostArg& arg)
{
    const int nResult = Open(arg.Path());
    // Only a result of 0 marks the reader loaded. Any other leaves the flag as it was and goes
    // back to the host unchanged.
    if (nResult == 0)
        m_bLoaded = TRUE;
    return nResult;
}

LRESULT CTextReaderWnd::OnHostBookInfo(const CHostArg& arg)
{
    BookInfoRecord* pRecord = arg.Answer<BookInfoRecord>();
    if (!pRecord)
        return 0;
    // Counts spreads, not single pages. With no document open the name below is empty and its
    // length 0.
    pRecord->Page = m_pages.GetSpreadCount();
    // A text has no title of its own: its file's name names it in the
    // host's title bar and bookmarks, as a book's name does.
    const CString strName = m_document ? m_document->GetName() : CString();
    SetBookInfoText(pRecord->BookName, 64, strName, strName.GetLength());
    return 0;
}

UINT CTextReaderWnd::MenuResource() const
{
    return IDM_TEXT_MENU;
}

LRESULT CTextReaderWnd::OnHostRelayout(const CHostArg&)
{
    Relayout();
    return 0;
}

// More than a question: the document is closed before the answer goes back, so sending this merely
// to ask loses the open text.
LRESULT CTextReaderWnd::OnHostCanClose(const CHostArg&)
{
    CloseDocument();
    return 0;
}
