#include "NovelView.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "AnimationBoxDlg.h"
#include "BareName.h"
#include "LanguageTable.h"
#include "NovelApp.h"
#include "PageFile.h"
#include "Resource.h"
#include "SearchMarkers.h"
#include "SuperDC.h"
#include "SuperDCSink.h"
#include "TablePainter.h"
#include "TextQuality.h"
#include "Utility.h"
#include "XmlDocument.h"

namespace {

const int kTypedNone = -10;
const int kRemarkKinds = 6;

class CTableDiscard : public CTableSink
{
public:
    void OnCell(const TableCell&, const RECT&) override {}
    void OnTokenError(const CString&) override {}
};

} // namespace

// ---------------------------------------------------------------- CNovelLayout

CNovelLayout::CNovelLayout(CTextMetrics& metrics, CNovelView& view) : CPageLayout(metrics), m_view(view) {}

void CNovelLayout::ReportProblems(const std::vector<std::wstring>& problems)
{
    // Drawing walks the text pagination walked already: a problem the
    // reader has seen for this document is not shown again.
    CString strText;
    for (const std::wstring& problem : problems)
    {
        if (!m_reported.insert(problem).second)
            continue;
        if (!strText.IsEmpty())
            strText += L"\n";
        strText += problem.c_str();
    }
    if (strText.IsEmpty())
        return;
    // Page commands that arrive while the box is up are dropped: the
    // drawing below it has finished, and drawing again now would stack
    // boxes.
    const BOOL bWasReporting = m_view.m_bReporting;
    m_view.m_bReporting = TRUE;
    AfxMessageBox(strText, MB_OK);
    m_view.m_bReporting = bWasReporting;
}

void CNovelLayout::OnShowPage(int spread)
{
    m_view.SetStatusText(L"");
    m_view.m_nPage = spread;
}

void CNovelLayout::DeleteExtractedFiles()
{
    m_view.DeleteExtractedFiles();
}

void CNovelLayout::OnPageChanged(int hostIndex)
{
    if (m_view.m_hWnd)
        m_view.Invalidate(FALSE);
    m_view.Notify(PN_PAGE_CHANGED, hostIndex);
}

void CNovelLayout::OnBlankPage()
{
    // Nothing else repaints it: no page changed, and the host counts none.
    if (m_view.m_hWnd)
        m_view.Invalidate(FALSE);
}

void CNovelLayout::DrawPage(BOOL first)
{
    m_view.DrawPage(first);
}

int CNovelLayout::LookupTag(const WCHAR* tagText, TagRecord& record, int& id)
{
    return m_view.LookupTag(tagText, record, id);
}

int CNovelLayout::DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y, const RECT& rect,
                        BOOL draw, BOOL first)
{
    return m_view.DoTag(record, id, text, index, x, y, rect, draw, first);
}

void CNovelLayout::OnBackgroundMusic(LPCWSTR name)
{
    m_view.OnBackgroundMusic(name);
}

void CNovelLayout::DestroyPageObjects()
{
    m_view.DestroyPageObjects(FALSE);
}

void CNovelLayout::CreatePageObjects()
{
    m_view.CreatePageObjects();
}

void CNovelLayout::DrawRemarks(int layer)
{
    m_view.DrawRemarks(layer);
}

void CNovelLayout::PreScanTag(const TagRecord& record)
{
    if (m_preScan)
        m_preScan(record);
}

// ---------------------------------------------------------------- CNovelView

BEGIN_MESSAGE_MAP(CNovelView, CRemarkWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MENUCHAR()
    ON_WM_MEASUREITEM()
    ON_MESSAGE(UM_REMARK_KIND, OnRemarkKind)
    ON_MESSAGE(UM_HOST_COMMAND, OnHostCommand)
    ON_COMMAND(ID_NOVEL_PREVIOUS, OnPrevious)
    ON_COMMAND(ID_NOVEL_NEXT, OnNext)
    ON_COMMAND(ID_NOVEL_FIRST, OnFirst)
    ON_COMMAND(ID_NOVEL_LAST, OnLast)
    ON_COMMAND(ID_NOVEL_CONTENTS, OnContents)
    ON_COMMAND(ID_NOVEL_SOURCE, OnViewSource)
    ON_COMMAND_RANGE(ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY3, OnQuality)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY3, OnUpdateQuality)
    ON_COMMAND(ID_NOVEL_PICK, OnPick)
    ON_COMMAND(ID_NOVEL_ABOUT, OnAbout)
    ON_COMMAND(ID_NOVEL_BOOKINFO, OnBookInfo)
    ON_COMMAND(ID_NOVEL_FULLSCREEN, OnFullScreen)
    ON_COMMAND(ID_NOVEL_FIND, OnFind)
    ON_COMMAND(ID_NOVEL_REMARK, OnRemarkAction)
