/*
 * Runs the editor's main window around one document, which a plug-in edits in a child pane.
 * OnCreate builds the pane, toolbars, status bar and New menu; LoadDocument fills them from
 * m_host, and CloseDocument clears them again. m_pEditWnd tells whether a document is open: while
 * it is set, commands go to the edit window first and a further open starts another process. CCall
 * objects mark calls into the plug-in, during which OnClose postpones closing. The edit window
 * reports back through OnPluginNotify.
 */
#include "MainFrm.h"

#include "AfxFileDialog.h"
#include "FileDialogEx.h"
#include "LanguageTable.h"
#include "PenCommandLine.h"
#include "PenFont.h"
#include "PlugInFrame.h"
#include "Resource.h"
#include "Settings.h"
#include "Scrapbook.h"

#include <commdlg.h>
#include <richedit.h>

#include <vector>

IMPLEMENT_DYNCREATE(CMainFrame, CNewFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CNewFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_MESSAGE(UM_PLUGIN_NOTIFY, OnPluginNotify)
    ON_COMMAND(ID_EDITOR_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_EDITOR_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_EDITOR_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_EDITOR_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_EDITOR_PEN_FONT, OnPenFont)
    ON_COMMAND(ID_EDITOR_NEW_TEXT, OnNewText)
    ON_COMMAND_RANGE(ID_EDITOR_NEW_FIRST, ID_EDITOR_NEW_LAST, OnNewEntry)
    ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_EDITOR_PAGE_SLIDER, OnSliderReleased)
    ON_BN_CLICKED(IDC_EDITOR_PAGE_PREVIOUS, OnPreviousPage)
    ON_BN_CLICKED(IDC_EDITOR_PAGE_NEXT, OnNextPage)
END_MESSAGE_MAP()

static_assert(ID_EDITOR_NEW_LAST - ID_EDITOR_NEW_FIRST + 1 == CPlugInTable::kMaxEntries,
              "one New command per entry of the plug-in table");
// LoadDocument passes GetMenuIcons an array of this many values, so it must have room for the
// whole answer.
static_assert(PLUGIN_MENU_ICON_VALUES >= 19, "the edit windows answer 19 menu-icon values");

