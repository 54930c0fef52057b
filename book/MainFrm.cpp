#include "MainFrm.h"

#include "LanguageTable.h"
#include "PlugInFrame.h"
#include "Resource.h"
#include "Registry.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CMainFrame, CNewFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CNewFrameWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_GETMINMAXINFO()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_SIZING, OnSizing)
    ON_COMMAND(ID_READER_HELP_INDEX, OnHelpIndex)
    ON_COMMAND(ID_READER_FULLSCREEN, OnFullScreen)
    ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_READER_PAGE_SLIDER, OnSliderReleased)
    ON_BN_CLICKED(IDC_READER_PAGE_PREVIOUS, OnPreviousPage)
    ON_BN_CLICKED(IDC_READER_PAGE_NEXT, OnNextPage)
END_MESSAGE_MAP()

namespace {

const WORD kIconsAtCreation[] = {
    IDB_READER_MENU_ICONS, 16, 16, ID_READER_APP_EXIT, ID_READER_HELP_INDEX, ID_READER_MENU_ICON_EXTRA,
    ID_READER_BOOK_INFO,   0};
const WORD kIconsAfterClose[] = {IDB_READER_MENU_ICONS,     16, 16, ID_READER_APP_EXIT, ID_READER_HELP_INDEX,
                                 ID_READER_MENU_ICON_EXTRA, 0};
const COLORREF kIconKey = RGB(238, 242, 251);

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    cs.lpszClass = AfxRegisterWndClass(0);
    return CNewFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_public.Reset(CLanguageTable::LoadModule(L"rPublic.dll"));
    if (!m_public)
        AfxMessageBox(L"rPublic.dll File No Found!", MB_OK);
    if (CNewFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_sysMenu.Detach();
    if (CMenu* pSys = GetSystemMenu(FALSE))
        m_sysMenu.Attach(pSys->m_hMenu);
    if (HMENU hMenu = ::GetMenu(m_hWnd))
        m_menu.Attach(hMenu);
    SetNewMenu(&m_menu);
    if (!m_wndView.Create(this, m_public))
        return -1;
    if (!m_wndDlgBar.Create(this, IDD_READER_DIALOGBAR, CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, AFX_IDW_DIALOGBAR))
        return -1;
    m_wndDlgBar.ShowWindow(SW_HIDE);
    if (!m_wndStatusBar.Create(this))
        return -1;
    m_menu.LoadToolBar(kIconsAtCreation, kIconKey);
    SetIcon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_READER_MAIN)), TRUE);
    CenterWindow();
    DragAcceptFiles(TRUE);
    WriteAssociation();
    return 0;
}

void CMainFrame::WriteAssociation()
{
    // The association names the program file itself, so the setup beside
    // that file decides, not a program folder moved for a test host. It goes
    // under the classes root, the one view of the classes every shell reads
    // (Wine's shell reads only the machine's classes, where the root keeps
    // what is written to it).
    const CString strProgram = AfxGetProgramPath();
    if (strProgram.IsEmpty())
        return;
    const CString strFolder = strProgram.Left(strProgram.ReverseFind(L'\\') + 1);
    const DWORD attr = ::GetFileAttributesW(strFolder + L"setup.xml");
    if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY))
        return;
    CString strType;
    strType.LoadString(IDS_READER_FILE_TYPE);
    const CString strIcon = strProgram + L",1";
    const CString strCommand = L"\"" + strProgram + L"\" \"%1\"";
    struct Step
    {
        LPCTSTR key;
        CString value;
    } steps[] = {{L".ovk", L"ovkfile"},
                 {L"ovkfile", strType},
                 {L"ovkfile\\DefaultIcon", strIcon},
                 {L"ovkfile\\Shell\\Open\\Command", strCommand}};
    for (const Step& step : steps)
    {
        // Only a value that differs is written.
        WCHAR current[MAX_PATH * 3] = L"";
        DWORD cb = sizeof(current) - sizeof(WCHAR), type = 0;
        HKEY hKey = nullptr;
        BOOL bSame = FALSE;
        if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, step.key, 0, KEY_READ, &hKey) == ERROR_SUCCESS)
        {
            if (::RegQueryValueExW(hKey, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(current), &cb) ==
                    ERROR_SUCCESS &&
                type == REG_SZ)
                bSame = step.value == current;
            ::RegCloseKey(hKey);
        }
        if (!bSame && WriteRegistry(HKEY_CLASSES_ROOT, step.key, nullptr, REG_SZ, step.value.GetString()) != 0)
            return;
    }
}

// ---------------------------------------------------------------- menu merge

void CMainFrame::RemovePlugInPopups()
{
    ::RemovePlugInPopups(m_menu);
}

void CMainFrame::MergePlugInMenu(HMENU hMenu, const UINT16* pIcons, HMODULE hModule)
{
    ::MergePlugInMenu(m_menu, m_plugMenu, hMenu, pIcons, hModule);
    DrawMenuBar();
    m_wndView.SetFullScreen(0);
}

