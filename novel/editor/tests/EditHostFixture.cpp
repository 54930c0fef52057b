/*
 * Loads the engine once per suite from a temporary program folder and gives each test a fresh host
 * window, from which Open creates the edit window under test. Requests go to that window as
 * UM_HOST_COMMAND messages, while the text is read and changed by messages straight to its rich
 * edit control. The helpers use m_edit unchecked, so Open must have succeeded before them. The
 * program folder outlives a single test, which is why SetUp clears the backups in it.
 */
#include "EditHostFixture.h"

#include "DialogAnswer.h"

#include "Resource.h"

namespace editortest {

BEGIN_MESSAGE_MAP(CEditHost, CWnd)
    ON_MESSAGE(UM_PLUGIN_NOTIFY, OnPluginNotify)
END_MESSAGE_MAP()

LRESULT CEditHost::OnPluginNotify(WPARAM wParam, LPARAM)
{
    // Arrives while the edit window is still handling an HC_SAVE without a path. The reply is a
    // second, nested HC_SAVE with the path, sent to the child whose control id is 0xFFFF; without
    // a path the request is only counted.
    if (wParam == PN_SAVE_AS)
    {
        ++saveAsCount;
        if (!saveAsPath.empty())
            ::SendMessageW(::GetDlgItem(m_hWnd, 0xFFFF), UM_HOST_COMMAND, HC_SAVE,
                           reinterpret_cast<LPARAM>(saveAsPath.c_str()));
    }
    return 0;
}

std::wstring EditHost::s_program;
HMODULE EditHost::s_module = nullptr;
PFN_CreateWnd EditHost::s_createEdit = nullptr;

void EditHost::SetUpTestSuite()
{
    // The program folder holds what the edit windows use: the engine, its
    // languages and settings; the backups go to its work folder.
    s_program = testkit::NewFolder(L"editprogram");
    const std::wstring bin = testkit::BinFolder();
    // Copies are used because tests rewrite setup.xml and the engine's folder collects backups;
    // the build folder stays as it was.
    for (const wchar_t* file : {L"Vudad.dll", L"Dozaz.dll", L"setup.xml"})
        CopyFileW((bin + file).c_str(), (s_program + file).c_str(), FALSE);
    testkit::CopyTree(bin + L"Language\\", s_program + L"Language\\");
    AfxSetProgramDir(s_program.c_str());
    s_module = LoadLibraryW((s_program + L"Vudad.dll").c_str());
    ASSERT_NE(nullptr, s_module);
    // The step through void* avoids compiler warnings about casting between unrelated function
    // types. A missing export gives null, which SetUp reports for each test.
    s_createEdit = reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(GetProcAddress(s_module, "CreateEditWnd")));
}

void EditHost::TearDownTestSuite()
{
    // The library must be unloaded first, since Windows does not delete the file of a loaded DLL.
    if (s_module)
        FreeLibrary(s_module);
    s_module = nullptr;
    testkit::RemoveTree(s_program);
}

