// What the markup editor drives of a page view to preview its source, and
// nothing more, so that the editor depends on no view of the engine: the
// view of a book kind made as a child of the editor's window, a copy of the
// source opened in it, the page of a text position shown, its book
// information read, its document closed again, and the page commands and
// keys passed on while the preview shows. The view tells its parent what
// happens (page changes, status texts, scroll requests, text to insert) with
// UM_PLUGIN_NOTIFY, as it tells any host.
#pragma once

#include "AfxWin.h"
#include "BookInfo.h"

#include <memory>

class CPagePreview
{
public:
    // The book kinds that have a page view: the edit window types of the
    // page-file kinds.
    enum Kind
    {
        KIND_TEXT_BOOK = 1,
        KIND_PICTURE_BOOK = 2,
        KIND_TEST_PAPER = 3,
    };

    // The view of a kind created as a child of pParent with this style and
    // identifier; null when the kind has no view or the window cannot be made.
    static std::unique_ptr<CPagePreview> Create(int nKind, CWnd* pParent, DWORD dwStyle, UINT nID);
    // The view's window goes with it.
    ~CPagePreview();
    CPagePreview(const CPagePreview&) = delete;
    CPagePreview& operator=(const CPagePreview&) = delete;

    // The view's window, for the editor to show, hide, place and focus.
    CWnd& Window() const { return *m_pView; }

    // Opens the page file at the path (a copy of the source).
    void Open(LPCTSTR lpszPath);
    // Shows the page that holds a position of the page file's text.
    void GoToTextPos(long nPosition);
    // As HC_GO_TO_PAGE of a host.
    void GoToPage(int nPage);
    // Fills the record as HC_GET_BOOKINFO of a host does (the page count in Page).
    void GetBookInfo(BookInfoRecord& record);
    // Closes the document; the view stays, empty.
    void Close();

    // A command of the view while the preview shows: whether it took it.
    BOOL RouteCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // A key of the view while the preview shows: whether it took it.
    BOOL TranslateKey(MSG* pMsg);

private:
    explicit CPagePreview(CWnd* pView) : m_pView(pView) {}

    CWnd* m_pView;
};
