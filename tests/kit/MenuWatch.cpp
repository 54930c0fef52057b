/*
 * While an OnMenu lives, a hook on its thread waits for an open menu to go idle, hands it to the
 * action and closes it, so a blocking menu call returns without a user. Objects may nest if
 * destroyed in reverse order; the newest one gets the menus.
 */
#include "MenuWatch.h"

namespace testkit {

namespace {

OnMenu* g_current = nullptr;

} // namespace

OnMenu::OnMenu(Action action) : m_action(std::move(action)), m_outer(g_current)
{
    g_current = this;
    m_hook = SetWindowsHookExW(WH_CALLWNDPROC, OnSent, nullptr, GetCurrentThreadId());
}

OnMenu::~OnMenu()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    g_current = m_outer;
}

LRESULT CALLBACK OnMenu::OnSent(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    OnMenu* self = g_current;
    // The menu goes on sending WM_ENTERIDLE until it is closed: each shown
    // menu window is handed over once.
    if (nCode == HC_ACTION && self && p->message == WM_ENTERIDLE && p->wParam == MSGF_MENU)
    {
        HWND hMenuWindow = reinterpret_cast<HWND>(p->lParam);
        if (hMenuWindow != self->m_lastMenuWindow)
        {
            self->m_lastMenuWindow = hMenuWindow;
            ++self->m_seen;
            HMENU hMenu = reinterpret_cast<HMENU>(SendMessageW(hMenuWindow, MN_GETHMENU, 0, 0));
            if (self->m_action)
                self->m_action(p->hwnd, hMenuWindow, hMenu);
            // Comes after the action, which needs the menu still open.
            EndMenu();
        }
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

} // namespace testkit
