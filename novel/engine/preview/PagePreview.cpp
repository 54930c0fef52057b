/*
 * Creates the page view of a book kind as a child window and steers it through host command
 * messages, so one CWnd pointer serves all three kinds. Commands go out with SendMessage, which
 * returns only after the view has handled them; paths, records and locals passed by address
 * therefore need to live no longer than the call. Menu commands and keys bypass the messages and
 * call the view directly.
 */
#include "PagePreview.h"

#include "HostProtocol.h"
#include "NovelView.h"
#include "PicBookView.h"
#include "TestPaperView.h"

namespace {

CWnd* NewView(int nKind)
{
    switch (nKind)
    {
    case CPagePreview::KIND_TEXT_BOOK:
        return new CNovelView;
    case CPagePreview::KIND_PICTURE_BOOK:
        return new CPicBookView;
    case CPagePreview::KIND_TEST_PAPER:
        return new CTestPaperView;
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<CPagePreview> CPagePreview::Create(int nKind, CWnd* pParent, DWORD dwStyle, UINT nID)
{
    CWnd* pView = NewView(nKind);
    if (!pView)
        return nullptr;
    if (!pView->Create(nullptr, L"", dwStyle, CRect(0, 0, 0, 0), pParent, nID))
    {
        // Nothing owns the view object yet, so a failed window creation has to free it here.
        delete pView;
        return nullptr;
    }
    return std::unique_ptr<CPagePreview>(new CPagePreview(pView));
}

CPagePreview::~CPagePreview()
{
    // The window may already be gone, since Windows destroys children with their parent. The
    // object is deleted here in either case, so a view class must not delete itself when its
    // window is destroyed.
    if (m_pView->m_hWnd)
        m_pView->DestroyWindow();
    delete m_pView;
}

// The view answers the same host commands whoever hosts it.

void CPagePreview::Open(LPCTSTR lpszPath)
{
    m_pView->SendMessage(UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(lpszPath));
}

void CPagePreview::GoToTextPos(long nPosition)
{
    m_pView->SendMessage(UM_HOST_COMMAND, HC_GO_TO_TEXT_POS, nPosition);
}

void CPagePreview::GoToPage(int nPage)
{
    m_pView->SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, nPage);
}

void CPagePreview::GetBookInfo(BookInfoRecord& record)
{
    m_pView->SendMessage(UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
}

void CPagePreview::Close()
{
    INT32 closed = 1;
    m_pView->SendMessage(UM_HOST_COMMAND, HC_CAN_CLOSE, reinterpret_cast<LPARAM>(&closed));
}

BOOL CPagePreview::RouteCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return m_pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CPagePreview::TranslateKey(MSG* pMsg)
{
    return m_pView->PreTranslateMessage(pMsg);
}
