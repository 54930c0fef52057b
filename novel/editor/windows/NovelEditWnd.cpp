#include "NovelEditWnd.h"

#include "NewNovelDlg.h"

#include "HostProtocol.h"
#include "PagePreview.h"
#include "Resource.h"
#include "TagTip.h"
#include "TextCodec.h"

namespace {

const UINT kPreviewId = 0xFFFF;
const DWORD kPreviewStyle = WS_CHILD | WS_VISIBLE | 4;
const int kLineStep = 10;
const int kPageStep = 30;
const int kWheelStep = 4;

// Commands that belong to the preview while it shows.
bool IsPageCommand(UINT nID)
{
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

CString FolderOf(const CString& strPath)
{
    const int slash = strPath.ReverseFind(L'\\');
    return slash < 0 ? CString() : strPath.Left(slash + 1);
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

CNovelEditWnd::~CNovelEditWnd() = default;

CWnd* CNovelEditWnd::GetPreview() const
{
    return m_pPreview ? &m_pPreview->Window() : nullptr;
}

int CNovelEditWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBookEditWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CreatePreview() != 0)
        return -1;
    if (m_pPreview)
        m_pPreview->Window().ShowWindow(SW_HIDE);
    return 0;
}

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
    CBookEditWnd::OnDestroy();
    m_pPreview.reset();
}

// ---------------------------------------------------------------- routing

BOOL CNovelEditWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (!m_bSourceShown && m_pPreview && IsPageCommand(nID))
        return m_pPreview->RouteCommand(nID, nCode, pExtra, pHandlerInfo);
    return CBookEditWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CNovelEditWnd::PreTranslateMessage(MSG* pMsg)
{
    if (!m_bSourceShown && m_pPreview && m_pPreview->TranslateKey(pMsg))
        return TRUE;
    return CBookEditWnd::PreTranslateMessage(pMsg);
}

LRESULT CNovelEditWnd::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    INT32* pInt = reinterpret_cast<INT32*>(lParam);
    switch (wParam)
    {
    case HC_GET_BOOKINFO:
        if (m_pPreview && lParam)
            m_pPreview->GetBookInfo(*reinterpret_cast<BookInfoRecord*>(lParam));
        return CBookEditWnd::OnHostCommand(wParam, lParam);
    case HC_GET_TOOLBAR_INFO:
        if (pInt && pInt[0] == 1)
        {
            pInt[0] = IDR_MARKUP_PAGE_TOOLBAR;
            pInt[1] = IDB_ENGINE_MENU_ICONS;
            pInt[2] = 1;
            return 0;
        }
        return CBookEditWnd::OnHostCommand(wParam, lParam);
    case HC_GO_TO_PAGE:
        if (m_pPreview)
            m_pPreview->GoToPage(static_cast<int>(lParam));
        return 0;
    case HC_GET_MENU:
        if (lParam)
            *reinterpret_cast<HMENU*>(lParam) = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDM_MARKUP_NOVEL));
        return 0;
    case HC_GET_ACCELERATOR:
        if (pInt)
            *pInt = IDR_MARKUP_KEYS;
        return 0;
    case HC_NEW_DOCUMENT:
        NewDocument();
        return 0;
    default:
        return CBookEditWnd::OnHostCommand(wParam, lParam);
    }
}

void CNovelEditWnd::NewDocument()
{
    // The wizard makes a whole book from a plain text novel; without one the
    // new text book starts with its first line.
    CNewNovelDlg wizard;
    if (wizard.DoModal() == IDOK)
    {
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
    m_pText->EmptyUndoBuffer();
    m_pText->SetModify(modified);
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
            const PN_PAIR* pDelta = reinterpret_cast<const PN_PAIR*>(lParam);
            ScrollPreviewBy(pDelta->a, pDelta->b);
        }
        return 0;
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

// ---------------------------------------------------------------- preview

void CNovelEditWnd::OnViewPreview()
{
    TogglePreview();
}

void CNovelEditWnd::OnUpdateViewPreview(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreview != nullptr);
    pCmdUI->SetCheck(m_bSourceShown ? 0 : 1);
}

