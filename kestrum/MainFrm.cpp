/*
 * Builds the main window. OnCreate attaches the menus, then creates the view, the dialog bar and
 * the command bar inside it, and lays them out. If one of these children cannot be created it
 * returns -1, which ends the creation of the frame.
 */
#include "MainFrm.h"

#include "Resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CNewFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CNewFrameWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

const WORD kMenuIcons[] = {IDB_KESTRUM_MENU_ICONS, 16, 16, ID_KESTRUM_MAKE_BOOK, ID_KESTRUM_UNPACK_BOOK, 0};

} // namespace

CMainFrame::CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    cs.lpszClass = AfxRegisterWndClass(0);
    return CNewFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CNewFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CMenu* pSys = GetSystemMenu(FALSE))
        m_sysMenu.Attach(pSys->m_hMenu);
    if (HMENU hMenu = ::GetMenu(m_hWnd))
        m_menu.Attach(hMenu);
    SetNewMenu(&m_menu);
    if (!m_wndView.Create(this))
        return -1;
    if (!m_wndDlgBar.Create(this, IDD_KESTRUM_DIALOGBAR, WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR))
        return -1;
    // The dialog bar is the parent here, so it has to exist first.
    if (!m_wndCommandBar.Create(&m_wndDlgBar))
        return -1;
    RecalcLayout();
    SetIcon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_KESTRUM_MAIN)), TRUE);
    m_menu.LoadToolBar(kMenuIcons, RGB(255, 255, 255));
    CenterWindow();
    return 0;
}

void CMainFrame::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // The frame passes the focus on, so keys reach the view.
    m_wndView.SetFocus();
}
