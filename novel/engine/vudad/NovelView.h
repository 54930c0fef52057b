// The page view of NOVBOOK books: opens a page file or a book container,
// paginates it into spreads, draws them into the back buffer and answers
// the host protocol, keys, mouse and commands.
#pragma once

#include <map>
#include <memory>
#include <set>

#include "BookDocument.h"
#include "BufferPicture.h"
#include "DocumentResources.h"
#include "DozazBinder.h"
#include "DrawnMenu.h"
#include "HostCommandMap.h"
#include "HostProtocol.h"
#include "HotAreaTable.h"
#include "ImageBuffer.h"
#include "MediaSlots.h"
#include "NavBarDlg.h"
#include "PageLayout.h"
#include "PageWindow.h"
#include "RemarkLayer.h"
#include "Resource.h"
#include "SoundPlayer.h"
#include "TopTip.h"

class CSuperDCSink;
struct ImageTagOptions;

// The view answers its layout's hooks itself: the layout reads the tags and
// asks the view only about the tags, objects and remarks that are the
// view's, so a view kind replaces a hook and is reached on every road. It
// is also the surface of its remark layer, which it holds and forwards its
// mouse and remark commands to.
class CNovelView : public CPageWindow, public CLayoutHooks, public CRemarkSurface
{
    DECLARE_MESSAGE_MAP()

public:
    CNovelView();
    ~CNovelView() override;

