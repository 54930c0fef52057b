/*
 * Stands between the host and two child views, the source pane from the base window and a page
 * preview, and decides which of them gets each command, key and host request. The preview is made
 * hidden while the window is created and lives until OnDestroy, so the handlers test m_pPreview
 * before they use it. Host requests run through a static command map chained to the base window's
 * map, the preview's notices come back through OnPluginNotify, and each caret move in the source
 * looks up help for the tag under it.
 */
#include "NovelEditWnd.h"

#include "NewNovelDlg.h"

#include "HostProtocol.h"
#include "PagePreview.h"
#include "Resource.h"
#include "TagTip.h"

namespace {

const UINT kPreviewId = 0xFFFF;
const DWORD kPreviewStyle = WS_CHILD | WS_VISIBLE | 4;

// Commands that belong to the preview while it shows.
bool IsPageCommand(UINT nID)
{
    // A page command missing from this list goes to the base routing even while the preview shows.
    switch (nID)
    {
    case ID_NOVEL_PREVIOUS:
    case ID_NOVEL_NEXT:
    case ID_NOVEL_FIRST:
    case ID_NOVEL_LAST:
    case ID_NOVEL_CONTENTS:
    case ID_NOVEL_PICK:
        return true;
    default:
        return false;
    }
}

} // namespace

const WCHAR CNovelEditWnd::kNovelLine[] = L"NOVBOOK<HEAD NAME=\"no name\" WIDTH=1020 HEIGHT=596>";

IMPLEMENT_DYNAMIC(CNovelEditWnd, CBookEditWnd)

BEGIN_MESSAGE_MAP(CNovelEditWnd, CBookEditWnd)
    ON_MESSAGE(UM_HOST_COMMAND, OnHostCommand)
    ON_MESSAGE(UM_PLUGIN_NOTIFY, OnPluginNotify)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_NOTIFY(EN_SELCHANGE, IDC_MARKUP_TEXT, OnSelChange)
    ON_COMMAND(ID_VIEW_PREVIEW, OnViewPreview)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PREVIEW, OnUpdateViewPreview)
END_MESSAGE_MAP()

CNovelEditWnd::CNovelEditWnd()
{
    CString names, shortNames;
    names.LoadString(IDS_MARKUP_TAG_NAMES);
    shortNames.LoadString(IDS_MARKUP_TAG_SHORT_NAMES);
    m_tagNames.Load(names, shortNames);
}

// Defined here, where CPagePreview is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
CNovelEditWnd::~CNovelEditWnd() = default;

CWnd* CNovelEditWnd::GetPreview() const
{
    // The window stays owned by m_pPreview, so callers must not keep the pointer past OnDestroy.
    return m_pPreview ? &m_pPreview->Window() : nullptr;
}

int CNovelEditWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBookEditWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // An answer of -1 makes the creation of the whole window fail, so it never comes up with a
    // preview that could not be made.
    if (CreatePreview() != 0)
        return -1;
    // The preview's style has WS_VISIBLE, so without this it would show from the start.
    if (m_pPreview)
        m_pPreview->Window().ShowWindow(SW_HIDE);
    return 0;
}

// Virtual and called from OnCreate, not from the constructor, so a derived window's override
// already runs and picks its own kind.
int CNovelEditWnd::CreatePreview()
{
    return CreatePreviewOf(CPagePreview::KIND_TEXT_BOOK);
}

int CNovelEditWnd::CreatePreviewOf(int nKind)
{
    m_pPreview = CPagePreview::Create(nKind, this, kPreviewStyle, kPreviewId);
    return m_pPreview ? 0 : -1;
}

void CNovelEditWnd::OnDestroy()
{
    // WM_DESTROY arrives before the child windows are destroyed. Once the preview is reset,
    // GetPreview answers null and commands and keys fall through to the base.
    CBookEditWnd::OnDestroy();
    m_pPreview.reset();
}

// ---------------------------------------------------------------- routing

BOOL CNovelEditWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The preview's answer is final: a page command it does not handle is not offered to the base.
    // nCode passes unchanged, so requests to update menu items reach the preview too.
    if (!m_bSourceShown && m_pPreview && IsPageCommand(nID))
        return m_pPreview->RouteCommand(nID, nCode, pExtra, pHandlerInfo);
    return CBookEditWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CNovelEditWnd::PreTranslateMessage(MSG* pMsg)
{
    // The preview sees a key first; one it declines goes the usual way.
    if (!m_bSourceShown && m_pPreview && m_pPreview->TranslateKey(pMsg))
        return TRUE;
    return CBookEditWnd::PreTranslateMessage(pMsg);
}

const CHostCommandMap<CNovelEditWnd>& CNovelEditWnd::HostCommands()
{
    // Built on the first call and shared by all windows of the class. As a function static it also
    // gets the base map ready in time, whatever order the globals are initialised in.
    static const CHostCommandMap<CNovelEditWnd> map(CBookEditWnd::HostCommands(),
                                                    {
                                                        {HC_GET_BOOKINFO, &CNovelEditWnd::OnHostBookInfo},
                                                        {HC_GET_TOOLBAR_INFO, &CNovelEditWnd::OnHostToolbarInfo},
                                                        {HC_GO_TO_PAGE, &CNovelEditWnd::OnHostGoToPage},
                                                        {HC_GET_MENU, &CNovelEditWnd::OnHostMenu},
                                                        {HC_GET_ACCELERATOR, &CNovelEditWnd::OnHostAccelerator},
                                                        {HC_NEW_DOCUMENT, &CNovelEditWnd::OnHostNewDocument},
                                                    });
    return map;
}