END_MESSAGE_MAP()

CNovelView::CNovelView()
    : m_layout(m_metrics, *this)
{
    m_layout.m_Book.Clear();
    SetBookInfoText(m_layout.m_Book.m_Info.Type, 8, L"NOVBOOK");
    // The fold picture is read at once, so its temporary file is not shared
    // with other views for their lives.
    CString strFold = L"mid.jpg";
    if (CUtility().ResourceToTempFile(IDR_ENGINE_FOLD, L"DAT", strFold) == 0)
    {
        if (m_fold.Load(strFold))
            m_layout.SetFoldPicture(&m_fold);
        DeleteFileW(strFold);
    }
    m_hMarkers = ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_ENGINE_MARKER), 16, 0,
                                      RGB(0, 255, 0), IMAGE_BITMAP, LR_CREATEDIBSECTION);
}

CNovelView::~CNovelView()
{
    m_layout.SetDrawSink(nullptr);
    m_pSink.reset();
    if (m_hPublicView)
        FreeLibrary(m_hPublicView);
    if (m_hMarkers)
        ImageList_Destroy(m_hMarkers);
}

LRESULT CNovelView::Notify(WPARAM nCode, LPARAM lParam)
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    return pParent ? pParent->SendMessage(UM_PLUGIN_NOTIFY, nCode, lParam) : 0;
}

void CNovelView::SetStatusText(LPCTSTR lpszText)
{
    Notify(PN_STATUS_TEXT, reinterpret_cast<LPARAM>(lpszText));
}

int CNovelView::MakeViewBuffer(int nWidth, int nHeight)
{
    m_layout.SetDrawSink(nullptr);
    m_pSink.reset();
    const int nResult = MakeBackBuffer(nWidth, nHeight);
    if (nResult == 0)
        MakeSink();
    m_layout.ForgetLastDrawn();
    return nResult;
}

void CNovelView::MakeSink()
{
    if (!m_pDC)
        return;
    m_pDC->SetTextQuality(m_nQuality);
    m_pSink.reset(new CSuperDCSink(*m_pDC));
    m_pSink->SetMarkerImages(m_hMarkers);
    m_layout.SetDrawSink(m_pSink.get());
}

int CNovelView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRemarkWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (const CXmlDocument* pSettings = AfxGetNovelApp().Settings().Get())
        ReadTextQualitySetting(*pSettings, m_nQuality);
    if (m_nQuality < 0 || m_nQuality > 3)
        m_nQuality = 0;
    MakeSink();
    SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &m_bSmoothing, 0);
    m_hPublicView = AfxGetNovelApp().LoadLanguageModule(L"rPublic.dll");
    if (!m_hPublicView)
        AfxMessageBox(L"rPublic.dll File No Found!", MB_OK);
    if (!m_tip.m_hWnd)
        m_tip.Create(this);
    return 0;
}

void CNovelView::OnDestroy()
{
    CloseDocument();
    if (m_hPublicView)
    {
        FreeLibrary(m_hPublicView);
        m_hPublicView = nullptr;
    }
    BOOL bNow = m_bSmoothing;
    SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &bNow, 0);
    if (bNow != m_bSmoothing)
        SystemParametersInfoW(SPI_SETFONTSMOOTHING, m_bSmoothing, nullptr, 0);
    if (m_tip.m_hWnd)
        m_tip.DestroyWindow();
    // The bar lives in the host's dialog bar, which outlives this view.
    if (m_navBar.GetSafeHwnd())
        m_navBar.DestroyWindow();
    m_layout.SetDrawSink(nullptr);
    m_pSink.reset();
    CRemarkWnd::OnDestroy();
}