namespace {

// Plain or rich edit control with the focus, told by its class name.
enum EditKind
{
    NO_EDIT,
    PLAIN_EDIT,
    RICH_EDIT,
};

EditKind FocusEditKind(HWND hFocus)
{
    if (!hFocus)
        return NO_EDIT;
    WCHAR name[64] = L"";
    ::GetClassNameW(hFocus, name, 64);
    // Cutting the name after eight characters makes "RichEdit20W" and "RICHEDIT50W" both compare
    // equal to "RichEdit", while "Edit" is too short to be touched.
    name[8] = L'\0';
    if (_wcsicmp(name, L"Edit") == 0)
        return PLAIN_EDIT;
    if (_wcsicmp(name, L"RichEdit") == 0)
        return RICH_EDIT;
    return NO_EDIT;
}

CString PlainEditSelection(HWND hEdit)
{
    // The positions are taken through the pointers because the message's return value has only 16
    // bits for each of them.
    DWORD start = 0, end = 0;
    ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const int n = ::GetWindowTextLengthW(hEdit);
    std::vector<WCHAR> text(static_cast<size_t>(n) + 1);
    ::GetWindowTextW(hEdit, text.data(), n + 1);
    // The end is held within the text actually fetched, so the copy below cannot read past the
    // buffer. A selection from 3 to 7 gives four characters.
    if (end > static_cast<DWORD>(n))
        end = static_cast<DWORD>(n);
    if (start >= end)
        return CString();
    return CString(text.data() + start, static_cast<int>(end - start));
}

CString RichEditSelection(HWND hEdit)
{
    CHARRANGE range = {};
    ::SendMessageW(hEdit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    if (range.cpMax <= range.cpMin)
        return CString();
    // EM_GETSELTEXT is not told the buffer's size, so the room must be enough beforehand: two
    // bytes per character and eight spare. Ten selected characters give 28 bytes, of which at most
    // 13 units are searched for the terminator.
    std::vector<BYTE> buffer(2 * static_cast<size_t>(range.cpMax - range.cpMin) + 8);
    ::SendMessageW(hEdit, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    const WCHAR* p = reinterpret_cast<const WCHAR*>(buffer.data());
    return CString(p, static_cast<int>(wcsnlen(p, buffer.size() / 2 - 1)));
}

CString FileNamePart(const CString& strPath)
{
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and returns the whole string.
    return strPath.Mid(strPath.ReverseFind(L'\\') + 1);
}

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // A frame whose window was never created gets no OnDestroy, so the plug-in is unloaded here as
    // well. After a normal close this is a repeated call.
    m_host.UnloadPlugIn();
    if (m_hAccel)
        ::DestroyAcceleratorTable(m_hAccel);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    // The flat toolbars are transparent: the frame paints what shows through.
    cs.lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CNewFrameWnd::PreCreateWindow(cs);
}

// ---------------------------------------------------------------- creation

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const CString strFolder = CLanguageTable::LanguageFolder();
    // Start-up goes on without this module after the message. LoadDocument later hands it to the
    // host, and ShowLoadError asks the host for it.
    m_public.Reset(CLanguageTable::LoadModule(L"rPublic.dll"));
    if (!m_public)
        AfxMessageBox(L"rPublic.dll File No Found!", MB_OK);
    if (CNewFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_sysMenu.Detach();
    if (CMenu* pSys = GetSystemMenu(FALSE))
        m_sysMenu.Attach(pSys->m_hMenu);
    if (HMENU hMenu = ::GetMenu(m_hWnd))
        m_menu.Attach(hMenu);
    SetNewMenu(&m_menu);
    // The pane has to exist before any document is loaded, since LoadDocument gives it to the
    // plug-in as the parent window. Returning -1 here or below makes the creation of the frame
    // fail.
    if (!m_wndPane.Create(this))
        return -1;
    for (CNewToolBar& bar : m_wndToolBars)
    {
        if (!bar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, WS_CHILD | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                          AFX_IDW_TOOLBAR))
            return -1;
        // The bars are created once and stay hidden until LoadToolBars gives them a plug-in's
        // buttons.
        bar.ShowWindow(SW_HIDE);
    }
    if (!m_wndStatusBar.Create(this))
        return -1;
    // Without a readable table of at most 100 entries there is no New menu:
    // the editor does not start, and says which file stops it and why.
    const CString strTable = strFolder + L"PlugIns.xml";
    if (const int nRead = m_table.Read(strTable))
    {
        ShowTableError(nRead, strTable);
        return -1;
    }
    // The New menu is expected as the first item of the first menu. The command number follows the
    // table index even where an entry without a type word is skipped: if entry 1 is left out,
    // entry 2 still gets ID_EDITOR_NEW_FIRST + 2, and OnNewEntry finds it by subtraction.
    HMENU hFile = m_menu.m_hMenu ? ::GetSubMenu(m_menu.m_hMenu, 0) : nullptr;
    HMENU hNew = hFile ? ::GetSubMenu(hFile, 0) : nullptr;
    if (hNew)
        for (int i = 0; i < m_table.GetCount(); ++i)
            if (m_table.GetEntry(i).szTypeWord[0])
                ::AppendMenuW(hNew, MF_STRING, static_cast<UINT_PTR>(ID_EDITOR_NEW_FIRST + i),
                              m_table.GetEntry(i).strName);
    SetIcon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_EDITOR_MAIN)), TRUE);
    CenterWindow();
    DragAcceptFiles(TRUE);
    return 0;
}

