/*
 * Sets up the two task buttons from constant places, paints a pair of rules, and sends button
 * commands to the parent window.
 */
#include "CommandBar.h"

#include "Resource.h"

BEGIN_MESSAGE_MAP(CCommandBar, CBarDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

const BarButtonPlace kMake = {ID_KESTRUM_MAKE_BOOK, IDB_KESTRUM_MAKE, kWhite, 4, 70, 0};
const BarButtonPlace kUnpack = {ID_KESTRUM_UNPACK_BOOK, IDB_KESTRUM_UNPACK, kWhite, 76, 70, 0};

} // namespace

BOOL CCommandBar::Create(CWnd* pParent)
{
    return CreateIn(IDD_KESTRUM_COMMANDBAR, pParent, 32);
}

BOOL CCommandBar::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpButton(m_btnMake, kMake);
    SetUpButton(m_btnUnpack, kUnpack);
    return TRUE;
}

BOOL CCommandBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The dialog bar passes it to the frame, which routes it.
    GetParent()->SendMessage(WM_COMMAND, wParam, lParam);
    // TRUE marks the command as handled. The base class is not called, so the dialog's own
    // handling of OK and Cancel does not run.
    return TRUE;
}

void CCommandBar::OnPaint()
{
    CPaintDC dc(this);
    DrawRulePair(dc, 148);
}