LRESULT CNovelEditWnd::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    // HostCommands is static, not virtual, so this handler uses this class's map; a derived window
    // with its own map needs its own OnHostCommand.
    return HostCommands().Dispatch(*this, wParam, lParam);
}

// The preview's record, with the source file's name over its book name.
LRESULT CNovelEditWnd::OnHostBookInfo(const CHostArg& arg)
{
    BookInfoRecord* pRecord = arg.Answer<BookInfoRecord>();
    if (m_pPreview && pRecord)
        m_pPreview->GetBookInfo(*pRecord);
    return CBookEditWnd::OnHostBookInfo(arg);
}

// The second tool bar is the page tool bar; the first is the source's.
LRESULT CNovelEditWnd::OnHostToolbarInfo(const CHostArg& arg)
{
    HC_TOOLBAR_INFO* pInfo = arg.Answer<HC_TOOLBAR_INFO>();
    // The first slot is both question and answer: it comes in as the zero-based number of the bar,
    // so 1 asks for the second, and goes out as a resource ID.
    if (!pInfo || (*pInfo)[0] != 1)
        return CBookEditWnd::OnHostToolbarInfo(arg);
    (*pInfo)[0] = IDR_MARKUP_PAGE_TOOLBAR;
    (*pInfo)[1] = IDB_ENGINE_MENU_ICONS;
    (*pInfo)[2] = 1;
    return 0;
}

LRESULT CNovelEditWnd::OnHostGoToPage(const CHostArg& arg)
{
    if (m_pPreview)
        m_pPreview->GoToPage(arg.Number());
    return 0;
}

LRESULT CNovelEditWnd::OnHostMenu(const CHostArg& arg)
{
    if (HMENU* pMenu = arg.Answer<HMENU>())
        *pMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDM_MARKUP_NOVEL));
    return 0;
}

LRESULT CNovelEditWnd::OnHostAccelerator(const CHostArg& arg)
{
    // The answer is the resource ID, not a loaded table, unlike the menu above, which is handed
    // over as a handle.
    arg.SetAnswer<INT32>(IDR_MARKUP_KEYS);
    return 0;
}

LRESULT CNovelEditWnd::OnHostNewDocument(const CHostArg&)
{
    // NewDocument is virtual, so picture books and test papers are served by this same handler.
    NewDocument();
    return 0;
}

void CNovelEditWnd::NewDocument()
{
    // The wizard makes a whole book from a plain text novel; without one the
    // new text book starts with its first line.
    CNewNovelDlg wizard;
    if (wizard.DoModal() == IDOK)
    {
        // The opened book brings its own text, so the first line must not be set after it.
        OpenFile(wizard.GetBookPath());
        return;
    }
    SetFirstLine(kNovelLine);
}

void CNovelEditWnd::SetFirstLine(LPCTSTR lpszLine)
{
    if (!m_pText)
        return;
    // Path, loaded flag and modify flag stay as they were.
    const BOOL modified = m_pText->GetModify();
    m_pText->SetText(lpszLine);
    // Without this, Undo could bring back the text of the document before.
    m_pText->EmptyUndoBuffer();
    m_pText->SetModify(modified);
    // As after an open, the keys go into the new text at once.
    m_pText->SetFocus();
}

LRESULT CNovelEditWnd::OnPluginNotify(WPARAM wParam, LPARAM lParam)
{
    switch (wParam)
    {
    case PN_OPEN_BOOK:
    case PN_PAGE_CHANGED:
    case PN_STATUS_TEXT:
    case PN_SHOW_BOOKINFO:
        return Notify(wParam, lParam);
    case PN_SCROLL_BY:
        if (lParam)
        {
            // The notice carries a pointer to the two distances, a across and b down.
            const PN_PAIR* pDelta = reinterpret_cast<const PN_PAIR*>(lParam);
            ScrollPreviewBy(pDelta->a, pDelta->b);
        }
        return 0;
    // Text selected in the source is replaced by the insertion, and TRUE lets the user undo it.
    case PN_INSERT_TEXT:
        // Also while the preview hides the source: a picked position goes in
        // at the source's caret.
        if (lParam && m_pText && ::IsWindow(m_pText->m_hWnd))
            m_pText->ReplaceSel(reinterpret_cast<LPCTSTR>(lParam), TRUE);
        return 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- tag tip

void CNovelEditWnd::OnSelChange(NMHDR* pNMHDR, LRESULT* pResult)
{
    CBookEditWnd::OnSelChange(pNMHDR, pResult);
    // Cleared before the lookup, so the help of the last tag goes away when the caret leaves it.
    NotifyText(PN_STATUS_TEXT, L"");
    ShowTagTip();
    *pResult = 0;
}

void CNovelEditWnd::ShowTagTip()
{
    if (!m_pText)
        return;
    long start = 0, end = 0;
    m_pText->GetSel(start, end);
    // Nothing stands before the caret here, so no tag can have been opened.
    if (start == 0)
        return;
    CString before, after, name;
    // Only kReach characters on either side are read, which keeps a caret move cheap in a long
    // text. A start within kReach of the beginning reads from 0 instead of a negative position.
    m_pText->GetTextRange(start > CTagTip::kReach ? start - CTagTip::kReach : 0, start, before);
    m_pText->GetTextRange(start, start + CTagTip::kReach, after);
    if (!CTagTip::NameAtCaret(before, after, name))
        return;
    const int tag = m_tagNames.Find(name);
    if (tag < 0)
        return;
    CString help;
    // The tag's number is the offset of its help string: tag 2 loads IDS_MARKUP_TAG_HELP_BASE + 2.
    // The tag names and the help strings must therefore keep the same numbering.
    help.LoadString(IDS_MARKUP_TAG_HELP_BASE + tag);
    NotifyText(PN_STATUS_TEXT, help);
}
