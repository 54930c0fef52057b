#include "BookEditWnd.h"

#include <algorithm>

#include "AfxApp.h"
#include "AnimationBoxDlg.h"
#include "CodePage.h"
#include "EditMessages.h"
#include "HostProtocol.h"
#include "LanguageTable.h"
#include "Resource.h"
#include "SearchText.h"
#include "SymbolDlg.h"
#include "TextCodec.h"
#include "Utility.h"
#include "XmlDocument.h"

#include <string>

namespace {

const DWORD kTextStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | 0x400;
// Larger page files are refused rather than read whole into memory.
const ULONGLONG kMaxFileBytes = 256ull * 1024 * 1024;

// Windows takes either slash between folders; a path typed on a command line
// may hold forward ones.
int LastSlash(const CString& strPath)
{
    return std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
}

CString FileNameOf(const CString& strPath)
{
    const int slash = LastSlash(strPath);
    return slash < 0 ? strPath : strPath.Mid(slash + 1);
}

CString FolderOf(const CString& strPath)
{
    const int slash = LastSlash(strPath);
    return slash < 0 ? CString() : strPath.Left(slash + 1);
}

std::wstring Wide(const CString& s)
{
    return std::wstring(static_cast<LPCWSTR>(s), static_cast<size_t>(s.GetLength()));
}

// The encoding that a file's byte-order mark fixes; -1 without a mark or file.
int MarkedEncodingOf(LPCTSTR lpszPath)
{
    HANDLE file = CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    std::string head(3, '\0');
    DWORD read = 0;
    if (!ReadFile(file, &head[0], 3, &read, nullptr))
        read = 0;
    CloseHandle(file);
    head.resize(read);
    return CTextCodec::MarkedEncoding(head);
}

CString EncodingName(int nEncoding)
{
    if (nEncoding == CTextCodec::ENCODING_UTF16)
        return L"UTF-16 (Unicode)";
    if (nEncoding == CTextCodec::ENCODING_UTF8)
        return L"UTF-8";
    CString name;
    name.Format(IDS_MARKUP_CODE_PAGE_NAME, static_cast<int>(CTextCodec::CodePageOf(nEncoding)));
    return name;
}

// A file whose mark fixes its encoding is written in another one only when
// the user says so: it would silently become a different kind of file.
bool MayChangeEncoding(const CString& strTarget, int nEncoding)
{
    const int marked = MarkedEncodingOf(strTarget);
    if (marked < 0 || marked == nEncoding)
        return true;
    CString question;
    question.Format(IDS_MARKUP_ENCODING_CHANGE, strTarget.GetString(), EncodingName(marked).GetString(),
                    EncodingName(nEncoding).GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES;
}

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

CBookEditWnd::~CBookEditWnd()
{
    delete m_pText;
    if (m_hPublic)
        FreeLibrary(m_hPublic);
}

CString CBookEditWnd::BackupPathOf(LPCTSTR lpszPath)
{
    // Two documents of one name in different folders must not share a
    // backup, or one would be offered the other's text: the full path,
    // upper-cased, picks the backup too.
    CString upper = lpszPath;
    upper.MakeUpper();
    DWORD hash = 2166136261u;
    for (int i = 0; i < upper.GetLength(); ++i)
        hash = (hash ^ upper[i]) * 16777619u;
    CString name;
    name.Format(L"work\\~$%08X_%s", hash, static_cast<LPCTSTR>(FileNameOf(lpszPath)));
    return AfxGetProgramDir() + name;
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

int CBookEditWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hPublic = CLanguageTable::LoadModule(L"rPublic.dll");
    if (!m_hPublic)
        AfxMessageBox(L"rPublic.dll File No Found!", MB_OK);
    CreateTextCtrl();
    m_bSourceShown = 1;
    if (m_dlgFind.Create(IDD_MARKUP_FIND, this))
    {
        m_dlgFind.SetTarget(this);
        m_dlgFind.CenterWindow();
    }
    if (m_dlgReplace.Create(IDD_MARKUP_REPLACE, this))
    {
        m_dlgReplace.SetTarget(this);
        m_dlgReplace.CenterWindow();
    }
    return 0;
}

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
    m_pText->SetModify(FALSE);
    return TRUE;
}

void CBookEditWnd::OnDestroy()
{
    CWnd::OnDestroy();
    if (m_dlgFind.m_hWnd)
        m_dlgFind.DestroyWindow();
    if (m_dlgReplace.m_hWnd)
        m_dlgReplace.DestroyWindow();
    CloseDocument();
    delete m_pText;
    m_pText = nullptr;
}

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

LRESULT CBookEditWnd::Notify(WPARAM nCode, LPARAM lParam)
{
    CWnd* pParent = GetParent();
    return pParent ? pParent->SendMessage(UM_PLUGIN_NOTIFY, nCode, lParam) : 0;
}

void CBookEditWnd::ShowBox(UINT nStringId, UINT nType, LPCTSTR lpszArg, int nArg)
{
    CString text;
    if (lpszArg)
        text.Format(nStringId, lpszArg);
    else
        text.Format(nStringId, nArg);
    AfxMessageBox(text, nType);
}

int CBookEditWnd::AskBox(UINT nStringId, UINT nType, int nArg)
{
    CString text;
    text.Format(nStringId, nArg);
    return AfxMessageBox(text, nType);
}

// ---------------------------------------------------------------- settings

void CBookEditWnd::ApplyPenFont()
{
    if (!m_pText)
        return;
    CString face = L"Arial";
    int size = 16;
    COLORREF colour = 0;
    CXmlDocument doc;
    if (doc.Open(AfxGetProgramDir() + L"setup.xml") != 0 || doc.Parse() != 0)
        return;
    CString value;
    if (doc.GetValue({L"setup", L"pen", L"FontFace"}, value) == 1)
        face = value;
    if (doc.GetValue({L"setup", L"pen", L"FontSize"}, value) == 1)
        size = _wtoi(value);
    if (doc.GetValue({L"setup", L"pen", L"FontColor"}, value) == 1)
        colour = static_cast<COLORREF>(_wtoi(value));

    CHARFORMAT2W cf = {};
    m_pText->GetDefaultCharFormat(cf);
    cf.dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_SIZE | CFM_FACE;
    cf.dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_AUTOCOLOR);
    cf.crTextColor = colour;
    cf.yHeight = (size / 2) * 30;
    lstrcpynW(cf.szFaceName, face, LF_FACESIZE);
    // The default format too: a text put in later (an opened file) takes it.
    m_pText->SetCharFormat(SCF_DEFAULT, cf);
    m_pText->SetCharFormat(SCF_ALL, cf);
}