void CNovelView::OnPaint()
{
    CPaintDC dc(this);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (m_back.IsValid())
        BitBlt(dc.m_hDC, 0, 0, rc.right, rc.bottom, m_back.GetDC(), 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------- open and close

int CNovelView::OpenDocument(LPCTSTR lpszPath, LPCTSTR lpszEntry)
{
    if (!lpszPath)
        return OPEN_NO_PATH;
    if (!*lpszPath)
        return OPEN_EMPTY_PATH;
    const CString strPath = lpszPath;
    if (!CloseDocument())
        return OPEN_CLOSE_CANCELLED;
    const int nResult = OpenClosed(strPath, lpszEntry);
    if (nResult != 0)
        ResetDocument();
    return nResult;
}

int CNovelView::OpenClosed(const CString& strPath, LPCTSTR lpszEntry)
{
    std::unique_ptr<CBookDocument> document(new CBookDocument(m_binder));
    const int nResult = document->Open(strPath, lpszEntry);
    // A document that did not open still owns what it took out.
    m_document = std::move(document);
    if (nResult != 0)
        return nResult;
    return ShowDocument();
}

int CNovelView::ShowDocument()
{
    CBookDocument& document = *m_document;
    CBookInfo& book = m_layout.m_Book;
    book.m_Info = document.GetBook().m_Info;
    BookInfoRecord& info = book.m_Info;
    m_bContainer = document.IsContainer();
    m_strPath = document.GetPath();
    if (m_bContainer)
        m_layout.SetFacePairs(AfxGetNovelApp().FacePairs(info.Language));
    m_resources.reset(new CDocumentResources(document));
    m_layout.SetResources(m_resources.get());
    OpenRemarks(document);

    std::wstring text = document.TakeText();
    ReadHeadLine(text);

    const SIZE page = PageSizeOf(info);
    info.PageSize[0] = page.cx;
    info.PageSize[1] = page.cy;
    MoveWindow(0, 0, page.cx, page.cy);
    MakeViewBuffer(page.cx, page.cy);

    PN_PAIR size = {page.cx, page.cy};
    Notify(PN_CONTENT_SIZE, reinterpret_cast<LPARAM>(&size));
    Notify(PN_LAYOUT_CHANGED, 0);
    CString strLoading;
    strLoading.LoadString(IDS_ENGINE_PAGINATING);
    SetStatusText(strLoading);
    {
        CWaitCursor wait;
        Paginate();
        GoToPage(0);
        SetStatusText(L"");
    }
    return 0;
}

void CNovelView::ReadHeadLine(std::wstring& text)
{
    // Problems of the head scans are shown with those of the pagination
    // that follows, in one box.
    ReadBookHead(m_layout.m_Book, text.c_str(), &m_layout.m_Problems);
    HeadOptions options;
    ReadHeadOptions(text.c_str(), options, &m_layout.m_Problems);
    m_layout.SetHeadOptions(options.format, options.punctuation, options.coverBk);
    if (options.NoteMode() && !text.empty())
        RewritePunctuation(&text[0], static_cast<int>(text.size()));
    m_layout.SetText(std::move(text));
    std::wstring().swap(text);
}

int CNovelView::CloseDocument()
{
    if (!CanClose())
        return 0;
    ResetDocument();
    return 1;
}

CString CNovelView::FetchPageFile(const CString& strName)
{
    CString strPath = strName;
    if (ExtractObjectFile(strPath) == OBJECT_FILE_WORK_COPY)
        m_document->ListExtracted(strPath);
    return strPath;
}

void CNovelView::DeleteExtractedFiles()
{
    if (m_document)
        m_document->LeavePage();
    m_hotAreas.Clear();
}

void CNovelView::ResetDocument()
{
    // The objects go first: their files are in the work folder.
    DestroyPageObjects(TRUE);
    m_sound.Stop();
    m_hotAreas.Clear();
    m_refusedPictures.clear();
    m_keptPictures.clear();
    m_nKeptPixels = 0;
    m_layout.ForgetReportedProblems();
    m_layout.CloseDocument();
    m_layout.SetResources(nullptr);
    m_resources.reset();
    m_document.reset();
    m_strPath.Empty();
    m_nPage = -10;
    m_bLoaded = FALSE;
    m_bContainer = FALSE;
    CBookInfo& book = m_layout.m_Book;
    book.Clear();
    SetBookInfoText(book.m_Info.Type, 8, m_pszKind);
    // The face substitutions stay: they are replaced by the next container's.
}

// ---------------------------------------------------------------- pages

BOOL CNovelView::ShowNavBar(CWnd* pDialogBar)
{
    if (!pDialogBar || !pDialogBar->GetSafeHwnd())
        return FALSE;
    if (m_navBar.GetSafeHwnd())
        m_navBar.DestroyWindow();
    if (!m_navBar.CreateIn(pDialogBar))
        return FALSE;
    pDialogBar->ShowWindow(SW_SHOW);
    // The remark button's tooltip names the current remark kind.
    ShowCurrentKind();
    return TRUE;
}

void CNovelView::Paginate()
{
    m_layout.Paginate();
}

void CNovelView::DrawRemarks(int nLayer)
{
    DrawRemarkLayer(nLayer);
}

int CNovelView::LookupTag(const WCHAR* tagText, TagRecord& record, int& id)
{
    return m_layout.CPageLayout::LookupTag(tagText, record, id);
}

int CNovelView::DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y, const RECT& rect,
                      BOOL draw, BOOL first)
{
    if (id == TAG_TABLE)
    {
        if (draw)
            DoTableTag(record, x, y);
        return 0;
    }
    const int nResult = DoObjectTagOfPage(record, id, x, y, rect, draw, first);
    if (nResult >= 0)
        return nResult;
    return m_layout.CPageLayout::DoTag(record, id, text, index, x, y, rect, draw, first);
}

int CNovelView::PageNumberToHostIndex(int nPage) const
{
    return (nPage - 1) / 2 + (m_layout.HasCover() ? 1 : 0);
}

// ---------------------------------------------------------------- tables

void CNovelView::DoTableTag(const TagRecord& record, int x, int y)
{
    CString strName;
    int nSheet = 0;
    const int nCount = std::min(record.count, 16);
    for (int i = 0; i < nCount && record.attributes[i].name[0]; ++i)
    {
        const TagAttribute& a = record.attributes[i];
        if (wcscmp(a.name, L"NAME") == 0 || wcscmp(a.name, L"FILE") == 0)
            strName = a.value;
        else if (wcscmp(a.name, L"SHEET") == 0)
            nSheet = a.integer;
        else if (wcscmp(a.name, L"X") == 0)
            x = a.integer;
        else if (wcscmp(a.name, L"Y") == 0)
            y = a.integer;
    }
    const CString strPath = FetchPageFile(strName);
    if (strPath.IsEmpty())
        return;
    // A table taken out of a book is read from a work copy: messages name
    // the book and the entry instead.
    DrawTable(strPath, nSheet, x, y, m_bContainer ? m_strPath + L" (" + strName + L")" : CString());
    if (m_bContainer)
        DeleteFileW(strPath);
}

int CNovelView::DrawTable(LPCTSTR lpszPath, int nSheet, int x, int y, LPCTSTR lpszSourceName)
{
    if (!m_pDC)
    {
        // No back buffer: the file is still read, for its result.
        CTableDiscard discard;
        return ReadTableSheet(lpszPath, nSheet, x, y, discard, lpszSourceName);
    }
    int nResult;
    {
        CTablePainter painter(*m_pDC);
        nResult = ReadTableSheet(lpszPath, nSheet, x, y, painter, lpszSourceName);
        // Shown with the page's other problems, once for the document.
        if (!painter.GetTokenError().IsEmpty())
            m_layout.m_Problems.push_back(painter.GetTokenError().GetString());
    }
    m_layout.ApplyFont();
    return nResult;
}

void CNovelView::GoToPage(int nHostIndex)
{
    if (m_bReporting)
        return;
    m_layout.GoToPage(nHostIndex);
    if (m_document)
        m_document->DropUnfetched();
}

void CNovelView::DrawPage(BOOL bFirst)
{
    if (m_bReporting)
        return;
    CWaitCursor wait;
    m_layout.CPageLayout::DrawPage(bFirst);
}

void CNovelView::RedrawPage()
{
    if (m_bReporting)
        return;
    DrawPage(FALSE);
    if (m_document)
        m_document->DropUnfetched();
    Invalidate(FALSE);
}

// ---------------------------------------------------------------- host protocol

LRESULT CNovelView::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    switch (wParam)
    {
    case HC_OPEN:
        if (OpenDocument(reinterpret_cast<LPCTSTR>(lParam), nullptr) == 0)
            m_bLoaded = TRUE;
        break;
    case HC_GET_BOOKINFO:
        if (lParam)
            memcpy(reinterpret_cast<void*>(lParam), &GetRecord(), sizeof(BookInfoRecord));
        break;
    case HC_SHOW_ABOUT:
    {
        // The host shows its own About box when the answer stays 0.
        const BOOL bShown = ShowAnimationBox();
        if (lParam && bShown)
            *reinterpret_cast<INT32*>(lParam) = 1;
        break;
    }
    case HC_GET_MENU_ICONS:
        if (lParam)
        {
            // The bitmap holds the icons in the order of these commands.
            UINT16 icons[HC_MENU_ICON_VALUES] = {
                238, 242, 251, IDB_ENGINE_MENU_ICONS, 16, 16, ID_NOVEL_PREVIOUS, ID_NOVEL_NEXT};
            int n = 8;
            for (UINT nID : kRemarkMenuCommands)
                icons[n++] = static_cast<UINT16>(nID);
            icons[n] = 0;
            memcpy(reinterpret_cast<void*>(lParam), icons, sizeof(icons));
        }
        break;
    case HC_SETUP_DIALOG_BAR:
        ShowNavBar(reinterpret_cast<CWnd*>(lParam));
        break;
    case HC_GO_TO_PAGE:
        GoToPage(static_cast<int>(lParam));
        break;
    case HC_GO_TO_TEXT_POS:
        GoToPage(FindSpreadOfOffset(static_cast<int>(lParam)));
        break;
    case HC_SET_FULLSCREEN:
        m_bFullScreen = lParam != 0;
        break;
    case HC_GET_MENU:
        if (lParam)
            *reinterpret_cast<HMENU*>(lParam) =
                ::LoadMenuW(AfxGetNovelApp().GetResourceModule(), MAKEINTRESOURCEW(IDM_ENGINE_NOVEL));
        break;
    case HC_CAN_CLOSE:
        m_bPick = FALSE;
        {
            const int nClosed = CloseDocument();
            if (lParam)
                *reinterpret_cast<INT32*>(lParam) = nClosed;
        }
        break;
    case HC_IS_LOADED:
        if (lParam)
            *reinterpret_cast<INT32*>(lParam) = m_bLoaded ? 1 : 0;
        break;
    case HC_GET_RESOURCE_MODULE:
        if (lParam)
            *reinterpret_cast<HMODULE*>(lParam) = AfxGetNovelApp().GetResourceModule();
        break;
    default:
        break;
    }
    return 0;
}