void CMainFrame::ResetAfterClose()
{
    LeaveFullScreen();
    RemovePlugInPopups();
    m_menu.LoadToolBar(kIconsAfterClose, kIconKey);
    DrawMenuBar();
    m_wndDlgBar.ShowWindow(SW_HIDE);
    RecalcLayout();
    ShowWindow(SW_SHOWNORMAL);
    SetWindowText(L"Dedo");
    m_wndStatusBar.SetText(L"");
    m_wndStatusBar.SetPageCount(-1);
    m_wndStatusBar.SetIcon(0);
    FitToContent(0, 0);
}

void CMainFrame::FitToContent(int cx, int cy)
{
    m_sizeContent = CSize(cx, cy);
    if (cx == 0 || cy == 0)
    {
        m_sizeMaxTrack = CSize(0, 0);
        return;
    }
    CRect rcFrame, rcView;
    GetWindowRect(&rcFrame);
    m_wndView.GetWindowRect(&rcView);
    m_sizeMaxTrack.cx = rcFrame.Width() - rcView.Width() + cx + 4;
    m_sizeMaxTrack.cy = rcFrame.Height() - rcView.Height() + cy + 4;
    // The limit bounds the frame a user sizes, not the maximised one: every
    // book opens over the whole screen, whatever its page size. A frame
    // larger than the content (shown or kept for its restore) shrinks to it.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (m_bFullScreen || !::GetWindowPlacement(m_hWnd, &placement))
        return;
    CRect rcNormal(placement.rcNormalPosition);
    if (rcNormal.Width() <= m_sizeMaxTrack.cx && rcNormal.Height() <= m_sizeMaxTrack.cy)
        return;
    rcNormal.right = rcNormal.left + std::min<LONG>(rcNormal.Width(), m_sizeMaxTrack.cx);
    rcNormal.bottom = rcNormal.top + std::min<LONG>(rcNormal.Height(), m_sizeMaxTrack.cy);
    if (IsZoomed())
    {
        placement.rcNormalPosition = rcNormal;
        ::SetWindowPlacement(m_hWnd, &placement);
        return;
    }
    MoveWindow(&rcNormal);
    CenterWindow();
}

void CMainFrame::OpenFromCommandLine(LPCTSTR lpszPath)
{
    if (!lpszPath || !*lpszPath)
        return;
    if (m_wndView.Open(lpszPath) == 0)
        SetTimer(1, 200);
}

// ---------------------------------------------------------------- full screen

void CMainFrame::ToggleFullScreen()
{
    if (m_bFullScreen)
    {
        LeaveFullScreen();
        m_wndView.SetFullScreen(0);
        return;
    }
    if (!m_wndView.GetPlugIn())
        return;
    // Kept to give the window back as it was, maximised or not.
    m_placement = {};
    m_placement.length = sizeof(m_placement);
    ::GetWindowPlacement(m_hWnd, &m_placement);
    m_bFullScreen = TRUE;
    ShowWindow(SW_SHOWNORMAL);
    m_wndStatusBar.ShowWindow(SW_HIDE);
    m_wndDlgBar.ShowWindow(SW_HIDE);
    ::SetMenu(m_hWnd, nullptr);
    ModifyStyle(WS_DLGFRAME | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    // The view's sunken edge would frame the screen.
    m_wndView.ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    MakeTopmost();
    // Maximised as the full-screen limits say: over the whole monitor.
    ShowWindow(SW_MAXIMIZE);
    RecalcLayout();
    m_wndView.SetFullScreen(1);
}

void CMainFrame::LeaveFullScreen()
{
    // Full screen belongs to the book being read: whatever ends it (the
    // user, a close, another book or the bookshelf taking its place), the
    // frame gets its menu, borders and bars back, so there is always a way
    // out.
    if (!m_bFullScreen)
        return;
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_bFullScreen = FALSE;
    // Restored first, so that a frame maximised before is maximised
    // again with its borders, menu and bars.
    ShowWindow(SW_SHOWNORMAL);
    ModifyStyle(0, WS_DLGFRAME | WS_THICKFRAME, SWP_FRAMECHANGED);
    m_wndView.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_wndStatusBar.ShowWindow(SW_SHOWNA);
    if (m_bDlgBarInUse && m_wndView.GetPlugIn())
        m_wndDlgBar.ShowWindow(SW_SHOWNA);
    ::SetMenu(m_hWnd, m_menu.m_hMenu);
    DrawMenuBar();
    ::SetWindowPlacement(m_hWnd, &m_placement);
    RecalcLayout();
}

void CMainFrame::MakeTopmost()
{
    // The frame's own pop-ups (tool tips) are let go while it becomes
    // topmost: placed above them, it would otherwise stay in their band
    // without becoming topmost itself (so under Wine).
    std::vector<HWND> owned;
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::GetWindow(h, GW_OWNER) == m_hWnd)
            owned.push_back(h);
    for (HWND h : owned)
        ::SetWindowLongPtrW(h, GWLP_HWNDPARENT, 0);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    for (HWND h : owned)
        ::SetWindowLongPtrW(h, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_hWnd));
}