void CMainFrame::ShowTableError(int nRead, const CString& strTable)
{
    // This text also covers every result code not told apart below.
    UINT nID = IDS_EDITOR_TABLE_UNREADABLE;
    if (nRead == CPlugInTable::BAD_DECLARATION)
        nID = IDS_EDITOR_TABLE_DECLARATION;
    else if (nRead == CPlugInTable::NOT_A_TABLE)
        nID = IDS_EDITOR_TABLE_NOT_PLUG;
    else if (nRead == CPlugInTable::TOO_MANY)
        nID = IDS_EDITOR_TABLE_TOO_MANY;
    CString strMessage;
    strMessage.Format(nID, strTable.GetString());
    AfxMessageBox(strMessage, MB_OK | MB_ICONSTOP);
}

void CMainFrame::OnDestroy()
{
    // The edit window goes before the pane that is its parent.
    m_host.UnloadPlugIn();
    m_pEditWnd = nullptr;
    CNewFrameWnd::OnDestroy();
}

// ---------------------------------------------------------------- open and new

BOOL CMainFrame::StartFurtherEditor(LPCTSTR lpszText, int nNumber, BOOL bNew)
{
    const CString strArguments = PenCommandLineFor(lpszText, nNumber, bNew);
    if (strArguments.IsEmpty())
        return FALSE;
    const CString strProgram = AfxGetProgramPath();
    if (strProgram.IsEmpty())
        return FALSE;
    // The program by its full path, the arguments quoted: no shell and no
    // search along the path reads the line.
    CString strLine = L"\"" + strProgram + L"\" " + strArguments;
    // CreateProcessW may write into its command line, so it gets a writable copy, including the
    // terminator.
    std::vector<WCHAR> line(strLine.GetString(), strLine.GetString() + strLine.GetLength() + 1);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(strProgram, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return FALSE;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    // TRUE means only that the process was started. Closing the two handles does not end it, and
    // whether it could open the document is not reported back here.
    return TRUE;
}

void CMainFrame::ShowLoadError(int nResult, const CString& strText)
{
    // The user said no to opening a file of unknown kind as text.
    if (nResult == CPlugInHost::NO_PLUGIN && m_host.GetMessageModule())
        return;
    CString strMessage;
    strMessage.Format(IDS_EDITOR_OPEN_FAILED, strText.GetString());
    // One box: the file, then what is wrong with it; the code only where
    // the cause is not known.
    CString strCause = m_host.FailureCause(nResult);
    if (strCause.IsEmpty() && nResult == CPlugInHost::NO_FILE)
        strCause.LoadString(IDS_EDITOR_OPEN_WHY_NO_FILE);
    else if (strCause.IsEmpty() && nResult == CPlugInHost::CANNOT_LOAD)
        strCause.LoadString(IDS_EDITOR_OPEN_WHY_NO_LIBRARY);
    if (strCause.IsEmpty())
        strCause.Format(L"(Error Code: %d)", nResult);
    AfxMessageBox(strMessage + L"\n" + strCause, MB_OK);
}

// nNumber depends on bNew: opening, it is the encoding chosen in the dialog; for a new document,
// the type from the plug-in table. A result of 0 means the document is open here, and
// LOAD_OTHER_PROCESS that a further editor was started for it.
int CMainFrame::LoadDocument(LPCTSTR lpszText, int nNumber, BOOL bNew)
{
    const CString strText(lpszText ? lpszText : L"");
    if (strText.IsEmpty())
        return LOAD_EMPTY;
    // One document a process: the window that may have asked stays as it is.
    if (m_pEditWnd)
        return StartFurtherEditor(strText, nNumber, bNew) ? LOAD_OTHER_PROCESS : LOAD_EMPTY;

    // Lives until the function returns, so a close that arrives while the plug-in shows a box
    // during loading is deferred by OnClose.
    CPlugInHost::CCall call;
    m_host.SetMessageModule(m_public);
    int nResult =
        bNew ? m_host.NewDocument(&m_wndPane, strText, nNumber) : m_host.OpenFile(&m_wndPane, strText, nNumber);
    // A plug-in that reports success but has made no window counts as a failure, because
    // everything below works on that window.
    if (nResult == 0 && !m_host.GetWindow())
        nResult = LOAD_NO_EDIT_WINDOW;
    if (nResult != 0)
    {
        ShowLoadError(nResult, strText);
        CloseDocument();
        return nResult;
    }
    // From here on the document counts as open: OnCmdMsg and PreTranslateMessage use the edit
    // window, and CloseDocument has something to undo if the load is refused below.
    m_pEditWnd = m_host.GetWindow();
    // A new document has no path, which makes OnFileSave ask for a name and keeps it out of the
    // recent files.
    m_strPath = bNew ? CString() : strText;
    LoadAccelerators();

    HMENU hMenu = m_host.GetMenu();
    // Zeroed first, so values the plug-in does not fill in reach the menu merge as 0.
    UINT16 icons[PLUGIN_MENU_ICON_VALUES] = {};
    m_host.GetMenuIcons(icons);
    if (hMenu)
        MergePlugInMenu(hMenu, icons, m_host.GetResourceModule());
    LoadToolBars();
    ShowWindow(SW_HIDE);
    RecalcLayout();
    ShowWindow(SW_SHOWMAXIMIZED);

    if (bNew)
    {
        m_host.SendCommand(HC_NEW_DOCUMENT, 0);
        nResult = 0;
    }
    else
    {
        nResult = m_host.LoadDocument();
        // A file the edit window refused (it has said why) leaves the editor
        // as it was before the open, empty: none of the refused file's path,
        // title or encoding stays to be saved over it.
        if (nResult != 0)
        {
            CloseDocument();
            return nResult;
        }
    }
    // The document may have gone meanwhile (the plug-in closed it).
    if (m_pEditWnd)
    {
        BookInfoRecord record = {};
        m_host.GetBookInfo(&record);
        // The name field may be filled to its last character without a terminator, so the search
        // stops after 32.
        ShowTitle(CString(record.FileName, static_cast<int>(wcsnlen(record.FileName, 32))));
    }
    // The path joins the recent files 200 milliseconds later, in OnTimer.
    if (nResult == 0)
        SetTimer(1, 200, nullptr);
    return nResult;
}

void CMainFrame::LoadAccelerators()
{
    const UINT16 nID = m_host.GetAccelerator();
    if (!nID)
        return;
    const HMODULE hModule = m_host.GetResourceModule();
    if (m_hAccel)
        ::DestroyAcceleratorTable(m_hAccel);
    m_hAccel = nullptr;
    // A copy of our own: it does not go with the plug-in's library.
    if (HACCEL hTable = ::LoadAcceleratorsW(hModule, MAKEINTRESOURCEW(nID)))
    {
        // With no destination the call returns the number of keys. The vector has at least one
        // element so that its data pointer is valid even for a count of 0, in which case m_hAccel
        // stays null and PreTranslateMessage skips it.
        const int n = ::CopyAcceleratorTableW(hTable, nullptr, 0);
        std::vector<ACCEL> keys(static_cast<size_t>(n > 0 ? n : 1));
        ::CopyAcceleratorTableW(hTable, keys.data(), n);
        m_hAccel = n > 0 ? ::CreateAcceleratorTableW(keys.data(), n) : nullptr;
    }
}

void CMainFrame::LoadToolBars()
{
    BOOL sameRow[kToolBars] = {};
    int nBars = 0;
    {
        ScopedResourceHandle resources(m_host.GetResourceModule());
        for (; nBars < kToolBars; ++nBars)
        {
            // The array goes in with the bar's index and comes back with the toolbar's resource
            // number first. A 0 there ends the list, so answers for bars 0 and 1 followed by a 0
            // leave nBars at 2.
            INT32 info[4] = {nBars, 0, 0, 0};
            m_host.GetToolBarInfo(info);
            if (info[0] == 0)
                break;
            CNewToolBar& bar = m_wndToolBars[nBars];
            bar.LoadToolBar(static_cast<UINT>(info[0]), m_host.GetResourceModule(), LOWORD(info[1]));
            bar.ShowWindow(SW_SHOW);
            // A nonzero third value asks for a place beside the previous bar. It is only noted
            // here, since docking starts after all bars are loaded.
            sameRow[nBars] = info[2] != 0;
        }
    }
    EnableDocking(CBRS_ALIGN_ANY);
    for (int i = 0; i < nBars; ++i)
    {
        CNewToolBar& bar = m_wndToolBars[i];
        bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_BORDER_BOTTOM);
        bar.EnableDocking(CBRS_ALIGN_ANY);
        if (i > 0 && sameRow[i])
        {
            // Docking beside a bar goes by where that bar stands, so the layout is brought up to
            // date first. Otherwise the previous bar would not yet have its place.
            RecalcLayout();
            DockControlBar(&bar, CBRS_ALIGN_TOP, &m_wndToolBars[i - 1]);
        }
        else
        {
            DockControlBar(&bar);
        }
    }
}

