/*
 * Carries the reader's client pane from opening a document to closing it. Open and OnBookshelf
 * have the plug-in host put a window into the view, then fit the frame's menu, bars and title to
 * it; Close undoes this, and ForgetClosedBook does so when a failed open has already cost the old
 * book. The plug-in reports back through OnPluginNotify, which updates page, record, status bar
 * and scroll bars. Scrolling shifts the plug-in window to negative offsets inside the view.
 * Bookmarks are read at creation and the changed ones are written at destruction.
 */
#include "BookView.h"

#include "AfxFileDialog.h"
#include "AfxPath.h"
#include "BookInfoDlg.h"
#include "MainFrm.h"
#include "Resource.h"
#include "Settings.h"
#include "FileFacts.h"
#include "ResourceFile.h"
#include "XmlDocument.h"

// Posted by the book view to itself: open the path it copied.
static const UINT UM_OPEN_DEFERRED = WM_APP + 0x101;

IMPLEMENT_DYNAMIC(CBookView, CWnd)

BEGIN_MESSAGE_MAP(CBookView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(UM_PLUGIN_NOTIFY, OnPluginNotify)
    ON_MESSAGE(UM_OPEN_DEFERRED, OnOpenDeferred)
    ON_COMMAND(ID_READER_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_READER_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_READER_BOOKSHELF, OnBookshelf)
    ON_COMMAND(ID_READER_BOOK_INFO, OnBookInfo)
    ON_UPDATE_COMMAND_UI(ID_READER_BOOK_INFO, OnUpdateBookInfo)
    ON_COMMAND_RANGE(ID_READER_BOOKMARK_SET1, ID_READER_BOOKMARK_SET1 + 3, OnSetBookMark)
    ON_UPDATE_COMMAND_UI_RANGE(ID_READER_BOOKMARK_SET1, ID_READER_BOOKMARK_SET1 + 3, OnUpdateSetBookMark)
    ON_COMMAND_RANGE(ID_READER_BOOKMARK_CLEAR1, ID_READER_BOOKMARK_CLEAR1 + 3, OnClearBookMark)
    ON_UPDATE_COMMAND_UI_RANGE(ID_READER_BOOKMARK_CLEAR1, ID_READER_BOOKMARK_CLEAR1 + 3, OnUpdateClearBookMark)
    ON_COMMAND_RANGE(ID_READER_BOOKMARK_GO1, ID_READER_BOOKMARK_GO1 + 3, OnGoBookMark)
    ON_UPDATE_COMMAND_UI_RANGE(ID_READER_BOOKMARK_GO1, ID_READER_BOOKMARK_GO1 + 3, OnUpdateGoBookMark)
END_MESSAGE_MAP()

namespace {

// Element names under setup/bookmark. The index is the same as in m_marks and as the offset from
// the first command of each bookmark range.
const LPCTSTR kMarkNames[4] = {L"bm1", L"bm2", L"bm3", L"bm4"};

// The record's text fields are fixed arrays that may be full and without a terminator, so the
// search for the end stops after the given number of units.
CString FieldText(const WCHAR* field, int units)
{
    return CString(field, static_cast<int>(wcsnlen(field, static_cast<size_t>(units))));
}

} // namespace

CBookView::CBookView() = default;

CBookView::~CBookView() = default;

// The cast is not checked: the view must be a direct child of a CMainFrame.
CMainFrame* CBookView::Frame() const
{
    return static_cast<CMainFrame*>(GetParent());
}

BOOL CBookView::Create(CWnd* pParent, HMODULE hPublic)
{
    // Stored before CreateEx, because OnCreate runs inside that call and reads it.
    m_hPublic = hPublic;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // The empty rectangle is enough: the frame's layout gives the pane with this ID the space its
    // bars leave. WS_CLIPCHILDREN keeps the background picture from being painted over the plug-in
    // window.
    return CreateEx(WS_EX_CLIENTEDGE, lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                    pParent, AFX_IDW_PANE_FIRST);
}

int CBookView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_host.SetMessageModule(m_hPublic);
    // The frame goes on without rPublic.dll after telling the user, so the module may be null; the
    // pane then has no picture.
    if (m_hPublic)
    {
        // The background picture, a resource of type DAT of rPublic.dll.
        ScopedResourceHandle resources(m_hPublic);
        CString strName = L"bk.jpg";
        if (ResourceToTempFile(IDR_PUB_READER_BACKGROUND, L"DAT", strName) == 0)
        {
            // The extracted file serves this one load, so it is deleted whether or not the picture
            // could be read.
            m_background.Load(strName, this);
            ::DeleteFileW(strName);
        }
    }
    ReadBookMarks();
    return 0;
}

