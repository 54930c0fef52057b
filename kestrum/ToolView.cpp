/*
 * Hosts the log list and the two task dialogs, and turns the two commands into opening them.
 * OnCreate builds the log first and hands its address to both pages, which write to it later, so
 * the log has to outlive their windows.
 */
#include "ToolView.h"

#include "AfxFrame.h"
#include "LanguageTable.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CToolView, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(ID_KESTRUM_MAKE_BOOK, OnMakeBook)
    ON_COMMAND(ID_KESTRUM_UNPACK_BOOK, OnUnpackBook)
END_MESSAGE_MAP()

CToolView::CToolView() = default;

CToolView::~CToolView()
{
    if (m_makePage.m_hWnd)
        m_makePage.DestroyWindow();
    if (m_unpackPage.m_hWnd)
        m_unpackPage.DestroyWindow();
    if (m_log.m_hWnd)
        m_log.DestroyWindow();
    m_pictures.DeleteImageList();
}

BOOL CToolView::Create(CWnd* pParent)
{
    LPCTSTR lpszClass =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent,
                    AFX_IDW_PANE_FIRST);
}

int CToolView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // LVS_SHAREIMAGELISTS leaves the image list with m_pictures when the list window goes, which
    // is why the destructor deletes it itself, after the log.
    const DWORD dwStyle =
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPSIBLINGS | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHAREIMAGELISTS;
    if (!m_log.Create(dwStyle, CRect(10, 0, 10, 0), this, IDC_KESTRUM_LOG))
        return -1;
    m_log.InsertColumn(0, L"  ", LVCFMT_LEFT, 8);
    if (m_pictures.Create(IDB_KESTRUM_LOG_ICONS, 16, 1, RGB(255, 255, 255)))
    {
        ImageList_SetBkColor(m_pictures.m_hImageList, RGB(0, 0, 0));
        m_log.SetImageList(&m_pictures, LVSIL_SMALL);
    }
    m_makePage.SetLog(&m_log);
    m_unpackPage.SetLog(&m_log);
    m_log.AddLine(IDS_PACKER_READY, L"...", LOG_DONE);

    m_public.Reset(CLanguageTable::LoadModule(L"rPublic.dll"));
    if (!m_public)
        AfxMessageBox(L"rPublic.dll File No Found!", MB_OK);
    return 0;
}

void CToolView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (!m_log.m_hWnd)
        return;
    // The list begins 10 pixels from the left, and the column is asked to be 4 narrower than the
    // list: for cx = 500 the list is 490 wide and FitColumn gets 486.
    m_log.MoveWindow(10, 0, cx - 10, cy);
    m_log.FitColumn(cx - 14);
}

void CToolView::OnMakeBook()
{
    m_makePage.Open(this);
}

void CToolView::OnUnpackBook()
{
    m_unpackPage.Open(this);
}
