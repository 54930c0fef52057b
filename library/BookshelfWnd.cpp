/*
 * Runs the bookshelf window: library.xml is read into records, a tree shows the categories, and a
 * list shows the categories or books of the current node. The list leads: each row carries a
 * record's index or kCategoryRow as its data, and the covers and details views are rebuilt from
 * the rows, item i standing for row i. Painting and deleting find the record through that index,
 * so rows must be renumbered or listed anew when records move. A search fills the same list with
 * its hits and remembers the node it began at.
 */
#include "BookshelfWnd.h"

#include "AfxFileDialog.h"
#include "BareName.h"
#include "BookOpener.h"
#include "DozazBinder.h"
#include "FindBookDlg.h"
#include "HostProtocol.h"
#include "LibraryDamage.h"
#include "DamagedCopy.h"
#include "LibraryFile.h"
#include "LibrarySetupDlg.h"
#include "ListFill.h"
#include "Resource.h"
#include "Settings.h"
#include "ShelfMessages.h"
#include "ShelfSettings.h"
#include "ShelfTextSearch.h"

#include <cderr.h>

// Two of these messages are also sent by the window to itself: OnViewList and SwitchToPagedView
// force a new layout with WM_SIZE, and OnViewOpenItem opens a book through NM_DBLCLK of the list.
// Changing those entries changes these paths too.
BEGIN_MESSAGE_MAP(CBookshelfWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(UM_HOST_COMMAND, OnHostCommand)
    ON_MESSAGE(UM_SHELF_SEL_CHANGED, OnViewSelChanged)
    ON_MESSAGE(UM_SHELF_OPEN_ITEM, OnViewOpenItem)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_SHELF_TREE, OnTreeSelChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_SHELF_LIST, OnListDblClk)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_SHELF_LIST, OnListItemChanged)
    ON_NOTIFY(NM_RCLICK, IDC_SHELF_LIST, OnListRClick)
    ON_COMMAND(ID_SHELF_SETUP, OnSetup)
    ON_COMMAND(ID_SHELF_QUICK_FIND, OnQuickFind)
    ON_COMMAND(ID_SHELF_FIND, OnFind)
    ON_COMMAND(ID_SHELF_ADD, OnAdd)
    ON_COMMAND(ID_SHELF_DELETE, OnDelete)
    ON_COMMAND(ID_SHELF_TREE, OnTree)
    ON_COMMAND(ID_SHELF_UP, OnUp)
    ON_COMMAND(ID_SHELF_PREV_PAGE, OnPrevPage)
    ON_COMMAND(ID_SHELF_NEXT_PAGE, OnNextPage)
    ON_UPDATE_COMMAND_UI(ID_SHELF_PREV_PAGE, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(ID_SHELF_NEXT_PAGE, OnUpdateNextPage)
    ON_COMMAND(ID_VIEW_LIST, OnViewList)
    ON_COMMAND(ID_VIEW_LARGEICON, OnViewCovers)
    ON_COMMAND(ID_VIEW_DETAILS, OnViewDetails)
    ON_UPDATE_COMMAND_UI(ID_VIEW_LIST, OnUpdateViewList)
    ON_UPDATE_COMMAND_UI(ID_VIEW_LARGEICON, OnUpdateViewCovers)
    ON_UPDATE_COMMAND_UI(ID_VIEW_DETAILS, OnUpdateViewDetails)
END_MESSAGE_MAP()

CBookshelfWnd::CBookshelfWnd() = default;

// OnAdd and OnDelete only mark the library modified. The file is written here, or in ApplySettings
// before the shelf turns to another folder.
CBookshelfWnd::~CBookshelfWnd()
{
    if (m_library.IsModified())
        WriteLibrary();
}

// ---------------------------------------------------------------- creation and end

int CBookshelfWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // An answer of -1 makes the creation of the window fail.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CWaitCursor wait;
    if (!CreateChildren())
        return -1;
    m_rows.LoadTexts();
    if (!ReadSettings())
        return 0; // the window stays, empty: nothing is loaded or written back
    // The order matters: ReadLibrary needs the path that ReadSettings has just set, and the
    // categories listed at the end come from the tree that FillTree fills.
    ReadLibrary();
    FillTree();
    m_panel.LoadPictures(this);
    // The views are given the address of a picture the panel owns, so LoadPictures goes first.
    m_wndCovers.SetCoverFrame(&m_panel.GetCoverFrame());
    m_wndDetails.SetCoverFrame(&m_panel.GetCoverFrame());
    m_wndCovers.SetLibraryPath(m_strLibraryPath);
    m_wndDetails.SetLibraryPath(m_strLibraryPath);
    if (CWnd* pParent = GetParent())
    {
        CRect rect;
        pParent->GetClientRect(&rect);
        // A change of size brings WM_SIZE, and OnSize then lays out the children, which were
        // created with empty rectangles.
        MoveWindow(&rect);
    }
    // A local is enough here, since Notify sends the message and returns only after the host has
    // handled it.
    PN_PAIR size = {0, 0};
    Notify(PN_CONTENT_SIZE, reinterpret_cast<LPARAM>(&size));
    Notify(PN_WHEEL_TO_VIEW, 0);
    FillCategories(TVI_ROOT);
    ShowPath(TVI_ROOT);
    return 0;
}