// ---------------------------------------------------------------- documents

void CBookEditWnd::SetCurrentPath(LPCTSTR lpszPath)
{
    if (!lpszPath || m_strPath == lpszPath)
        return;
    m_strPath = lpszPath;
    if (!m_strBackupPath.IsEmpty())
        DeleteFileW(m_strBackupPath);
    m_strBackupPath = BackupPathOf(lpszPath);
}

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
    SetCurrentPath(path);

    CUtility util;
    BOOL recovered = FALSE;
    CString text;
    if (util.FileExists(m_strBackupPath) && AskBox(IDS_MARKUP_RECOVER, MB_YESNO | MB_ICONWARNING) == IDYES)
        recovered = TRUE;
    if (!LoadTextFile(recovered ? m_strBackupPath : path, text, m_nEncoding))
        return OPEN_UNREADABLE;
    // The file's mark decided how it was read, whatever encoding was asked
    // for; the document keeps it, so a save writes the file as it was.
    const int marked = MarkedEncodingOf(path);
    if (marked >= 0)
        m_nEncoding = marked;

    // A long load the user stopped leaves the document empty, as an
    // unreadable file does, without a word more.
    if (!m_pText->SetText(text))
        return OPEN_CANCELLED;
    // No undo step may leave an empty document.
    m_pText->EmptyUndoBuffer();
    // A recovered text is not in the file yet: closing must offer to save it.
    m_pText->SetModify(recovered);
    m_pText->SetFocus();
    m_strPath = path;
    m_bJoined = 0;
    SendMessage(WM_SIZE, SIZE_RESTORED, 0);
    SetTimer(kBackupTimer, kBackupMs);
    return 0;
}

