// The bookshelf window's answers to the host protocol.
#include "BookshelfWnd.h"

#include "Resource.h"

// The map is built at the first call and shared by all shelf windows. It holds pointers to
// members, so OnHostCommand passes the window along with the message.
const CHostCommandMap<CBookshelfWnd>& CBookshelfWnd::HostCommands()
{
    static const CHostCommandMap<CBookshelfWnd> map(
        {
            {HC_GET_BOOKINFO, &CBookshelfWnd::OnHostBookInfo},
            {HC_GET_MENU_ICONS, &CBookshelfWnd::OnHostMenuIcons},
            {HC_SETUP_DIALOG_BAR, &CBookshelfWnd::OnHostDialogBar},
            {HC_GO_TO_PAGE, &CBookshelfWnd::OnHostGoToPage},
            {HC_GET_MENU, &CBookshelfWnd::OnHostMenu},
            {HC_CAN_CLOSE, &CBookshelfWnd::OnHostCanClose},
            {HC_GET_RESOURCE_MODULE, &CBookshelfWnd::OnHostResourceModule},
        },
        &CBookshelfWnd::OnHostUnknown);
    return map;
}

LRESULT CBookshelfWnd::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    return HostCommands().Dispatch(*this, wParam, lParam);
}

// A code outside the protocol's range is answered with itself, one inside it that has no handler
// with its argument.
LRESULT CBookshelfWnd::OnHostUnknown(WPARAM code, LPARAM lParam)
{
    if (code < HC_GET_BOOKINFO || code > HC_GET_RESOURCE_MODULE)
        return static_cast<LRESULT>(code);
    return lParam;
}

LRESULT CBookshelfWnd::OnHostBookInfo(const CHostArg& arg)
{
    // Only the page count is filled in; the record's other fields stay as the host sent them.
    if (BookInfoRecord* pRecord = arg.Answer<BookInfoRecord>())
        pRecord->Page = m_wndToolBar.GetPageCount();
    return 0;
}

LRESULT CBookshelfWnd::OnHostMenuIcons(const CHostArg& arg)
{
    static const UINT16 kIcons[8] = {
        238, 242, 251, IDB_SHELF_MENU_ICONS, 16, 16, ID_SHELF_PREV_PAGE, ID_SHELF_NEXT_PAGE};
    // Copies 16 bytes, so the eight values have to stand in the order of the struct's fields.
    if (HC_MENU_ICONS* pIcons = arg.Answer<HC_MENU_ICONS>())
        memcpy(pIcons, kIcons, sizeof(kIcons));
    return 0;
}

// 1 when the toolbar was made in the host's dialog bar.
LRESULT CBookshelfWnd::OnHostDialogBar(const CHostArg& arg)
{
    CWnd* pBar = arg.Window<CWnd>();
    // The host may ask again: the old toolbar window goes before the same object makes a new one,
    // which then has to be told the present mode.
    if (m_wndToolBar.GetSafeHwnd())
        m_wndToolBar.DestroyWindow();
    if (!m_wndToolBar.CreateIn(pBar))
        return 0;
    m_wndToolBar.SetMode(m_nMode);
    pBar->ShowWindow(SW_SHOW);
    return 1;
}

LRESULT CBookshelfWnd::OnHostGoToPage(const CHostArg& arg)
{
    // No PN_PAGE_CHANGED follows, unlike in OnNextPage: the host itself asked for the page.
    GoToPage(arg.Number());
    return 0;
}

LRESULT CBookshelfWnd::OnHostMenu(const CHostArg& arg)
{
    // The menu is loaded anew for each request, and the shelf keeps no handle to it.
    if (HMENU* pMenu = arg.Answer<HMENU>())
        *pMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDM_SHELF_MAIN));
    return 0;
}

// The answer is the argument, as the shelf has always given it.
LRESULT CBookshelfWnd::OnHostCanClose(const CHostArg& arg)
{
    // A search uses the window and the records between books.
    if (m_bSearching)
        arg.SetAnswer<INT32>(0);
    return arg.Raw();
}

LRESULT CBookshelfWnd::OnHostResourceModule(const CHostArg& arg)
{
    arg.SetAnswer<HMODULE>(AfxGetResourceHandle());
    return 0;
}