BOOL CBookshelfWnd::CreateChildren()
{
    if (!m_wndTree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | TVS_HASBUTTONS | TVS_HASLINES |
                              TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS,
                          CRect(0, 0, 0, 0), this, IDC_SHELF_TREE))
        return FALSE;
    // Arial as the shelf's look wants; the language module names the face,
    // so that a language whose names Arial cannot show gets one that can.
    CString strFace = AfxLoadText(IDS_SHELF_FONT_FACE);
    if (strFace.IsEmpty())
        strFace = L"Arial";
    // The negative height asks for characters 12 pixels high, not for a line cell of that height.
    m_fontTree.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, strFace);
    m_panel.CreateFonts(strFace);
    m_wndTree.SetFont(&m_fontTree);
    // LVS_SHAREIMAGELISTS leaves the image list to m_imageList; without it the control would
    // destroy the list along with itself.
    if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT | LVS_SHAREIMAGELISTS, CRect(0, 0, 0, 0),
                          this, IDC_SHELF_LIST))
        return FALSE;
    m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    if (!m_wndCovers.CreateView(this) || !m_wndDetails.CreateView(this))
        return FALSE;
    // The icons are an extra: when the image list cannot be made, the shelf is created without
    // them. White in the bitmap becomes the transparent part.
    if (m_imageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 8))
    {
        CBitmap bitmap;
        if (bitmap.LoadBitmap(IDB_SHELF_LIST_ICONS))
            m_imageList.Add(&bitmap, RGB(255, 255, 255));
        m_imageList.SetBkColor(RGB(0, 0, 0));
        m_wndList.SetImageList(&m_imageList, LVSIL_SMALL);
    }
    return TRUE;
}

BOOL CBookshelfWnd::ReadSettings()
{
    CShelfSettings settings;
    if (!settings.Read(CSettings::Program(), AfxGetProgramDir() + L"library"))
        return FALSE;
    // OnDestroy looks at this flag. After a failed read the members hold no settings of the user,
    // and writing them back would replace the stored ones.
    m_bSettingsRead = TRUE;
    m_strLibraryPath = settings.m_strFolder + L"\\library.xml";
    m_nCoversPerPage = settings.m_nCovers;
    m_nDetailsPerPage = settings.m_nDetails;
    m_nSearchOptions = settings.m_nSearchOptions;
    return TRUE;
}

void CBookshelfWnd::WriteSettings()
{
    CShelfSettings settings;
    settings.m_strFolder = GetLibraryFolder();
    settings.m_nCovers = m_nCoversPerPage;
    settings.m_nDetails = m_nDetailsPerPage;
    settings.m_nSearchOptions = m_nSearchOptions;
    settings.Write(CSettings::Program());
}

void CBookshelfWnd::OnDestroy()
{
    if (m_bSettingsRead)
        WriteSettings();
    // The toolbar was made in the host's dialog bar, not in this window, so it does not go along
    // with the shelf's own children.
    if (m_wndToolBar.GetSafeHwnd())
        m_wndToolBar.DestroyWindow();
    CWnd::OnDestroy();
}

CString CBookshelfWnd::GetLibraryFolder() const
{
    // The folder is not kept separately but cut from the file's path: "D:\books\library.xml" gives
    // "D:\books". A path without a backslash, such as the empty one before the settings are read,
    // gives an empty folder.
    const int nSlash = m_strLibraryPath.ReverseFind(L'\\');
    return nSlash >= 0 ? m_strLibraryPath.Left(nSlash) : CString();
}

void CBookshelfWnd::Notify(WPARAM nCode, LPARAM lParam)
{
    // SendMessage returns after the host has handled the code, which is why callers may pass
    // pointers to local strings and structs. Without a parent the notice is dropped.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(UM_PLUGIN_NOTIFY, nCode, lParam);
}

// ---------------------------------------------------------------- library file

int CBookshelfWnd::ReadLibrary()
{
    CLibraryFile file;
    const int nResult = file.Read(m_strLibraryPath, m_library);
    // The problem is worked out from the reader as well as from its result. It brings up a box but
    // does not stop the caller, which goes on with the records m_library then holds.
    if (const UINT nProblem = CLibraryDamage::ProblemOf(file, nResult, m_strLibraryPath))
        ReportDamagedLibrary(nProblem);
    return nResult;
}