// ---------------------------------------------------------------- keys

BOOL CNovelView::PreTranslateMessage(MSG* pMsg)
{
    // Under a host the tip's own key handling never runs: keys come here.
    if (pMsg->message == WM_KEYDOWN && m_tip.m_hWnd)
        m_tip.Hide();
    if (pMsg->message != WM_KEYDOWN)
        return CRemarkWnd::PreTranslateMessage(pMsg);
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    if (nKey >= 0x30 && nKey <= 0x39)
    {
        const int nDigit = static_cast<int>(nKey - 0x30);
        const int nTyped = m_nTyped < 0 ? 0 : m_nTyped;
        if (nTyped <= (INT_MAX - nDigit) / 10)
            m_nTyped = nTyped * 10 + nDigit;
        CString strStatus;
        strStatus.Format(IDS_ENGINE_GO_TO_PAGE, m_nTyped);
        SetStatusText(strStatus);
        return CRemarkWnd::PreTranslateMessage(pMsg); // digits stay unhandled
    }
    switch (nKey)
    {
    case VK_RETURN:
    {
        HWND hField = FindSearchField();
        if (hField && ::GetFocus() == hField)
            OnFind();
        else if (m_nTyped > 0)
            GoToPage(PageNumberToHostIndex(m_nTyped));
        else if (m_nTyped == 0)
            GoToPage(0);
        m_nTyped = kTypedNone;
        return TRUE;
    }
    case VK_LEFT:
        OnPrevious();
        return TRUE;
    case VK_RIGHT:
        OnNext();
        return TRUE;
    default:
        return CRemarkWnd::PreTranslateMessage(pMsg);
    }
}

