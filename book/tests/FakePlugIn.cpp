// A plug-in library for the reader's tests. Its window logs every host
// command (and the wheel messages it gets) as one line of the
// file named by FAKE_PLUGIN_LOG, and answers as the environment says:
//   FAKE_CREATE=0        CreateWnd gives no window
//   FAKE_CAN_CLOSE=0     HC_CAN_CLOSE vetoes
//   FAKE_MENU=0          HC_GET_MENU gives no menu (else three popups)
//   FAKE_LOADED=0        HC_IS_LOADED answers 0
//   FAKE_OPEN_BOOK=path  HC_GO_TO_PAGE sends PN_OPEN_BOOK with the path
//   FAKE_WHEEL=n         HC_SETUP_DIALOG_BAR sends PN_WHEEL_TO_VIEW n
//   FAKE_ABOUT=1         HC_SHOW_ABOUT answers 1
//   FAKE_BAR=1           HC_SETUP_DIALOG_BAR places a child in the bar
//   FAKE_SIZE=cx,cy      HC_OPEN reports that content size
#include "AfxWin.h"
#include "HostCommands.h"

#include <cstdio>
#include <string>

namespace {

// An unset variable, an empty one and a value of 1024 or more characters give the same empty
// string. For a value that does not fit, Windows returns the size it needs, which the upper limit
// on n catches.
std::wstring Env(const wchar_t* name)
{
    wchar_t value[1024] = L"";
    DWORD n = GetEnvironmentVariableW(name, value, 1024);
    return n > 0 && n < 1024 ? std::wstring(value, n) : std::wstring();
}

// Opens, appends and closes for each line, so a test can read the log while the plug-in is still
// loaded. Binary mode keeps the line end a bare \n. Without the variable nothing is written.
void Log(const std::wstring& line)
{
    const std::wstring path = Env(L"FAKE_PLUGIN_LOG");
    if (path.empty())
        return;
    if (FILE* f = _wfopen(path.c_str(), L"ab"))
    {
        // Each wide character is cut to one byte, so ASCII text alone survives. The tests narrow
        // their expected paths in the same way.
        std::string narrow(line.begin(), line.end());
        fprintf(f, "%s\n", narrow.c_str());
        fclose(f);
    }
}

// The command's name without its "HC_", with the number or path it carried;
// OTHER for a code the protocol lacks.
std::wstring CommandLine(WPARAM code, LPARAM lParam)
{
    const HostCommandInfo* info = FindHostCommand(code);
    if (!info)
        return L"OTHER";
    const std::string name = info->name + 3;
    std::wstring line(name.begin(), name.end());
    // Page 3 gives "GO_TO_PAGE 3"; a null path leaves the bare name.
    if (info->shape == HostArgShape::Number)
        line += L" " + std::to_wstring(lParam);
    else if (info->shape == HostArgShape::Path && lParam)
        line += L" " + std::wstring(reinterpret_cast<LPCWSTR>(lParam));
    return line;
}

// Host commands arrive as UM_HOST_COMMAND, and requests go back to the parent as UM_PLUGIN_NOTIFY.
// The environment is read when a command comes in, so a test can change the answers while the
// window lives.
class CFakeWnd : public CWnd
{
public:
    explicit CFakeWnd(int nType) : m_nType(nType) {}
    ~CFakeWnd() override { Log(L"DELETE"); }
    // Logs a direct call of this method. When Windows destroys the window along with its parent,
    // this method is not called.
    BOOL DestroyWindow() override
    {
        Log(L"DESTROY");
        return CWnd::DestroyWindow();
    }
    // Menu item 40001 of its menu: enabled and logged when run.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Items 40002 and 40003 have no handler here, which lets a test see them greyed.
        if (nID != 40001)
            return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        // The framework passes handler info when it merely asks whether a handler exists. That
        // question gets TRUE below but must not be logged as a run.
        if (nCode == CN_COMMAND && !pHandlerInfo)
            Log(L"COMMAND 40001");
        return nCode == CN_COMMAND;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
        {
            Log(L"KEY " + std::to_wstring(pMsg->wParam));
            // Page Down is the one key claimed as handled; other keys are logged and go on their
            // way.
            return pMsg->wParam == VK_NEXT;
        }
        return FALSE;
    }

protected:
    LRESULT OnHostCommand(WPARAM wParam, LPARAM lParam)
    {
        // Logged before the command is carried out, so commands the host sends in reply to a
        // notification stand after this one.
        Log(CommandLine(wParam, lParam));
        switch (wParam)
        {
        case HC_GET_MENU:
            if (Env(L"FAKE_MENU") != L"0")
            {
                HMENU hMenu = ::CreateMenu();
                const wchar_t* names[] = {L"Alpha", L"Beta", L"Gamma"};
                for (int i = 0; i < 3; ++i)
                {
                    // Each popup holds one item, 40001 to 40003. Once appended, the popups belong
                    // to hMenu and are destroyed with it; the bar itself is handed to the host.
                    HMENU hPopup = ::CreatePopupMenu();
                    ::AppendMenuW(hPopup, MF_STRING, 40001 + i, names[i]);
                    ::AppendMenuW(hMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(hPopup), names[i]);
                }
                *reinterpret_cast<HMENU*>(lParam) = hMenu;
            }
            break;
        case HC_GET_MENU_ICONS:
        {
            // Nine 16-bit values are copied, so the host's buffer must hold at least 18 bytes.
            // Item 40003 is left out, and the menu test checks that it has no icon.
            const UINT16 icons[] = {238, 242, 251, 300, 16, 16, 40001, 40002, 0};
            memcpy(reinterpret_cast<void*>(lParam), icons, sizeof(icons));
            break;
        }
        case HC_GET_RESOURCE_MODULE:
            *reinterpret_cast<HMODULE*>(lParam) = AfxGetInstanceHandle();
            break;
        // The answer goes through the pointer in lParam, not the return value. Anything but "0",
        // an unset variable included, means yes.
        case HC_CAN_CLOSE:
            *reinterpret_cast<INT32*>(lParam) = Env(L"FAKE_CAN_CLOSE") == L"0" ? 0 : 1;
            break;
        case HC_IS_LOADED:
            *reinterpret_cast<INT32*>(lParam) = Env(L"FAKE_LOADED") == L"0" ? 0 : 1;
            break;
        case HC_SHOW_ABOUT:
            *reinterpret_cast<INT32*>(lParam) = Env(L"FAKE_ABOUT") == L"1" ? 1 : 0;
            break;
        case HC_GET_BOOKINFO:
        {
            auto* pRecord = reinterpret_cast<BookInfoRecord*>(lParam);
            wcscpy(pRecord->BookName, L"Fake Book");
            wcscpy(pRecord->Author, L"Fake Author");
            wcscpy(pRecord->Type, L"FAKEBOK");
            // Twelve pages make 0 to 11 the valid page indexes in the tests.
            pRecord->Page = 12;
            pRecord->Pass = 255;
            break;
        }
        case HC_SETUP_DIALOG_BAR:
        {
            // The notification is sent from inside the host's own call, so the host handles it
            // before its set-up command has returned.
            const std::wstring wheel = Env(L"FAKE_WHEEL");
            if (!wheel.empty())
                GetParent()->SendMessage(UM_PLUGIN_NOTIFY, PN_WHEEL_TO_VIEW, _wtoi(wheel.c_str()));
            if (Env(L"FAKE_BAR") == L"1" && lParam)
                ::CreateWindowExW(0, L"STATIC", L"bar", WS_CHILD | WS_VISIBLE, 0, 0, 50, 10,
                                  reinterpret_cast<CWnd*>(lParam)->m_hWnd, nullptr, nullptr, nullptr);
            break;
        }
        case HC_OPEN:
        {
            const std::wstring size = Env(L"FAKE_SIZE");
            if (!size.empty())
            {
                // For "1020,764" the first conversion stops at the comma and gives 1020; the
                // second starts behind it and gives 764.
                PN_PAIR pair = {_wtoi(size.c_str()), _wtoi(size.c_str() + size.find(L',') + 1)};
                MoveWindow(0, 0, pair.a, pair.b);
                GetParent()->SendMessage(UM_PLUGIN_NOTIFY, PN_CONTENT_SIZE, reinterpret_cast<LPARAM>(&pair));
            }
            // Reported while the host is still waiting for HC_OPEN, so the host's handling of a
            // page change runs before the open is complete.
            GetParent()->SendMessage(UM_PLUGIN_NOTIFY, PN_PAGE_CHANGED, 0);
            break;
        }
        case HC_GO_TO_PAGE:
        {
            const std::wstring path = Env(L"FAKE_OPEN_BOOK");
            if (!path.empty())
            {
                // The text belongs to a local string that ends with this case, so a host that
                // opens the book later needs its own copy.
                GetParent()->SendMessage(UM_PLUGIN_NOTIFY, PN_OPEN_BOOK, reinterpret_cast<LPARAM>(path.c_str()));
                Log(L"OPEN_BOOK_RETURNED");
            }
            break;
        }
        default:
            break;
        }
        return 0;
    }
    void OnMouseWheelMsg(WPARAM wParam) { Log(L"WHEEL " + std::to_wstring(static_cast<short>(HIWORD(wParam)))); }