void CBookshelfWnd::ReportDamagedLibrary(UINT nProblem)
{
    // The shelf writes library.xml anew when books are added or removed:
    // the damaged file is kept beside it first, so that nothing of it is
    // lost.
    const CString strKept = KeepDamagedCopy(m_strLibraryPath);
    CString strText;
    // An empty name means that no copy could be kept; the box then shows "-" in its place.
    strText.Format(AfxLoadText(IDS_SHELF_LIBRARY_BAD), m_strLibraryPath.GetString(), AfxLoadText(nProblem).GetString(),
                   strKept.IsEmpty() ? L"-" : strKept.GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
}

int CBookshelfWnd::WriteLibrary()
{
    CLibraryFile file;
    const int nResult = file.Write(m_strLibraryPath, m_library);
    // A failed write leaves the library marked as modified, so that the destructor tries once
    // more.
    if (nResult == CLibraryFile::WRITE_OK)
        m_library.SetModified(FALSE);
    return nResult;
}

void CBookshelfWnd::FillTree()
{
    m_shelfTree.Fill(m_hCurrent, m_hSearchOrigin);
}

int CBookshelfWnd::ClassShownFor(const LibraryRecord& record) const
{
    return m_shelfTree.ClassShownFor(record);
}

int CBookshelfWnd::BookCountOf(int nId) const
{
    return m_shelfTree.BookCountOf(nId);
}

// ---------------------------------------------------------------- settings

void CBookshelfWnd::OnSetup()
{
    CLibrarySetupDlg dlg(GetLibraryFolder(), m_nCoversPerPage, m_nDetailsPerPage, this);
    if (dlg.DoModal() == IDOK)
        ApplySettings(dlg.m_strFolder, dlg.m_nCovers, dlg.m_nDetails);
}

void CBookshelfWnd::ApplySettings(const CString& strFolder, int nCovers, int nDetails)
{
    CString strNew = strFolder;
    strNew.Trim();
    strNew.TrimRight(L"\\");
    if (!strNew.IsEmpty() && strNew.CompareNoCase(GetLibraryFolder()) != 0)
    {
        CWaitCursor wait;
        // Books added or removed since the old library was read go into its
        // file first; when that fails the shelf stays on the old folder.
        if (!m_library.IsModified() || WriteLibrary() == CLibraryFile::WRITE_OK)
        {
            // The path has to change before ReadLibrary, which reads from it. The views hold a
            // path of their own and are told separately.
            m_strLibraryPath = strNew + L"\\library.xml";
            m_wndCovers.SetLibraryPath(m_strLibraryPath);
            m_wndDetails.SetLibraryPath(m_strLibraryPath);
            ReadLibrary();
            // Another library: its own tree and counts, from its top.
            m_hCurrent = TVI_ROOT;
            m_hSearchOrigin = nullptr;
            FillTree();
            m_wndTree.Expand(TVI_ROOT, TVE_COLLAPSE | TVE_COLLAPSERESET);
            FillCategories(TVI_ROOT);
            ShowPath(TVI_ROOT);
        }
    }
    m_nCoversPerPage = nCovers;
    m_nDetailsPerPage = nDetails;
}

// ---------------------------------------------------------------- layout and wheel

void CBookshelfWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The SetWindowPos below sends WM_SIZE back into this method before it returns; the flag ends
    // that inner call at once instead of letting it go round again.
    if (m_bSizing)
        return;
    CRect rcParent;
    if (CWnd* pParent = GetParent())
    {
        pParent->GetClientRect(&rcParent);
        m_bSizing = TRUE;
        SetWindowPos(nullptr, 0, 0, rcParent.Width(), rcParent.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        m_bSizing = FALSE;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    // The area starts to the right of the panel. The max keeps its right edge from falling left of
    // its start: in a window narrower than the panel the area is empty rather than of negative
    // width.
    const CRect rcArea(kPanelWidth, 0, std::max<int>(kPanelWidth, rcClient.right), rcClient.bottom);
    const CRect rcNone(0, 0, 0, 0);
    // The two views not in use are put away by an empty rectangle, not by hiding them.
    m_wndList.MoveWindow(m_nMode == MODE_LIST ? rcArea : rcNone);
    m_wndCovers.MoveWindow(m_nMode == MODE_COVERS ? rcArea : rcNone);
    m_wndDetails.MoveWindow(m_nMode == MODE_DETAILS ? rcArea : rcNone);
    // A paged view goes through ShowPagesOf, so each resize puts it back on page 0: the number of
    // pages may have changed with the area.
    if (m_nMode == MODE_LIST)
        m_wndList.SetFocus();
    else
        ShowPagesOf(m_nMode == MODE_COVERS ? static_cast<CShelfPageView&>(m_wndCovers) : m_wndDetails);
    if (m_bTreeShown)
        m_wndTree.MoveWindow(0, 0, kTreeWidth, rcClient.Height());
    Invalidate();
}

// The paged view in its area: laid out from page 0, its page count to the
// toolbar. The host is told the page it shows; it asks for the count.
void CBookshelfWnd::ShowPagesOf(CShelfPageView& view)
{
    view.SetPage(0);
    view.Layout();
    view.SetFocus();
    m_wndToolBar.SetPageCount(view.GetPageCount());
    m_wndToolBar.SetCurrentPage(0);
    // The host is told last. It may ask for the page count at once (OnHostBookInfo), and the
    // toolbar has to know it by then.
    Notify(PN_PAGE_CHANGED, 0);
}

BOOL CBookshelfWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // The wheel is handed on to the view on show. A turn towards the user is negative: -120
    // travels as the word 0xFF88, which the view reads as signed again.
    CWnd* pVisible = m_nMode == MODE_COVERS    ? static_cast<CWnd*>(&m_wndCovers)
                     : m_nMode == MODE_DETAILS ? static_cast<CWnd*>(&m_wndDetails)
                                               : static_cast<CWnd*>(&m_wndList);
    if (pVisible->GetSafeHwnd())
        pVisible->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, static_cast<WORD>(zDelta)), MAKELPARAM(pt.x, pt.y));
    return static_cast<BOOL>(Default());
}

// ---------------------------------------------------------------- listing

void CBookshelfWnd::FillCategories(HTREEITEM hNode)
{
    m_bShowingHits = FALSE;
    {
        // The inner block ends the fill before RebuildViews reads the rows back.
        CListFill fill(m_wndList);
        m_rows.ShowCategoryColumns();
        // Only the node's direct children become rows; TVI_ROOT gives the top categories.
        for (HTREEITEM h = m_wndTree.GetChildItem(hNode); h; h = m_wndTree.GetNextSiblingItem(h))
            m_rows.AddCategoryRow(m_wndTree.GetItemText(h), BookCountOf(m_shelfTree.IdOf(h)));
    }
    RebuildViews(FALSE);
    Invalidate();
}

void CBookshelfWnd::FillBooks(int nClass)
{
    m_bShowingHits = FALSE;
    {
        // The library is walked once just to count, so that the fill knows the number of rows
        // beforehand. Each match adds 1, as the comparison is a bool.
        int nBooks = 0;
        for (int i = 0; i < m_library.GetCount(); ++i)
            nBooks += ClassShownFor(m_library[i]) == nClass;
        CListFill fill(m_wndList, nBooks);
        m_rows.ShowBookColumns();
        // A book's file changes under the shelf (remarks are saved into
        // it): its size is taken from the file whenever it is listed. The
        // record is not marked changed for this: library.xml is rewritten
        // only when books come or go.
        m_sizes.Read(GetLibraryFolder());
        for (int i = 0; i < m_library.GetCount(); ++i)
            if (ClassShownFor(m_library[i]) == nClass)
            {
                // The size is refreshed before the row is made, so that the row shows it. A book
                // whose file was not found is listed with its recorded size.
                m_sizes.Refresh(m_library[i]);
                m_rows.AddBookRow(m_library[i], i);
            }
    }
    // Takes away the words a former search had marked in the details view.
    m_wndDetails.SetHighlight(L"");
    RebuildViews(TRUE);
}