void CNovelEditWnd::TogglePreview()
{
    if (!m_pText || !m_pPreview)
        return;
    const BOOL modified = m_pText->GetModify();
    if (m_bSourceShown)
        ShowPreview();
    else
        ShowSource();
    m_pText->SetModify(modified);
    SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void CNovelEditWnd::ShowPreview()
{
    if (GetCurrentPath().IsEmpty())
    {
        Notify(PN_SAVE_AS, 0);
        if (GetCurrentPath().IsEmpty())
            return;
    }
    m_pText->GetSel(m_nSelStart, m_nSelEnd);
    const CString folder = FolderOf(GetCurrentPath());
    if (folder.IsEmpty())
        return;

    // The page view reads a file: a copy of the text beside the document,
    // so the page's pictures are found, under a name of its own.
    WCHAR copy[MAX_PATH + 1] = {};
    if (GetTempFileNameW(folder, L"~$p", 0, copy) == 0)
        return;
    if (WriteText(copy, m_pText->GetWholeText(), CTextCodec::ENCODING_UTF16, TRUE) == 0)
        m_pPreview->Open(copy);
    DeleteFileW(copy);

    // The file has CR LF where the control has one break.
    CString before;
    m_pText->GetTextRange(0, m_nSelStart, before);
    int breaks = 0;
    for (int i = 0; i < before.GetLength(); ++i)
        if (before[i] == L'\r')
            ++breaks;
    m_pPreview->GoToTextPos(m_nSelStart + breaks);

    BookInfoRecord record = {};
    m_pPreview->GetBookInfo(record);
    Notify(PN_PAGE_CHANGED, record.Page);
    CString count;
    count.Format(IDS_MARKUP_PAGE_COUNT, static_cast<int>(record.Page));
    NotifyText(PN_COUNT_TEXT, count);

    m_pPreview->Window().ShowWindow(SW_SHOW);
    m_pText->ShowWindow(SW_HIDE);
    m_bSourceShown = 0;
    m_pPreview->Window().SetFocus();
}

void CNovelEditWnd::ShowSource()
{
    m_pPreview->Close();
    Notify(PN_PAGE_CHANGED, static_cast<LPARAM>(-1));
    // Moving the selection there and back brings the caret into view.
    m_pText->SetSel(m_nSelStart + 1, m_nSelEnd + 1);
    m_pText->SetSel(m_nSelStart - 1 < 0 ? 0 : m_nSelStart - 1, m_nSelEnd - 1 < 0 ? 0 : m_nSelEnd - 1);
    m_pText->SetSel(m_nSelStart, m_nSelEnd);
    m_pPreview->Window().ShowWindow(SW_HIDE);
    m_pText->ShowWindow(SW_SHOW);
    m_bSourceShown = 1;
    m_pText->SetFocus();
}

void CNovelEditWnd::OnSize(UINT nType, int cx, int cy)
{
    CBookEditWnd::OnSize(nType, cx, cy);
    UpdatePreviewScrollBars();
}

BOOL CNovelEditWnd::HasScrollBar(int nBar) const
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int thickness = GetSystemMetrics(SM_CYHSCROLL);
    return nBar == SB_HORZ ? window.Height() - client.Height() >= thickness
                           : window.Width() - client.Width() >= thickness;
}

void CNovelEditWnd::UpdatePreviewScrollBars()
{
    if (m_bSourceShown || !m_pPreview)
    {
        ShowScrollBar(SB_BOTH, FALSE);
        SetScrollRange(SB_HORZ, 0, 0);
        SetScrollRange(SB_VERT, 0, 0);
        return;
    }
    const int thickness = GetSystemMetrics(SM_CYHSCROLL);
    CRect client, page;
    GetClientRect(&client);
    m_pPreview->Window().GetClientRect(&page);
    // The client size without bars.
    int width = client.Width() + (HasScrollBar(SB_VERT) ? thickness : 0);
    const int height = client.Height() + (HasScrollBar(SB_HORZ) ? thickness : 0);
    const int w = page.Width(), h = page.Height();
    BOOL horizontal = FALSE, vertical = FALSE;
    if (w > width)
    {
        vertical = h > height - thickness;
        if (vertical)
            width -= thickness;
        horizontal = w > width;
    }
    else if (h > height)
    {
        vertical = TRUE;
        width -= thickness;
        horizontal = w > width;
    }
    ShowScrollBar(SB_HORZ, horizontal);
    ShowScrollBar(SB_VERT, vertical);

    GetClientRect(&client);
    if (client.Width() < w)
    {
        SetScrollRange(SB_HORZ, 0, w - client.Width());
        SetScrollPos(SB_HORZ, 0);
    }
    else
        ShowScrollBar(SB_HORZ, FALSE);
    if (client.Height() < h)
    {
        SetScrollRange(SB_VERT, 0, h - client.Height());
        SetScrollPos(SB_VERT, 0);
    }
    else
        ShowScrollBar(SB_VERT, FALSE);
    PlacePreview();
}

