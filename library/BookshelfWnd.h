// The bookshelf window a host shows in its view: the category tree (or the
// information panel) on the left, the book list, the cover view or the
// details view on the right, the toolbar in the host's dialog bar. It reads
// its settings from setup.xml and the books of its library folder from
// library.xml, and answers the host protocol. What it shows is worked out
// by classes of their own: the tree (CShelfTree), the list's rows
// (CShelfList), the panel (CShelfPanel), a book's match and the search's
// message pump (CBookMatcher, CSearchPump), books added and removed
// (CLibraryBooks), the settings (CShelfSettings) and a damaged library
// file (CLibraryDamage); the window drives them from its commands.
#pragma once

#include "AfxWin.h"
#include "BookInfo.h"
#include "BookMatcher.h"
#include "BookSizes.h"
#include "CategoryTable.h"
#include "CoverView.h"
#include "HostCommandMap.h"
#include "DetailsView.h"
#include "FindBookDlg.h"
#include "Library.h"
#include "LibraryBooks.h"
#include "SearchProgressDlg.h"
#include "SearchPump.h"
#include "ShelfList.h"
#include "ShelfPanel.h"
#include "ShelfToolBarDlg.h"
#include "ShelfTree.h"

#include <vector>

class CBookshelfWnd : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    enum ViewMode
    {
        MODE_LIST = 0,
        MODE_COVERS = 1,
        MODE_DETAILS = 2,
    };
    static constexpr int kPanelWidth = CShelfPanel::kWidth;
    static constexpr int kTreeWidth = 198;
    static constexpr int kPanelCoverX = CShelfPanel::kCoverX;
    static constexpr int kPanelCoverY = CShelfPanel::kCoverY;
    // Item data of a category row of the book list.
    static constexpr DWORD_PTR kCategoryRow = CShelfList::kCategoryRow;
    // The tree class of the books whose class the tree does not show.
    static constexpr int kOtherBooks = CShelfTree::kOtherBooks;

    CBookshelfWnd();
    ~CBookshelfWnd() override;

    // library.xml of the library path into the records (the result of the
    // library file's reading).
    int ReadLibrary();
    // The records into library.xml; the modified flag is cleared only when
    // the whole file was written.
    int WriteLibrary();

    // Lists the children of a tree node, or the books of a class.
    void FillCategories(HTREEITEM hNode);
    void FillBooks(int nClass);
    // Makes the node current and tells the host its path.
    void ShowPath(HTREEITEM hNode);
    // Shows a page of the visible paged view.
    void GoToPage(int nPage);
    // What the settings dialog's OK does with its values.
    void ApplySettings(const CString& strFolder, int nCovers, int nDetails);

    // Lists the books of the current tree node (or the whole library) in
    // which the text is found, as the search options say.
    void Search(const CString& strText);
    void SearchTree(HTREEITEM hNode, const CString& strText);
    void SearchClass(HTREEITEM hNode, const CString& strText);
    // Hits of strFind in a book's plain text; strFind receives the excerpt.
    static int CountHits(const CString& strText, CString& strFind, BOOL bCountAll);
    BOOL IsSearching() const { return m_bSearching; }
    CSearchProgressDlg& GetProgress() { return m_progress; }
    void SetSearchOptions(int nOptions) { m_nSearchOptions = nOptions; }

    // Opens a book of the library in a reader (CBookOpener); FALSE when the
    // name is not a bare file name of a container or nothing could open it.
    BOOL OpenBook(const CString& strFile);

    // The cover of a book (its entry; empty: none) over the frame picture in
    // the information panel.
    void DrawPanelCover(const CString& strBook, const CString& strEntry, CDC& dc);
    // The information panel's lines for a book, top down.
    std::vector<CString> BookLines(const BookInfoRecord& info, const LibraryRecord& record) const;

    const CString& GetLibraryPath() const { return m_strLibraryPath; }
    CString GetLibraryFolder() const;
    CLibrary& GetLibrary() { return m_library; }
    CCategoryTable& GetCategories() { return m_categories; }
    CTreeCtrl& GetTree() { return m_wndTree; }
    CListCtrl& GetList() { return m_wndList; }
    CShelfToolBarDlg& GetToolBar() { return m_wndToolBar; }
    CCoverView& GetCoverView() { return m_wndCovers; }
    CDetailsView& GetDetailsView() { return m_wndDetails; }
    int GetMode() const { return m_nMode; }
    BOOL IsTreeShown() const { return m_bTreeShown; }
    HTREEITEM GetCurrentItem() const { return m_hCurrent; }
    int GetCoversPerPage() const { return m_nCoversPerPage; }
    int GetDetailsPerPage() const { return m_nDetailsPerPage; }
    int GetSearchOptions() const { return m_nSearchOptions; }
    // The tree node the last search started from (the search sets it).
    void SetSearchOrigin(HTREEITEM hNode) { m_hSearchOrigin = hNode; }
    HTREEITEM GetSearchOrigin() const { return m_hSearchOrigin; }
    // What the last search told the status bar.
    const CString& GetSearchResult() const { return m_strSearchResult; }
    // Books of a tree node: its count in the category table, or the books
    // filed under the other-books class.
    int BookCountOf(int nId) const;
    // The class under which the tree lists a book.
    int ClassShownFor(const LibraryRecord& record) const;
    // What the shelf answers of the host protocol.
    static const CHostCommandMap<CBookshelfWnd>& HostCommands();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnHostCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnHostBookInfo(const CHostArg& arg);
    LRESULT OnHostMenuIcons(const CHostArg& arg);
    LRESULT OnHostDialogBar(const CHostArg& arg);
    LRESULT OnHostGoToPage(const CHostArg& arg);
    LRESULT OnHostMenu(const CHostArg& arg);
    LRESULT OnHostCanClose(const CHostArg& arg);
    LRESULT OnHostResourceModule(const CHostArg& arg);
    // Codes outside the shelf's range come back as they were sent; the rest
    // answer their argument.
    LRESULT OnHostUnknown(WPARAM code, LPARAM lParam);
    afx_msg LRESULT OnViewSelChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnViewOpenItem(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListRClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSetup();
    afx_msg void OnQuickFind();
    afx_msg void OnFind();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnTree();
    afx_msg void OnUp();
    afx_msg void OnPrevPage();
    afx_msg void OnNextPage();
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnViewList();
    afx_msg void OnViewCovers();
    afx_msg void OnViewDetails();
    afx_msg void OnUpdateViewList(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewCovers(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewDetails(CCmdUI* pCmdUI);

    BOOL CreateChildren();
    BOOL ReadSettings();
    void WriteSettings();
    // One message for a library.xml that was read only in part (or not at
    // all), naming it, saying what is wrong and where the damaged file was
    // kept.
    void ReportDamagedLibrary(UINT nProblem);
    // Fills the tree anew, keeping the current node and the search's
    // origin by what they stand for.
    void FillTree();
    void TellSearchResult(HTREEITEM hScope, const CString& strText);
    void Notify(WPARAM nCode, LPARAM lParam);
    // A tree node listed as a tree selection lists it (without selecting it).
    void ListNode(HTREEITEM hNode);
    void RebuildViews(BOOL bBooks);
    void ShowPagesOf(CShelfPageView& view);
    void SwitchToPagedView(int nMode, CShelfPageView& view);
    int FirstSelectedRow() const;
    void PaintPanel(CDC& dc, const CRect& rcClient);
    void PaintSelectedRow(CDC& dc, const CRect& rcClient, int nRow);
    // Adding and removing books, in the library folder of the moment.
    CLibraryBooks& Books();

    CShelfToolBarDlg m_wndToolBar;
    CImageList m_imageList;
    CListCtrl m_wndList;
    CShelfList m_rows{m_wndList};
    CCategoryTable m_categories;
    CString m_strLibraryPath;
    CLibrary m_library;
    CLibraryBooks m_books{m_library};
    BOOL m_bTreeShown = FALSE;
    CTreeCtrl m_wndTree;
    CShelfTree m_shelfTree{m_wndTree, m_categories, m_library};
    CFont m_fontTree;
    CShelfPanel m_panel;
    CSearchProgressDlg m_progress;
    CSearchPump m_pump{m_progress};
    CBookMatcher m_matcher;
    // The sizes of the library folder's files, read once a listing.
    CBookSizes m_sizes;
    BOOL m_bSearching = FALSE;
    // The progress line's words, loaded once a search.
    CString m_strLooking;
    // Books the running search could not read.
    int m_nUnread = 0;
    int m_nMode = MODE_LIST;
    CCoverView m_wndCovers;
    CDetailsView m_wndDetails;
    int m_nCoversPerPage = 24;
    int m_nDetailsPerPage = 10;
    int m_nSearchOptions = CFindBookDlg::kDefaultOptions;
    HTREEITEM m_hCurrent = TVI_ROOT;
    HTREEITEM m_hSearchOrigin = nullptr;
    // The list holds the rows a search found.
    BOOL m_bShowingHits = FALSE;
    CString m_strSearchResult;
    // setup.xml was read at creation: only then are settings written back.
    BOOL m_bSettingsRead = FALSE;
    BOOL m_bSizing = FALSE;
};