int CBookEditWnd::LoadTextFile(LPCTSTR lpszPath, CString& strText, int nEncoding)
{
    strText.Empty();
    CUtility util;
    if (!util.FileExists(lpszPath))
        return 0;
    NotifyText(PN_STATUS_TEXT, lpszPath);
    std::string bytes;
    if (!util.ReadWholeFile(lpszPath, kMaxFileBytes, bytes))
        return 0;
    std::wstring text;
    bool hasNul = false;
    const int decoded = CTextCodec::Decode(bytes, nEncoding, text, hasNul);
    if (decoded == CTextCodec::DECODE_BAD_CODE_PAGE)
        ShowBox(IDS_MARKUP_BAD_CODE_PAGE, MB_OK | MB_ICONSTOP, nullptr, nEncoding);
    if (decoded != CTextCodec::DECODE_OK)
        return 0;
    if (hasNul)
    {
        // The control ends its text at a NUL: without them the rest is kept.
        ShowBox(IDS_MARKUP_HAS_NUL, MB_OK | MB_ICONWARNING, lpszPath);
        text.erase(std::remove(text.begin(), text.end(), L'\0'), text.end());
    }
    strText = CString(text.c_str(), static_cast<int>(text.size()));
    return 1;
}

int CBookEditWnd::SaveFile(LPCTSTR lpszPath)
{
    CString target;
    if (lpszPath)
        target = lpszPath;
    else if (!m_strPath.IsEmpty())
        target = m_strPath;
    else
    {
        Notify(PN_SAVE_AS, 0);
        return SAVE_NO_PATH;
    }
    if (!m_pText)
        return SAVE_NOT_WRITTEN;
    const CString text = m_pText->GetWholeText();
    if (text.IsEmpty())
        return 0;
    if (!MayChangeEncoding(target, m_nEncoding))
        return SAVE_DECLINED;
    const int result = WriteText(target, text, m_nEncoding, FALSE);
    if (result == 0)
        m_pText->SetModify(FALSE);
    return result;
}