void CMainFrame::MergePlugInMenu(HMENU hMenu, const UINT16* pIcons, HMODULE hModule)
{
    ::MergePlugInMenu(m_menu, m_plugMenu, hMenu, pIcons, hModule);
    DrawMenuBar();
}

void CMainFrame::ShowTitle(const CString& strName)
{
    CString strShown = strName;
    if (strShown.IsEmpty())
        strShown.LoadString(IDS_EDITOR_UNTITLED);
    SetWindowText(L"Vad[ " + strShown + L" ]");
}

// ---------------------------------------------------------------- save and close

void CMainFrame::SaveAs()
{
    if (!m_pEditWnd)
        return;
    CPlugInHost::CCall call;
    const BOOL bEncodings = m_host.HasEncodings() != 0;
    // The last dot is searched in the whole path, which does no harm for a dot in a folder:
    // "C:\a.b\note" yields "b\note", and that is not "txt". A new document has no path, gets -1
    // and so the general filter.
    const int nDot = m_strPath.ReverseFind(L'.');
    const BOOL bText = nDot >= 0 && m_strPath.Mid(nDot + 1).CompareNoCase(L"txt") == 0;
    CString strFilter;
    strFilter.LoadString(bText ? IDS_EDITOR_TEXT_FILTER : IDS_EDITOR_OPEN_FILTER);
    CString strChosen;
    int nSaved = 0;
    if (bEncodings)
    {
        CFileDialogEx dlg(FALSE, L"xml", m_strPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter, this);
        // The dialog starts with the document's present encoding and replaces it with the chosen
        // one on OK.
        dlg.m_nEncoding = m_host.GetEncoding();
        if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
            return;
        strChosen = dlg.GetPathName();
        nSaved = m_host.Save(strChosen, dlg.m_nEncoding);
    }
    else
    {
        CFileDialog dlg(FALSE, nullptr, m_strPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter, this);
        if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
            return;
        strChosen = dlg.GetPathName();
        // -1 stands for no choice of encoding, as this dialog offers none.
        nSaved = m_host.Save(strChosen, -1);
    }
    // A save the edit window refused (it has told the user) leaves the
    // document where it was: the title names the file it is in.
    if (nSaved != 0)
        return;
    // The path changes only after a successful save, because later plain saves and the title
    // depend on it.
    m_strPath = strChosen;
    ShowTitle(FileNamePart(strChosen));
}