// One view item per list row, in both views; the visible paged view shows
// its first page.
void CBookshelfWnd::RebuildViews(BOOL bBooks)
{
    std::vector<ShelfItem> items;
    const int nRows = m_wndList.GetItemCount();
    items.reserve(static_cast<size_t>(nRows));
    for (int i = 0; i < nRows; ++i)
    {
        // A book row stands for its record: the item is taken from there
        // rather than read back from the list cell by cell.
        ShelfItem item;
        // Without books every row is treated as a category. This relies on kCategoryRow being
        // larger than any record index; otherwise the test below would take a category for a
        // record.
        const DWORD_PTR nData = bBooks ? m_wndList.GetItemData(i) : kCategoryRow;
        if (nData < static_cast<DWORD_PTR>(m_library.GetCount()))
        {
            const LibraryRecord& record = m_library[static_cast<int>(nData)];
            item.strName = CLibrary::NameOf(record);
            item.strFile = CLibrary::FileOf(record);
            item.nNumber = record.Size;
        }
        else
        {
            item.strName = m_wndList.GetItemText(i, 0);
            if (bBooks)
                item.strFile = m_wndList.GetItemText(i, 4);
            // The number stands in column 2 of a book row and column 1 of a category row; _wtoi
            // gives 0 for a cell without digits.
            item.nNumber = _wtoi(m_wndList.GetItemText(i, bBooks ? 2 : 1));
        }
        items.push_back(item);
    }
    // The covers get the items without briefs. These are added afterwards from the sixth column,
    // which Search removes once this method is done with it.
    m_wndCovers.SetItems(items, m_nCoversPerPage);
    // The details view shows a search's excerpt as the brief.
    if (bBooks && Header_GetItemCount(m_wndList.GetHeaderCtrl()->GetSafeHwnd()) > 5)
        for (int i = 0; i < nRows; ++i)
            items[static_cast<size_t>(i)].strBrief = m_wndList.GetItemText(i, 5).Left(200);
    // Hands the items over by moving them, so nothing may use them after this line.
    m_wndDetails.SetItems(std::move(items), m_nDetailsPerPage);
    // In list mode nothing is laid out here; that happens in OnSize when the user changes to a
    // paged view.
    if (m_nMode == MODE_COVERS)
        ShowPagesOf(m_wndCovers);
    else if (m_nMode == MODE_DETAILS)
        ShowPagesOf(m_wndDetails);
}

void CBookshelfWnd::ListNode(HTREEITEM hNode)
{
    // The tree item's data is its category id. A book class lists its books, any other category
    // its subcategories.
    const int nId = static_cast<int>(m_wndTree.GetItemData(hNode));
    if (CCategoryTable::IsBookClass(nId))
        FillBooks(nId);
    else
        FillCategories(hNode);
    ShowPath(hNode);
}

// Listing leaves m_hCurrent alone; it is moved here. A listing of another node therefore needs
// this call too, or OnUp and the panel would go on working from the old node.
void CBookshelfWnd::ShowPath(HTREEITEM hNode)
{
    if (hNode == nullptr || hNode == TVI_ROOT)
    {
        // The top has no path: what the host shows of an earlier path or a
        // search's result goes.
        m_hCurrent = TVI_ROOT;
        Notify(PN_STATUS_TEXT, reinterpret_cast<LPARAM>(L""));
        return;
    }
    const CString strPath = m_shelfTree.PathOf(hNode);
    Notify(PN_STATUS_TEXT, reinterpret_cast<LPARAM>(strPath.GetString()));
    m_wndTree.Expand(hNode, TVE_EXPAND);
    m_wndTree.EnsureVisible(hNode);
    m_hCurrent = hNode;
    Invalidate();
}

int CBookshelfWnd::FirstSelectedRow() const
{
    // The search starts before the first row; the answer is -1 when nothing is selected.
    return m_wndList.GetNextItem(-1, LVNI_SELECTED);
}

void CBookshelfWnd::OnTreeSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (HTREEITEM hItem = m_wndTree.GetSelectedItem())
        ListNode(hItem);
}

void CBookshelfWnd::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const int nRow = FirstSelectedRow();
    if (nRow < 0)
        return;
    // A category row holds no tree handle. Its node is found by name among the children of
    // m_hCurrent, which must be the node whose children are listed. For a book, column 4 holds the
    // file name.
    if (m_wndList.GetItemData(nRow) == kCategoryRow)
    {
        if (HTREEITEM hChild = m_shelfTree.FindChild(m_hCurrent, m_wndList.GetItemText(nRow, 0)))
            ListNode(hChild);
    }
    else
    {
        OpenBook(m_wndList.GetItemText(nRow, 4));
    }
}

void CBookshelfWnd::OnListItemChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The panel describes the first selected row, so a new selection has to repaint it.
    if (m_wndList.GetSelectedCount() > 0)
        Invalidate();
}

void CBookshelfWnd::OnListRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

// ---------------------------------------------------------------- moving in the tree