void CBookView::OnDestroy()
{
    // Set before Close, which then leaves the frame alone: ResetAfterClose would show and resize a
    // window that is being torn down.
    m_bDestroying = TRUE;
    Close();
    // Close may have been refused by the plug-in, but the view goes regardless, so the unload is
    // done here without asking.
    m_host.UnloadPlugIn();
    WriteBookMarks();
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------- bookmarks

void CBookView::ReadBookMarks()
{
    // Without a complete settings document the marks keep their defaults: empty strings and page
    // 0.
    const CXmlDocument* pSettings = CSettings::Program().Get();
    if (!pSettings || !pSettings->IsComplete())
        return;
    const CXmlDocument& doc = *pSettings;
    for (int k = 0; k < 4; ++k)
    {
        BookMark& mark = m_marks[k];
        CString strPage;
        doc.GetValue({L"setup", L"bookmark", kMarkNames[k], L"pack"}, mark.strPack);
        doc.GetValue({L"setup", L"bookmark", kMarkNames[k], L"file"}, mark.strFile);
        doc.GetValue({L"setup", L"bookmark", kMarkNames[k], L"name"}, mark.strName);
        doc.GetValue({L"setup", L"bookmark", kMarkNames[k], L"page"}, strPage);
        // Blanks around a value would make an unset mark look set, since OnGoBookMark tests
        // strPack and the menu updates test strName for being empty.
        mark.strPack.Trim();
        mark.strFile.Trim();
        mark.strName.Trim();
        strPage.Trim();
        // Text that is empty or not a number gives page 0.
        mark.nPage = _wtoi(strPage);
    }
}

void CBookView::WriteBookMarks()
{
    // Each book starts a reader of its own, and readers end in any order:
    // only the marks this one set or cleared are written, over the file as
    // the others left it.
    if (!m_bMarkChanged[0] && !m_bMarkChanged[1] && !m_bMarkChanged[2] && !m_bMarkChanged[3])
        return;
    CSettings::Program().Change([this](CXmlDocument& doc) {
        for (int k = 0; k < 4; ++k)
        {
            if (!m_bMarkChanged[k])
                continue;
            // A cleared mark is a default BookMark, so it is stored as empty strings and page "0",
            // which ReadBookMarks turns back into an unset mark.
            const BookMark& mark = m_marks[k];
            CString strPage;
            strPage.Format(L"%d", mark.nPage);
            doc.SetValue({L"setup", L"bookmark", kMarkNames[k], L"pack"}, mark.strPack);
            doc.SetValue({L"setup", L"bookmark", kMarkNames[k], L"file"}, mark.strFile);
            doc.SetValue({L"setup", L"bookmark", kMarkNames[k], L"name"}, mark.strName);
            doc.SetValue({L"setup", L"bookmark", kMarkNames[k], L"page"}, strPage);
        }
        return true;
    });
}

// ---------------------------------------------------------------- open and close

void CBookView::ShowOpenError(int nResult, LPCTSTR lpszPath)
{
    // A file of a kind nobody shows was offered as text and the user said
    // no: that answer ends it.
    if (nResult == CPlugInHost::NO_PLUGIN && m_host.GetMessageModule())
        return;
    // The text comes from the language module: each translation must hold exactly one string
    // placeholder, for the path.
    CString strFormat;
    strFormat.LoadString(IDS_READER_OPEN_FAILED);
    CString strMessage;
    strMessage.Format(strFormat, lpszPath);
    // One box: the file, then what is wrong with it; the code only where
    // the cause is not known.
    CString strWhy = m_host.FailureCause(nResult);
    UINT nWhy = 0;
    if (nResult == OPEN_NO_FILE || nResult == CPlugInHost::NO_FILE)
        nWhy = IDS_READER_OPEN_WHY_NO_FILE;
    else if (nResult == CPlugInHost::NO_PLUGIN)
        nWhy = IDS_READER_OPEN_WHY_UNKNOWN_KIND;
    else if (nResult == CPlugInHost::CANNOT_LOAD)
        nWhy = IDS_READER_OPEN_WHY_NO_LIBRARY;
    else if (nResult == CPlugInHost::NO_BOOKINFO || nResult == CPlugInHost::LOAD_NOT_LOADED)
        nWhy = IDS_READER_OPEN_WHY_DAMAGED;
    else if (nResult == CPlugInHost::NO_BOOK_TYPE)
        nWhy = IDS_READER_OPEN_WHY_NO_BOOK_TYPE;
    else if (nResult == CPlugInHost::EMPTY_BOOK)
        nWhy = IDS_READER_OPEN_WHY_EMPTY;
    // A cause named by the host takes precedence over the general text chosen from the code.
    if (strWhy.IsEmpty() && nWhy)
        strWhy.LoadString(nWhy);
    // Also reached when the text resource could not be loaded. OPEN_NO_WINDOW has no text above,
    // so without a cause from the host it reads "(Error Code: 201)".
    if (strWhy.IsEmpty())
        strWhy.Format(L"(Error Code: %d)", nResult);
    AfxMessageBox(strMessage + L"\n" + strWhy, MB_OK);
}

// Does the clean-up half of Close without CanClose and UnloadPlugIn, since the host has already
// given up the window.
void CBookView::ForgetClosedBook()
{
    m_strPath.Empty();
    m_book.Clear();
    ClearScrollBars();
    Frame()->ResetAfterClose();
}

// Works in two stages: OpenBook puts up the plug-in window and the frame is arranged around it,
// then LoadDocument fills a window that is already laid out. A failure in the second stage closes
// the book again.
int CBookView::Open(LPCTSTR lpszPath)
{
    if (!lpszPath || !*lpszPath)
        return OPEN_NO_PATH;
    // Kept whole: the bookmarks and the recent-file list must lead back to
    // the book from any current folder.
    const CString strPath = AfxFullPath(lpszPath);
    // The road drives the plug-in and shows its failures: the frame stays
    // until it has returned.
    CPlugInHost::CCall call;
    // Compared with the state after a failure, this tells whether the previous book was lost on
    // the way.
    const BOOL bHadWindow = m_host.GetWindow() != nullptr;
    int nResult = 0;
    if (!FileExists(strPath))
    {
        nResult = OPEN_NO_FILE;
    }
    else
    {
        nResult = m_host.OpenBook(this, strPath, FALSE, 0);
        // The open book refused to close (its reader kept it): nothing more.
        if (nResult == CPlugInHost::CLOSE_REFUSED)
            return nResult;
        // Success without a window would leave nothing to show, so it counts as a failure.
        if (nResult == 0 && !m_host.GetWindow())
            nResult = OPEN_NO_WINDOW;
    }
    CMainFrame* pFrame = Frame();
    if (nResult != 0)
    {
        ShowOpenError(nResult, strPath);
        // A failure found before the road let the book shown so far go (no
        // file, a kind nobody shows, no library for it) leaves that book
        // open; one found later has already closed it, and the frame forgets
        // its menu.
        if (bHadWindow && !m_host.GetWindow())
            ForgetClosedBook();
        return nResult;
    }

    // On the failure returns above, the path still names the previous book or was emptied together
    // with it.
    m_strPath = strPath;
    pFrame->LeaveFullScreen();
    // Zero sizes lift the limit that the last book's pages put on the frame; a PN_CONTENT_SIZE
    // notification sets a new one.
    pFrame->FitToContent(0, 0);
    HMENU hMenu = m_host.GetMenu();
    // Zeroed, so that entries GetMenuIcons leaves unfilled are 0 when the menu is merged.
    UINT16 icons[PLUGIN_MENU_ICON_VALUES] = {};
    m_host.GetMenuIcons(icons);
    if (hMenu)
    {
        HMODULE hModule = m_host.GetResourceModule();
        pFrame->MergePlugInMenu(hMenu, icons, hModule);
    }
    const BOOL bBar = m_host.SetupDialogBar(&pFrame->m_wndDlgBar);
    // LeaveFullScreen reads this flag to decide whether the dialog bar comes back.
    pFrame->m_bDlgBarInUse = bBar;
    pFrame->ShowControlBar(&pFrame->m_wndDlgBar, bBar, TRUE);
    pFrame->RecalcLayout();
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->ShowWindow(SW_MAXIMIZE);

    nResult = m_host.LoadDocument();
    if (nResult != 0)
    {
        // The page engine tells nothing of a book it could not read (a
        // damaged page entry passes the container's check): said here, and
        // the half-opened book goes.
        ShowOpenError(nResult, strPath);
        // Comes after ShowOpenError, which asks the host for the cause while the plug-in is still
        // loaded.
        Close();
        return nResult;
    }

    // A maximised frame stays where it is.
    if (!pFrame->IsZoomed())
        pFrame->CenterWindow();
    // Cleared first, so that nothing of an earlier record remains where GetBookInfo fills in less.
    m_book.Clear();
    m_host.GetBookInfo(&m_book.m_Info);
    const CString strName = FieldText(m_book.m_Info.BookName, 64);
    pFrame->SetWindowText(strName.IsEmpty() ? CString(L"Dedo") : strName + L" - Dedo");
    pFrame->m_wndStatusBar.SetText(FieldText(m_book.m_Info.Author, 32));
    pFrame->m_wndStatusBar.SetPageCount(m_book.m_Info.Page);
    // Pass doubles as the icon number: 2 selects icon 2, but 255 selects icon 0.
    pFrame->m_wndStatusBar.SetIcon(m_book.m_Info.Pass == 255 ? 0 : m_book.m_Info.Pass);
    return 0;
}

// An empty range also brings the position to 0, so a later MovePlugIn puts the window at the
// view's origin.
void CBookView::ClearScrollBars()
{
    SetScrollRange(SB_HORZ, 0, 0, FALSE);
    SetScrollRange(SB_VERT, 0, 0, FALSE);
    ShowScrollBar(SB_BOTH, FALSE);
}

int CBookView::Close()
{
    // Nothing open counts as closed, which lets the frame's OnClose go on.
    if (!m_host.GetWindow())
        return 1;
    // Asked before anything is taken down: a refusal leaves window, path and menu as they were.
    if (!m_host.CanClose())
        return 0;
    m_host.UnloadPlugIn();
    m_strPath.Empty();
    m_book.Clear();
    ClearScrollBars();
    // The frame being destroyed is not reset.
    if (CMainFrame* pFrame = Frame(); pFrame && !m_bDestroying)
        pFrame->ResetAfterClose();
    // Keeps UpdateScrollBars idle for the next plug-in window until its PN_CONTENT_SIZE arrives.
    m_bScrollBars = FALSE;
    return 1;
}

void CBookView::SetFullScreen(int nState)
{
    // Drops a scroll offset such as (-120, -40) before the plug-in changes its mode, in either
    // direction.
    if (CWnd* pPlugIn = m_host.GetWindow())
        ::SetWindowPos(pPlugIn->m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_host.SetFullScreen(nState);
}

// ---------------------------------------------------------------- commands

BOOL CBookView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The plug-in sees each command and menu update before the view does, so it can answer in
    // place of the handlers here.
    if (CWnd* pPlugIn = m_host.GetWindow())
    {
        // A close that arrives while the plug-in shows a box is deferred by the frame as long as
        // this object lives. The block ends it before the view's own handlers run.
        CPlugInHost::CCall call;
        if (pPlugIn->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CBookView::OnFileOpen()
{
    CString strFilter;
    strFilter.LoadString(IDS_READER_OPEN_FILTER);
    // The extension a name typed without one gets: no dot, no star. The
    // dialog does not insist that the name exists (the system checks that
    // before it adds the extension); the open names a missing file itself.
    CFileDialog dlg(TRUE, L"ovk", nullptr, OFN_HIDEREADONLY, strFilter, GetParent());
    if (dlg.DoModal() != IDOK)
        return;
    const CString strFile = dlg.GetPathName();
    // Only a complete open enters the recent-file list; a refused or failed one does not.
    if (!strFile.IsEmpty() && Open(strFile) == 0)
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(strFile);
}

void CBookView::OnFileClose()
{
    Close();
}

// Arranges the frame much as Open does, but no LoadDocument follows: once OpenBookshelf returns 0,
// the window only needs its menu, bars and title.
void CBookView::OnBookshelf()
{
    const BOOL bHadWindow = m_host.GetWindow() != nullptr;
    const int nResult = m_host.OpenBookshelf(this);
    if (nResult != 0)
    {
        // Without its library the book shown so far stays, and the user
        // learns why nothing happened.
        if (nResult == CPlugInHost::CANNOT_LOAD)
            ShowOpenError(nResult, L"Videvoz.dll");
        // The book shown before is gone: its menu goes with it.
        if (bHadWindow && !m_host.GetWindow())
            ForgetClosedBook();
        return;
    }
    CMainFrame* pFrame = Frame();
    pFrame->LeaveFullScreen();
    pFrame->FitToContent(0, 0);
    HMENU hMenu = m_host.GetMenu();
    UINT16 icons[PLUGIN_MENU_ICON_VALUES] = {};
    m_host.GetMenuIcons(icons);
    if (hMenu)
        pFrame->MergePlugInMenu(hMenu, icons, m_host.GetResourceModule());
    const BOOL bBar = m_host.SetupDialogBar(&pFrame->m_wndDlgBar);
    pFrame->ShowControlBar(&pFrame->m_wndDlgBar, bBar, TRUE);
    pFrame->RecalcLayout();
    pFrame->ShowWindow(SW_MAXIMIZE);
    // A maximised frame stays where it is.
    if (!pFrame->IsZoomed())
        pFrame->CenterWindow();
    CString strTitle;
    strTitle.LoadString(IDS_READER_BOOKSHELF_TITLE);
    pFrame->SetWindowText(strTitle);
    // The shelf has no author and no pages, so what the last book left in the status bar is
    // replaced.
    pFrame->m_wndStatusBar.SetText(L"");
    pFrame->m_wndStatusBar.SetPageCount(0);
    pFrame->m_wndStatusBar.SetIcon(0);
}

void CBookView::OnBookInfo()
{
    // Checked here although the menu item is disabled without a window, because PN_SHOW_BOOKINFO
    // calls this directly. The path is empty when a bookshelf was opened with no book before it.
    if (m_host.GetWindow() && !m_strPath.IsEmpty())
        ShowBookInfoDialog(m_book, m_strPath);
}

void CBookView::OnUpdateBookInfo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_host.GetWindow() != nullptr);
}

void CBookView::OnSetBookMark(UINT nID)
{
    if (!m_host.GetWindow())
        return;
    // The four commands have consecutive numbers: ID_READER_BOOKMARK_SET1 + 2 addresses
    // m_marks[2].
    BookMark& mark = m_marks[nID - ID_READER_BOOKMARK_SET1];
    mark.strPack = m_strPath;
    mark.strFile.Empty();
    mark.strName = FieldText(m_book.m_Info.BookName, 64);
    // The number last sent with PN_PAGE_CHANGED; OnGoBookMark hands it to GoToPage unchanged.
    mark.nPage = m_nPage;
    // Nothing is stored yet: OnDestroy writes the flagged marks.
    m_bMarkChanged[nID - ID_READER_BOOKMARK_SET1] = TRUE;
}

namespace {
// For k = 1, an unset mark shows "2 " and a set one "&2 Name", where the digit becomes the menu
// key.
void SetMarkText(CCmdUI* pCmdUI, int k, const CString& strName)
{
    CString strText;
    if (strName.IsEmpty())
        strText.Format(L"%d ", k + 1);
    else
        strText.Format(L"&%d %s", k + 1, strName.GetString());
    pCmdUI->SetText(strText);
}
} // namespace

void CBookView::OnUpdateSetBookMark(CCmdUI* pCmdUI)
{
    const int k = static_cast<int>(pCmdUI->m_nID - ID_READER_BOOKMARK_SET1);
    SetMarkText(pCmdUI, k, m_marks[k].strName);
    pCmdUI->Enable(m_host.GetWindow() != nullptr);
}

void CBookView::OnClearBookMark(UINT nID)
{
    m_marks[nID - ID_READER_BOOKMARK_CLEAR1] = BookMark();
    // Without the flag the emptied mark would never reach the settings and would return at the
    // next start.
    m_bMarkChanged[nID - ID_READER_BOOKMARK_CLEAR1] = TRUE;
}

void CBookView::OnUpdateClearBookMark(CCmdUI* pCmdUI)
{
    const int k = static_cast<int>(pCmdUI->m_nID - ID_READER_BOOKMARK_CLEAR1);
    SetMarkText(pCmdUI, k, m_marks[k].strName);
    pCmdUI->Enable(!m_marks[k].strName.IsEmpty());
}

void CBookView::OnGoBookMark(UINT nID)
{
    // A copy, so that path and page stay those of the moment of the command while Open runs and
    // may show boxes.
    const BookMark mark = m_marks[nID - ID_READER_BOOKMARK_GO1];
    if (mark.strPack.IsEmpty())
        return;
    if (Open(mark.strPack) == 0)
    {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(mark.strPack);
        // Open returns 0 only after the document has loaded, so the jump to the page must wait
        // until here.
        m_host.GoToPage(mark.nPage);
    }
}

void CBookView::OnUpdateGoBookMark(CCmdUI* pCmdUI)
{
    const int k = static_cast<int>(pCmdUI->m_nID - ID_READER_BOOKMARK_GO1);
    SetMarkText(pCmdUI, k, m_marks[k].strName);
    pCmdUI->Enable(!m_marks[k].strName.IsEmpty());
}

// ---------------------------------------------------------------- notifications

LRESULT CBookView::OnPluginNotify(WPARAM wParam, LPARAM lParam)
{
    CMainFrame* pFrame = Frame();
    // What lParam holds depends on the notification: a number, a flag, a string or a PN_PAIR. The
    // pointers are used only during this call.
    switch (wParam)
    {
    case PN_OPEN_BOOK:
        if (lParam)
        {
            // The path is copied and the open posted, because opening at once would replace the
            // plug-in that is still inside this notification.
            m_strDeferred = reinterpret_cast<LPCTSTR>(lParam);
            PostMessage(UM_OPEN_DEFERRED);
        }
        break;
    case PN_LAYOUT_CHANGED:
        UpdateScrollBars();
        break;
    case PN_PAGE_CHANGED:
        pFrame->m_wndStatusBar.SetPage(static_cast<int>(lParam));
        m_nPage = static_cast<int>(lParam);
        // Fetched again at each page change, so that the page count shown follows the plug-in's
        // present record.
        m_book.Clear();
        m_host.GetBookInfo(&m_book.m_Info);
        pFrame->m_wndStatusBar.SetPageCount(m_book.m_Info.Page);
        pFrame->m_wndStatusBar.SetPage(m_nPage);
        break;
    case PN_STATUS_TEXT:
        // A null pointer clears the pane.
        pFrame->m_wndStatusBar.SetPaneText(0, lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"");
        break;
    case PN_SHOW_BOOKINFO:
        OnBookInfo();
        break;
    case PN_SCROLL_BY:
        if (lParam && m_host.GetWindow())
        {
            const PN_PAIR* p = reinterpret_cast<const PN_PAIR*>(lParam);
            const DWORD style = GetStyle();
            // The pair says how far the content moves, the opposite of the scroll position: with
            // the position at 40, a = 15 gives 25. A direction without a bar stays put.
            if (style & WS_HSCROLL)
                ScrollTo(SB_HORZ, GetScrollPos(SB_HORZ) - p->a);
            if (style & WS_VSCROLL)
                ScrollTo(SB_VERT, GetScrollPos(SB_VERT) - p->b);
            MovePlugIn();
        }
        break;
    case PN_CONTENT_SIZE:
        if (lParam)
        {
            const PN_PAIR* p = reinterpret_cast<const PN_PAIR*>(lParam);
            pFrame->FitToContent(p->a, p->b);
        }
        // Switches on what Close switched off. FitToContent runs first, so the bars are worked out
        // for the frame's new size.
        m_bScrollBars = TRUE;
        UpdateScrollBars();
        break;
    case PN_WHEEL_TO_VIEW:
        // CMainFrame::PreTranslateMessage reads this: when false, the wheel goes to the plug-in
        // window and not to the view.
        m_bWheelToView = lParam != 0;
        break;
    case PN_CLOSE:
        Close();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CBookView::OnOpenDeferred(WPARAM, LPARAM)
{
    const CString strPath = m_strDeferred;
    // Emptied before Open, so that a path arriving meanwhile is kept. If two notifications come
    // before the first message is handled, only the later path opens, and the second message finds
    // nothing.
    m_strDeferred.Empty();
    if (!strPath.IsEmpty())
        Open(strPath);
    return 0;
}

// ---------------------------------------------------------------- scrolling

void CBookView::UpdateScrollBars()
{
    CWnd* pPlugIn = m_host.GetWindow();
    if (!m_bScrollBars || !pPlugIn)
        return;
    // Showing or hiding a bar resizes the client area, and OnSize calls this method again; the
    // cleared flag makes that nested call return at once.
    m_bScrollBars = FALSE;
    const int t = ::GetSystemMetrics(SM_CYHSCROLL);
    CRect rcClient, rcWindow, rcContent;
    GetClientRect(&rcClient);
    GetWindowRect(&rcWindow);
    ::GetClientRect(pPlugIn->m_hWnd, &rcContent);
    // The sizes the view would have without bars: a client width of 783 beside a visible bar of 17
    // counts as 800. Otherwise the present bars would influence whether they are needed.
    int cx = rcClient.Width(), cy = rcClient.Height();
    if (rcWindow.Width() - rcClient.Width() >= t && (GetStyle() & WS_VSCROLL))
        cx += t;
    if (rcWindow.Height() - rcClient.Height() >= t && (GetStyle() & WS_HSCROLL))
        cy += t;
    const int w = rcContent.Width(), h = rcContent.Height();
    if (w <= cx && h <= cy)
    {
        ClearScrollBars();
    }
    else if (w > cx)
    {
        ShowScrollBar(SB_HORZ, TRUE);
        // One bar can make the other necessary. With t = 17, content of 900 x 590 in a pane of 800
        // x 600 needs the horizontal bar; that leaves 583 in height, so the vertical one is needed
        // too.
        cy -= t;
        if (h > cy)
        {
            ShowScrollBar(SB_VERT, TRUE);
            cx -= t;
        }
        else
        {
            SetScrollRange(SB_VERT, 0, 0, FALSE);
            ShowScrollBar(SB_VERT, FALSE);
        }
        if (w > cx)
            ShowScrollBar(SB_HORZ, TRUE);
        else
        {
            SetScrollRange(SB_HORZ, 0, 0, FALSE);
            ShowScrollBar(SB_HORZ, FALSE);
        }
    }
    else
    {
        ShowScrollBar(SB_VERT, TRUE);
        // The same the other way round: content 790 wide fits into 800, but not into the 783 left
        // beside the vertical bar.
        cx -= t;
        if (w > cx)
            ShowScrollBar(SB_HORZ, TRUE);
        else
        {
            SetScrollRange(SB_HORZ, 0, 0, FALSE);
            ShowScrollBar(SB_HORZ, FALSE);
        }
    }
    // Measured again now that the bars stand, because the ranges depend on the space really left.
    GetClientRect(&rcClient);
    if (w > rcClient.Width())
    {
        // The range is the hidden part: 900 wide in 783 gives 0 to 117. The position starts at 0
        // again, so a new layout shows the content's left edge.
        SetScrollRange(SB_HORZ, 0, w - rcClient.Width(), FALSE);
        SetScrollPos(SB_HORZ, 0);
    }
    else
    {
        SetScrollRange(SB_HORZ, 0, 0, FALSE);
        ShowScrollBar(SB_HORZ, FALSE);
    }
    if (h > rcClient.Height())
    {
        SetScrollRange(SB_VERT, 0, h - rcClient.Height(), FALSE);
        SetScrollPos(SB_VERT, 0);
    }
    else
    {
        SetScrollRange(SB_VERT, 0, 0, FALSE);
        ShowScrollBar(SB_VERT, FALSE);
    }
    MovePlugIn();
    m_bScrollBars = TRUE;
}

// Limits the position to the bar's range, so callers may pass too much: 130 in a range of 0 to 117
// becomes 117. Only the bar changes; MovePlugIn must follow to move the content.
void CBookView::ScrollTo(int nBar, int nPos)
{
    int nMin = 0, nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    if (nPos < nMin)
        nPos = nMin;
    if (nPos > nMax)
        nPos = nMax;
    SetScrollPos(nBar, nPos);
}

void CBookView::MovePlugIn()
{
    // The window's corner is the negated scroll position: 117 puts its left edge at -117.
    if (CWnd* pPlugIn = m_host.GetWindow())
        ::SetWindowPos(pPlugIn->m_hWnd, nullptr, -GetScrollPos(SB_HORZ), -GetScrollPos(SB_VERT), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
// Returns the wanted position without limiting it, which ScrollTo does. nPos counts only for the
// two thumb codes. Codes that move nothing, such as SB_ENDSCROLL, clear bChange, and the callers
// then leave the window alone.
int NewScrollPos(UINT nSBCode, UINT nPos, int nOld, int nMin, int nMax, BOOL& bChange)
{
    bChange = TRUE;
    switch (nSBCode)
    {
    case SB_LINEUP:
        return nOld - 10;
    case SB_LINEDOWN:
        return nOld + 10;
    case SB_PAGEUP:
        return nOld - 30;
    case SB_PAGEDOWN:
        return nOld + 30;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return static_cast<int>(nPos);
    case SB_TOP:
        return nMin;
    case SB_BOTTOM:
        return nMax;
    default:
        bChange = FALSE;
        return nOld;
    }
}
} // namespace

void CBookView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (!m_host.GetWindow())
        return;
    int nMin = 0, nMax = 0;
    GetScrollRange(SB_HORZ, &nMin, &nMax);
    BOOL bChange = FALSE;
    const int n = NewScrollPos(nSBCode, nPos, GetScrollPos(SB_HORZ), nMin, nMax, bChange);
    if (!bChange)
        return;
    ScrollTo(SB_HORZ, n);
    MovePlugIn();
}

void CBookView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (!m_host.GetWindow())
        return;
    int nMin = 0, nMax = 0;
    GetScrollRange(SB_VERT, &nMin, &nMax);
    BOOL bChange = FALSE;
    const int n = NewScrollPos(nSBCode, nPos, GetScrollPos(SB_VERT), nMin, nMax, bChange);
    if (!bChange)
        return;
    ScrollTo(SB_VERT, n);
    MovePlugIn();
}

BOOL CBookView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (!m_host.GetWindow())
        return TRUE;
    // Only the direction counts: a zDelta of -120 and one of -240 both scroll down by 4.
    ScrollTo(SB_VERT, GetScrollPos(SB_VERT) + (zDelta < 0 ? 4 : -4));
    MovePlugIn();
    return TRUE;
}

// ---------------------------------------------------------------- size, focus, paint

void CBookView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // An unchanged size must not reach UpdateScrollBars, which would send the reader back to the
    // top left. A size of 0 by 0 is not remembered, so coming back from it to the old size keeps
    // the position.
    if ((cx == 0 && cy == 0) || (cx == m_sizeLast.cx && cy == m_sizeLast.cy))
        return;
    m_sizeLast = CSize(cx, cy);
    // The message carries 0 in place of a size, so the plug-in cannot take its new dimensions from
    // it.
    if (CWnd* pPlugIn = m_host.GetWindow())
        ::SendMessageW(pPlugIn->m_hWnd, WM_SIZE, SIZE_RESTORED, 0);
    // After the message, so that a plug-in window which resized itself in answer is measured with
    // its new size.
    UpdateScrollBars();
}

void CBookView::OnSetFocus(CWnd* pOldWnd)
{
    // The frame passes its focus to the view, and the view passes it on, so the keys reach the
    // plug-in.
    if (CWnd* pPlugIn = m_host.GetWindow())
        ::SetFocus(pPlugIn->m_hWnd);
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CBookView::OnPaint()
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even without a picture: they validate the pane, and without them
    // WM_PAINT would keep coming.
    CDC* pDC = BeginPaint(&ps);
    if (!m_background.IsEmpty())
        m_background.Draw(pDC->GetSafeHdc(), 0, 0);
    EndPaint(&ps);
}