void CMainFrame::OnFullScreen()
{
    ToggleFullScreen();
}

// ---------------------------------------------------------------- messages

void CMainFrame::OnSetFocus(CWnd*)
{
    if (m_wndView.m_hWnd)
        m_wndView.SetFocus();
}

void CMainFrame::OnClose()
{
    // A close that arrives while the plug-in runs (its box or dialog pumps
    // messages) waits until the call returns.
    if (CPlugInHost::IsInCall())
    {
        CPlugInHost::DeferClose(m_hWnd);
        return;
    }
    if (m_wndView.Close())
        CNewFrameWnd::OnClose();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CNewFrameWnd::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMinTrackSize.x = 400;
    lpMMI->ptMinTrackSize.y = 300;
    // The content size bounds only the sizing by hand (OnSizing): the system
    // also caps the maximised frame at the largest tracking size.
    if (!m_bFullScreen)
        return;
    // Full screen: the client area over the whole monitor, the border that
    // is left beyond its edges.
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    CRect rc(monitor.rcMonitor);
    ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
    lpMMI->ptMaxPosition.x = rc.left - monitor.rcMonitor.left;
    lpMMI->ptMaxPosition.y = rc.top - monitor.rcMonitor.top;
    lpMMI->ptMaxSize.x = rc.Width();
    lpMMI->ptMaxSize.y = rc.Height();
    lpMMI->ptMaxTrackSize.x = std::max<LONG>(lpMMI->ptMaxTrackSize.x, rc.Width());
    lpMMI->ptMaxTrackSize.y = std::max<LONG>(lpMMI->ptMaxTrackSize.y, rc.Height());
}

LRESULT CMainFrame::OnSizing(WPARAM wParam, LPARAM lParam)
{
    // A frame sized by hand grows no larger than the content and its bars.
    RECT* pRect = reinterpret_cast<RECT*>(lParam);
    if (!pRect || m_bFullScreen || m_sizeContent.cx == 0 || m_sizeContent.cy == 0)
        return FALSE;
    const bool bLeft = wParam == WMSZ_LEFT || wParam == WMSZ_TOPLEFT || wParam == WMSZ_BOTTOMLEFT;
    const bool bTop = wParam == WMSZ_TOP || wParam == WMSZ_TOPLEFT || wParam == WMSZ_TOPRIGHT;
    if (pRect->right - pRect->left > m_sizeMaxTrack.cx)
    {
        if (bLeft)
            pRect->left = pRect->right - m_sizeMaxTrack.cx;
        else
            pRect->right = pRect->left + m_sizeMaxTrack.cx;
    }
    if (pRect->bottom - pRect->top > m_sizeMaxTrack.cy)
    {
        if (bTop)
            pRect->top = pRect->bottom - m_sizeMaxTrack.cy;
        else
            pRect->bottom = pRect->top + m_sizeMaxTrack.cy;
    }
    return TRUE;
}

void CMainFrame::OnMove(int x, int y)
{
    CNewFrameWnd::OnMove(x, y);
    if (CWnd* pPlugIn = m_wndView.GetPlugIn())
        ::PostMessageW(pPlugIn->m_hWnd, WM_MOVE, 0, 0);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == 1)
    {
        KillTimer(1);
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_wndView.GetPath());
        return;
    }
    if (nIDEvent == kTrackTimer)
    {
        POINT pt;
        ::GetCursorPos(&pt);
        SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        return;
    }
    CNewFrameWnd::OnTimer(nIDEvent);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pPlugIn = m_wndView.GetPlugIn();
    if (pMsg->message == WM_MOUSEWHEEL)
    {
        if (!pPlugIn || m_wndView.IsWheelToView())
            m_wndView.SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        else
            ::SendMessageW(pPlugIn->m_hWnd, WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pPlugIn)
    {
        CPlugInHost::CCall call;
        if (pPlugIn->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return CNewFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::OnHelpIndex()
{
    const CString strPath = AfxGetProgramDir() + L"library\\help.ovk";
    const DWORD attr = ::GetFileAttributesW(strPath);
    if (attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY))
        m_wndView.Open(strPath);
}

// ---------------------------------------------------------------- page controls

void CMainFrame::OnSliderReleased(NMHDR*, LRESULT* pResult)
{
    m_wndView.GetHost().GoToPage(m_wndStatusBar.GetSlider().GetPos() - 1);
    if (pResult)
        *pResult = 0;
}

void CMainFrame::StepPage(int nPage)
{
    StepPlugInPage(
        m_wndStatusBar.GetSlider(), [this](int n) { m_wndStatusBar.SetPage(n); }, m_wndView.GetHost(), nPage);
}

void CMainFrame::OnPreviousPage()
{
    StepPage(m_wndStatusBar.GetSlider().GetPos() - 2);
}

void CMainFrame::OnNextPage()
{
    StepPage(m_wndStatusBar.GetSlider().GetPos());
}