// ---------------------------------------------------------------- mouse

HCURSOR CNovelView::ModuleCursor(UINT nID, LPCTSTR lpszFallback) const
{
    HCURSOR hCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nID));
    return hCursor ? hCursor : ::LoadCursorW(nullptr, lpszFallback);
}

CPoint CNovelView::TextOrigin(CPoint point) const
{
    const LayoutState& state = m_layout.GetRecords().empty() || m_layout.GetCurrentSpread() < 0
                                   ? m_layout.m_State
                                   : m_layout.GetRecords()[static_cast<size_t>(m_layout.GetCurrentSpread())];
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    const int x = point.x < rc.right / 2 ? point.x - state.leftMargin : point.x - rc.right / 2 - state.rightMargin;
    return CPoint(x, point.y - state.topMargin);
}

void CNovelView::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if ((nFlags & MK_LBUTTON) && !m_bCapture)
    {
        ::SetCursor(ModuleCursor(IDC_ENGINE_DRAG, IDC_SIZEALL));
        PN_PAIR delta = {ptScreen.x - m_ptLast.x, ptScreen.y - m_ptLast.y};
        if (delta.a != 0 || delta.b != 0)
            Notify(PN_SCROLL_BY, reinterpret_cast<LPARAM>(&delta));
    }
    else if (m_bPick)
    {
        ::SetCursor(ModuleCursor(IDC_ENGINE_PICK, IDC_CROSS));
        const CPoint pt = wcsncmp(GetRecord().Type, L"NOVBOOK", 8) == 0 ? TextOrigin(point) : point;
        CString strStatus;
        strStatus.Format(L"%d,%d", pt.x, pt.y);
        SetStatusText(strStatus);
    }
    else
    {
        TrackHotAreas(point);
    }
    m_ptLast = ptScreen;
    CRemarkWnd::OnMouseMove(nFlags, point);
}