void CBookshelfWnd::OnUp()
{
    // After a search the first step up lists the node the search began at, not its parent. The
    // member is cleared first, so that the next step climbs again.
    if (m_hSearchOrigin)
    {
        const HTREEITEM hOrigin = m_hSearchOrigin;
        m_hSearchOrigin = nullptr;
        ListNode(hOrigin);
        m_wndTree.Expand(hOrigin, TVE_COLLAPSE);
        return;
    }
    if (m_hCurrent == nullptr || m_hCurrent == TVI_ROOT)
        return;
    const HTREEITEM hParent = m_wndTree.GetParentItem(m_hCurrent);
    // A category at the top has no parent item: going up from it lists the top itself.
    if (hParent == nullptr || hParent == TVI_ROOT)
    {
        FillCategories(TVI_ROOT);
        ShowPath(TVI_ROOT);
        return;
    }
    ListNode(hParent);
    // ListNode has expanded the parent through ShowPath, so the collapse has to come after it.
    m_wndTree.Expand(hParent, TVE_COLLAPSE);
}

void CBookshelfWnd::OnTree()
{
    m_bTreeShown = !m_bTreeShown;
    CRect rcParent(0, 0, 0, 0);
    if (CWnd* pParent = GetParent())
        pParent->GetClientRect(&rcParent);
    // The tree is put away by a width of 0. The flag is what counts elsewhere: OnPaint draws the
    // panel only while the tree is not shown.
    m_wndTree.MoveWindow(0, 0, m_bTreeShown ? kTreeWidth : 0, rcParent.Height(), TRUE);
    Invalidate();
}

// ---------------------------------------------------------------- views and pages

void CBookshelfWnd::OnViewList()
{
    if (m_nMode == MODE_LIST)
        return;
    // No selection is carried over: OnViewSelChanged has kept the list's rows in step while a
    // paged view was on show.
    m_nMode = MODE_LIST;
    // The zero sizes do no harm to the layout, as OnSize measures the parent instead.
    SendMessage(WM_SIZE, SIZE_RESTORED, 0);
    m_wndToolBar.SetMode(MODE_LIST);
    // The list has no pages: the host's page display follows.
    Notify(PN_PAGE_CHANGED, 0);
}

void CBookshelfWnd::SwitchToPagedView(int nMode, CShelfPageView& view)
{
    if (m_nMode == nMode)
        return;
    m_nMode = nMode;
    // Item i stands for row i, so the selection is copied by position. The smaller count guards
    // against a view that holds fewer items than the list, or more.
    const int nRows = std::min(m_wndList.GetItemCount(), view.GetItemCount());
    for (int i = 0; i < nRows; ++i)
        view.GetItem(i).bSelected = (m_wndList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    m_wndToolBar.SetMode(nMode);
    // OnSize goes by m_nMode, so the mode is set before this message. It then shows the view from
    // its first page.
    SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void CBookshelfWnd::OnViewCovers()
{
    SwitchToPagedView(MODE_COVERS, m_wndCovers);
}

void CBookshelfWnd::OnViewDetails()
{
    SwitchToPagedView(MODE_DETAILS, m_wndDetails);
}

void CBookshelfWnd::OnUpdateViewList(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(m_nMode == MODE_LIST);
}

void CBookshelfWnd::OnUpdateViewCovers(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(m_nMode == MODE_COVERS);
}

void CBookshelfWnd::OnUpdateViewDetails(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(m_nMode == MODE_DETAILS);
}

void CBookshelfWnd::OnPrevPage()
{
    if (m_nMode == MODE_LIST)
        return;
    // At page 0 this asks for -1. GoToPage passes the number to the toolbar and goes by the page
    // the toolbar reports afterwards, and the host is told that page too.
    GoToPage(m_wndToolBar.GetCurrentPage() - 1);
    Notify(PN_PAGE_CHANGED, m_wndToolBar.GetCurrentPage());
}

void CBookshelfWnd::OnNextPage()
{
    if (m_nMode == MODE_LIST)
        return;
    GoToPage(m_wndToolBar.GetCurrentPage() + 1);
    Notify(PN_PAGE_CHANGED, m_wndToolBar.GetCurrentPage());
}

void CBookshelfWnd::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_wndToolBar.GetCurrentPage() > 0);
}

void CBookshelfWnd::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // Pages count from 0: of 5 pages the command is enabled on 0 to 3. With no pages the
    // comparison is with -1, so it stays disabled.
    pCmdUI->Enable(m_wndToolBar.GetCurrentPage() < m_wndToolBar.GetPageCount() - 1);
}

void CBookshelfWnd::GoToPage(int nPage)
{
    // The toolbar holds the current page. The view gets the number read back from it rather than
    // the one asked for.
    m_wndToolBar.SetCurrentPage(nPage);
    CShelfPageView* pView = m_nMode == MODE_COVERS    ? static_cast<CShelfPageView*>(&m_wndCovers)
                            : m_nMode == MODE_DETAILS ? static_cast<CShelfPageView*>(&m_wndDetails)
                                                      : nullptr;
    if (!pView)
        return;
    pView->SetPage(m_wndToolBar.GetCurrentPage());
    pView->Layout();
}

LRESULT CBookshelfWnd::OnViewSelChanged(WPARAM, LPARAM)
{
    CShelfPageView* pView = m_nMode == MODE_COVERS    ? static_cast<CShelfPageView*>(&m_wndCovers)
                            : m_nMode == MODE_DETAILS ? static_cast<CShelfPageView*>(&m_wndDetails)
                                                      : nullptr;
    if (!pView)
        return 0;
    const int nRows = std::min(m_wndList.GetItemCount(), pView->GetItemCount());
    // The view leads and the list follows, so that opening, deleting and the panel can work from
    // the list alone. Each change comes back as LVN_ITEMCHANGED and repaints the panel.
    for (int i = 0; i < nRows; ++i)
        m_wndList.SetItemState(i, pView->GetItem(i).bSelected ? LVIS_SELECTED : 0, LVIS_SELECTED);
    return 0;
}

