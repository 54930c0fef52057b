#include "EditPane.h"

#include "AfxFrame.h"
#include "HostProtocol.h"

IMPLEMENT_DYNAMIC(CEditPane, CWnd)

BEGIN_MESSAGE_MAP(CEditPane, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(UM_PLUGIN_NOTIFY, OnPluginNotify)
END_MESSAGE_MAP()

CEditPane::CEditPane() = default;
CEditPane::~CEditPane() = default;

BOOL CEditPane::Create(CWnd* pParent)
{
    return CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), pParent, AFX_IDW_PANE_FIRST);
}

BOOL CEditPane::PreCreateWindow(CREATESTRUCT& cs)
{
    // The sunken client edge in place of the plain border.
    cs.style &= ~static_cast<LONG>(WS_BORDER);
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return CWnd::PreCreateWindow(cs);
}

void CEditPane::OnPaint()
{
    // The edit window covers the pane; nothing of its own to draw.
    ValidateRect(nullptr);
}

LRESULT CEditPane::OnPluginNotify(WPARAM wParam, LPARAM lParam)
{
    if (CWnd* pParent = GetParent())
        return pParent->SendMessage(UM_PLUGIN_NOTIFY, wParam, lParam);
    return 0;
}