void CNovelView::OnLButtonDown(UINT nFlags, CPoint point)
{
    OnMouseMove(nFlags, point);
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    m_ptLast = ptScreen;
    if (m_bCapture)
    {
        CRemarkWnd::OnLButtonDown(nFlags, point);
        return;
    }
    if (m_bPick)
    {
        const bool bNovel = wcsncmp(GetRecord().Type, L"NOVBOOK", 8) == 0;
        if ((nFlags & MK_SHIFT) && !bNovel)
        {
            m_ptPickOrigin = point;
            CString strStatus;
            strStatus.Format(IDS_ENGINE_PICK_ORIGIN, point.x, point.y);
            SetStatusText(strStatus);
            return;
        }
        const CPoint pt = bNovel ? TextOrigin(point) : CPoint(point.x - m_ptPickOrigin.x, point.y - m_ptPickOrigin.y);
        CString strInsert;
        if (nFlags & MK_CONTROL)
            strInsert.Format(L" %d,%d,", pt.x, pt.y);
        else
        {
            strInsert.Format(L"<POSITION X=%d Y=%d>", pt.x, pt.y);
            m_bPick = FALSE;
        }
        Notify(PN_INSERT_TEXT, reinterpret_cast<LPARAM>(strInsert.GetString()));
        return;
    }
    const int nArea = m_hotAreas.HitTest(point);
    if (nArea >= 0)
    {
        RunEvent(m_hotAreas.At(nArea).event);
        return;
    }
    ::SetCursor(ModuleCursor(IDC_ENGINE_DRAG, IDC_SIZEALL));
    CRemarkWnd::OnLButtonDown(nFlags, point);
}

void CNovelView::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRemarkWnd::OnLButtonUp(nFlags, point);
}

// The popup menu's owner-drawn items are the menu kit's.
LRESULT CNovelView::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    return CRemarkWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CNovelView::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CRemarkWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

// The remark layer's current kind changed: its name becomes the remark
// button's tooltip.
LRESULT CNovelView::OnRemarkKind(WPARAM wParam, LPARAM)
{
    if (wParam >= static_cast<WPARAM>(kRemarkKinds))
        return 0;
    m_nRemarkKind = static_cast<int>(wParam) + 1;
    m_strRemarkTip.Empty();
    if (m_hPublicView)
    {
        const wchar_t* p = nullptr;
        const int n = ::LoadStringW(m_hPublicView, IDS_PUB_REMARK_KIND_BASE + static_cast<UINT>(wParam),
                                    reinterpret_cast<LPWSTR>(&p), 0);
        if (n > 0)
            m_strRemarkTip = CString(p, n);
    }
    if (m_navBar.GetSafeHwnd() && !m_strRemarkTip.IsEmpty())
        m_navBar.SetRemarkTip(m_strRemarkTip);
    return 0;
}

void CNovelView::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_layout.GetText().empty())
        return;
    // A remark under the point takes the click with its own menu.
    if (RemarkAt(point) >= 0)
    {
        CRemarkWnd::OnRButtonDown(nFlags, point);
        return;
    }
    ShowViewMenu(point);
    CRemarkWnd::OnRButtonDown(nFlags, point);
}