LRESULT CBookshelfWnd::OnViewOpenItem(WPARAM wParam, LPARAM)
{
    const int nRows = m_wndList.GetItemCount();
    // OnListDblClk opens the first selected row, so all others are deselected before the wanted
    // one is selected. An index outside the list ends with nothing selected and nothing opened.
    for (int i = 0; i < nRows; ++i)
        m_wndList.SetItemState(i, 0, LVIS_SELECTED);
    const int nRow = static_cast<int>(wParam);
    if (nRow < 0 || nRow >= nRows)
        return 0;
    m_wndList.SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
    // A made-up double click leads a paged view's item down the same path as a row of the list.
    // The handler does not read the header; it is needed to route the message.
    NMHDR hdr = {m_wndList.m_hWnd, IDC_SHELF_LIST, static_cast<UINT>(NM_DBLCLK)};
    SendMessage(WM_NOTIFY, IDC_SHELF_LIST, reinterpret_cast<LPARAM>(&hdr));
    return 0;
}

// ---------------------------------------------------------------- information panel

void CBookshelfWnd::OnPaint()
{
    // Needed on both paths: CPaintDC marks the window as painted, and without it WM_PAINT would
    // come again and again.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // With the tree in the panel's place, only the strip between the tree and the view area is
    // left to fill.
    if (m_bTreeShown)
    {
        dc.FillSolidRect(kTreeWidth, 0, kPanelWidth - kTreeWidth, rcClient.Height(), CShelfPanel::kBack);
        return;
    }
    PaintPanel(dc, rcClient);
}

void CBookshelfWnd::PaintPanel(CDC& dc, const CRect& rcClient)
{
    CString strTitle;
    int nCount = 0;
    // Hits come first because m_hCurrent still names the searched node. Their count is that of the
    // rows, whereas a category's comes from the tree and the top's from the whole library.
    // FillCategories and FillBooks clear the flag.
    if (m_bShowingHits)
    {
        strTitle = AfxLoadText(IDS_SHELF_SEARCH_TITLE);
        nCount = m_wndList.GetItemCount();
    }
    else if (m_hCurrent != nullptr && m_hCurrent != TVI_ROOT)
    {
        strTitle = m_wndTree.GetItemText(m_hCurrent);
        nCount = BookCountOf(m_shelfTree.IdOf(m_hCurrent));
    }
    else
    {
        strTitle = AfxLoadText(IDS_SHELF_ALL_BOOKS);
        nCount = m_library.GetCount();
    }
    m_panel.PaintHead(dc, rcClient, strTitle, nCount);
    const int nRow = FirstSelectedRow();
    if (nRow >= 0)
        PaintSelectedRow(dc, rcClient, nRow);
}

void CBookshelfWnd::PaintSelectedRow(CDC& dc, const CRect& rcClient, int nRow)
{
    const CString strName = m_wndList.GetItemText(nRow, 0);
    const DWORD_PTR nData = m_wndList.GetItemData(nRow);
    if (nData == kCategoryRow)
    {
        HTREEITEM hChild = m_shelfTree.FindChild(m_hCurrent, strName);
        // A name not found under the current node is shown with 0 books.
        m_panel.PaintCategory(dc, strName, hChild ? BookCountOf(m_shelfTree.IdOf(hChild)) : 0);
        return;
    }
    // The index is checked before use, so a row without a valid record paints no book.
    if (nData < static_cast<DWORD_PTR>(m_library.GetCount()))
        m_panel.PaintBook(dc, rcClient, strName, m_library[static_cast<int>(nData)], GetLibraryFolder());
}

void CBookshelfWnd::DrawPanelCover(const CString& strBook, const CString& strEntry, CDC& dc)
{
    m_panel.DrawCover(strBook, strEntry, dc);
}

std::vector<CString> CBookshelfWnd::BookLines(const BookInfoRecord& info, const LibraryRecord& record) const
{
    return CShelfPanel::BookLines(info, record);
}

// ---------------------------------------------------------------- search

void CBookshelfWnd::OnQuickFind()
{
    Search(m_wndToolBar.GetSearchText());
}

void CBookshelfWnd::OnFind()
{
    if (m_bSearching)
        return;
    CFindBookDlg dlg(m_nSearchOptions, this);
    if (dlg.DoModal() != IDOK)
        return;
    // The chosen options stay for the next search, quick ones included, and are saved by
    // WriteSettings. Cancelling changes none.
    m_nSearchOptions = dlg.m_nOptions;
    Search(dlg.m_strText);
}

int CBookshelfWnd::CountHits(const CString& strText, CString& strFind, BOOL bCountAll)
{
    return CShelfTextSearch::CountHits(strText, strFind, bCountAll);
}

