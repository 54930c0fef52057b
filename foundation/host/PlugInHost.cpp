// The plug-in host and the open-book road.
#include "PlugInHost.h"

#include "AfxFileFind.h"
#include "BareName.h"
#include "DozazBinder.h"
#include "LanguageTable.h"
#include "Resource.h"
#include "XmlDamageReport.h"
#include "XmlDocument.h"

#include <commctrl.h>

#include <vector>

namespace {

// Calls into plug-ins that are running, and the window whose close waits
// for them. The reader's user interface is one thread.
int s_nCalls = 0;
// One slot: a later request replaces an earlier one, and the end of the outermost call empties it.
HWND s_hDeferredClose = nullptr;

// Every message the plug-in's window handles is a call into the plug-in,
// whoever sent or dispatched it.
LRESULT CALLBACK CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR nId, DWORD_PTR)
{
    return AfxGuardWndProc(hWnd, message, [&]() -> LRESULT {
        // The subclass has to come off before the window is gone; DefSubclassProc below still
        // passes this last message on to the plug-in's own procedure.
        if (message == WM_NCDESTROY)
            ::RemoveWindowSubclass(hWnd, CountingProc, nId);
        // Lives until the handler returns, so a message sent from inside another raises the count
        // to 2 and only the outer one brings it back to 0.
        CPlugInHost::CCall call;
        return ::DefSubclassProc(hWnd, message, wParam, lParam);
    });
}

typedef CWnd*(__cdecl* PFN_CreateWnd)(CWnd* pParent, int nType);

BOOL EndsWithNoCase(const CString& strPath, LPCTSTR lpszEnd)
{
    const int n = static_cast<int>(wcslen(lpszEnd));
    return strPath.GetLength() >= n && strPath.Right(n).CompareNoCase(lpszEnd) == 0;
}

// What the first bytes of a file say before any type word is read.
enum class FileStart
{
    EMPTY,
    CONTAINER, // the container's mark, whether or not its information is readable
    OTHER,
};

// A file that cannot be opened or read counts as OTHER, not as an error; OpenBook then meets the
// failed open again in ReadTypeWord and returns NO_FILE.
FileStart LookAtStart(LPCTSTR lpszPath)
{
    ScopedHandle file(::CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    char mark[4] = {};
    DWORD nRead = 0;
    if (!file.IsValid() || !::ReadFile(file, mark, sizeof(mark), &nRead, nullptr))
        return FileStart::OTHER;
    if (nRead == 0)
        return FileStart::EMPTY;
    // Four bytes are compared, the literal's closing zero among them: "FBF" followed by a zero
    // byte is the mark, while a text starting "FBFx" or a file of three bytes is OTHER.
    return nRead == sizeof(mark) && memcmp(mark, "FBF", 4) == 0 ? FileStart::CONTAINER : FileStart::OTHER;
}

} // namespace

CPlugInHost::CCall::CCall()
{
    ++s_nCalls;
}

CPlugInHost::CCall::~CCall()
{
    // An inner call ending takes the count from 2 to 1 and leaves here; the waiting close goes out
    // only when no plug-in code is left on the stack.
    if (--s_nCalls > 0 || !s_hDeferredClose)
        return;
    HWND hWnd = s_hDeferredClose;
    // Emptied before posting, so one request gives one WM_CLOSE.
    s_hDeferredClose = nullptr;
    // The window may have been destroyed while the close waited. Posting lets the close run from
    // the message loop, after the code around this call has returned.
    if (::IsWindow(hWnd))
        ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
}

BOOL CPlugInHost::IsInCall()
{
    return s_nCalls > 0;
}

// Only the end of a call posts the close, so this is meant for a window that finds IsInCall true;
// outside a call the request would wait for the next one to end.
void CPlugInHost::DeferClose(HWND hWnd)
{
    s_hDeferredClose = hWnd;
}

CPlugInHost::CPlugInHost() = default;

CPlugInHost::~CPlugInHost()
{
    UnloadPlugIn();
}

