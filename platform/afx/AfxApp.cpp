// Application object, entry work and the recent-file list.
#include "AfxApp.h"

#include "AfxFileDialog.h"
#include "AfxPath.h"

#include <objbase.h>
#include <ole2.h>
#include <winsock2.h>

namespace {

// Runs a Windows GUI program around one application object and keeps its settings and recent files
// in the registry under HKEY_CURRENT_USER. The object registers itself in g_pApp when constructed,
// so it must exist before AfxWinMain, which hands it the start parameters, calls InitInstance and
// then pumps messages in Run until the program ends. ExitInstance writes the recent-file list
// back. That list reaches the registry through AfxGetApp, so SetRegistryKey has to come before
// LoadStdProfileSettings, or nothing is read.
CWinApp* g_pApp = nullptr;

CString EntryText(LPCTSTR lpszFormat, int n)
{
    CString s;
    s.Format(lpszFormat, n);
    return s;
}

} // namespace

// ---------------------------------------------------------------- CRecentFileList

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize)
{
    m_arrNames.SetSize(nSize);
}

// Counts up to the first empty slot. This relies on the rule the other methods keep: used entries
// come first, with no gaps between them.
int CRecentFileList::GetCount() const
{
    int n = 0;
    while (n < m_nSize && !m_arrNames[n].IsEmpty())
        ++n;
    return n;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize <= 0)
        return;
    // Full paths only: an entry must open from any current folder, and the
    // same file named two ways is one entry.
    const CString path = AfxFullPath(lpszPathName);
    int i = 0;
    // Stops one short of the end, so without a match i is the last slot and its entry drops out.
    // With four slots A B C D, adding C stops at 2 and gives C A B D; adding E stops at 3 and
    // gives E A B C.
    for (; i < m_nSize - 1; ++i)
        if (!m_arrNames[i].IsEmpty() && AfxComparePath(m_arrNames[i], path))
            break;
    // Shifts from the back towards the front so that each name is copied before its slot is
    // overwritten.
    for (; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    int j = 0;
    for (int i = 0; i < m_nSize; ++i)
    {
        CString name = pApp->GetProfileString(m_strSection, EntryText(m_strEntryFormat, i + 1), L"");
        // Packs the names as they are read: if File1 and File3 exist but File2 does not, they land
        // in slots 0 and 1. A gap would make GetCount hide whatever follows it.
        if (!name.IsEmpty())
            m_arrNames[j++] = name;
    }
    for (; j < m_nSize; ++j)
        m_arrNames[j].Empty();
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    HKEY hKey = pApp->GetSectionKey(m_strSection);
    if (!hKey)
        return;
    for (int i = 0; i < m_nSize; ++i)
    {
        CString entry = EntryText(m_strEntryFormat, i + 1);
        // Empty slots delete their value; otherwise a name removed from the list would come back
        // at the next ReadList.
        if (m_arrNames[i].IsEmpty())
            ::RegDeleteValueW(hKey, entry);
        else
            ::RegSetValueExW(hKey, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(m_arrNames[i].GetString()),
                             static_cast<DWORD>((m_arrNames[i].GetLength() + 1) * sizeof(WCHAR)));
    }
    ::RegCloseKey(hKey);
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (!pMenu)
        return;
    // Saves the menu's own placeholder text the first time, before that item is deleted below,
    // because it is shown again whenever the list is empty.
    if (m_strOriginal.IsEmpty())
        pMenu->GetMenuString(static_cast<UINT>(pCmdUI->m_nIndex), m_strOriginal, MF_BYPOSITION);
    // Remove the list's items, then insert the current ones at that place.
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    int n = GetCount();
    UINT pos = pCmdUI->m_nIndex;
    if (n == 0)
    {
        pMenu->InsertMenu(pos, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart, m_strOriginal);
        pCmdUI->m_bEnableChanged = TRUE;
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        CString name = m_arrNames[i];
        // A single & in a menu text marks the shortcut letter, so one in a file name is doubled to
        // show as itself.
        name.Replace(L"&", L"&&");
        CString text;
        text.Format(L"&%d %s", i + 1, name.GetString());
        pMenu->InsertMenu(pos + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, m_nStart + static_cast<UINT>(i), text);
    }
    // Points at the last inserted item: three names inserted at position 5 leave the index at 7.
    // The item count is read again because the menu has changed length.
    pCmdUI->m_nIndex = pos + static_cast<UINT>(n) - 1;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

// ---------------------------------------------------------------- CWinApp

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName)
        m_strAppName = lpszAppName;
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    // Clears the pointer only if it still refers to this object, since a later constructed one may
    // have replaced it.
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // The list is saved here; the destructor frees it without writing.
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return 0;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return AfxPreTranslateMessage(pMsg);
}