    // Both messages are taken before the message maps see them. A wheel message that went on to
    // the default handling would be passed to the parent window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_HOST_COMMAND)
            return OnHostCommand(wParam, lParam);
        if (message == WM_MOUSEWHEEL)
        {
            OnMouseWheelMsg(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    int m_nType;
};

CWnd* Create(CWnd* pParent, int nType, const wchar_t* what)
{
    // Logged ahead of the checks, so a refused creation still leaves its line.
    Log(std::wstring(what) + L" " + std::to_wstring(nType));
    if (!pParent || Env(L"FAKE_CREATE") == L"0")
        return nullptr;
    CFakeWnd* pWnd = new CFakeWnd(nType);
    // A plain CWnd does not delete itself when creation fails, so the object is deleted here. On
    // success the caller gets the object.
    if (!pWnd->CreateEx(0, nullptr, L"fake", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), pParent, 0xFFFF))
    {
        delete pWnd;
        return nullptr;
    }
    return pWnd;
}

} // namespace

// C linkage keeps C++ decoration off the exported name, so it can be looked up as plain text.
extern "C" __declspec(dllexport) CWnd* __cdecl CreateWnd(CWnd* pParent, int nType)
{
    return Create(pParent, nType, L"CREATE");
}

extern "C" __declspec(dllexport) CWnd* __cdecl CreateEditWnd(CWnd* pParent, int nType)
{
    return Create(pParent, nType, L"CREATE_EDIT");
}