HWND CPlugInHost::GetSafeHwnd() const
{
    return m_pWnd ? m_pWnd->m_hWnd : nullptr;
}

CString CPlugInHost::MessageText(UINT nID) const
{
    CString strText;
    if (m_hMessageModule)
    {
        const wchar_t* p = nullptr;
        // With a buffer size of 0, LoadStringW copies nothing and sets p to the string inside the
        // module's resources. That string need not end in a zero, so the returned length n must go
        // with it.
        const int n = ::LoadStringW(m_hMessageModule, nID, reinterpret_cast<LPWSTR>(&p), 0);
        if (n > 0)
            strText = CString(p, n);
    }
    return strText;
}

CString CPlugInHost::FailureCause(int nResult) const
{
    // Only results that have a text of their own are handled here; every other code gives an empty
    // string, which the caller has to expect.
    if (nResult == CONTAINER_IN_EDITOR)
        return MessageText(IDS_PUB_CONTAINER_IN_EDITOR);
    // The container library's statuses run from 1 to 20.
    if (nResult > EXTRACT_BASE && nResult <= EXTRACT_BASE + 20)
        return MessageText(IDS_PUB_EXTRACT_BASE + (nResult - EXTRACT_BASE));
    return CString();
}

// ---------------------------------------------------------------- loading

int CPlugInHost::LoadPlugIn(CWnd* pParent, LPCTSTR lpszLibrary, int nType, BOOL bEdit)
{
    // The old window and library go before the new name is even checked, so any failure below
    // leaves the host with no plug-in. Callers therefore ask CanClose first, and OpenBook and
    // OpenBookshelf also check that the library file exists.
    UnloadPlugIn();
    const CString strName(lpszLibrary ? lpszLibrary : L"");
    if (!IsBareFileName(strName))
        return CANNOT_LOAD;
    const CString strPath = AfxGetProgramDir() + strName;
    // The flag makes Windows look for the library's own dependencies in the library's folder
    // instead of the running program's.
    m_hLibrary.Reset(::LoadLibraryExW(strPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!m_hLibrary)
        return CANNOT_LOAD;
    auto pfnCreate =
        reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(::GetProcAddress(m_hLibrary, "CreateWnd")));
    auto pfnCreateEdit =
        reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(::GetProcAddress(m_hLibrary, "CreateEditWnd")));
    PFN_CreateWnd pfn = bEdit ? pfnCreateEdit : pfnCreate;
    // The library stays loaded after this return, until the next UnloadPlugIn releases it.
    if (!pfn)
        return NO_WINDOW;
    {
        // The window is not subclassed yet, so its creation has to be counted by hand; messages
        // sent meanwhile would otherwise find IsInCall false.
        CCall call;
        m_pWnd = pfn(pParent, nType);
    }
    // From here on CountingProc counts the calls. The id 1 together with the procedure names this
    // subclass, and the same pair removes it on WM_NCDESTROY.
    if (m_pWnd && m_pWnd->m_hWnd)
        ::SetWindowSubclass(m_pWnd->m_hWnd, CountingProc, 1, 0);
    return m_pWnd ? 0 : NO_WINDOW;
}

