// The page windows' shared part: the back buffer and its painting, the
// owner-drawn menus, the page commands and the answers to the host that a
// book view and the text reader give alike.
#include "PageWindow.h"

#include "AnimationBoxDlg.h"
#include "DrawnMenu.h"
#include "NovelApp.h"
#include "Resource.h"
#include "SuperDC.h"

// Holds the back buffer that the page is drawn into and copies it to the screen on WM_PAINT.
// Paging commands from menus and from the host both end in GoToSpread, which works with
// ShownSpread and SpreadCount. Host requests are looked up in the HostCommands map and answered
// through CHostArg, while news for the host goes the other way through Notify. MakeBackBuffer must
// have succeeded before there is anything to paint, and FreeBackBuffer may be called at any time,
// repeatedly too.
BEGIN_MESSAGE_MAP(CPageWindow, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MENUCHAR()
    ON_WM_MEASUREITEM()
    ON_COMMAND(ID_NOVEL_PREVIOUS, OnPrevious)
    ON_COMMAND(ID_NOVEL_NEXT, OnNext)
    ON_COMMAND(ID_NOVEL_FIRST, OnFirst)
    ON_COMMAND(ID_NOVEL_LAST, OnLast)
    ON_COMMAND(ID_NOVEL_BOOKINFO, OnBookInfo)
    ON_COMMAND(ID_NOVEL_ABOUT, OnAbout)
    ON_COMMAND(ID_NOVEL_FULLSCREEN, OnFullScreen)
END_MESSAGE_MAP()

CPageWindow::~CPageWindow()
{
    FreeBackBuffer();
}

int CPageWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    ::SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &m_bSavedSmoothing, 0);
    return 0;
}

void CPageWindow::OnDestroy()
{
    // Starts from the saved value, so a failed query looks like no change. The setting is
    // system-wide and is written back only if it differs from what OnCreate found.
    BOOL bNow = m_bSavedSmoothing;
    ::SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &bNow, 0);
    if (bNow != m_bSavedSmoothing)
        ::SystemParametersInfoW(SPI_SETFONTSMOOTHING, m_bSavedSmoothing, nullptr, 0);
    FreeBackBuffer();
    CWnd::OnDestroy();
}

BOOL CPageWindow::LoadPublicModule()
{
    m_public.Reset(AfxGetNovelApp().LoadLanguageModule(L"rPublic.dll"));
    return m_public != nullptr;
}

// ---------------------------------------------------------------- back buffer

int CPageWindow::MakeBackBuffer(int nWidth, int nHeight, BOOL bDibSection)
{
    // The old buffer goes first, so after a failure there is none at all and OnPaint copies
    // nothing.
    FreeBackBuffer();
    ScopedClientDC screen(m_hWnd);
    // Without a screen context the depth counts as 1, which leads into the error branch; the code
    // returned there still tells the two cases apart.
    const int nBits = screen ? ::GetDeviceCaps(screen, BITSPIXEL) : 1;
    if (nBits != 24 && nBits != 32)
    {
        AfxMessageBox(L"ERROR: DisplayMode Must Be 24bit or 32bit!", MB_OK);
        return screen ? BUFFER_DISPLAY_DEPTH : BUFFER_NO_DISPLAY;
    }
    // A DIB section at the screen's depth lets translucent remarks and
    // lines blend in its pixels directly instead of through copies.
    switch (m_back.Create(screen, nWidth, nHeight, bDibSection ? nBits : 0))
    {
    case CBackBuffer::BACK_NO_BITMAP:
        return BUFFER_NO_BITMAP;
    case CBackBuffer::BACK_NO_CONTEXT:
        return BUFFER_NO_CONTEXT;
    }
    // The drawing object wraps the buffer's own context, so it is made after the buffer and, in
    // FreeBackBuffer, deleted before it.
    m_pDC = new CSuperDC(m_back.GetDC());
    OnCanvasChanged();
    return 0;
}

void CPageWindow::FreeBackBuffer()
{
    // With nothing to free, OnCanvasChanged is not called either, which makes a second call, as
    // from the destructor after OnDestroy, do nothing.
    if (!m_pDC && !m_back.IsValid())
        return;
    delete m_pDC;
    m_pDC = nullptr;
    m_back.Free();
    OnCanvasChanged();
}

void CPageWindow::OnPaint()
{
    // Made even when there is no buffer, because it marks the window as painted; without it
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (m_back.IsValid())
        ::BitBlt(dc.m_hDC, 0, 0, rc.right, rc.bottom, m_back.GetDC(), 0, 0, SRCCOPY);
}

LRESULT CPageWindow::Notify(WPARAM nCode, LPARAM lParam)
{
    // Sent and not posted, so text passed by pointer need last only until the call returns.
    // Without a window or a parent the answer is 0.
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    return pParent ? pParent->SendMessage(UM_PLUGIN_NOTIFY, nCode, lParam) : 0;
}

void CPageWindow::SetStatusText(LPCTSTR lpszText)
{
    Notify(PN_STATUS_TEXT, reinterpret_cast<LPARAM>(lpszText));
}

// ---------------------------------------------------------------- menus

