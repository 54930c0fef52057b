// Popup menus opened by the code under test: acting on them from inside the
// menu's own loop, the way OnDialog acts on dialogs.
#pragma once

#include <windows.h>

#include <functional>

namespace testkit {

// While it lives, every popup menu this thread shows is handed to the action
// once it waits for the user (its owner gets WM_ENTERIDLE), with the owner,
// the menu's window and the menu; the menu is then closed as Escape would.
class OnMenu
{
public:
    using Action = std::function<void(HWND hOwner, HWND hMenuWindow, HMENU hMenu)>;
    explicit OnMenu(Action action);
    ~OnMenu();
    OnMenu(const OnMenu&) = delete;
    OnMenu& operator=(const OnMenu&) = delete;

    // How many menus were handed to the action.
    int Seen() const { return m_seen; }

private:
    static LRESULT CALLBACK OnSent(int nCode, WPARAM wParam, LPARAM lParam);

    Action m_action;
    int m_seen = 0;
    HHOOK m_hook = nullptr;
    HWND m_lastMenuWindow = nullptr;
    OnMenu* m_outer = nullptr;
};

} // namespace testkit
