/*
 * Runs the source editor's window: it owns the rich-edit pane and passes work on to the document,
 * find-and-replace and text-command members. Host requests arrive as UM_HOST_COMMAND and go
 * through a table to the OnHost methods, which mostly write their answer through the argument;
 * news for the host goes back to the parent as UM_PLUGIN_NOTIFY. Opening goes through
 * CloseDocument first, and the backup timer runs from a successful open to the next close. The
 * pane is missing when its creation failed and after OnDestroy, so methods test m_pText before
 * using it.
 */
#include "BookEditWnd.h"

#include "AfxApp.h"
#include "AnimationBoxDlg.h"
#include "CodePage.h"
#include "EditMessages.h"
#include "HostProtocol.h"
#include "LanguageTable.h"
#include "MarkupHostAnswers.h"
#include "PenFont.h"
#include "Resource.h"
#include "Settings.h"
#include "SymbolDlg.h"

namespace {

const DWORD kTextStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | 0x400;

} // namespace

IMPLEMENT_DYNAMIC(CBookEditWnd, CWnd)

BEGIN_MESSAGE_MAP(CBookEditWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(UM_HOST_COMMAND, OnHostCommand)
    ON_NOTIFY(EN_SELCHANGE, IDC_MARKUP_TEXT, OnSelChange)
    ON_MESSAGE(UM_FIND_NEXT, OnFindNext)
    ON_MESSAGE(UM_REPLACE_NEXT, OnReplaceNext)
    ON_MESSAGE(UM_REPLACE_ALL, OnReplaceAll)
    ON_MESSAGE(UM_FIND_SPAN, OnFindSpan)
    ON_MESSAGE(UM_SOURCE_STATUS, OnSourceStatus)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_COMMAND(ID_EDIT_FIND, OnEditFind)
    ON_COMMAND(ID_EDIT_REPLACE, OnEditReplace)
    ON_COMMAND(ID_INSERT_SYMBOL, OnInsertSymbol)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, OnUpdateHasText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, OnUpdateHasText)
    // The clean-up commands and batches are handled by their own class; the
    // entries are here so that the host's command routing finds them.
    ON_COMMAND_EX(ID_TEXT_STRIP_HTML, OnTextCommand)
    ON_COMMAND_EX(ID_TEXT_SWAP_QUOTES, OnTextCommand)
    ON_COMMAND_EX(ID_TEXT_PAIR_QUOTES, OnTextCommand)
    ON_COMMAND_EX(ID_TEXT_TIDY_CHINESE, OnTextCommand)
    ON_COMMAND_EX(ID_TEXT_TO_SIMPLIFIED, OnTextCommand)
    ON_COMMAND_EX(ID_TEXT_TO_TRADITIONAL, OnTextCommand)
    ON_COMMAND_EX(ID_TEXT_JOIN_NUMBERED, OnTextCommand)
    ON_COMMAND_EX(ID_TEXT_JOIN_FOLDER, OnTextCommand)
    ON_COMMAND_EX(ID_TEXT_JOIN_FILES, OnTextCommand)
    ON_COMMAND_EX(ID_TEXT_INSERT_FILE, OnTextCommand)
    ON_COMMAND_EX(ID_TEXT_REALIGN_DBCS, OnTextCommand)
    ON_COMMAND_EX(ID_BATCH_EDIT, OnTextCommand)
    ON_COMMAND_EX(ID_BATCH_RUN, OnTextCommand)
    ON_UPDATE_COMMAND_UI(ID_TEXT_REALIGN_DBCS, OnUpdateRealign)
END_MESSAGE_MAP()

CBookEditWnd::CBookEditWnd() = default;

// OnDestroy has already deleted the pane and cleared the pointer in the usual case, and deleting
// null does nothing; this covers a window object that goes without a WM_DESTROY.
CBookEditWnd::~CBookEditWnd()
{
    delete m_pText;
}

// ---------------------------------------------------------------- life

BOOL CBookEditWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A pane smaller than the window (the preview's page) leaves part of it
    // uncovered: that part is painted anew in the workspace colour, the
    // panes themselves left out, or it would go on showing the source.
    cs.style |= WS_CLIPCHILDREN;
    if (!cs.lpszClass)
        cs.lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_APPWORKSPACE));
    return CWnd::PreCreateWindow(cs);
}

