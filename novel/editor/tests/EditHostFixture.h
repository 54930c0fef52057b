// Vudad.dll loaded from a small program folder of its own and asked for
// edit windows by a hidden host window, as the editor program does; what
// passes between them is recorded, message boxes are answered.
#pragma once

#include <gtest/gtest.h>

#include "AfxWin.h"
#include "BoxCapture.h"
#include "HostProtocol.h"
#include "HostRecorder.h"
#include "TempFiles.h"

#include <richedit.h>

#include <functional>
#include <string>

namespace editortest {

typedef CWnd*(__cdecl* PFN_CreateWnd)(CWnd*, int);

// The editor's side: answers a request for Save As with a path when it has
// one, as the editor's file dialog would.
class CEditHost : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    std::wstring saveAsPath; // empty: the dialog is cancelled
    int saveAsCount = 0;

    LRESULT OnPluginNotify(WPARAM wParam, LPARAM lParam);
};

class EditHost : public ::testing::Test
{
protected:
    static std::wstring s_program;
    static HMODULE s_module;
    static PFN_CreateWnd s_createEdit;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    CWnd* Open(int type);
    // HC_NEW_DOCUMENT; a text book's wizard is answered by `wizard`, or
    // cancelled.
    void NewDocument(const std::function<void(HWND)>& wizard = nullptr);
    void Close();
    LRESULT Command(WPARAM code, LPARAM arg);
    int IntAnswer(WPARAM code, int preset);
    HWND TextWnd() const;
    std::wstring Text() const;
    // Replaces the whole text as typing would (undoable, modifies).
    void Type(const std::wstring& text);
    void Select(long start, long end);
    void Selection(long& start, long& end) const;
    BOOL Modified() const;
    // Shown in its parent (the host itself stays hidden).
    static bool Shown(HWND hWnd) { return (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }
    // A string of the engine's language module, formatted with one number.
    std::wstring Resource(UINT id, int number) const;
    int OpenFile(const std::wstring& path);
    std::wstring BackupOf(const std::wstring& path) const;
    // The files of the test folder, names only.
    std::vector<std::wstring> FolderFiles() const;

    testkit::TempFolder m_dir{L"edithost"};
    testkit::BoxCapture m_boxes{IDOK};
    testkit::HostRecorder m_talk;
    CEditHost m_host;
    CWnd* m_edit = nullptr;
    int m_type = -1;
};

} // namespace editortest
