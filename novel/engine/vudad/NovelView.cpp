// The page view's window and the book's open road: opening a page file or
// a book container, the tables it draws into the back buffer, the problems
// it reports, and the mouse. How a page turns (NovelViewPages), its
// commands, its find and its remark layer's surface are in files of their
// own.
#include "NovelView.h"

#include <algorithm>
#include <cwchar>

#include "BareName.h"
#include "LanguageTable.h"
#include "NovelApp.h"
#include "PageFile.h"
#include "Resource.h"
#include "SuperDC.h"
#include "SuperDCSink.h"
#include "TablePainter.h"
#include "TextQuality.h"
#include "ResourceFile.h"
#include "XmlDocument.h"

namespace {

class CTableDiscard : public CTableSink
{
public:
    void OnCell(const TableCell&, const RECT&) override {}
    void OnTokenError(const CString&) override {}
};

} // namespace

// ---------------------------------------------------------------- CNovelView

BEGIN_MESSAGE_MAP(CNovelView, CPageWindow)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(UM_REMARK_KIND, OnRemarkKind)
    ON_MESSAGE(UM_HOST_COMMAND, OnHostCommand)
    ON_COMMAND(ID_NOVEL_CONTENTS, OnContents)
    ON_COMMAND(ID_NOVEL_SOURCE, OnViewSource)
    ON_COMMAND_RANGE(ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY3, OnQuality)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY3, OnUpdateQuality)
    ON_COMMAND(ID_NOVEL_PICK, OnPick)
    ON_COMMAND(ID_NOVEL_FIND, OnFind)
    ON_COMMAND(ID_NOVEL_REMARK, OnRemarkAction)
    ON_COMMAND_RANGE(ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE, OnRemarkCommand)
    ON_COMMAND_RANGE(ID_REMARK_NEW_NOTE, ID_REMARK_REPLY, OnRemarkCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE, OnUpdateRemarkCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_REMARK_NEW_NOTE, ID_REMARK_REPLY, OnUpdateRemarkCommand)
END_MESSAGE_MAP()

CNovelView::CNovelView() : m_remarkLayer(AfxGetNovelApp().Settings(), m_binder), m_layout(m_metrics)
{
    m_remarkLayer.SetSurface(this);
    m_layout.SetHooks(this);
    m_layout.m_Book.Clear();
    SetBookInfoText(m_layout.m_Book.m_Info.Type, 8, L"NOVBOOK");
    // The fold picture is read at once, so its temporary file is not shared
    // with other views for their lives.
    CString strFold = L"mid.jpg";
    if (ResourceToTempFile(IDR_ENGINE_FOLD, L"DAT", strFold) == 0)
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
    if (m_hMarkers)
        ImageList_Destroy(m_hMarkers);
    m_document.reset();
    FreeBackBuffer();
    m_remarkMenu.DestroyMenu();
}

int CNovelView::MakeViewBuffer(int nWidth, int nHeight)
{
    m_layout.SetDrawSink(nullptr);
    m_pSink.reset();
    const int nResult = MakeBackBuffer(nWidth, nHeight, TRUE);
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

void CNovelView::OnCanvasChanged()
{
    m_remarkLayer.SetCanvas(m_pDC);
}

int CNovelView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPageWindow::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without the language module the view lives on without its remarks'
    // pictures and without a back buffer: it draws nothing.
    if (LoadPublicModule())
    {
        m_remarkLayer.Start(m_public);
        MakeBackBuffer(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), TRUE);
    }
    else
        AfxMessageBox(L"Language File No Found!", MB_OK);
    if (const CXmlDocument* pSettings = AfxGetNovelApp().Settings().Get())
        ReadTextQualitySetting(*pSettings, m_nQuality);
    if (m_nQuality < 0 || m_nQuality > 3)
        m_nQuality = 0;
    MakeSink();
    if (!m_public)
        AfxMessageBox(L"rPublic.dll File No Found!", MB_OK);
    if (!m_tip.m_hWnd)
        m_tip.Create(this);
    return 0;
}

void CNovelView::OnDestroy()
{
    CloseDocument();
    if (m_tip.m_hWnd)
        m_tip.DestroyWindow();
    // The bar lives in the host's dialog bar, which outlives this view.
    if (m_navBar.GetSafeHwnd())
        m_navBar.DestroyWindow();
    m_layout.SetDrawSink(nullptr);
    m_pSink.reset();
    CPageWindow::OnDestroy();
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
    m_resources.reset(new CDocumentResources(document, this));
    m_resources->SetPictureFaultHandler(
        [this](const std::wstring& name, PictureFault fault) { ReportPictureFault(name, fault); });
    m_layout.SetResources(m_resources.get());
    m_remarkLayer.Open(document);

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
    // Problems of the head scan are shown with those of the pagination
    // that follows, in one box.
    HeadOptions options;
    ReadHead(m_layout.m_Book, options, text.c_str(), &m_layout.m_Problems);
    m_layout.SetHeadOptions(options.format, options.punctuation, options.coverBk);
    if (options.NoteMode() && !text.empty())
        RewritePunctuation(&text[0], static_cast<int>(text.size()));
    m_layout.SetText(std::move(text));
    std::wstring().swap(text);
}