// Only a failure of the base class stops the creation. Without rPublic.dll or without a text pane
// the user gets a message and the window still comes up.
int CBookEditWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hPublic.Reset(CLanguageTable::LoadModule(L"rPublic.dll"));
    if (!m_hPublic)
        AfxMessageBox(L"rPublic.dll File No Found!", MB_OK);
    CreateTextCtrl();
    // Set before the first WM_SIZE, so that OnSize reports the line count from the start.
    m_bSourceShown = 1;
    m_findReplace.Create();
    return 0;
}

// Any earlier pane is deleted first. The new one starts with an empty rectangle and gets its real
// size from OnSize; on failure m_pText is null again, not a pointer to a pane without a window.
BOOL CBookEditWnd::CreateTextCtrl()
{
    delete m_pText;
    m_pText = new CBookRich;
    if (!m_pText->Create(kTextStyle, CRect(0, 0, 0, 0), this, IDC_MARKUP_TEXT))
    {
        delete m_pText;
        m_pText = nullptr;
        AfxMessageBox(L"Failed to create instant bar child\n", MB_OK);
        return FALSE;
    }
    ApplyPenFont();
    // Comes after the font, so that a pane just made counts as unedited even if formatting it set
    // the modify flag.
    m_pText->SetModify(FALSE);
    return TRUE;
}

// The order matters: CloseDocument empties the pane and stops the timer, so it runs while the pane
// object and this window's handle still exist. Its answer is not looked at, as the window goes in
// either case.
void CBookEditWnd::OnDestroy()
{
    CWnd::OnDestroy();
    m_findReplace.Destroy();
    CloseDocument();
    delete m_pText;
    m_pText = nullptr;
}

// The new size in cx and cy is not used for the layout: the window fills its parent's client area,
// and the pane gets the same rectangle. The MoveWindow on itself can bring another WM_SIZE, but
// once the size fits no further one follows.
void CBookEditWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    CWnd* pParent = GetParent();
    if (pParent)
    {
        CRect rect;
        pParent->GetClientRect(&rect);
        MoveWindow(&rect);
        if (m_pText && ::IsWindow(m_pText->m_hWnd))
            m_pText->MoveWindow(&rect);
    }
    if (m_bSourceShown && m_pText)
    {
        CString count;
        count.Format(IDS_MARKUP_LINE_COUNT, m_pText->GetLineCount());
        NotifyText(PN_COUNT_TEXT, count);
    }
}

// Sent and not posted: the parent is done with what lParam points to when this returns, so a
// caller may pass a local string. Without a parent the answer is 0.
LRESULT CBookEditWnd::Notify(WPARAM nCode, LPARAM lParam)
{
    CWnd* pParent = GetParent();
    return pParent ? pParent->SendMessage(UM_PLUGIN_NOTIFY, nCode, lParam) : 0;
}

// ---------------------------------------------------------------- settings

void CBookEditWnd::ApplyPenFont()
{
    if (!m_pText)
        return;
    CPenFont font;
    if (!font.Read(CSettings::Program()))
        return;
    CHARFORMAT2W cf = {};
    // Starts from the pane's present default format, so that what CPenFont does not set is carried
    // over.
    m_pText->GetDefaultCharFormat(cf);
    font.ToCharFormat(cf);
    // The default format too: a text put in later (an opened file) takes it.
    m_pText->SetCharFormat(SCF_DEFAULT, cf);
    m_pText->SetCharFormat(SCF_ALL, cf);
}

// ---------------------------------------------------------------- documents

void CBookEditWnd::SetCurrentPath(LPCTSTR lpszPath)
{
    m_document.SetPath(lpszPath);
}

