// The reader's client pane: hosts the plug-in window of the open book (or
// the bookshelf), answers its notifications, scrolls it, keeps the book's
// record, the four bookmarks and the background picture.
#pragma once

#include "AfxFrame.h"
#include "BookInfo.h"
#include "ImageBuffer.h"
#include "PlugInHost.h"

class CMainFrame;

struct BookMark
{
    CString strPack;
    CString strFile;
    CString strName;
    int nPage = 0;
};

class CBookView : public CWnd
{
    DECLARE_DYNAMIC(CBookView)
    DECLARE_MESSAGE_MAP()

public:
    CBookView();
    ~CBookView() override;

    BOOL Create(CWnd* pParent, HMODULE hPublic);
    // Open results of the view itself; besides them the open-book road's
    // codes (CPlugInHost::Result, 20 + n) and LoadDocument's 101 to 103.
    enum OpenResult
    {
        OPEN_NO_PATH = 3,
        OPEN_NO_WINDOW = 201,
        OPEN_NO_FILE = 404,
    };
    // 0, or an error code, shown to the reader by the number.
    int Open(LPCTSTR lpszPath);
    // 1 closed or nothing open; 0 the plug-in refused.
    int Close();
    void UpdateScrollBars();
    void SetFullScreen(int nState);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CPlugInHost& GetHost() { return m_host; }
    CWnd* GetPlugIn() const { return m_host.GetWindow(); }
    const CString& GetPath() const { return m_strPath; }
    BOOL IsWheelToView() const { return m_bWheelToView; }
    const BookMark& GetBookMark(int n) const { return m_marks[n]; }
    const BookInfoRecord& GetRecord() const { return m_book.m_Info; }
    int GetCurrentPage() const { return m_nPage; }

protected:
    CMainFrame* Frame() const;
    void ReadBookMarks();
    void WriteBookMarks();
    void ScrollTo(int nBar, int nPos);
    void MovePlugIn();
    void ShowOpenError(int nResult, LPCTSTR lpszPath);
    // After the road let the book shown so far go: the view and the frame
    // forget it.
    void ForgetClosedBook();
    void ClearScrollBars();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnPluginNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpenDeferred(WPARAM wParam, LPARAM lParam);

    afx_msg void OnFileOpen();
    afx_msg void OnFileClose();
    afx_msg void OnBookshelf();
    afx_msg void OnBookInfo();
    afx_msg void OnUpdateBookInfo(CCmdUI* pCmdUI);
    afx_msg void OnSetBookMark(UINT nID);
    afx_msg void OnUpdateSetBookMark(CCmdUI* pCmdUI);
    afx_msg void OnClearBookMark(UINT nID);
    afx_msg void OnUpdateClearBookMark(CCmdUI* pCmdUI);
    afx_msg void OnGoBookMark(UINT nID);
    afx_msg void OnUpdateGoBookMark(CCmdUI* pCmdUI);

    CString m_strPath;
    BOOL m_bScrollBars = TRUE;
    BOOL m_bWheelToView = TRUE;
    CImageBuffer m_background;
    CPlugInHost m_host;
    CBookInfo m_book;
    int m_nPage = 0;
    BookMark m_marks[4];
    // Set or cleared by this reader since it started: what it writes back.
    BOOL m_bMarkChanged[4] = {FALSE, FALSE, FALSE, FALSE};
    CSize m_sizeLast;
    CString m_strDeferred;
    HMODULE m_hPublic = nullptr;
    BOOL m_bDestroying = FALSE;
};