int CWinApp::Run()
{
    MSG msg;
    int code = 0;
    for (;;)
    {
        // An empty queue means GetMessageW is about to wait, so the temporary maps are cleared
        // between messages and not while this loop is dispatching one.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            AfxDeleteTempMaps();
        BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW returns -1 on failure and 0 for WM_QUIT. Both leave the loop and still reach
        // ExitInstance, but only WM_QUIT supplies a code.
        if (r == -1)
            break;
        if (r == 0)
        {
            code = static_cast<int>(msg.wParam);
            break;
        }
        if (!PreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    int exitCode = ExitInstance();
    // A nonzero quit code wins; ExitInstance's result counts only when that code is 0.
    return code != 0 ? code : exitCode;
}

CWnd* CWinApp::OpenDocumentFile(LPCTSTR)
{
    return nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : L"";
    if (m_strAppName.IsEmpty())
        m_strAppName = AfxGetAppName();
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    // The menu command range has 16 IDs, so a request for 20 gives 16 entries, File1 to File16.
    if (nMaxMRU > 16)
        nMaxMRU = 16;
    m_pRecentFileList =
        new CRecentFileList(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d", static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

// Opens the section's key, creating it if absent, even when the caller only wants to read. The
// caller must close the handle. Returns null until a registry key name is set, which makes the
// profile readers fall back to their defaults and the writers return FALSE.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    if (m_strRegistryKey.IsEmpty() || !lpszSection)
        return nullptr;
    CString app = m_strAppName.IsEmpty() ? AfxGetAppName() : m_strAppName;
    CString path;
    path.Format(L"Software\\%s\\%s\\%s", m_strRegistryKey.GetString(), app.GetString(), lpszSection);
    HKEY hKey = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                          &hKey, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    HKEY hKey = GetSectionKey(lpszSection);
    if (!hKey)
        return static_cast<UINT>(nDefault);
    DWORD value = 0, type = 0, cb = sizeof(value);
    LONG r = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &cb);
    ::RegCloseKey(hKey);
    // A value of another type or size counts as absent and yields the default.
    if (r != ERROR_SUCCESS || type != REG_DWORD || cb != sizeof(value))
        return static_cast<UINT>(nDefault);
    return value;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString result(lpszDefault ? lpszDefault : L"");
    HKEY hKey = GetSectionKey(lpszSection);
    if (!hKey)
        return result;
    DWORD type = 0, cb = 0;
    if (::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, nullptr, &cb) == ERROR_SUCCESS && type == REG_SZ)
    {
        CString value;
        int units = static_cast<int>(cb / sizeof(WCHAR));
        // The registry may hold a string without its terminator, so one zeroed unit is added: four
        // bytes holding "ab" get a buffer of three units. ReleaseBuffer can then find the end.
        LPWSTR p = value.GetBuffer(units + 1);
        ZeroMemory(p, (units + 1) * sizeof(WCHAR));
        if (::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(p), &cb) == ERROR_SUCCESS)
        {
            value.ReleaseBuffer();
            result = value;
        }
        else
        {
            value.ReleaseBuffer(0);
        }
    }
    ::RegCloseKey(hKey);
    return result;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    HKEY hKey = GetSectionKey(lpszSection);
    if (!hKey)
        return FALSE;
    DWORD value = static_cast<DWORD>(nValue);
    LONG r = ::RegSetValueExW(hKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    ::RegCloseKey(hKey);
    return r == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    HKEY hKey = GetSectionKey(lpszSection);
    if (!hKey)
        return FALSE;
    LONG r;
    // A null value deletes the entry, and deleting one that does not exist returns FALSE. An empty
    // string is stored as such.
    if (!lpszValue)
        r = ::RegDeleteValueW(hKey, lpszEntry);
    else
        r = ::RegSetValueExW(hKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                             static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(WCHAR)));
    ::RegCloseKey(hKey);
    return r == ERROR_SUCCESS;
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText)
{
    AfxSetDialogBkColor(clrCtlBk, clrCtlText);
}

// The message map above has no entry for this handler, so a derived class must map a command to
// it.
void CWinApp::OnFileOpen()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, nullptr, m_pMainWnd);
    if (dlg.DoModal() == IDOK)
        OpenDocumentFile(dlg.GetPathName());
}

void CWinApp::OnAppExit()
{
    // Sends WM_CLOSE instead of destroying the window, so the window's own close handling decides
    // whether it goes.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return FALSE;
    // Takes a copy, because opening the document may reorder or replace the list.
    CString path = (*m_pRecentFileList)[nIndex];
    // The entry is removed when nothing was opened; an opened file puts
    // itself back as its owner decides.
    if (OpenDocumentFile(path) == nullptr && m_pRecentFileList)
    {
        // Searches by path again since nIndex may now belong to another file. The base
        // OpenDocumentFile returns null, so without an override every chosen entry is removed.
        for (int i = 0; i < m_pRecentFileList->GetCount(); ++i)
            if (AfxComparePath((*m_pRecentFileList)[i], path))
            {
                m_pRecentFileList->Remove(i);
                break;
            }
    }
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

// ---------------------------------------------------------------- entry

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    if (!pApp->m_strAppName.IsEmpty())
        AfxSetAppName(pApp->m_strAppName);
    // When start-up fails, Run is skipped, but any main window is destroyed and ExitInstance still
    // runs and gives the exit code.
    if (!pApp->InitInstance())
    {
        if (pApp->m_pMainWnd)
        {
            pApp->m_pMainWnd->DestroyWindow();
            pApp->m_pMainWnd = nullptr;
        }
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

BOOL AfxSocketInit()
{
    static BOOL bDone = FALSE;
    if (bDone)
        return TRUE;
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return FALSE;
    // Set only after success, so a failed start can be tried again by a later call.
    bDone = TRUE;
    return TRUE;
}

BOOL AfxOleInit()
{
    HRESULT hr = ::OleInitialize(nullptr);
    // S_FALSE, returned when COM is already initialized on this thread, also counts as success; a
    // thread already in the multithreaded apartment gives FALSE.
    return SUCCEEDED(hr);
}

void AfxEnableControlContainer() {}
