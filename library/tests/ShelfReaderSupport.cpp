/*
 * Sets up a throwaway copy of the reader's program folder, starts the reader from it as a separate
 * process and drives its bookshelf through window messages. Folders are prepared first, since the
 * program runs from the copy. Opening then starts the process, waits for its main window and keeps
 * the handles of the list and tree, which the later queries and commands rely on. Closing ends the
 * process and gives up the frame handle.
 */
#include "ShelfReaderSupport.h"

#include <gtest/gtest.h>

#include "Descendant.h"
#include "OtherProcessControls.h"
#include "Resource.h"
#include "ShelfTestSupport.h"
#include "ViewFixtures.h"
#include "Wait.h"

namespace shelftest {

namespace {

// The assertion leaves only this helper: a failed copy marks the test as failed, but the caller
// goes on with the next file.
void Copy(const std::wstring& from, const std::wstring& to)
{
    ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << Utf8(from);
}

struct FindTop
{
    DWORD pid;
    std::wstring part; // part of the title; empty: a dialog of the process
    bool otherProcess; // a window of any process but pid
    HWND hwnd;
};

// Returning TRUE passes on to the next window; FALSE ends the enumeration, so the first match is
// the one kept.
BOOL CALLBACK FindTopProc(HWND hwnd, LPARAM lParam)
{
    auto* find = reinterpret_cast<FindTop*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // With pid 100 and otherProcess set, windows of process 100 and of the test itself are passed
    // over and those of other processes are considered; without it only windows of process 100
    // are.
    if (!IsWindowVisible(hwnd) ||
        (find->otherProcess ? pid == find->pid || pid == GetCurrentProcessId() : pid != find->pid))
        return TRUE;
    // #32770 is the system's window class for dialogs and message boxes, so an empty title part
    // finds one whatever its title.
    if (find->part.empty())
    {
        wchar_t cls[16] = L"";
        GetClassNameW(hwnd, cls, 16);
        if (wcscmp(cls, L"#32770") != 0)
            return TRUE;
    }
    else if (Title(hwnd).find(find->part) == std::wstring::npos)
        return TRUE;
    find->hwnd = hwnd;
    return FALSE;
}

} // namespace

std::wstring MakeProgramFolder(const std::wstring& name)
{
    const std::wstring bin = BinFolder();
    const std::wstring folder = NewFolder(name);
    for (const wchar_t* file : {L"Dedo.exe", L"Vudad.dll", L"Videvoz.dll", L"Dozaz.dll"})
        Copy(bin + file, folder + file);
    const std::wstring language = folder + L"Language\\zh_CN\\";
    CreateDirectoryW((folder + L"Language").c_str(), nullptr);
    CreateDirectoryW(language.substr(0, language.size() - 1).c_str(), nullptr);
    for (const wchar_t* file :
         {L"dOviv.dll", L"rPublic.dll", L"rAdaze.dll", L"zIvevodo.dll", L"Language.xml", L"PlugIns.xml", L"sort.xml"})
        Copy(bin + L"Language\\zh_CN\\" + file, language + file);
    // The plug-in table is always read from the English folder.
    CreateDirectoryW((folder + L"Language\\en_US").c_str(), nullptr);
    Copy(bin + L"Language\\en_US\\PlugIns.xml", folder + L"Language\\en_US\\PlugIns.xml");
    CreateDirectoryW((folder + L"library").c_str(), nullptr);
    for (const std::wstring& file : NamesIn(bin + L"library\\"))
        Copy(bin + L"library\\" + file, folder + L"library\\" + file);
    // A fixed language keeps the texts the same on every machine. The 25 is the length of the
    // whole element searched for; a setup.xml without that element is copied unchanged.
    std::string setup = ReadBytes(bin + L"setup.xml");
    const size_t at = setup.find("<language>auto</language>");
    if (at != std::string::npos)
        setup.replace(at, 25, "<language>zh_CN</language>");
    WriteBytes(folder + L"setup.xml", setup);
    return folder;
}

void SetLibrarySetting(const std::wstring& folder, const char* key, const std::string& value)
{
    std::string setup = ReadBytes(folder + L"setup.xml");
    const std::string open = std::string("<") + key + ">", close = std::string("</") + key + ">";
    // The search for the key starts at the library section, so an element of the same name in an
    // earlier section is left alone. With key "cover" and value "36", <cover>24</cover> becomes
    // <cover>36</cover>. The value goes in as raw XML text.
    const size_t library = setup.find("<library>");
    const size_t from = setup.find(open, library), to = setup.find(close, library);
    ASSERT_TRUE(library != std::string::npos && from != std::string::npos && to != std::string::npos) << key;
    setup.replace(from + open.size(), to - from - open.size(), value);
    WriteBytes(folder + L"setup.xml", setup);
}

HWND WaitForChild(HWND hFrame, int id)
{
    HWND hChild = nullptr;
    testkit::WaitUntil([&] { return (hChild = testkit::DescendantById(hFrame, id)) != nullptr; });
    return hChild;
}

std::wstring Title(HWND hwnd)
{
    wchar_t text[256] = L"";
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// (A window that animates never settles: then it is taken after 5 s as it is.)
void SaveScreen(HWND hWnd, const std::wstring& path)
{
    // The picture is taken from the screen, so it shows the whole desktop, including anything
    // lying over the window.
    testkit::WaitForPainted(hWnd, 5000);
    HDC hScreen = GetDC(nullptr);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    HDC hdc = CreateCompatibleDC(hScreen);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, width, height);
    HGDIOBJ hOld = SelectObject(hdc, hBitmap);
    BitBlt(hdc, 0, 0, width, height, hScreen, 0, 0, SRCCOPY);
    int w = 0, h = 0;
    const std::vector<DWORD> pixels = viewtest::ReadPixels(hdc, w, h);
    EXPECT_TRUE(viewtest::WritePng(path, pixels, w, h));
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(hdc, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hdc);
    ReleaseDC(nullptr, hScreen);
}

HWND FindTopNow(DWORD pid, const std::wstring& part, bool otherProcess)
{
    FindTop find = {pid, part, otherProcess, nullptr};
    EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&find));
    return find.hwnd;
}