// Returns 0 when the file is open, one of the OPEN_ codes when it was not tried, or the code of
// the document's Read. The checks come before CloseDocument, so a bad path leaves the present
// document alone.
int CBookEditWnd::OpenFile(LPCTSTR lpszPath)
{
    if (!m_pText)
        return OPEN_NO_TEXT_CTRL;
    if (!lpszPath)
        return OPEN_NULL_PATH;
    if (!*lpszPath)
        return OPEN_EMPTY_PATH;
    const CString path = lpszPath; // the argument may live in a buffer CloseDocument changes
    // Opening over a modified text the user chose to keep would lose it.
    if (!CloseDocument())
        return OPEN_KEPT;
    // The old document is closed by now: a failed read does not bring it back, and the backup
    // timer stays off.
    const int read = m_document.Read(path);
    if (read != 0)
        return read;
    m_bJoined = 0;
    // Carries no size, as OnSize asks the parent for it; this makes OnSize report the line count
    // of the new text.
    SendMessage(WM_SIZE, SIZE_RESTORED, 0);
    SetTimer(kBackupTimer, kBackupMs);
    return 0;
}

int CBookEditWnd::LoadTextFile(LPCTSTR lpszPath, CString& strText, int nEncoding)
{
    return m_document.Load(lpszPath, strText, nEncoding);
}

int CBookEditWnd::SaveFile(LPCTSTR lpszPath)
{
    return m_document.Save(lpszPath);
}

int CBookEditWnd::WriteText(LPCTSTR lpszTarget, const CString& strText, int nEncoding, BOOL bQuiet)
{
    return m_document.Write(lpszTarget, strText, nEncoding, bQuiet);
}

// Returns 0 with nothing changed when the document may not be discarded, and 1 once it is closed.
// OpenFile and the host's HC_CAN_CLOSE both rest on this answer.
int CBookEditWnd::CloseDocument()
{
    if (!m_document.MayDiscard())
        return 0;
    if (m_pText)
    {
        m_pText->SetText(L"");
        // After SetText, so that emptying the pane does not count as an edit to be saved.
        m_pText->SetModify(FALSE);
    }
    m_document.Forget();
    m_bLoaded = 0;
    // Otherwise the next tick would call WriteBackup for a document that is closed.
    KillTimer(kBackupTimer);
    return 1;
}

void CBookEditWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kBackupTimer)
        m_document.WriteBackup();
    CWnd::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------- host

const CHostCommandMap<CBookEditWnd>& CBookEditWnd::HostCommands()
{
    // Built at the first call and shared by the windows of this class: the entries are member
    // pointers, and Dispatch is given the window to call them on.
    static const CHostCommandMap<CBookEditWnd> map({
        {HC_OPEN, &CBookEditWnd::OnHostOpen},
        {HC_GET_BOOKINFO, &CBookEditWnd::OnHostBookInfo},
        {HC_SHOW_ABOUT, &CBookEditWnd::OnHostAbout},
        {HC_GET_TOOLBAR_INFO, &CBookEditWnd::OnHostToolbarInfo},
        {HC_GET_MENU_ICONS, &CBookEditWnd::OnHostMenuIcons},
        {HC_GET_MENU, &CBookEditWnd::OnHostMenu},
        {HC_CAN_CLOSE, &CBookEditWnd::OnHostCanClose},
        {HC_IS_LOADED, &CBookEditWnd::OnHostIsLoaded},
        {HC_GET_RESOURCE_MODULE, &CBookEditWnd::OnHostResourceModule},
        {HC_SET_ENCODING, &CBookEditWnd::OnHostSetEncoding},
        {HC_HAS_ENCODINGS, &CBookEditWnd::OnHostHasEncodings},
        {HC_SAVE, &CBookEditWnd::OnHostSave},
        {HC_GET_ENCODING, &CBookEditWnd::OnHostGetEncoding},
        {HC_FONT_CHANGED, &CBookEditWnd::OnHostFontChanged},
    });
    return map;
}

LRESULT CBookEditWnd::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    return HostCommands().Dispatch(*this, wParam, lParam);
}

// The result is 0 even when the open fails; the host learns the outcome through HC_IS_LOADED.
// After OPEN_KEPT m_bLoaded is untouched and still describes the kept document, while a failed
// read leaves it at the 0 CloseDocument set.
LRESULT CBookEditWnd::OnHostOpen(const CHostArg& arg)
{
    if (OpenFile(arg.Path()) == 0)
        m_bLoaded = 1;
    return 0;
}

LRESULT CBookEditWnd::OnHostBookInfo(const CHostArg& arg)
{
    // Nothing is filled in when the argument offers no record to write to.
    if (BookInfoRecord* pRecord = arg.Answer<BookInfoRecord>())
        CMarkupHostAnswers::FillFileName(*pRecord, GetCurrentPath());
    return 0;
}

