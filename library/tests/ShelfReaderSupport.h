// The bookshelf as a user meets it: Dedo.exe started from a program folder
// of its own with the sample library, File > Bookshelf chosen, its windows
// found and driven from this process; its message boxes answered as a user
// would.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "BoxCapture.h"
#include "ChildProgram.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace shelftest {

// The reader, both plug-ins, the container library, the Chinese language
// folder, the plug-in table and the sample library with the help book; the
// language fixed to zh_CN. A program folder with a trailing backslash.
std::wstring MakeProgramFolder(const std::wstring& name);
// Sets the value of a library setting (cover, details, find) in the folder's
// setup.xml.
void SetLibrarySetting(const std::wstring& folder, const char* key, const std::string& value);

HWND WaitForChild(HWND hFrame, int id);
std::wstring Title(HWND hwnd);
// A picture of the screen for a human to look at, once hWnd has painted.
void SaveScreen(HWND hWnd, const std::wstring& path);
// A visible top-level window of process pid whose title holds part (empty:
// any dialog of it); of any other process when otherProcess.
HWND FindTopNow(DWORD pid, const std::wstring& part, bool otherProcess = false);
HWND WaitForTop(DWORD pid, const std::wstring& part, bool otherProcess = false);
// Clicks a button of another process's dialog as the mouse would.
void Click(HWND hDialog, int id);

class ShelfReader
{
public:
    // Boxes are answered with boxAnswer (0: left open until answered).
    explicit ShelfReader(int boxAnswer = IDOK) : m_boxAnswer(boxAnswer) {}
    ~ShelfReader();

    // Starts the reader in the folder and chooses File > Bookshelf; whether
    // the bookshelf's list showed.
    bool Open(const std::wstring& folder);
    // A command as the menu or the toolbar sends it, taken when this
    // returns; Post leaves it in the reader's queue (for commands that open
    // a dialog this process answers).
    void Command(UINT id) const;
    void Post(UINT id) const;
    // Selects a node of the category tree as a click on it would (names from
    // the top down); whether it was found.
    bool Choose(std::initializer_list<const wchar_t*> names) const;
    // The list's rows and the text of a cell.
    int Rows() const;
    std::wstring Cell(int row, int column) const;
    // What the reader's status bar shows: its message, the page slider's
    // position (page + 1) and its end (the page count).
    std::wstring Status() const;
    int SliderPos() const;
    int SliderMax() const;
    // The visible cover or details view (both have the id 0xFFFF).
    HWND PagedView() const;
    // Closes the reader; whether it ended.
    bool Close();

    HANDLE Process() const { return m_program.pi.hProcess; }
    DWORD ProcessId() const { return m_program.pi.dwProcessId; }
    testkit::ProcessBoxes& Boxes() const { return *m_boxes; }

    HWND hFrame = nullptr;
    HWND hList = nullptr;
    HWND hTree = nullptr;

private:
    HWND StatusBar() const;

    int m_boxAnswer;
    testkit::ChildProgram m_program;
    std::unique_ptr<testkit::ProcessBoxes> m_boxes;
};

} // namespace shelftest
