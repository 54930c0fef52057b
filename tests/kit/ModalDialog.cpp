/*
 * Hands a modal dialog to an action from a thread timer that the dialog's own loop dispatches, and
 * swaps the class library's resource module for a scope. The newest OnDialog sits in g_current and
 * keeps the one before it in m_outer, so nested objects must end in reverse order.
 */
#include "ModalDialog.h"

#include "AfxWin.h"

namespace testkit {

namespace {

OnDialog* g_current = nullptr;

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM found)
{
    wchar_t cls[16] = {};
    GetClassNameW(hWnd, cls, 16);
    if (lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(hWnd) && CWnd::FromHandlePermanent(hWnd) != nullptr)
    {
        *reinterpret_cast<HWND*>(found) = hWnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

OnDialog::OnDialog(std::function<void(HWND)> action) : m_action(std::move(action)), m_outer(g_current)
{
    g_current = this;
    m_timer = SetTimer(nullptr, 0, 20, Tick);
}

OnDialog::~OnDialog()
{
    if (m_timer != 0)
        KillTimer(nullptr, m_timer);
    g_current = m_outer;
}

void CALLBACK OnDialog::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    OnDialog* self = g_current;
    // An outer object's tick returns here with its timer still running, so that object can act
    // once the inner one is gone.
    if (self == nullptr || self->m_timer != id)
        return;
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog == nullptr)
        return;
    KillTimer(nullptr, id);
    // KillTimer does not withdraw a tick already posted; the zero turns it away if the action
    // pumps messages.
    self->m_timer = 0;
    ++self->m_seen;
    if (self->m_action)
        self->m_action(dialog);
}

LanguageModule::LanguageModule(const wchar_t* code, const wchar_t* file)
{
    CString path = AfxGetProgramDir() + L"Language\\" + code + L"\\" + file;
    m_module = LoadLibraryW(path);
    m_previous = AfxGetResourceHandle();
    if (m_module)
        AfxSetResourceHandle(m_module);
}

LanguageModule::~LanguageModule()
{
    // Restored before the unload, so the class library is not left with a freed module.
    AfxSetResourceHandle(m_previous);
    if (m_module)
        FreeLibrary(m_module);
}

} // namespace testkit