int CBookEditWnd::WriteText(LPCTSTR lpszTarget, const CString& strText, int nEncoding, BOOL bQuiet)
{
    std::string bytes;
    bool lossy = false;
    const int encoded = CTextCodec::Encode(Wide(strText), nEncoding, bytes, lossy);
    if (encoded == CTextCodec::ENCODE_BAD_CODE_PAGE)
    {
        if (!bQuiet)
            ShowBox(IDS_MARKUP_BAD_CODE_PAGE, MB_OK | MB_ICONSTOP, nullptr, nEncoding);
        return SAVE_BAD_CODE_PAGE;
    }
    if (encoded != CTextCodec::ENCODE_OK)
        return SAVE_NO_MEMORY;
    if (lossy && !bQuiet &&
        AskBox(IDS_MARKUP_LOSSY, MB_YESNO | MB_ICONWARNING, static_cast<int>(CTextCodec::CodePageOf(nEncoding))) !=
            IDYES)
        return SAVE_DECLINED;

    // The file is replaced only once its new bytes are all on disk beside it.
    const CString target = lpszTarget;
    CString folder = FolderOf(target);
    if (folder.IsEmpty())
        folder = L".\\";
    // A read-only file is not replaced, though the file system would move
    // another file over it.
    const DWORD attributes = GetFileAttributesW(target);
    WCHAR work[MAX_PATH + 1] = {};
    bool written = (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) &&
                   GetTempFileNameW(folder, L"~$w", 0, work) != 0;
    if (written)
    {
        HANDLE file = CreateFileW(work, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        written = file != INVALID_HANDLE_VALUE;
        if (written)
        {
            DWORD done = 0;
            written = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                      done == bytes.size() && FlushFileBuffers(file);
            written = CloseHandle(file) && written;
        }
        written = written && MoveFileExW(work, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!written)
            DeleteFileW(work);
    }
    if (!written)
    {
        if (!bQuiet)
            ShowBox(IDS_MARKUP_SAVE_FAILED, MB_OK | MB_ICONSTOP, target);
        return SAVE_NOT_WRITTEN;
    }
    return 0;
}

int CBookEditWnd::CloseDocument()
{
    if (m_pText && m_pText->GetModify())
    {
        const int answer = AskBox(IDS_MARKUP_SAVE_ASK, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return 0;
        // A save that did not happen (refused, failed, or Save As cancelled)
        // keeps the document: dropping it would lose the text.
        if (answer == IDYES && (SaveFile(nullptr), m_pText->GetModify()))
            return 0;
    }
    if (m_pText)
    {
        m_pText->SetText(L"");
        m_pText->SetModify(FALSE);
    }
    m_strPath.Empty();
    m_bLoaded = 0;
    KillTimer(kBackupTimer);
    if (!m_strBackupPath.IsEmpty())
        DeleteFileW(m_strBackupPath);
    return 1;
}

void CBookEditWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kBackupTimer && m_pText && !m_strBackupPath.IsEmpty())
    {
        // In UTF-16, which holds every character whatever the document's
        // encoding; its mark makes it read back right.
        const CString text = m_pText->GetWholeText();
        if (!text.IsEmpty())
        {
            CreateDirectoryW(AfxGetProgramDir() + L"work", nullptr);
            WriteText(m_strBackupPath, text, CTextCodec::ENCODING_UTF16, TRUE);
        }
    }
    CWnd::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------- host

LRESULT CBookEditWnd::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    INT32* pInt = reinterpret_cast<INT32*>(lParam);
    switch (wParam)
    {
    case HC_OPEN:
        if (OpenFile(reinterpret_cast<LPCTSTR>(lParam)) == 0)
            m_bLoaded = 1;
        break;
    case HC_GET_BOOKINFO:
        if (lParam)
        {
            BookInfoRecord* pRecord = reinterpret_cast<BookInfoRecord*>(lParam);
            const CString name = FileNameOf(m_strPath);
            const int n = name.GetLength() < 31 ? name.GetLength() : 31;
            ZeroMemory(pRecord->FileName, sizeof(pRecord->FileName));
            memcpy(pRecord->FileName, static_cast<LPCTSTR>(name), n * sizeof(WCHAR));
        }
        break;
    case HC_SHOW_ABOUT:
    {
        // The page engine's About box; the host shows its own when the
        // answer stays 0.
        CAnimationBoxDlg box(this);
        if (box.DoModal() != -1 && pInt)
            *pInt = 1;
        break;
    }
    case HC_GET_TOOLBAR_INFO:
        if (pInt)
        {
            if (pInt[0] == 0)
            {
                pInt[0] = IDR_MARKUP_TOOLBAR;
                pInt[1] = IDB_MARKUP_TOOLBAR;
                pInt[2] = 0;
            }
            else
                pInt[0] = 0;
        }
        break;
    case HC_GET_MENU_ICONS:
        if (lParam)
        {
            static const UINT16 kIcons[kEditMenuIconValues] = {238,
                                                               242,
                                                               251,
                                                               IDB_MARKUP_TOOLBAR,
                                                               16,
                                                               16,
                                                               ID_MARKUP_FILE_NEW,
                                                               ID_MARKUP_FILE_OPEN,
                                                               ID_MARKUP_FILE_SAVE,
                                                               ID_EDIT_UNDO,
                                                               ID_EDIT_REDO,
                                                               ID_EDIT_CUT,
                                                               ID_EDIT_COPY,
                                                               ID_EDIT_PASTE,
                                                               ID_EDIT_FIND,
                                                               ID_EDIT_REPLACE,
                                                               ID_MARKUP_SCRAPBOOK,
                                                               ID_MARKUP_HELP,
                                                               0};
            memcpy(reinterpret_cast<void*>(lParam), kIcons, sizeof(kIcons));
        }
        break;
    case HC_GET_MENU:
        if (lParam)
            *reinterpret_cast<HMENU*>(lParam) = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDM_MARKUP_TEXT));
        break;
    case HC_CAN_CLOSE:
    {
        const int closed = CloseDocument();
        if (pInt)
            *pInt = closed;
        break;
    }
    case HC_IS_LOADED:
        if (pInt)
            *pInt = m_bLoaded;
        break;
    case HC_GET_RESOURCE_MODULE:
        if (lParam)
            *reinterpret_cast<HMODULE*>(lParam) = AfxGetResourceHandle();
        break;
    case HC_SET_ENCODING:
        m_nEncoding = static_cast<int>(lParam);
        break;
    case HC_HAS_ENCODINGS:
        if (pInt)
            *pInt = 1;
        break;
    case HC_SAVE:
    {
        // A failed save keeps the path, the modify flag and the backup; the
        // user has been told, and the host can read the code.
        const int saved = SaveFile(reinterpret_cast<LPCTSTR>(lParam));
        if (saved == 0)
            SetCurrentPath(reinterpret_cast<LPCTSTR>(lParam));
        return saved;
    }
    case HC_GET_ENCODING:
        if (pInt)
            *pInt = m_nEncoding;
        break;
    case HC_FONT_CHANGED:
        ApplyPenFont();
        break;
    default:
        break;
    }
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
    return m_pText && ::IsWindow(m_pText->m_hWnd) && ::GetFocus() == m_pText->m_hWnd;
}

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
    if (TextHasFocus())
        m_pText->SetSel(0, -1);
}

