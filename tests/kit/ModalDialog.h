// Dialogs run modally by the code under test: acting on them from inside
// their own message loop, with their texts from a language module.
#pragma once

#include <windows.h>

#include <functional>

namespace testkit {

// While it lives, the first visible dialog of this thread that is bound to a
// class-library object is handed to the action once it shows (a thread
// timer, which the dialog's loop dispatches, looks for it). The action
// drives the dialog with real messages and ends it.
class OnDialog
{
public:
    explicit OnDialog(std::function<void(HWND)> action);
    ~OnDialog();
    OnDialog(const OnDialog&) = delete;
    OnDialog& operator=(const OnDialog&) = delete;

    // How many dialogs were handed to the action (0 or 1).
    int Seen() const { return m_seen; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);

    std::function<void(HWND)> m_action;
    int m_seen = 0;
    UINT_PTR m_timer = 0;
    OnDialog* m_outer = nullptr;
};

// A language resource module of the program folder (Language\<code>\<file>)
// is the class library's resource module while the object lives.
class LanguageModule
{
public:
    explicit LanguageModule(const wchar_t* code, const wchar_t* file = L"rPublic.dll");
    ~LanguageModule();
    LanguageModule(const LanguageModule&) = delete;
    LanguageModule& operator=(const LanguageModule&) = delete;

    HMODULE Module() const { return m_module; }

private:
    HMODULE m_module;
    HINSTANCE m_previous;
};

} // namespace testkit