// A plug-in that refuses in CanClose leaves everything as it is. Otherwise the plug-in goes first,
// and then whatever it contributed: keys, menus, toolbars and status texts.
void CMainFrame::CloseDocument()
{
    if (!m_pEditWnd)
        return;
    {
        CPlugInHost::CCall call;
        if (!m_host.CanClose())
            return;
    }
    m_host.UnloadPlugIn();
    // Cleared before the layout and ShowWindow calls below, since these can bring in OnSize, which
    // would otherwise use a window that is gone.
    m_pEditWnd = nullptr;
    m_strPath.Empty();
    // The closed plug-in's keys name commands nobody handles any more.
    if (m_hAccel)
        ::DestroyAcceleratorTable(m_hAccel);
    m_hAccel = nullptr;
    RemovePlugInPopups(m_menu);
    DrawMenuBar();
    for (CNewToolBar& bar : m_wndToolBars)
        bar.ShowWindow(SW_HIDE);
    RecalcLayout();
    ShowWindow(SW_HIDE);
    ShowWindow(SW_SHOWNORMAL);
    SetWindowText(L"Vad");
    // A count of 0 and a negative page return the status bar to its state at start-up, without
    // slider and buttons.
    m_wndStatusBar.SetPageCount(0);
    m_wndStatusBar.SetPage(-1);
    m_wndStatusBar.SetPaneText(0, L"");
    m_wndStatusBar.SetPaneText(1, L"");
}