HWND WaitForTop(DWORD pid, const std::wstring& part, bool otherProcess)
{
    HWND hwnd = nullptr;
    testkit::WaitUntil([&] { return (hwnd = FindTopNow(pid, part, otherProcess)) != nullptr; });
    return hwnd;
}

// Sent, not posted: the call returns once the button has handled the click, so a click that opens
// a modal box holds the caller until that box closes.
void Click(HWND hDialog, int id)
{
    SendMessageW(GetDlgItem(hDialog, id), BM_CLICK, 0, 0);
}

// ---------------------------------------------------------------- the reader with its bookshelf

ShelfReader::~ShelfReader()
{
    // A test that stops early at a failed assertion still ends its reader here. After Close the
    // frame handle is null and nothing more happens.
    if (hFrame && IsWindow(hFrame))
        Close();
}

bool ShelfReader::Open(const std::wstring& folder)
{
    if (!m_program.Start(folder + L"Dedo.exe"))
        return false;
    // The boxes are watched before the wait for the main window, so one put up during start-up is
    // covered too.
    m_boxes = std::make_unique<testkit::ProcessBoxes>(m_program.pi.dwProcessId, m_boxAnswer);
    hFrame = m_program.WaitForMainWindow();
    if (!hFrame)
        return false;
    PostMessageW(hFrame, WM_COMMAND, ID_READER_BOOKSHELF, 0);
    hList = WaitForChild(hFrame, IDC_SHELF_LIST);
    hTree = WaitForChild(hFrame, IDC_SHELF_TREE);
    // The toolbar comes last: with it the bookshelf has set itself up.
    return hList && hTree && WaitForChild(hFrame, ID_SHELF_UP) && testkit::RoundTrip(hFrame);
}

// Returns after the frame has handled the command, so its effects can be checked at once. A
// command that runs a modal dialog would block here; Post does not wait.
void ShelfReader::Command(UINT id) const
{
    SendMessageW(hFrame, WM_COMMAND, id, 0);
}

void ShelfReader::Post(UINT id) const
{
    PostMessageW(hFrame, WM_COMMAND, id, 0);
}

bool ShelfReader::Choose(std::initializer_list<const wchar_t*> names) const
{
    HTREEITEM hItem = testkit::TreeItemByPath(Process(), hTree, names);
    // The item handle belongs to the reader's process and is only passed back as a value, never
    // dereferenced here. A path that was not found gives false without a message being sent.
    return hItem && SendMessageW(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem));
}

int ShelfReader::Rows() const
{
    return static_cast<int>(SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
}

std::wstring ShelfReader::Cell(int row, int column) const
{
    return testkit::ListCellText(Process(), hList, row, column);
}

HWND ShelfReader::StatusBar() const
{
    return FindWindowExW(hFrame, nullptr, STATUSCLASSNAMEW, nullptr);
}

std::wstring ShelfReader::Status() const
{
    // The status bar answers WM_GETTEXT with its first pane; the system
    // copies that message's text between processes.
    wchar_t text[512] = L"";
    SendMessageW(StatusBar(), WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

int ShelfReader::SliderPos() const
{
    return static_cast<int>(SendDlgItemMessageW(StatusBar(), IDC_READER_PAGE_SLIDER, TBM_GETPOS, 0, 0));
}

int ShelfReader::SliderMax() const
{
    return static_cast<int>(SendDlgItemMessageW(StatusBar(), IDC_READER_PAGE_SLIDER, TBM_GETRANGEMAX, 0, 0));
}

HWND ShelfReader::PagedView() const
{
    // Looks through the list's siblings for one with control id 0xFFFF and a client area wider
    // than zero; null when there is none.
    for (HWND h = GetWindow(GetParent(hList), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    {
        RECT rc;
        GetClientRect(h, &rc);
        if (h != hList && GetDlgCtrlID(h) == 0xFFFF && rc.right > 0)
            return h;
    }
    return nullptr;
}

// Waits for the process, not just the window, and gives false if it still runs after 20 s; it is
// not terminated here. The handle is cleared either way, so call this once.
bool ShelfReader::Close()
{
    PostMessageW(hFrame, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(m_program.pi.hProcess, 20000) == WAIT_OBJECT_0;
    hFrame = nullptr;
    return ended;
}

} // namespace shelftest