int CNovelView::CloseDocument()
{
    if (!m_remarkLayer.CanClose())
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

void CNovelView::ResetDocument()
{
    // The objects go first: their files are in the work folder.
    DestroyPageObjects(TRUE);
    m_sound.Stop();
    m_hotAreas.Clear();
    m_objectFiles.clear();
    m_reportedProblems.clear();
    m_layout.CloseDocument();
    m_layout.SetResources(nullptr);
    m_resources.reset();
    m_document.reset();
    m_strPath.Empty();
    m_remarkLayer.SetSpread(-10);
    m_bLoaded = FALSE;
    m_bContainer = FALSE;
    CBookInfo& book = m_layout.m_Book;
    book.Clear();
    SetBookInfoText(book.m_Info.Type, 8, m_pszKind);
    // The face substitutions stay: they are replaced by the next container's.
}

// ---------------------------------------------------------------- navigation bar and tags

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

int CNovelView::DoTag(const TagRecord& record, int id, const WCHAR* /*text*/, int /*index*/, int& x, int& y,
                      const RECT& rect, BOOL draw, BOOL first)
{
    if (id == TAG_TABLE)
    {
        if (draw)
            DoTableTag(record, x, y);
        return 0;
    }
    return DoObjectTagOfPage(record, id, x, y, rect, draw, first);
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

// ---------------------------------------------------------------- problems

void CNovelView::ReportProblems(const std::vector<std::wstring>& problems)
{
    // Drawing walks the text pagination walked already: a problem the
    // reader has seen for this document is not shown again.
    CString strText;
    for (const std::wstring& problem : problems)
    {
        if (!m_reportedProblems.insert(problem).second)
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
    const BOOL bWasReporting = m_bReporting;
    m_bReporting = TRUE;
    // The box stands over the page: while pagination speaks, no spread is
    // drawn yet, and the window would show the black of a new back buffer.
    if (!m_layout.HasDrawnSpread())
        m_layout.DrawPageBackground();
    if (m_hWnd)
    {
        Invalidate(FALSE);
        UpdateWindow();
    }
    AfxMessageBox(strText, MB_OK);
    m_bReporting = bWasReporting;
}

void CNovelView::ReportPictureFault(const std::wstring& name, PictureFault fault)
{
    // In the reader's language, naming the picture as the book names it
    // (its work copy's path means nothing to the reader), shown with the
    // walk's other problems.
    UINT nFormat = IDS_ENGINE_PICTURE_DAMAGED;
    if (fault == PICTURE_FAULT_UNREADABLE)
        nFormat = IDS_ENGINE_PICTURE_UNREADABLE;
    else if (fault == PICTURE_FAULT_TOO_LARGE)
        nFormat = IDS_ENGINE_PICTURE_TOO_LARGE;
    CString strText;
    strText.Format(nFormat, name.c_str(), m_strPath.GetString());
    m_layout.m_Problems.push_back(strText.GetString());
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
    if ((nFlags & MK_LBUTTON) && !m_remarkLayer.IsCapturing())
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
    m_remarkLayer.OnMouseMove(nFlags, point);
}

void CNovelView::OnLButtonDown(UINT nFlags, CPoint point)
{
    OnMouseMove(nFlags, point);
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    m_ptLast = ptScreen;
    if (m_remarkLayer.IsCapturing())
    {
        m_remarkLayer.OnLButtonDown(point);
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
    m_remarkLayer.OnLButtonDown(point);
}

void CNovelView::OnLButtonUp(UINT, CPoint point)
{
    m_remarkLayer.OnLButtonUp(point);
}

void CNovelView::OnRButtonDown(UINT, CPoint point)
{
    if (m_layout.GetText().empty())
        return;
    // A remark under the point takes the click with its own menu.
    if (m_remarkLayer.RemarkAt(point) >= 0)
    {
        m_remarkLayer.OnRButtonDown(point);
        return;
    }
    ShowViewMenu(point);
    m_remarkLayer.OnRButtonDown(point);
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
    m_remarkLayer.EnableItems(pPopup);
    ClientToScreen(&point);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}