void CNovelView::ShowViewMenu(CPoint point)
{
    CDrawnMenu menu;
    CDrawnMenu::SetMenuOption(CDrawnMenu::OPTION_FLAT);
    if (!menu.LoadMenu(IDM_ENGINE_POPUP))
        return;
    // The pictures of the host's menu, from the same strip.
    menu.SetBitmapBackground(RGB(238, 242, 251));
    menu.LoadToolBar(IDB_ENGINE_MENU_ICONS);
    CDrawnMenu* pPopup = menu.GetDrawnSubMenu(0);
    if (!pPopup)
        return;
    pPopup->CheckMenuRadioItem(ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY3, ID_NOVEL_QUALITY0 + m_nQuality, MF_BYCOMMAND);
    CString strFull;
    strFull.LoadString(m_bFullScreen ? IDS_ENGINE_FULLSCREEN_OFF : IDS_ENGINE_FULLSCREEN_ON);
    menu.SetItemText(ID_NOVEL_FULLSCREEN, strFull);
    EnableRemarkItems(pPopup);
    ClientToScreen(&point);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// ---------------------------------------------------------------- commands

void CNovelView::OnPrevious()
{
    GoToPage(GetCurrentPage() - 1);
}

void CNovelView::OnNext()
{
    GoToPage(GetCurrentPage() + 1);
}

void CNovelView::OnFirst()
{
    GoToPage(0);
}

void CNovelView::OnLast()
{
    GoToPage(GetSpreadCount() - 1 + (m_layout.HasCover() ? 1 : 0));
}

void CNovelView::OnContents()
{
    const int nSpread = m_layout.FindLabel(L"Content");
    if (nSpread >= 0)
        GoToPage(nSpread + (m_layout.HasCover() ? 1 : 0));
}

void CNovelView::OnQuality(UINT nID)
{
    const int nQuality = static_cast<int>(nID - ID_NOVEL_QUALITY0);
    if (nQuality == m_nQuality)
        return;
    m_nQuality = nQuality;
    // Kept at once: nothing is left to write when the view goes.
    WriteTextQualitySetting(AfxGetNovelApp().Settings().GetPath(), nQuality);
    if (m_pDC)
        m_pDC->SetTextQuality(nQuality);
    m_layout.ForgetLastDrawn();
    GoToPage(GetCurrentPage());
}

void CNovelView::OnUpdateQuality(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(static_cast<int>(pCmdUI->m_nID - ID_NOVEL_QUALITY0) == m_nQuality);
}

void CNovelView::OnPick()
{
    m_bPick = TRUE;
}

void CNovelView::OnAbout()
{
    ShowAnimationBox();
}

BOOL CNovelView::ShowAnimationBox()
{
    CAnimationBoxDlg box(this);
    return box.DoModal() != -1;
}

void CNovelView::OnRemarkAction()
{
    // The remark layer's command of each kind, text note first.
    static const UINT kKindCommands[kRemarkKinds] = {ID_REMARK_NEW_NOTE,      ID_REMARK_NEW_ICON,
                                                     ID_REMARK_NEW_LINE,      ID_REMARK_NEW_ARROW,
                                                     ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE};
    if (m_layout.GetCurrentSpread() < 0 || m_nRemarkKind < 1 || m_nRemarkKind > kRemarkKinds)
        return;
    SendMessage(WM_COMMAND, kKindCommands[m_nRemarkKind - 1], 0);
}

void CNovelView::OnBookInfo()
{
    Notify(PN_SHOW_BOOKINFO, 0);
}

void CNovelView::OnFullScreen()
{
    HWND hActive = ::GetActiveWindow();
    if (hActive)
        ::SendMessageW(hActive, WM_COMMAND, ID_READER_FULLSCREEN, 0);
}

void CNovelView::OnViewSource()
{
    CString strPath;
    if (WriteSpreadSource(strPath))
        OpenSourceText(strPath);
}

void CNovelView::OpenSourceText(const CString& strPath)
{
    const INT_PTR nResult =
        reinterpret_cast<INT_PTR>(ShellExecuteW(m_hWnd, L"open", strPath, nullptr, nullptr, SW_SHOWNORMAL));
    if (nResult > 32)
        return;
    // Nothing opened it: the text is still there for the user to open.
    CString strFormat, strText;
    strFormat.LoadString(IDS_ENGINE_SOURCE_SAVED);
    strText.Format(strFormat, strPath.GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONINFORMATION);
}

BOOL CNovelView::WriteSpreadSource(CString& strPath)
{
    const std::wstring& text = m_layout.GetText();
    const int nSpread = m_layout.GetCurrentSpread();
    if (text.empty() || nSpread < 0)
        return FALSE;
    const std::vector<PageRecord>& records = m_layout.GetRecords();
    size_t nStart = static_cast<size_t>(records[static_cast<size_t>(nSpread)].textOffset);
    size_t nEnd = static_cast<size_t>(nSpread) + 1 < records.size()
                      ? static_cast<size_t>(records[static_cast<size_t>(nSpread) + 1].textOffset)
                      : text.size();
    nEnd = std::min(nEnd, text.size());
    if (nStart < nEnd && text[nStart] == L'\n')
        ++nStart;
    if (nEnd < text.size() && text[nEnd] == L'\n' && nEnd > nStart)
        --nEnd;
    if (nStart >= nEnd)
        return FALSE;
    CUtility().GetTempDir(strPath);
    strPath += L"_bookcode.txt";
    HANDLE h = CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD nWritten = 0;
    const BYTE bom[2] = {0xFF, 0xFE};
    BOOL bOk = WriteFile(h, bom, 2, &nWritten, nullptr);
    bOk = bOk &&
          WriteFile(h, text.data() + nStart, static_cast<DWORD>((nEnd - nStart) * sizeof(WCHAR)), &nWritten, nullptr);
    CloseHandle(h);
    return bOk;
}

// ---------------------------------------------------------------- find

int CNovelView::MarkSearchHits(LPCTSTR lpszFind)
{
    std::wstring out;
    const int nCount = InsertSearchMarkers(m_layout.GetText(), lpszFind, out);
    m_layout.SetText(std::move(out));
    return nCount;
}

void CNovelView::ShowNextHit(int nSpread)
{
    Paginate();
    const std::wstring& text = m_layout.GetText();
    const std::vector<PageRecord>& records = m_layout.GetRecords();
    size_t nFrom = 0;
    if (nSpread >= 0 && static_cast<size_t>(nSpread) + 1 < records.size())
        nFrom = static_cast<size_t>(records[static_cast<size_t>(nSpread) + 1].textOffset);
    size_t nHit = text.find(kSearchMarker, nFrom);
    if (nHit == std::wstring::npos)
        nHit = text.find(kSearchMarker);
    if (nHit == std::wstring::npos)
        return;
    GoToPage(FindSpreadOfOffset(static_cast<int>(nHit)));
    RedrawPage();
    if (HWND hField = FindSearchField())
    {
        HWND hButton = ::GetDlgItem(::GetParent(hField), ID_NOVEL_FIND);
        if (hButton)
            ::SetFocus(hButton);
    }
}

HWND CNovelView::FindSearchField() const
{
    struct Search
    {
        HWND hFound;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            if (::GetDlgCtrlID(hWnd) != IDC_NOVEL_SEARCH_FIELD)
                return TRUE;
            reinterpret_cast<Search*>(lParam)->hFound = hWnd;
            return FALSE;
        }
    } search = {nullptr};
    HWND hTop = ::GetAncestor(m_hWnd, GA_ROOT);
    if (hTop)
        EnumChildWindows(hTop, &Search::Visit, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

void CNovelView::OnFind()
{
    if (m_layout.GetText().empty())
        return;
    CString strFind;
    if (HWND hField = FindSearchField())
    {
        const int nLength = ::GetWindowTextLengthW(hField);
        ::GetWindowTextW(hField, strFind.GetBuffer(nLength + 1), nLength + 1);
        strFind.ReleaseBuffer();
    }
    if (strFind.IsEmpty())
        return;
    const int nSpread = m_layout.GetCurrentSpread();
    if (strFind == m_strLastFind)
    {
        ShowNextHit(nSpread);
        return;
    }
    CString strStatus;
    strStatus.LoadString(IDS_ENGINE_SEARCHING);
    SetStatusText(strStatus);
    int nCount;
    {
        CWaitCursor wait;
        nCount = MarkSearchHits(strFind);
        m_strLastFind = strFind;
    }
    CString strFound;
    strFound.Format(IDS_ENGINE_FOUND, nCount);
    AfxMessageBox(strFound, MB_OK);
    if (nCount > 0)
        ShowNextHit(nSpread);
}