    void RedrawPage() override;
    // The page index the host shows for a spread (it counts a cover).
    int HostIndexOfSpread(int nSpread) const { return nSpread + (m_layout.HasCover() ? 1 : 0); }
    int SpreadCount() const override { return GetSpreadCount() + (m_layout.HasCover() ? 1 : 0); }
    int ShownSpread() const override { return GetCurrentPage(); }
    void GoToSpread(int nSpread) override { GoToPage(nSpread); }
    // Places the navigation bar in the host's dialog bar; nonzero when made.
    virtual BOOL ShowNavBar(CWnd* pDialogBar);
    virtual void Paginate();
    void CreatePageObjects() override;
    virtual void GoToPage(int nHostIndex);
    // Draws the current spread (the layout's two pages by default).
    virtual void DrawPage(BOOL bFirst);
    // 1 when the event's prefix was handled.
    virtual int RunEvent(LPCTSTR lpszEvent);
    // 0, or -1 for an id without handler; the table and object tags arrive
    // here.
    int DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y, const RECT& rect,
              BOOL draw, BOOL first) override;
    // bWhole also ends media that live across pages.
    virtual void DestroyPageObjects(BOOL bWhole);
    void DrawRemarks(int nLayer) override;
    void OnBackgroundMusic(LPCTSTR lpszName) override;

    // OpenDocument results besides 0 (opened).
    enum OpenResult
    {
        OPEN_NO_PATH = 1,
        OPEN_EMPTY_PATH = 2,
        OPEN_LOOSE_UNREADABLE = 3, // loose page file cannot be opened
        OPEN_NO_ENTRY_NAME = 4,    // the container names no page file
        OPEN_ENTRY_UNREADABLE = 5, // page entry cannot be extracted or read
        OPEN_CLOSE_CANCELLED = 10, // closing the previous document was cancelled
        OPEN_INFO_ERROR_BASE = 10, // + the information parser's nonzero code
        OPEN_INFO_TOO_LONG = 11,   // as the parser's "cannot be read"
    };
    int OpenDocument(LPCTSTR lpszPath, LPCTSTR lpszEntry);
    // 1 closed; 0 the reader cancelled saving remarks.
    int CloseDocument();
    int FindSpreadOfOffset(int nOffset) const { return m_layout.FindSpreadOfOffset(nOffset); }
    // Draws sheet nSheet of a table file with its corner at (x, y); a
    // TableResult.
    int DrawTable(LPCTSTR lpszPath, int nSheet, int x, int y, LPCTSTR lpszSourceName = nullptr);

    // ---- page objects and event links
    // ExtractObjectFile results: where the named file is now.
    enum ObjectFileResult
    {
        OBJECT_FILE_BESIDE = 0,    // beside a loose page file: the book's own, kept
        OBJECT_FILE_WORK_COPY = 1, // extracted into the work folder: the caller deletes it
        OBJECT_FILE_NONE = 2,      // no name, a name that is no bare file name, or no such entry
    };
    // Turns a file name of the page into the path of a local file; for
    // OBJECT_FILE_NONE the name is emptied.
    int ExtractObjectFile(CString& strName);
    // Converts an event for the hot area being made; 1 when it makes one.
    int ParseEvent(LPCTSTR lpszEvent);
    const CHotAreaTable& GetHotAreas() const { return m_hotAreas; }
    const CMediaSlots& GetMediaSlots() const { return m_slots; }
    CWnd* GetSlotWindow(int nSlot) const { return m_slotWindows[nSlot].get(); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- remarks
    // Tells this window the store's current remark kind (UM_REMARK_KIND).
    void ShowCurrentKind();
    CRemarkLayer& GetRemarkLayer() { return m_remarkLayer; }
    // The open book; null while none is open.
    CBookDocument* GetDocument() const { return m_document.get(); }
    // The open book's private folder for the entries it takes out; empty
    // while no book is open or none was taken out.
    const CString& GetWorkDir() const;

    const BookInfoRecord& GetRecord() const { return m_layout.m_Book.m_Info; }
    int GetCurrentPage() const { return m_layout.GetCurrentPage(); }
    int GetSpreadCount() const { return m_layout.GetSpreadCount(); }
    CNavBarDlg& GetNavBar() { return m_navBar; }
    // What the view answers of the host protocol (the test paper's too).
    static const CHostCommandMap<CNovelView>& HostCommands();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnRemarkKind(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHostCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnHostOpen(const CHostArg& arg);
    LRESULT OnHostBookInfo(const CHostArg& arg);
    LRESULT OnHostGoToTextPos(const CHostArg& arg);
    LRESULT OnHostCanClose(const CHostArg& arg);
    BOOL ShowDialogBar(CWnd* pDialogBar) override { return ShowNavBar(pDialogBar); }
    UINT MenuResource() const override;
    std::vector<UINT> MenuIconCommands() const override;
    void OnCanvasChanged() override;

    afx_msg void OnContents();
    afx_msg void OnViewSource();
    afx_msg void OnQuality(UINT nID);
    afx_msg void OnUpdateQuality(CCmdUI* pCmdUI);
    afx_msg void OnPick();
    afx_msg void OnFind();
    afx_msg void OnRemarkAction();
    afx_msg void OnRemarkCommand(UINT nID);
    afx_msg void OnUpdateRemarkCommand(CCmdUI* pCmdUI);
    // A key the view does not take: Delete deletes the selected remark.
    BOOL PassKey(MSG* pMsg);

    // ---- the remark layer's surface
    void Repaint() override;
    CPoint ToScreen(CPoint point) const override;
    CPoint ToClient(CPoint point) const override;
    void CapturePointer(BOOL bCapture) override;
    void FocusFrame() override;
    void SetStatusTip(LPCTSTR lpszText) override { SetStatusText(lpszText); }
    HWND OwnerWindow() const override { return m_hWnd; }
    int FirstPageNumber() const override { return HostIndexOfSpread(0) + 1; }
    BOOL ShowRemarkList(CRemarkList& remarks, int nPage, int nFirstNumber) override;
    BOOL EditRemarkStyle(CRemarkList& remarks, int nIndex, const CString& strIconStrip) override;
    BOOL EditRemarkNote(const RemarkRecord& rec, CString& strNote) override;
    BOOL ReplyToRemark(const RemarkRecord& rec, CString& strNote) override;
    void ShowRemarkMenu(CPoint point, const CRemarkGeometry::MenuStates& states) override;

    // The open road once the previous document is closed.
    int OpenClosed(const CString& strPath, LPCTSTR lpszEntry);
    // The rest of the road once the document has read its book: the
    // remarks, the page's head, the back buffer, pages and first spread.
    int ShowDocument();
    // Empties the view: files, text, pages, record.
    void ResetDocument();
    // ExtractObjectFile for the files the layout reads and lets go at once:
    // a work copy is listed as extracted. Empty when there is none.
    CString FetchPageFile(const CString& strName);
    // Deletes the files listed as extracted; the folder stays.
    void DeleteExtractedFiles() override;
    // ---- the rest of the layout's hooks
    bool DrawSpread(BOOL bFirst) override;
    void DestroySpreadObjects() override;
    void OnShowPage(int nSpread) override;
    void OnPageChanged(int nHostIndex) override;
    void OnBlankPage() override;
    // A problem the reader has seen for this document is not shown again.
    void ReportProblems(const std::vector<std::wstring>& problems) override;
    int MakeViewBuffer(int nWidth, int nHeight);
    // A draw sink on the drawing context, with the search markers.
    void MakeSink();
    void ReadHeadLine(std::wstring& text);
    // Find: inserts "<$S>" before each hit outside tags; returns the count.
    int MarkSearchHits(LPCTSTR lpszFind);
    void ShowNextHit(int nSpread);
    // The search field (control 4002) of the navigation bar, if any.
    HWND FindSearchField() const;
    // The shown spread's markup into "_bookcode.txt" in the temporary folder.
    BOOL WriteSpreadSource(CString& strPath);
    // Opens a written page source with the program the system has for it;
    // when none opens it, tells the user where the file is.
    void OpenSourceText(const CString& strPath);
    HCURSOR ModuleCursor(UINT nID, LPCTSTR lpszFallback) const;
    // The host index of a page number the reader gives (from 1): a spread
    // holds two pages.
    virtual int PageNumberToHostIndex(int nPage) const;
    // TABLE: the named table file, fetched from the book, drawn at X, Y or
    // at the pen.
    void DoTableTag(const TagRecord& record, int x, int y);
    // The view's own context menu at a client point.
    void ShowViewMenu(CPoint point);
    CPoint TextOrigin(CPoint point) const;

    // ---- page objects and event links
    // The object tags, which act only while a spread is drawn; -1 for other
    // tags.
    int DoObjectTagOfPage(const TagRecord& record, int id, int x, int y, const RECT& rect, BOOL bDraw, BOOL bFirst);
    void DoImageTag(const TagRecord& record, int x, int y, BOOL bFirst);
    // What the view knows of a file an IMAGE tag names, read once for the
    // document: whether the book has it and, for a GIF, its size and
    // whether it is animated.
    struct ObjectFile
    {
        bool there = false;
        bool animated = false;
        SIZE size = {0, 0};
    };
    const ObjectFile& ObjectFileOf(const std::wstring& name);
    // An animated GIF or a movie of an IMAGE tag: a media slot on a first
    // draw; false when the book has no such file.
    BOOL PlaceImageObject(ImageTagOptions& image, const std::wstring& ext, BOOL bFirst);
    // "Too many Object!", once for a walk however many tags meet it.
    void ReportTooManyObjects();
    // A picture of the book that gave none, among the walk's problems.
    void ReportPictureFault(const std::wstring& name, PictureFault fault);
    void DoHotKeyTag(const TagRecord& record, int x, int y);
    void DoHotAreaTag(const TagRecord& record, const RECT& rect);
    void DoMediaTag(const TagRecord& record, int x, int y);
    void DoObjectTag(const TagRecord& record, int x, int y);
    // The pending hot area gets its rectangle and, without a message, the
    // event's prefix; then it counts.
    void CommitHotArea(const RECT& rc, BOOL bDefaultMessage);
    // Moves a work copy to a name of its own, so the next draw's copy of the
    // same entry does not replace it while its object uses it.
    CString KeepWorkCopy(const CString& strPath);
    void DeleteObjectFiles(const std::vector<std::wstring>& files);
    void CreateGifObject(int nSlot);
    void CreateFlashObject(int nSlot);
    // The part of rc on the back buffer's page; FALSE when none is.
    BOOL PartOnPage(const RECT& rc, RECT* pPart) const;
    // The player of slot 0, when it has a file and none plays yet.
    void CreateMediaPlayer();
    COLORREF SpreadBackground() const;
    // Cursor and message of the hot area under a mouse move.
    void TrackHotAreas(CPoint point);
    void RunFileEvent(const CString& strName);
    void RunPickEvent(const CString& strName);
    void RunWaveEvent(const CString& strName);
    void RunPlayEvent(const std::wstring& argument);
    void RunHttpEvent(const std::wstring& argument);

    CDozazBinder m_binder;
    // The open book; null while none is open.
    std::unique_ptr<CBookDocument> m_document;
    CRemarkLayer m_remarkLayer;
    // The remarks' context menu.
    CDrawnMenu m_remarkMenu;
    CHotAreaTable m_hotAreas;
    CMediaSlots m_slots;
    std::unique_ptr<CWnd> m_slotWindows[kMediaSlots];
    CSoundPlayer m_sound;
    XTopTip m_tip;
    // A hot area's message is in the host's status bar.
    BOOL m_bHotMessage = FALSE;
    int m_nWorkCopies = 0;
    std::map<std::wstring, ObjectFile> m_objectFiles;

    CGdiMetrics m_metrics;
    CPageLayout m_layout;
    // Problems shown for the open document.
    std::set<std::wstring> m_reportedProblems;
    // The open document's pictures and patterns for the layout.
    std::unique_ptr<CDocumentResources> m_resources;
    std::unique_ptr<CSuperDCSink> m_pSink;
    BOOL m_bContainer = FALSE;
    CString m_strPath;
    int m_nTyped = -10;
    BOOL m_bPick = FALSE;
    CPoint m_ptPickOrigin;
    CString m_strLastFind;
    int m_nQuality = 0;
    CPoint m_ptLast;
    CBufferPicture m_fold;
    // The type word of the kind of book this view shows.
    LPCWSTR m_pszKind = L"NOVBOOK";
    HIMAGELIST m_hMarkers = nullptr;
    // Set while a box of this view's own drawing is up.
    BOOL m_bReporting = FALSE;
    // The remark layer's current kind (1 text note ... 6 ellipse) and its name.
    int m_nRemarkKind = 1;
    CString m_strRemarkTip;
    CNavBarDlg m_navBar;
};
