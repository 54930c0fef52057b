// A plug-in library: its windows are created and dispatched by its own copy
// of the class library.
#include "PluginDll.h"
#include "WindowTestIds.h"

namespace {

// Bits are only ever added here, so a caller learns that something has happened since the library
// was loaded, not how often.
int g_state = 0;
int g_pings = 0;

class CPluginDlg : public CDialog
{
public:
    CPluginDlg() : CDialog(IDD_PLUGIN) {}
    ~CPluginDlg() override { g_state |= PLUGIN_DELETED; }

    BOOL OnInitDialog() override
    {
        g_state |= PLUGIN_INIT;
        return CDialog::OnInitDialog();
    }
    // The base is not called, so the bit is the only effect and the dialog stays open.
    void OnOK() override { g_state |= PLUGIN_OK; }

protected:
    afx_msg void OnPing() { ++g_pings; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPluginDlg, CDialog)
    ON_BN_CLICKED(IDC_PING, OnPing)
END_MESSAGE_MAP()

class CPluginButton : public CButton
{
public:
    ~CPluginButton() override { g_state |= PLUGIN_BUTTON_GONE; }
    void DrawItem(LPDRAWITEMSTRUCT) override { g_state |= PLUGIN_DRAWN; }
};

} // namespace

extern "C" __declspec(dllexport) CDialog* CreatePluginDialog(CWnd* pParent)
{
    auto* pDlg = new CPluginDlg;
    // On failure the object is deleted here and the caller gets null. On success the caller owns
    // the dialog and must delete it before unloading the library.
    if (!pDlg->Create(IDD_PLUGIN, pParent))
    {
        delete pDlg;
        return nullptr;
    }
    return pDlg;
}

extern "C" __declspec(dllexport) CButton* CreatePluginButton(CWnd* pParent, UINT nID)
{
    auto* pButton = new CPluginButton;
    if (!pButton->Create(L"Owner", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20), pParent, nID))
    {
        delete pButton;
        return nullptr;
    }
    return pButton;
}

extern "C" __declspec(dllexport) int PluginState()
{
    return g_state;
}

extern "C" __declspec(dllexport) int PluginPings()
{
    return g_pings;
}

// Returns this module's own copy of the procedure, which the host compares with its own
// AfxWndProc.
extern "C" __declspec(dllexport) WNDPROC PluginWndProc()
{
    return &AfxWndProc;
}