void EditHost::SetUp()
{
    ASSERT_NE(nullptr, s_createEdit);
    // A backup left by an earlier test could be offered when a document is opened, bringing up a
    // message box the test does not expect.
    testkit::RemoveTree(s_program + L"work");
    ASSERT_TRUE(
        m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
}

void EditHost::TearDown()
{
    m_boxes.SetAnswer(IDNO); // a document left modified is dropped
    // The child goes before its host: destroying the host would destroy the child's window too,
    // with the object still to be closed.
    Close();
    m_host.DestroyWindow();
}

// Replaces m_edit without closing the old window, so the caller closes it or keeps the pointer
// first. Gives null for a kind the engine does not know.
CWnd* EditHost::Open(int type)
{
    m_type = type;
    m_edit = s_createEdit(&m_host, type);
    return m_edit;
}

void EditHost::NewDocument(const std::function<void(HWND)>& wizard)
{
    if (m_type != 1)
    {
        Command(HC_NEW_DOCUMENT, 0);
        return;
    }
    // A text book starts with the new-novel wizard, shown modally.
    testkit::DialogAnswer answer(wizard ? wizard
                                        : [](HWND hWizard) { ::PostMessageW(hWizard, WM_COMMAND, IDCANCEL, 0); });
    Command(HC_NEW_DOCUMENT, 0);
    EXPECT_TRUE(answer.Answered());
}

void EditHost::Close()
{
    if (!m_edit)
        return;
    m_edit->DestroyWindow();
    delete m_edit;
    m_edit = nullptr;
}

LRESULT EditHost::Command(WPARAM code, LPARAM arg)
{
    return m_edit->SendMessage(UM_HOST_COMMAND, code, arg);
}

// The window writes its answer through the pointer. A preset that is no valid answer, such as 7
// for a yes or no question, shows up when nothing was written.
int EditHost::IntAnswer(WPARAM code, int preset)
{
    INT32 value = preset;
    Command(code, reinterpret_cast<LPARAM>(&value));
    return value;
}

HWND EditHost::TextWnd() const
{
    return ::GetDlgItem(m_edit->m_hWnd, IDC_MARKUP_TEXT);
}

std::wstring EditHost::Text() const
{
    // The CRLF flag must match the one in the read below, or the buffer would be too short by one
    // unit per line break. 1200 is the UTF-16 code page.
    GETTEXTLENGTHEX query = {GTL_USECRLF | GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LRESULT units = ::SendMessageW(TextWnd(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0);
    std::wstring text(static_cast<size_t>(units) + 1, L'\0');
    GETTEXTEX how = {};
    how.cb = static_cast<DWORD>(text.size() * sizeof(WCHAR));
    how.flags = GT_USECRLF;
    how.codepage = 1200;
    const LRESULT n =
        ::SendMessageW(TextWnd(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(n));
    return text;
}

void EditHost::Type(const std::wstring& text)
{
    // 0 to -1 selects everything, so the replacement leaves only the new text.
    Select(0, -1);
    ::SendMessageW(TextWnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void EditHost::Select(long start, long end)
{
    CHARRANGE range = {start, end};
    ::SendMessageW(TextWnd(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void EditHost::Selection(long& start, long& end) const
{
    CHARRANGE range = {0, 0};
    ::SendMessageW(TextWnd(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    start = range.cpMin;
    end = range.cpMax;
}

std::wstring EditHost::Resource(UINT id, int number) const
{
    HMODULE module = nullptr;
    m_edit->SendMessage(UM_HOST_COMMAND, HC_GET_RESOURCE_MODULE, reinterpret_cast<LPARAM>(&module));
    WCHAR format[256] = {};
    LoadStringW(module, id, format, 256);
    WCHAR text[300] = {};
    swprintf(text, 300, format, number);
    return text;
}

BOOL EditHost::Modified() const
{
    return ::SendMessageW(TextWnd(), EM_GETMODIFY, 0, 0) != 0;
}

// Tells whether a document is loaded afterwards, not whether this path was opened: it is also 1
// when the user kept the previous document.
int EditHost::OpenFile(const std::wstring& path)
{
    Command(HC_OPEN, reinterpret_cast<LPARAM>(path.c_str()));
    return IntAnswer(HC_IS_LOADED, 7);
}

std::wstring EditHost::BackupOf(const std::wstring& path) const
{
    // The backup named as the window names it: its work folder holds one
    // file per document, ending in the document's name.
    const std::wstring name = path.substr(path.rfind(L'\\') + 1);
    WIN32_FIND_DATAW found;
    // The star covers the part of the name that varies between documents. With several backups for
    // one file name, the first one found is returned.
    HANDLE find = FindFirstFileW((s_program + L"work\\~$*_" + name).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return L"";
    FindClose(find);
    return s_program + L"work\\" + found.cFileName;
}

std::vector<std::wstring> EditHost::FolderFiles() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((m_dir.Path() + L"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        // Leaves out subfolders, and with them the entries "." and "..".
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return names;
}

} // namespace editortest