// The popup menus' owner-drawn items are the menu kit's.
LRESULT CPageWindow::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    // Menus the kit does not know go to the default handling.
    if (pMenu && CDrawnMenu::FromKitHandle(pMenu->GetSafeHmenu()))
        return CDrawnMenu::MenuChar(nChar, nFlags, pMenu);
    return CWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CPageWindow::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!CDrawnMenu::MeasureMenuItem(lpMeasureItemStruct))
        CWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

// ---------------------------------------------------------------- commands

void CPageWindow::OnPrevious()
{
    if (ShownSpread() > 0)
        GoToSpread(ShownSpread() - 1);
}

void CPageWindow::OnNext()
{
    // Spreads count from 0: of 10 the last is 9, and 9 + 1 < 10 fails, so the command does nothing
    // there.
    if (ShownSpread() + 1 < SpreadCount())
        GoToSpread(ShownSpread() + 1);
}

void CPageWindow::OnFirst()
{
    GoToSpread(0);
}

void CPageWindow::OnLast()
{
    GoToSpread(SpreadCount() - 1);
}

void CPageWindow::OnBookInfo()
{
    Notify(PN_SHOW_BOOKINFO, 0);
}

void CPageWindow::OnAbout()
{
    ShowAnimationBox();
}

BOOL CPageWindow::ShowAnimationBox()
{
    CAnimationBoxDlg box(this);
    // DoModal gives -1 when the box could not be made, so the result tells whether it was shown.
    // OnHostAbout answers the host by it.
    return box.DoModal() != -1;
}

void CPageWindow::OnFullScreen()
{
    HWND hActive = ::GetActiveWindow();
    // The command goes to the active window, not to the parent, and is dropped when this thread
    // has none.
    if (hActive)
        ::SendMessageW(hActive, WM_COMMAND, ID_READER_FULLSCREEN, 0);
}

// ---------------------------------------------------------------- host protocol

const CHostCommandMap<CPageWindow>& CPageWindow::HostCommands()
{
    // Built on the first call and shared by all page windows; it holds only member pointers, so no
    // window's state is in it.
    static const CHostCommandMap<CPageWindow> map({
        {HC_SHOW_ABOUT, &CPageWindow::OnHostAbout},
        {HC_GET_MENU_ICONS, &CPageWindow::OnHostMenuIcons},
        {HC_SETUP_DIALOG_BAR, &CPageWindow::OnHostDialogBar},
        {HC_GO_TO_PAGE, &CPageWindow::OnHostGoToPage},
        {HC_SET_FULLSCREEN, &CPageWindow::OnHostFullScreen},
        {HC_GET_MENU, &CPageWindow::OnHostMenu},
        {HC_IS_LOADED, &CPageWindow::OnHostIsLoaded},
        {HC_GET_RESOURCE_MODULE, &CPageWindow::OnHostResourceModule},
    });
    return map;
}

LRESULT CPageWindow::OnHostAbout(const CHostArg& arg)
{
    // The host shows its own About box when the answer stays 0.
    if (ShowAnimationBox())
        arg.SetAnswer<INT32>(1);
    return 0;
}

LRESULT CPageWindow::OnHostMenuIcons(const CHostArg& arg)
{
    HC_MENU_ICONS* pIcons = arg.Answer<HC_MENU_ICONS>();
    if (!pIcons)
        return 0;
    // The bitmap holds the icons in the order of these commands.
    UINT16 icons[HC_MENU_ICON_VALUES] = {238,          242, 251, IDB_ENGINE_MENU_ICONS, 16, 16, ID_NOVEL_PREVIOUS,
                                         ID_NOVEL_NEXT};
    // The eight values set above stay in front. Further commands are added while n is below the
    // last place, which is kept for the closing 0; commands beyond that are left out.
    int n = 8;
    for (UINT nID : MenuIconCommands())
        if (n < HC_MENU_ICON_VALUES - 1)
            icons[n++] = static_cast<UINT16>(nID);
    icons[n] = 0;
    // Copied as a block, so HC_MENU_ICONS must be at least as large as the local array.
    memcpy(pIcons, icons, sizeof(icons));
    return 0;
}

LRESULT CPageWindow::OnHostDialogBar(const CHostArg& arg)
{
    ShowDialogBar(arg.Window<CWnd>());
    return 0;
}

LRESULT CPageWindow::OnHostGoToPage(const CHostArg& arg)
{
    GoToSpread(arg.Number());
    return 0;
}

LRESULT CPageWindow::OnHostFullScreen(const CHostArg& arg)
{
    // Only noted here; the host changes the screen itself, and OnFullScreen is the way to ask for
    // it.
    m_bFullScreen = arg.Number() != 0;
    return 0;
}

LRESULT CPageWindow::OnHostMenu(const CHostArg& arg)
{
    // A fresh menu is loaded for each request, and this class keeps no handle to it.
    if (HMENU* pMenu = arg.Answer<HMENU>())
        *pMenu = ::LoadMenuW(AfxGetNovelApp().GetResourceModule(), MAKEINTRESOURCEW(MenuResource()));
    return 0;
}

LRESULT CPageWindow::OnHostIsLoaded(const CHostArg& arg)
{
    arg.SetAnswer<INT32>(m_bLoaded ? 1 : 0);
    return 0;
}

LRESULT CPageWindow::OnHostResourceModule(const CHostArg& arg)
{
    arg.SetAnswer<HMODULE>(AfxGetNovelApp().GetResourceModule());
    return 0;
}