void CBookEditWnd::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pText && m_pText->CanUndo());
}

void CBookEditWnd::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pText && m_pText->CanRedo());
}

void CBookEditWnd::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    long start = 0, end = 0;
    if (m_pText)
        m_pText->GetSel(start, end);
    pCmdUI->Enable(m_pText && end > start);
}

void CBookEditWnd::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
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
    const int effective = m_nEncoding >= 3 ? m_nEncoding : codePage.GetDefaultCodePage();
    if (effective != 936)
        return;
    CSymbolDlg dlg(m_hPublic, m_pText, this);
    dlg.DoModal();
}

// ---------------------------------------------------------------- find and replace

void CBookEditWnd::OnEditFind()
{
    if (!m_pText || m_dlgFind.IsWindowVisible() || m_dlgReplace.IsWindowVisible())
        return;
    const CString selected = m_pText->GetSelText();
    if (selected.GetLength() >= 1 && selected.GetLength() <= 127)
        m_dlgFind.SetFindText(selected);
    m_dlgFind.ShowWindow(SW_SHOW);
}

void CBookEditWnd::OnEditReplace()
{
    if (!m_pText || m_dlgFind.IsWindowVisible() || m_dlgReplace.IsWindowVisible())
        return;
    const CString selected = m_pText->GetSelText();
    if (selected.GetLength() >= 1 && selected.GetLength() <= 63)
        m_dlgReplace.SetFindText(selected);
    m_dlgReplace.ShowWindow(SW_SHOW);
}

void CBookEditWnd::ReportNotFound()
{
    CString text;
    text.LoadString(IDS_MARKUP_NOT_FOUND);
    AfxMessageBox(text, MB_OK);
}

int CBookEditWnd::FindAndSelect(WPARAM nFlags, const CString& strFind)
{
    long start = 0, end = 0;
    m_pText->GetSel(start, end);
    const CString what = strFind.Left(CSearchText::kMaxFind);
    const long at = m_pText->FindText(static_cast<DWORD>(nFlags), end, -1, what);
    if (at < 0)
    {
        ReportNotFound();
        return 0;
    }
    m_pText->SetSel(at, at + what.GetLength());
    return 1;
}