LRESULT CBookEditWnd::OnHostAbout(const CHostArg& arg)
{
    // The page engine's About box; the host shows its own when the answer
    // stays 0.
    CAnimationBoxDlg box(this);
    // DoModal gives -1 when the box could not be created; the answer then stays as the host set
    // it.
    if (box.DoModal() != -1)
        arg.SetAnswer<INT32>(1);
    return 0;
}

LRESULT CBookEditWnd::OnHostToolbarInfo(const CHostArg& arg)
{
    if (HC_TOOLBAR_INFO* pInfo = arg.Answer<HC_TOOLBAR_INFO>())
        CMarkupHostAnswers::FillToolbarInfo(*pInfo);
    return 0;
}

LRESULT CBookEditWnd::OnHostMenuIcons(const CHostArg& arg)
{
    if (HC_MENU_ICONS* pIcons = arg.Answer<HC_MENU_ICONS>())
        CMarkupHostAnswers::FillMenuIcons(pIcons);
    return 0;
}

LRESULT CBookEditWnd::OnHostMenu(const CHostArg& arg)
{
    // Loads a new menu at each request. This window keeps no handle to it, so it cannot destroy it
    // later.
    if (HMENU* pMenu = arg.Answer<HMENU>())
        *pMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDM_MARKUP_TEXT));
    return 0;
}

// More than a question: an answer of 1 means that the document has already been closed and the
// pane emptied. A host that then stays open is left with no document.
LRESULT CBookEditWnd::OnHostCanClose(const CHostArg& arg)
{
    arg.SetAnswer<INT32>(CloseDocument());
    return 0;
}

LRESULT CBookEditWnd::OnHostIsLoaded(const CHostArg& arg)
{
    arg.SetAnswer<INT32>(m_bLoaded);
    return 0;
}

LRESULT CBookEditWnd::OnHostResourceModule(const CHostArg& arg)
{
    arg.SetAnswer<HMODULE>(AfxGetResourceHandle());
    return 0;
}

LRESULT CBookEditWnd::OnHostSetEncoding(const CHostArg& arg)
{
    m_document.SetEncoding(arg.Number());
    return 0;
}

LRESULT CBookEditWnd::OnHostHasEncodings(const CHostArg& arg)
{
    arg.SetAnswer<INT32>(1);
    return 0;
}

LRESULT CBookEditWnd::OnHostSave(const CHostArg& arg)
{
    // A failed save keeps the path, the modify flag and the backup; the user
    // has been told, and the host can read the code.
    const int saved = SaveFile(arg.Path());
    if (saved == 0)
        SetCurrentPath(arg.Path());
    return saved;
}

LRESULT CBookEditWnd::OnHostGetEncoding(const CHostArg& arg)
{
    arg.SetAnswer<INT32>(GetEncoding());
    return 0;
}

LRESULT CBookEditWnd::OnHostFontChanged(const CHostArg&)
{
    ApplyPenFont();
    return 0;
}

void CBookEditWnd::OnSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (!m_pText)
        return;
    long start = 0, end = 0;
    m_pText->GetSel(start, end);
    const long line = m_pText->LineFromChar(start);
    const long column = start - m_pText->LineIndex(static_cast<int>(line));
    CString where;
    where.Format(L"%d, %d", static_cast<int>(column), static_cast<int>(line));
    NotifyText(PN_PAGE_TEXT, where);
}

// ---------------------------------------------------------------- edit commands

BOOL CBookEditWnd::TextHasFocus() const
{
    // The IsWindow test also matters when no window has the focus: GetFocus then returns null,
    // which would equal the handle of a pane without a window.
    return m_pText && ::IsWindow(m_pText->m_hWnd) && ::GetFocus() == m_pText->m_hWnd;
}

// Like the other clipboard and undo commands here, does nothing while the focus is elsewhere, so a
// command meant for another control does not change the source.
void CBookEditWnd::OnEditUndo()
{
    if (TextHasFocus())
        m_pText->UndoEdit();
}

void CBookEditWnd::OnEditRedo()
{
    if (TextHasFocus())
        m_pText->Redo();
}

void CBookEditWnd::OnEditCopy()
{
    if (TextHasFocus())
        m_pText->Copy();
}