// ---------------------------------------------------------------- messages

void CMainFrame::OnSetFocus(CWnd*)
{
    // The frame passes the focus on to its pane, which is missing only if the message comes before
    // OnCreate has made it.
    if (m_wndPane.m_hWnd)
        m_wndPane.SetFocus();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CNewFrameWnd::OnSize(nType, cx, cy);
    // The message carries zero for width and height; it is a signal that the frame's size has
    // changed and does not tell the new one.
    if (m_pEditWnd && m_pEditWnd->m_hWnd)
        ::SendMessageW(m_pEditWnd->m_hWnd, WM_SIZE, SIZE_RESTORED, 0);
}

BOOL CMainFrame::OnEraseBkgnd(CDC* pDC)
{
    // The transparent toolbars ask the frame for what lies behind them.
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(pDC->m_hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

void CMainFrame::OnClose()
{
    // A close that arrives while the plug-in runs (its box or dialog pumps
    // messages) waits until the call returns.
    if (CPlugInHost::IsInCall())
    {
        CPlugInHost::DeferClose(m_hWnd);
        return;
    }
    if (m_pEditWnd)
    {
        CPlugInHost::CCall call;
        // The question is put to the plug-in before the base class destroys the window, as a
        // refusal has to leave the frame intact.
        if (!m_host.CanClose())
            return;
    }
    CNewFrameWnd::OnClose();
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == 1)
    {
        // A Windows timer repeats until it is killed, and this one is to run once per load. The
        // path is empty for a new document, or when the document was closed before the timer
        // fired.
        KillTimer(1);
        if (!m_strPath.IsEmpty())
            if (CWinApp* pApp = AfxGetApp())
                pApp->AddToRecentFileList(m_strPath);
        return;
    }
    if (nIDEvent == kTrackTimer)
    {
        POINT pt;
        ::GetCursorPos(&pt);
        // WM_NCHITTEST expects screen coordinates, and GetCursorPos delivers just those, so
        // nothing is converted.
        SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        return;
    }
    CNewFrameWnd::OnTimer(nIDEvent);
}

LRESULT CMainFrame::OnPluginNotify(WPARAM wParam, LPARAM lParam)
{
    // For PN_PAGE_CHANGED lParam is a page index and not a pointer, so the text may be looked at
    // only in the cases that carry one.
    const LPCTSTR lpszText = reinterpret_cast<LPCTSTR>(lParam);
    switch (wParam)
    {
    case PN_OPEN_BOOK:
        // With the document open this goes to a further process, so the
        // window that asked outlives its notification.
        if (lpszText && *lpszText)
            LoadDocument(lpszText, 0, FALSE);
        break;
    case PN_PAGE_CHANGED:
    {
        m_wndStatusBar.SetPage(static_cast<int>(lParam));
        BookInfoRecord record = {};
        m_host.GetBookInfo(&record);
        m_wndStatusBar.SetPageCount(record.Page);
        break;
    }
    case PN_STATUS_TEXT:
        // The class name is needed: the bar's own SetPaneText with 0 would overwrite the page text
        // instead of the message.
        m_wndStatusBar.CStatusBar::SetPaneText(0, lpszText ? lpszText : L"");
        break;
    case PN_SAVE_AS:
        SaveAs();
        break;
    case PN_PAGE_TEXT:
        m_wndStatusBar.SetPaneText(0, lpszText ? lpszText : L"");
        break;
    case PN_COUNT_TEXT:
        m_wndStatusBar.SetPaneText(1, lpszText ? lpszText : L"");
        break;
    case PN_CLOSE:
        CloseDocument();
        break;
    default:
        break;
    }
    return 0;
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The edit window gets each command before the frame, so a plug-in can take over a command the
    // frame also handles. What it declines goes the usual way.
    if (m_pEditWnd)
    {
        CPlugInHost::CCall call;
        if (m_pEditWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CNewFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------- commands

void CMainFrame::OnFileOpen()
{
    CString strFilter;
    strFilter.LoadString(IDS_EDITOR_OPEN_FILTER);
    CFileDialogEx dlg(TRUE, L"*.xml", L"", OFN_HIDEREADONLY, strFilter, this);
    // The chosen encoding travels as the document's number.
    if (dlg.DoModal() == IDOK && !dlg.GetPathName().IsEmpty())
        LoadDocument(dlg.GetPathName(), dlg.m_nEncoding, FALSE);
}

void CMainFrame::OnFileSave()
{
    if (m_strPath.IsEmpty())
    {
        // SaveAs itself returns at once when no document is open, so this also covers an empty
        // editor.
        SaveAs();
        return;
    }
    if (m_pEditWnd)
    {
        CPlugInHost::CCall call;
        // A null path and -1 pass on neither a new file nor another encoding.
        m_host.Save(nullptr, -1);
    }
}

void CMainFrame::OnFileSaveAs()
{
    SaveAs();
}

void CMainFrame::OnFileClose()
{
    CloseDocument();
}

void CMainFrame::OnNewText()
{
    // The text editor's library is named directly, so this command works without an entry in the
    // plug-in table.
    LoadDocument(L"Vudad.dll", 0, TRUE);
}

void CMainFrame::OnNewEntry(UINT nID)
{
    const int nIndex = static_cast<int>(nID) - ID_EDITOR_NEW_FIRST;
    // The message map covers the full range of 100 commands, while the table may hold fewer. With
    // five entries the valid indexes are 0 to 4, and a sixth command is ignored.
    if (nIndex < 0 || nIndex >= m_table.GetCount())
        return;
    const PlugInEntry& entry = m_table.GetEntry(nIndex);
    LoadDocument(entry.strFile, entry.nType, TRUE);
}

void CMainFrame::OnPenFont()
{
    CSettings& setup = CSettings::Program();
    PenFont font;
    // If the stored font cannot be read, the dialog is not shown and the settings stay untouched.
    if (font.Read(setup) != 0)
        return;
    LOGFONTW lf = {};
    // A negative height asks for the height of the characters, a positive one would mean the whole
    // cell.
    lf.lfHeight = -font.nSize;
    lf.lfWeight = FW_NORMAL;
    // At most 31 characters are copied into the zeroed field of 32, so the last one remains as
    // terminator.
    wcsncpy(lf.lfFaceName, font.strFace.GetString(), LF_FACESIZE - 1);
    CHOOSEFONTW cf = {};
    cf.lStructSize = sizeof(cf);
    cf.hwndOwner = m_hWnd;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    cf.rgbColors = font.crColor;
    if (!::ChooseFontW(&cf))
        return;
    font.strFace = lf.lfFaceName;
    // The dialog reports tenths of a point: a 12 point font arrives as 120.
    font.nSize = PenFont::SizeFromPointTenths(cf.iPointSize);
    font.crColor = cf.rgbColors;
    // The plug-in is told only after the settings were written, so that it does not hear of a font
    // that was never stored.
    if (font.Write(setup) == 0 && m_pEditWnd)
    {
        CPlugInHost::CCall call;
        m_host.FontChanged();
    }
}

void CMainFrame::OnSliderReleased(NMHDR*, LRESULT* pResult)
{
    // The slider counts pages from 1 and the plug-in from 0: position 5 asks for page index 4.
    m_host.GoToPage(m_wndStatusBar.GetSlider().GetPos() - 1);
    if (pResult)
        *pResult = 0;
}

void CMainFrame::OnPreviousPage()
{
    CSkinSlider& slider = m_wndStatusBar.GetSlider();
    // At slider position 5 the current index is 4, so the previous page is 5 - 2 = 3.
    StepPlugInPage(
        slider, [this](int n) { m_wndStatusBar.SetPage(n); }, m_host, slider.GetPos() - 2);
}

void CMainFrame::OnNextPage()
{
    CSkinSlider& slider = m_wndStatusBar.GetSlider();
    // The slider's position is already the index of the next page: position 5 shows index 4, and 5
    // follows.
    StepPlugInPage(
        slider, [this](int n) { m_wndStatusBar.SetPage(n); }, m_host, slider.GetPos());
}

// ---------------------------------------------------------------- keys

BOOL CMainFrame::ScrapKey(MSG* pMsg, BOOL& bConsumed)
{
    HWND hFocus = ::GetFocus();
    const EditKind kind = FocusEditKind(hFocus);
    const WPARAM key = pMsg->wParam;
    const BOOL bDigit = key >= '0' && key <= '9';
    if (pMsg->message == WM_SYSCHAR)
    {
        // Alt with a digit inserts a scrap. Other Alt characters, and digits outside an edit
        // control, are left alone so that menu letters keep working.
        if (!bDigit || kind == NO_EDIT)
            return FALSE;
        CString strText;
        // A damaged scrapbook (the user has been told) replaces nothing.
        if (LoadScrap(static_cast<int>(key - '0'), strText) == 0)
            ::SendMessageW(hFocus, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(strText.GetString()));
        bConsumed = TRUE;
        return TRUE;
    }
    if (kind == PLAIN_EDIT)
    {
        // Every Control key of a plain edit stops here, whether it did
        // something or not.
        if (bDigit)
        {
            const CString strText = PlainEditSelection(hFocus);
            if (!strText.IsEmpty())
                SaveScrap(static_cast<int>(key - '0'), strText);
        }
        else if (key == 'C')
            ::SendMessageW(hFocus, WM_COPY, 0, 0);
        else if (key == 'V')
            ::SendMessageW(hFocus, WM_PASTE, 0, 0);
        else if (key == 'X')
            ::SendMessageW(hFocus, WM_CUT, 0, 0);
        else if (key == 'Z')
            ::SendMessageW(hFocus, EM_UNDO, 0, 0);
        bConsumed = TRUE;
        return TRUE;
    }
    if (kind == RICH_EDIT)
    {
        if (!bDigit)
        {
            // Other Control keys go straight to the base class, past the edit window's own
            // PreTranslateMessage.
            bConsumed = CNewFrameWnd::PreTranslateMessage(pMsg);
            return TRUE;
        }
        const CString strText = RichEditSelection(hFocus);
        if (strText.IsEmpty())
        {
            // With no selection nothing is stored, and the key reaches the rich edit control
            // without passing through the plug-in.
            bConsumed = FALSE;
            return TRUE;
        }
        SaveScrap(static_cast<int>(key - '0'), strText);
        bConsumed = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // The plug-in's keys come first, so a combination in its table never gets as far as the
    // scrapbook.
    if (m_hAccel && ::TranslateAcceleratorW(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    BOOL bConsumed = FALSE;
    if (pMsg->message == WM_SYSCHAR && ScrapKey(pMsg, bConsumed))
        return bConsumed;
    if (pMsg->message == WM_KEYDOWN)
    {
        // A negative key state means that Control is held down. Scrap keys are tried before the
        // edit window sees the message.
        if (::GetKeyState(VK_CONTROL) < 0 && ScrapKey(pMsg, bConsumed))
            return bConsumed;
        if (m_pEditWnd)
        {
            // The edit window is offered key presses only, and under a CCall, since handling one
            // may open a box that pumps messages.
            CPlugInHost::CCall call;
            if (m_pEditWnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
    }
    return CNewFrameWnd::PreTranslateMessage(pMsg);
}