void CNovelEditWnd::PlacePreview()
{
    if (!m_pPreview)
        return;
    m_pPreview->Window().SetWindowPos(nullptr, -GetScrollPos(SB_HORZ), -GetScrollPos(SB_VERT), 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CNovelEditWnd::ScrollTo(int nBar, int nPos)
{
    int low = 0, high = 0;
    GetScrollRange(nBar, &low, &high);
    nPos = nPos < low ? low : (nPos > high ? high : nPos);
    SetScrollPos(nBar, nPos);
    PlacePreview();
}

void CNovelEditWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_bSourceShown)
        return;
    const int pos = GetScrollPos(SB_HORZ);
    int low = 0, high = 0;
    GetScrollRange(SB_HORZ, &low, &high);
    switch (nSBCode)
    {
    case SB_LINELEFT:
        ScrollTo(SB_HORZ, pos - kLineStep);
        break;
    case SB_LINERIGHT:
        ScrollTo(SB_HORZ, pos + kLineStep);
        break;
    case SB_PAGELEFT:
        ScrollTo(SB_HORZ, pos - kPageStep);
        break;
    case SB_PAGERIGHT:
        ScrollTo(SB_HORZ, pos + kPageStep);
        break;
    case SB_LEFT:
        ScrollTo(SB_HORZ, low);
        break;
    case SB_RIGHT:
        ScrollTo(SB_HORZ, high);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollTo(SB_HORZ, static_cast<int>(nPos));
        break;
    default:
        break;
    }
}

void CNovelEditWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_bSourceShown)
        return;
    const int pos = GetScrollPos(SB_VERT);
    int low = 0, high = 0;
    GetScrollRange(SB_VERT, &low, &high);
    switch (nSBCode)
    {
    case SB_LINEUP:
        ScrollTo(SB_VERT, pos - kLineStep);
        break;
    case SB_LINEDOWN:
        ScrollTo(SB_VERT, pos + kLineStep);
        break;
    case SB_PAGEUP:
        ScrollTo(SB_VERT, pos - kPageStep);
        break;
    case SB_PAGEDOWN:
        ScrollTo(SB_VERT, pos + kPageStep);
        break;
    case SB_TOP:
        ScrollTo(SB_VERT, low);
        break;
    case SB_BOTTOM:
        ScrollTo(SB_VERT, high);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollTo(SB_VERT, static_cast<int>(nPos));
        break;
    default:
        break;
    }
}

BOOL CNovelEditWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (!m_bSourceShown)
        ScrollTo(SB_VERT, GetScrollPos(SB_VERT) + (zDelta < 0 ? kWheelStep : -kWheelStep));
    return CBookEditWnd::OnMouseWheel(nFlags, zDelta, pt);
}

void CNovelEditWnd::ScrollPreviewBy(int dx, int dy)
{
    if (m_bSourceShown)
        return;
    if (HasScrollBar(SB_HORZ))
        ScrollTo(SB_HORZ, GetScrollPos(SB_HORZ) - dx);
    if (HasScrollBar(SB_VERT))
        ScrollTo(SB_VERT, GetScrollPos(SB_VERT) - dy);
}

// ---------------------------------------------------------------- tag tip

void CNovelEditWnd::OnSelChange(NMHDR* pNMHDR, LRESULT* pResult)
{
    CBookEditWnd::OnSelChange(pNMHDR, pResult);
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
    if (start == 0)
        return;
    CString before, after, name;
    m_pText->GetTextRange(start > CTagTip::kReach ? start - CTagTip::kReach : 0, start, before);
    m_pText->GetTextRange(start, start + CTagTip::kReach, after);
    if (!CTagTip::NameAtCaret(before, after, name))
        return;
    const int tag = m_tagNames.Find(name);
    if (tag < 0)
        return;
    CString help;
    help.LoadString(IDS_MARKUP_TAG_HELP_BASE + tag);
    NotifyText(PN_STATUS_TEXT, help);
}