void CBookEditWnd::OnEditCut()
{
    if (TextHasFocus())
        m_pText->Cut();
}

void CBookEditWnd::OnEditPaste()
{
    if (TextHasFocus())
        m_pText->Paste();
}

void CBookEditWnd::OnEditSelectAll()
{
    // An end of -1 stands for the end of the text.
    if (TextHasFocus())
        m_pText->SetSel(0, -1);
}

// Goes by the pane's state and not by the focus, so the entry can be enabled while OnEditUndo
// would do nothing.
void CBookEditWnd::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pText && m_pText->CanUndo());
}

void CBookEditWnd::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pText && m_pText->CanRedo());
}

// Serves Cut as well as Copy. Without a pane both ends stay 0, and an empty selection disables the
// entries in the same way.
void CBookEditWnd::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    long start = 0, end = 0;
    if (m_pText)
        m_pText->GetSel(start, end);
    pCmdUI->Enable(m_pText && end > start);
}

void CBookEditWnd::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    // Windows offers CF_TEXT for Unicode text on the clipboard too, so this one test covers both
    // kinds; a picture alone does not enable the entry.
    pCmdUI->Enable(m_pText && IsClipboardFormatAvailable(CF_TEXT));
}

void CBookEditWnd::OnUpdateHasText(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pText && m_pText->GetTextLength() > 0);
}

void CBookEditWnd::OnInsertSymbol()
{
    if (!m_pText)
        return;
    CCodePage codePage;
    // Encodings 0 to 2 are not code page numbers, so the default code page stands in for them;
    // from 3 up the number is the code page itself. A document in 1252 thus gets no dialog, while
    // a UTF-8 one gets it where the default is 936.
    const int effective = GetEncoding() >= 3 ? GetEncoding() : codePage.GetDefaultCodePage();
    if (effective != 936)
        return;
    CSymbolDlg dlg(m_hPublic, m_pText, this);
    dlg.DoModal();
}

// ---------------------------------------------------------------- find and replace

void CBookEditWnd::OnEditFind()
{
    m_findReplace.ShowFind();
}

void CBookEditWnd::OnEditReplace()
{
    m_findReplace.ShowReplace();
}

// lParam is the address of the text to find, so the sender's string must live until this returns:
// the message has to be sent, not posted.
LRESULT CBookEditWnd::OnFindNext(WPARAM wParam, LPARAM lParam)
{
    m_findReplace.FindNext(wParam, reinterpret_cast<LPCTSTR>(lParam));
    return 0;
}

LRESULT CBookEditWnd::OnFindSpan(WPARAM wParam, LPARAM lParam)
{
    m_findReplace.FindSpan(wParam, reinterpret_cast<LPCTSTR>(lParam));
    return 0;
}

LRESULT CBookEditWnd::OnReplaceNext(WPARAM wParam, LPARAM)
{
    m_findReplace.ReplaceNext(wParam);
    return 0;
}

LRESULT CBookEditWnd::OnReplaceAll(WPARAM, LPARAM lParam)
{
    // lParam points to a 32-bit flag and is not the flag itself; a null pointer counts as 0.
    m_findReplace.ReplaceAll(lParam && *reinterpret_cast<INT32*>(lParam));
    return 0;
}

// ---------------------------------------------------------------- text clean-up

BOOL CBookEditWnd::OnTextCommand(UINT nID)
{
    // The result steers MFC's command routing: FALSE tells it that the command was not handled
    // here, and it goes on looking for another handler.
    return m_textCommands.Run(nID);
}

BOOL CBookEditWnd::ReplaceAllSilently(const CString& strFind, const CString& strReplacement)
{
    return m_findReplace.ReplaceAllSilently(strFind, strReplacement);
}

void CBookEditWnd::ShowStatus(LPCTSTR lpszText)
{
    NotifyText(PN_STATUS_TEXT, lpszText);
}

LRESULT CBookEditWnd::OnSourceStatus(WPARAM, LPARAM lParam)
{
    // lParam is the address of the status text and is read during the call, as with the find
    // messages.
    ShowStatus(reinterpret_cast<LPCTSTR>(lParam));
    return 0;
}

void CBookEditWnd::OnUpdateRealign(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_textCommands.CanRealign());
}