LRESULT CBookEditWnd::OnFindNext(WPARAM wParam, LPARAM lParam)
{
    if (!m_pText || !lParam)
        return 0;
    FindAndSelect(wParam, reinterpret_cast<LPCTSTR>(lParam));
    m_pText->SetFocus();
    return 0;
}

LRESULT CBookEditWnd::OnFindSpan(WPARAM wParam, LPARAM lParam)
{
    if (!m_pText || !lParam)
        return 0;
    CString a, b;
    if (!CSearchText::SplitSpan(reinterpret_cast<LPCTSTR>(lParam), a, b))
        a = CString(reinterpret_cast<LPCTSTR>(lParam)).Left(CSearchText::kMaxFind);
    long start = 0, end = 0;
    m_pText->GetSel(start, end);
    CBookRich* pText = m_pText;
    const CSearchText::Span span = CSearchText::FindSpan(
        [pText, wParam](long from, const CString& what) {
            return pText->FindText(static_cast<DWORD>(wParam), from, -1, what);
        },
        end, a, b);
    if (span.nStart < 0)
        ReportNotFound();
    else
        m_pText->SetSel(span.nStart, span.nEnd);
    m_pText->SetFocus();
    return 0;
}

LRESULT CBookEditWnd::OnReplaceNext(WPARAM wParam, LPARAM)
{
    if (!m_pText)
        return 0;
    const CString find = CSearchText::ExpandBreaks(m_dlgReplace.GetFindText(), L"\r");
    if (CSearchText::SelectionMatches(m_pText->GetSelText(), find, (wParam & FR_MATCHCASE) != 0))
        m_pText->ReplaceSel(CSearchText::ExpandBreaks(m_dlgReplace.GetReplacement(), L"\r"), TRUE);
    FindAndSelect(wParam, find);
    m_pText->SetFocus();
    return 0;
}

LRESULT CBookEditWnd::OnReplaceAll(WPARAM, LPARAM lParam)
{
    if (!m_pText)
        return 0;
    const int count = ReplaceAllNow();
    if (count >= 0 && lParam && *reinterpret_cast<INT32*>(lParam))
        ShowBox(IDS_MARKUP_REPLACED, MB_OK, nullptr, count);
    return 0;
}

int CBookEditWnd::ReplaceAllNow()
{
    long start = 0, end = 0;
    m_pText->GetSel(start, end);
    const int firstLine = m_pText->GetFirstVisibleLine();
    CString text = m_pText->GetWholeText();
    const CString find = CSearchText::ExpandBreaks(m_dlgReplace.GetFindText(), L"\r\n");
    const CString replacement = CSearchText::ExpandBreaks(m_dlgReplace.GetReplacement(), L"\r\n");

    CWaitCursor wait;
    CUtility util;
    int count = util.ReplaceAll(text, find, replacement);
    if (count > 0 && !m_pText->ReplaceAllText(text))
        count = -1;
    m_pText->SetFocus();
    m_pText->SetSel(0, 0);
    m_pText->LineScroll(firstLine - m_pText->GetFirstVisibleLine());
    m_pText->SetSel(start, end);
    return count;
}

// ---------------------------------------------------------------- text clean-up

BOOL CBookEditWnd::OnTextCommand(UINT nID)
{
    return m_textCommands.Run(nID);
}

BOOL CBookEditWnd::ReplaceAllSilently(const CString& strFind, const CString& strReplacement)
{
    m_dlgReplace.SetFindText(strFind);
    m_dlgReplace.SetReplacement(strReplacement);
    return !m_pText || ReplaceAllNow() >= 0;
}

void CBookEditWnd::ShowStatus(LPCTSTR lpszText)
{
    NotifyText(PN_STATUS_TEXT, lpszText);
}

void CBookEditWnd::OnUpdateRealign(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_textCommands.CanRealign());
}