// Lets a caller learn that a plug-in is missing while the current window is still there, since
// LoadPlugIn would already have unloaded it.
BOOL CPlugInHost::LibraryExists(LPCTSTR lpszLibrary)
{
    const CString strName(lpszLibrary ? lpszLibrary : L"");
    if (!IsBareFileName(strName))
        return FALSE;
    const DWORD attributes = ::GetFileAttributesW(AfxGetProgramDir() + strName);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CPlugInHost::UnloadPlugIn()
{
    if (m_pWnd)
    {
        CWnd* pWnd = m_pWnd;
        // Cleared before the window is destroyed, so code that runs during the destruction and
        // comes back to the host finds no window, and SendCommand returns SEND_NO_WINDOW.
        m_pWnd = nullptr;
        pWnd->DestroyWindow();
        delete pWnd;
    }
    // The window came from the library: it goes first.
    m_hLibrary.Reset();
    // The path belongs to the plug-in that went: after a failed load, LoadDocument answers
    // LOAD_NO_PATH instead of sending the old book to a new window.
    m_strPath.Empty();
}

int CPlugInHost::NewDocument(CWnd* pParent, LPCTSTR lpszLibrary, int nType)
{
    // A new document has no path, so m_strPath stays empty and LoadDocument is not the step that
    // follows, as it is after OpenBook.
    if (m_pWnd && !CanClose())
        return CLOSE_REFUSED;
    return LoadPlugIn(pParent, lpszLibrary, nType, TRUE);
}

int CPlugInHost::OpenBookshelf(CWnd* pParent)
{
    // Checked before CanClose, so the current window is not asked to close for a library that is
    // not there.
    if (!LibraryExists(L"Videvoz.dll"))
        return CANNOT_LOAD;
    if (m_pWnd && !CanClose())
        return CLOSE_REFUSED;
    return LoadPlugIn(pParent, L"Videvoz.dll", 0, FALSE);
}

int CPlugInHost::LoadDocument()
{
    if (m_strPath.IsEmpty())
        return LOAD_NO_PATH;
    // SendCommand only tells whether there was a window to send to and drops the reply to HC_OPEN,
    // so whether the book really loaded is asked separately through IsLoaded.
    if (SendCommand(HC_OPEN, reinterpret_cast<LPARAM>(m_strPath.GetString())) != 0)
        return LOAD_NO_WINDOW;
    return IsLoaded() ? 0 : LOAD_NOT_LOADED;
}

// ---------------------------------------------------------------- the road

BOOL CPlugInHost::ReadTypeWord(LPCTSTR lpszPath, CString& strType)
{
    strType.Empty();
    // Enough for the longest case: a 2-byte mark and seven 2-byte units take 16 bytes, a 3-byte
    // UTF-8 mark and seven characters take 10.
    BYTE bytes[17] = {};
    // A failed read leaves an empty word and still gives TRUE; only a failed open gives FALSE. The
    // inner block closes the file before the XML reader opens the same path.
    DWORD nRead = 0;
    {
        ScopedHandle file(::CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsValid())
            return FALSE;
        ::ReadFile(file, bytes, 17, &nRead, nullptr);
    }
    if (nRead >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    {
        // Seven UTF-16 code units after the mark.
        for (DWORD i = 2; i + 1 < nRead && strType.GetLength() < 7; i += 2)
            strType += static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    }
    else
    {
        // Each byte becomes one character, with no UTF-8 decoding. After the mark EF BB BF, bytes
        // 3 to 9 of "<?xml version" give "<?xml v", the seven characters compared below.
        const DWORD nStart = (nRead >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ? 3 : 0;
        for (DWORD i = nStart; i < nRead && i < nStart + 7; ++i)
            strType += static_cast<wchar_t>(bytes[i]);
    }
    if (strType.CompareNoCase(L"<?xml v") == 0)
    {
        // For XML the type word is the name of the first element. It stays empty when the file
        // cannot be opened as XML or has no element, and FindPlugIn then finds no entry.
        strType.Empty();
        CXmlFile xml;
        if (xml.Open(lpszPath) == 0)
        {
            CString strName;
            CStringArray arrAttributes;
            int nKind = 0;
            while (xml.NextElement(strName, arrAttributes, nKind) == 0)
            {
                if (nKind == 2 /* start */ || nKind == 4 /* empty */)
                {
                    strType = strName;
                    break;
                }
            }
            xml.Close();
        }
        ReportXmlTagFault(xml.GetFault());
    }
    return TRUE;
}

int CPlugInHost::FindPlugIn(LPCTSTR lpszType, CString& strLibrary, int& nType)
{
    // The table is read afresh on each call. For the word "abc" the library comes from
    // plug/abc/file and the number from plug/abc/type; strLibrary and nType are set only when both
    // are there.
    const CString strTable = CLanguageTable::LanguageFolder(L"en_US") + L"PlugIns.xml";
    CXmlDocument doc;
    if (doc.Open(strTable) != 0)
    {
        ReportXmlTagFault(doc.GetFault());
        AfxMessageBox(L"PlugIns.xml No Find!", MB_OK);
        return FIND_NO_TABLE;
    }
    if (doc.Parse() != 0 || !doc.IsComplete())
    {
        ReportXmlTagFault(doc.GetFault());
        AfxMessageBox(L"PlugIns.xml Error!", MB_OK);
        return FIND_TABLE_UNREADABLE;
    }
    // Tested after the table, so a missing or broken table is reported even for a file that has no
    // type word.
    const CString strWord(lpszType ? lpszType : L"");
    if (strWord.IsEmpty())
        return FIND_NO_ENTRY;
    CString strFile;
    if (!doc.GetValue({L"plug", strWord.GetString(), L"file"}, strFile))
        return FIND_NO_ENTRY;
    CString strTypeText;
    if (!doc.GetValue({L"plug", strWord.GetString(), L"type"}, strTypeText))
    {
        AfxMessageBox(L"PlugIns.xml Error!", MB_OK);
        return FIND_NO_TYPE;
    }
    strFile.Trim();
    strTypeText.Trim();
    strLibrary = strFile;
    // Text that is not a number gives 0.
    nType = _wtoi(strTypeText);
    return 0;
}

int CPlugInHost::OpenBook(CWnd* pParent, LPCTSTR lpszPath, BOOL bEditor, int nEncoding)
{
    // Opening takes two steps: this method finds the plug-in, creates its window and stores the
    // path, and LoadDocument afterwards sends that path to the window. The checks run from the
    // cheapest to the unloading of the old plug-in, which cannot be undone.
    if (!pParent)
        return NO_PARENT;
    if (!lpszPath)
        return NO_PATH;
    if (!*lpszPath)
        return EMPTY_PATH;
    const CString strPath(lpszPath);
    {
        CFileFind find;
        if (!find.FindFile(strPath))
            return NO_FILE;
    }
    // The window shown so far stays until everything that can fail without
    // loading the new plug-in has been checked.
    CString strType;
    // A book container is read only by the plug-in its information names:
    // its bytes are no page file and no text.
    BOOL bContainer = FALSE;
    {
        CDozazBinder binder;
        const UINT nInfoLen = binder.GetInfoLen(strPath);
        // A length of 0 does not rule out a container, as its information may be absent or
        // unreadable, so the first bytes decide.
        const FileStart start = nInfoLen > 0 ? FileStart::CONTAINER : LookAtStart(strPath);
        // Other empty files, and an empty one opened in the editor, go on with an empty type word
        // and end at the plain-text choice below.
        if (start == FileStart::EMPTY && !bEditor && EndsWithNoCase(strPath, L".ovk"))
            return EMPTY_BOOK;
        bContainer = start == FileStart::CONTAINER;
        if (bContainer)
        {
            if (bEditor)
                return CONTAINER_IN_EDITOR;
            const int nStatus = binder.Extract(strPath, L"", nullptr);
            // The status travels inside the result, so FailureCause can find its text: status 3
            // returns EXTRACT_BASE + 3. Without a message module there is no text to look up, and
            // one general code does.
            if (nStatus != 0)
                return m_hMessageModule ? EXTRACT_BASE + nStatus : EXTRACT_FAILED;
            // Made without its information (or with a section that says
            // nothing): no kind to show it as.
            if (nInfoLen == 0)
                return NO_BOOK_TYPE;
            CBookInfo info;
            info.Clear();
            std::vector<char> buffer;
            UINT nRead = 0;
            if (binder.ReadInfo(strPath, buffer, nRead) != CDozazBinder::INFO_READ)
                return NO_BOOKINFO;
            info.ReadBookMessage(buffer.data(), static_cast<int>(nRead));
            // Type may fill all eight characters without a closing zero, so the length is bounded
            // instead of relying on one.
            strType = CString(info.m_Info.Type, static_cast<int>(wcsnlen(info.m_Info.Type, 8)));
        }
        else if (!ReadTypeWord(strPath, strType))
        {
            return NO_FILE;
        }
    }

    CString strLibrary;
    int nType = 0;
    // Every failure leads to the plain-text fallback, a table that could not be read included;
    // only a container is turned away, as its bytes are no text.
    if (FindPlugIn(strType, strLibrary, nType) != 0)
    {
        if (bContainer)
            return NO_BOOK_TYPE;
        // These endings are taken as text without asking; for other files the user has to agree
        // first.
        const BOOL bPlain = EndsWithNoCase(strPath, L"txt") || EndsWithNoCase(strPath, L"htm") ||
                            EndsWithNoCase(strPath, L"xml") || EndsWithNoCase(strPath, L"html");
        if (!bPlain)
        {
            if (!m_hMessageModule)
                return NO_PLUGIN;
            // The question names the file; No ends the road without more words.
            CString strAsk;
            strAsk.Format(MessageText(IDS_PUB_ASK_PLAIN_TEXT), strPath.GetString());
            if (AfxMessageBox(strAsk, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return NO_PLUGIN;
        }
        strLibrary = L"Vudad.dll";
        nType = 0;
    }
    if (!LibraryExists(strLibrary))
        return CANNOT_LOAD;
    // The window shown so far goes; a veto of the plug-in keeps it.
    if (m_pWnd && !CanClose())
        return CLOSE_REFUSED;
    // The old plug-in is gone from here on, whatever the result.
    const int nLoad = LoadPlugIn(pParent, strLibrary, nType, bEditor);
    if (nLoad != 0)
        return nLoad;
    // Sent before LoadDocument sends HC_OPEN, so the plug-in has the encoding when it is told to
    // open the file.
    SetEncoding(nEncoding);
    // Set only after LoadPlugIn, whose UnloadPlugIn empties it.
    m_strPath = strPath;
    return 0;
}

// ---------------------------------------------------------------- host commands

int CPlugInHost::SendCommand(WPARAM nCode, LPARAM lParam)
{
    // A result of 0 means the command was sent, not that the plug-in acted on it. The send returns
    // only after the window has handled it, so callers can pass the address of a local variable as
    // the answer buffer.
    if (!m_pWnd || !m_pWnd->m_hWnd)
        return SEND_NO_WINDOW;
    ::SendMessageW(m_pWnd->m_hWnd, UM_HOST_COMMAND, nCode, lParam);
    return 0;
}

int CPlugInHost::GetBookInfo(BookInfoRecord* pRecord)
{
    if (!pRecord)
        return SEND_NO_RECORD;
    return SendCommand(HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(pRecord));
}

int CPlugInHost::ShowAbout()
{
    // The preset is the answer when there is no window or the plug-in leaves the command alone;
    // the other queries here rely on their presets in the same way.
    INT32 nShown = 0;
    SendCommand(HC_SHOW_ABOUT, reinterpret_cast<LPARAM>(&nShown));
    return nShown;
}

void CPlugInHost::GetMenuIcons(UINT16* pBuffer)
{
    // The buffer needs room for HC_MENU_ICON_VALUES values and keeps its contents when there is no
    // plug-in window.
    if (pBuffer)
        SendCommand(HC_GET_MENU_ICONS, reinterpret_cast<LPARAM>(pBuffer));
}

BOOL CPlugInHost::SetupDialogBar(CWnd* pDialogBar)
{
    SendCommand(HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(pDialogBar));
    // The command brings no answer back, so success is judged by the bar having a child window;
    // one that was there before counts too.
    return pDialogBar && pDialogBar->m_hWnd && ::GetWindow(pDialogBar->m_hWnd, GW_CHILD) != nullptr;
}

void CPlugInHost::GoToPage(int nIndex)
{
    SendCommand(HC_GO_TO_PAGE, static_cast<LPARAM>(nIndex));
}

void CPlugInHost::SetFullScreen(int nState)
{
    SendCommand(HC_SET_FULLSCREEN, static_cast<LPARAM>(nState));
}

HMENU CPlugInHost::GetMenu()
{
    HMENU hMenu = nullptr;
    SendCommand(HC_GET_MENU, reinterpret_cast<LPARAM>(&hMenu));
    return hMenu;
}

int CPlugInHost::IsLoaded()
{
    INT32 nLoaded = 0;
    SendCommand(HC_IS_LOADED, reinterpret_cast<LPARAM>(&nLoaded));
    return nLoaded;
}

HMODULE CPlugInHost::GetResourceModule()
{
    HMODULE hModule = nullptr;
    SendCommand(HC_GET_RESOURCE_MODULE, reinterpret_cast<LPARAM>(&hModule));
    return hModule;
}

void CPlugInHost::SetEncoding(int nEncoding)
{
    SendCommand(HC_SET_ENCODING, static_cast<LPARAM>(nEncoding));
}

int CPlugInHost::CanClose()
{
    // Preset to 1, so a plug-in that does not answer can be closed and only a written 0 is a veto.
    INT32 nCan = 1;
    SendCommand(HC_CAN_CLOSE, reinterpret_cast<LPARAM>(&nCan));
    return nCan;
}

void CPlugInHost::GetToolBarInfo(INT32* pInfo)
{
    if (!pInfo)
        return;
    // The buffer holds four values. The first is left as the caller set it, so it keeps that value
    // unless the plug-in writes it.
    pInfo[1] = pInfo[2] = pInfo[3] = 0;
    SendCommand(HC_GET_TOOLBAR_INFO, reinterpret_cast<LPARAM>(pInfo));
}

UINT16 CPlugInHost::GetAccelerator()
{
    INT32 nID = 0;
    SendCommand(HC_GET_ACCELERATOR, reinterpret_cast<LPARAM>(&nID));
    // Resource identifiers fit in 16 bits; 0 means no accelerator was named.
    return static_cast<UINT16>(nID);
}

int CPlugInHost::HasEncodings()
{
    INT32 nHas = 0;
    SendCommand(HC_HAS_ENCODINGS, reinterpret_cast<LPARAM>(&nHas));
    return nHas;
}

int CPlugInHost::Save(LPCTSTR lpszPath, int nEncoding)
{
    if (!m_pWnd || !m_pWnd->m_hWnd)
        return SEND_NO_WINDOW;
    // The encoding goes with this one save: when the plug-in refuses it or
    // cannot write, the document keeps the encoding it had, or the next
    // plain save would write its own file in the refused one.
    const BOOL bChange = nEncoding != -1;
    // Has to be read before the new encoding is sent. With 1 in force and a save asked for in 2, a
    // refusal puts 1 back, while success leaves 2 in force; -1 asks for no change at all.
    const int nBefore = bChange ? GetEncoding() : -1;
    if (bChange)
        SendCommand(HC_SET_ENCODING, static_cast<LPARAM>(nEncoding));
    // Sent directly because SendCommand drops the window's reply, and here the reply is the
    // result, 0 for saved.
    const int nSaved =
        static_cast<int>(::SendMessageW(m_pWnd->m_hWnd, UM_HOST_COMMAND, HC_SAVE, reinterpret_cast<LPARAM>(lpszPath)));
    // The window is tested again because it may have gone while the save was being handled.
    if (nSaved != 0 && bChange && m_pWnd && m_pWnd->m_hWnd)
        SendCommand(HC_SET_ENCODING, static_cast<LPARAM>(nBefore));
    return nSaved;
}

int CPlugInHost::GetEncoding()
{
    // Also the result when no plug-in answers, so a 0 alone does not show that a document is open.
    INT32 nEncoding = 0;
    SendCommand(HC_GET_ENCODING, reinterpret_cast<LPARAM>(&nEncoding));
    return nEncoding;
}

void CPlugInHost::FontChanged()
{
    SendCommand(HC_FONT_CHANGED, 0);
}