void CBookshelfWnd::Search(const CString& strText)
{
    // One search at a time: the rows and the records are in use.
    if (m_bSearching)
        return;
    // Set before any message is pumped. While it is on, finding, adding and deleting return at
    // once, and the host is told that it cannot close.
    m_bSearching = TRUE;
    m_rows.ShowHitColumns((m_nSearchOptions & CFindBookDlg::FIND_COUNT) != 0);
    m_wndList.UpdateWindow();

    // The host takes no input while the search runs, as under a modal
    // dialog: nothing of it (opening another book, closing) may take the
    // window or the records away between two books. It still paints.
    CWnd* pHost = GetTopLevelParent();
    // Remembers whether the host was enabled, so that one disabled for another reason is not
    // enabled at the end.
    const BOOL bHostEnabled = pHost && pHost->IsWindowEnabled();
    if (bHostEnabled)
        pHost->EnableWindow(FALSE);
    if (!m_progress.GetSafeHwnd())
        m_progress.CreateModeless();
    m_progress.Reset();
    // The progress window may fail to appear; it is therefore tested before each use of its
    // handle.
    if (m_progress.GetSafeHwnd())
    {
        ::SetWindowPos(m_progress.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        m_progress.CenterWindow();
        m_progress.UpdateWindow();
    }

    // Belongs together with PutBack at the end, which comes after the search's state has been
    // cleared.
    m_pump.Start();
    m_matcher.Start(GetLibraryFolder(), m_nSearchOptions);
    // One walk of the folder serves all hits; SearchClass takes their sizes from it.
    m_sizes.Read(GetLibraryFolder());
    m_strLooking = AfxLoadText(IDS_SHELF_LOOKING);
    m_nUnread = 0;
    const HTREEITEM hScope = m_hCurrent;
    CListFill fill(m_wndList);
    if (hScope != nullptr && hScope != TVI_ROOT)
    {
        const int nId = static_cast<int>(m_wndTree.GetItemData(hScope));
        // The range is the number of books below the node. A book that cannot be read makes no
        // step, so the bar may end short of it.
        m_progress.SetRange(BookCountOf(nId));
        if (CCategoryTable::IsBookClass(nId))
            SearchClass(hScope, strText);
        else
            SearchTree(hScope, strText);
    }
    else
    {
        m_progress.SetRange(m_library.GetCount());
        SearchTree(TVI_ROOT, strText);
    }

    // Has to come before the column is deleted below, since it takes the excerpts from there.
    RebuildViews(TRUE);
    m_wndDetails.SetHighlight(strText);
    // RebuildViews laid out the details before the highlight was set, so they are laid out once
    // more.
    if (m_nMode == MODE_DETAILS)
        ShowPagesOf(m_wndDetails);
    m_wndList.DeleteColumn(5);
    // This is where OnUp returns to. m_hCurrent itself did not move during the search.
    m_hSearchOrigin = hScope;
    m_bShowingHits = TRUE;
    TellSearchResult(hScope, strText);
    // Enabled before the dialog goes, so that the host is activated again.
    if (bHostEnabled)
        pHost->EnableWindow(TRUE);
    if (m_progress.GetSafeHwnd())
        m_progress.DestroyWindow();
    m_bSearching = FALSE;
    m_matcher.Release();
    Invalidate();

    // What asked the program to end while the search ran goes back into
    // the queue.
    m_pump.PutBack();
}

void CBookshelfWnd::TellSearchResult(HTREEITEM hScope, const CString& strText)
{
    // A search from the top has no path to name and uses the text for all books instead.
    const CString strWhere = CShelfTree::IsNode(hScope) ? m_shelfTree.PathOf(hScope) : AfxLoadText(IDS_SHELF_ALL_BOOKS);
    const int nFound = m_wndList.GetItemCount();
    CString strStatus;
    if (nFound > 0)
        strStatus.Format(AfxLoadText(IDS_SHELF_SEARCH_DONE), strWhere.GetString(), nFound);
    else
        strStatus.Format(AfxLoadText(IDS_SHELF_SEARCH_NONE), strWhere.GetString(), strText.GetString());
    // A damaged book is no hit, but the user learns that it was not read.
    if (m_nUnread > 0)
    {
        CString strUnread;
        strUnread.Format(AfxLoadText(IDS_SHELF_SEARCH_UNREAD), m_nUnread);
        strStatus += strUnread;
    }
    m_strSearchResult = strStatus;
    Notify(PN_STATUS_TEXT, reinterpret_cast<LPARAM>(strStatus.GetString()));
}

void CBookshelfWnd::SearchTree(HTREEITEM hNode, const CString& strText)
{
    if (!m_progress.IsRunning())
        return;
    // IsRunning is asked before each node, so a stop ends the loops on every level of the
    // recursion.
    for (HTREEITEM h = m_wndTree.GetChildItem(hNode); h && m_progress.IsRunning(); h = m_wndTree.GetNextSiblingItem(h))
    {
        // Book classes are searched, other categories are descended into. Hits thus appear in the
        // order of the tree, and within a class in that of the records.
        if (CCategoryTable::IsBookClass(static_cast<int>(m_wndTree.GetItemData(h))))
            SearchClass(h, strText);
        else
            SearchTree(h, strText);
    }
}

void CBookshelfWnd::SearchClass(HTREEITEM hNode, const CString& strText)
{
    const int nClass = hNode && hNode != TVI_ROOT ? static_cast<int>(m_wndTree.GetItemData(hNode)) : 0;
    if (!m_progress.IsRunning() || !CCategoryTable::IsBookClass(nClass))
        return;
    // Hits are counted only when full text and counting are both chosen; either one alone leaves
    // bCounted false.
    const int nBoth = CFindBookDlg::FIND_FULLTEXT | CFindBookDlg::FIND_COUNT;
    const BOOL bCounted = (m_nSearchOptions & nBoth) == nBoth;
    // Name and author stand in the record. Only these three options need the book's own file,
    // which the pump is told.
    const int nReading = CFindBookDlg::FIND_FULLTEXT | CFindBookDlg::FIND_KEYWORD | CFindBookDlg::FIND_BRIEF;
    const BOOL bReadsBooks = (m_nSearchOptions & nReading) != 0;
    for (int i = 0; i < m_library.GetCount(); ++i)
    {
        if (ClassShownFor(m_library[i]) != nClass)
            continue;
        // Messages get their turn between two books. A FALSE ends this class before the next book
        // is matched.
        if (!m_pump.Pump(bReadsBooks))
            return;
        CString strExcerpt;
        int nHits = 0;
        BOOL bLookedAt = FALSE;
        const BOOL bHit = m_matcher.Match(m_library[i], strText, strExcerpt, nHits, bLookedAt);
        // A book that could not be read is never a hit; it is counted for the status text instead.
        if (bLookedAt)
            m_progress.Step(m_strLooking + CLibrary::NameOf(m_library[i]));
        else
            ++m_nUnread;
        if (bHit)
        {
            m_sizes.Refresh(m_library[i]);
            m_rows.AddHitRow(m_library[i], i, strExcerpt, nHits, bCounted);
        }
    }
}

// ---------------------------------------------------------------- adding, removing, opening

void CBookshelfWnd::OnAdd()
{
    if (m_bSearching)
        return;
    CFileDialog dlg(TRUE, nullptr, nullptr,
                    OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR,
                    AfxLoadText(IDS_SHELF_ADD_FILTER), this);
    dlg.SetTitle(AfxLoadText(IDS_SHELF_ADD_TITLE));
    if (dlg.DoModal() != IDOK)
    {
        // The dialog sizes its room to the names chosen; should the system
        // still find it too small, it answers none of them.
        if (dlg.GetError() == FNERR_BUFFERTOOSMALL)
            AfxMessageBox(AfxLoadText(IDS_SHELF_ADD_TOO_MANY), MB_OK | MB_ICONWARNING);
        return;
    }
    int nAdded = 0;
    // A path that could not be added just does not count; the others are still tried.
    for (const CString& strPath : dlg.GetPathNames())
        nAdded += Books().AddBook(strPath) ? 1 : 0;
    // library.xml is written anew only for a change: a library read in
    // part keeps its file as long as nothing was added.
    if (nAdded == 0)
        return;
    // Nothing is written yet; the flag makes the destructor or ApplySettings do it.
    m_library.SetModified(TRUE);
    FillTree();
}

void CBookshelfWnd::OnDelete()
{
    // Books can be removed only while the current node is a book class. Hits of a search begun at
    // the top or at a higher category therefore stay.
    if (m_bSearching || m_wndList.GetSelectedCount() == 0 || m_hCurrent == nullptr || m_hCurrent == TVI_ROOT ||
        !CCategoryTable::IsBookClass(static_cast<int>(m_wndTree.GetItemData(m_hCurrent))))
        return;
    if (AfxMessageBox(AfxLoadText(IDS_SHELF_REMOVE_ASK), MB_YESNOCANCEL | MB_ICONWARNING) != IDYES)
        return;
    // The rows are collected first, because deleting changes both the selection and the row
    // numbers.
    std::vector<int> rows;
    for (int nRow = m_wndList.GetNextItem(-1, LVNI_SELECTED); nRow >= 0;
         nRow = m_wndList.GetNextItem(nRow, LVNI_SELECTED))
        rows.push_back(nRow);
    int nKept = 0, nRemoved = 0;
    // From the last row to the first, so that the numbers still to come stay right: of rows 2 and
    // 5, deleting 5 leaves 2 in place, while deleting 2 first would turn 5 into 4.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    {
        // Read only now, since removals before this one may have lowered the index.
        const DWORD_PTR nData = m_wndList.GetItemData(*it);
        if (nData >= static_cast<DWORD_PTR>(m_library.GetCount()))
            continue;
        // A book that could not be removed keeps its record and its row, and is counted for the
        // box below.
        if (!Books().RemoveBook(static_cast<int>(nData)))
        {
            ++nKept;
            continue;
        }
        ++nRemoved;
        m_wndList.DeleteItem(*it);
        // The records after the removed one moved down by one.
        for (int nRow = 0; nRow < m_wndList.GetItemCount(); ++nRow)
        {
            // With record 3 removed, a row holding 7 now holds 6, and one holding 1 stays. Without
            // this the next round would remove the wrong book.
            const DWORD_PTR nOther = m_wndList.GetItemData(nRow);
            if (nOther != kCategoryRow && nOther > nData)
                m_wndList.SetItemData(nRow, nOther - 1);
        }
    }
    if (nKept > 0)
    {
        CString strText;
        strText.Format(AfxLoadText(IDS_SHELF_REMOVE_FAILED), nKept, CLibraryBooks::RemovedFolder().GetString(),
                       m_books.WhyNotRemoved().GetString());
        AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
    }
    if (nRemoved == 0)
        return; // nothing changed: library.xml stays as it was read
    m_library.SetModified(TRUE);
    // While rows are left, the same class is listed again and m_hCurrent stays. With the last one
    // gone, the tree is filled anew and the shelf returns to the top.
    if (m_wndList.GetItemCount() > 0)
    {
        FillBooks(static_cast<int>(m_wndTree.GetItemData(m_hCurrent)));
        return;
    }
    FillTree();
    m_wndTree.Expand(TVI_ROOT, TVE_COLLAPSE | TVE_COLLAPSERESET);
    ShowPath(TVI_ROOT);
    FillCategories(TVI_ROOT);
}

CLibraryBooks& CBookshelfWnd::Books()
{
    // The folder is set on each use, so a library changed in ApplySettings needs no further step
    // here.
    m_books.SetFolder(GetLibraryFolder());
    return m_books;
}

BOOL CBookshelfWnd::OpenBook(const CString& strFile)
{
    // The name comes from the list and is joined to the folder below, so an empty or overlong one,
    // or one that is no bare file name, is turned away.
    if (strFile.IsEmpty() || strFile.GetLength() > CLibraryBooks::kFileUnits || !IsBareFileName(strFile.GetString()))
        return FALSE;
    const CString strBook = GetLibraryFolder() + L"\\" + strFile;
    CDozazBinder binder;
    // A length of 0 means that no book information was found; such a file is not handed to the
    // shell. This path returns FALSE without a box, while CBookOpener reports its own failures.
    if (binder.GetInfoLen(strBook) == 0)
        return FALSE;
    return CBookOpener::Open(m_hWnd, strBook);
}
