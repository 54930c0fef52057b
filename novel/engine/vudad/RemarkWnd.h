// Base window of the page views and their remark layer: the back buffer of
// the page with its drawing context, the container binder for the window's
// life, the open book's document, the shared language module, and the reader's remarks over the pages:
// the tools that make them, moving and resizing them with the mouse, their
// context menu and commands. Where their file lies and how it is read and
// saved is CRemarkFile's; the outline shown while dragging is CRemarkBand's.
#pragma once

#include <memory>

#include "AfxBackBuffer.h"
#include "AfxWin.h"
#include "BookDocument.h"
#include "DozazBinder.h"
#include "DrawnMenu.h"
#include "RemarkBand.h"
#include "RemarkFile.h"
#include "RemarkList.h"

class CSuperDC;

class CRemarkWnd : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    CRemarkWnd();
    ~CRemarkWnd() override;

    // Draws the current spread again in place and invalidates the window.
    virtual void RedrawPage() {}
    // The page index the host shows for a spread (it counts a cover).
    virtual int HostIndexOfSpread(int nSpread) const { return nSpread; }

    // MakeBackBuffer results besides 0.
    enum BufferResult
    {
        BUFFER_NO_DISPLAY = 1,
        BUFFER_DISPLAY_DEPTH = 2, // display neither 24 nor 32 bits
        BUFFER_NO_BITMAP = 3,
        BUFFER_NO_CONTEXT = 4,
    };
    int MakeBackBuffer(int nWidth, int nHeight);
    // Reads the remarks of the open book: its remark entry inside a
    // container, else the file beside the book.
    void OpenRemarks(CBookDocument& document);
    // Asks to save changed remarks; 0 when the reader cancels, or when the
    // remarks he wanted saved could not be.
    int CanClose();
    // Tells this window the store's current remark kind (UM_REMARK_KIND).
    void ShowCurrentKind();
    // The remark commands of the page views' menus, in the order of their
    // icons in the engine's menu bitmap (after the two page commands).
    static const UINT kRemarkMenuCommands[9];
    // The remark commands of a menu the page view shows itself, enabled as
    // the commands allow (a host's menu asks through the command routing).
    void EnableRemarkItems(CMenu* pMenu) const;
    // The remark under a client point of the shown spread, or -1.
    int RemarkAt(CPoint point) const;

    // The open book's private folder for the entries it takes out; empty
    // while no book is open or none was taken out.
    const CString& GetWorkDir() const;
    CBookDocument* GetDocument() const { return m_document.get(); }
    HDC GetBackBufferDC() const { return m_back.GetDC(); }
    SIZE GetBackBufferSize() const { return m_back.GetSize(); }
    const CString& GetRemarkPath() const { return m_remarks.GetFileName(); }
    const CString& GetRemarkEntry() const { return m_file.GetEntry(); }
    const CString& GetIconStripPath() const { return m_strIconStrip; }
    CRemarkList& GetRemarks() { return m_remarks; }
    int GetTool() const { return m_nTool; }
    BOOL IsCapturing() const { return m_bCapture; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnRemarkTool(UINT nID);
    afx_msg void OnUpdateRemarkCommand(CCmdUI* pCmdUI);
    afx_msg void OnRemarkListAll();
    afx_msg void OnRemarkListPage();
    afx_msg void OnRemarkDelete();
    afx_msg void OnRemarkStyle();
    afx_msg void OnRemarkNote();
    afx_msg void OnRemarkColour();
    afx_msg void OnRemarkSave();
    afx_msg void OnRemarkReply();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Both layers of the shown spread's remarks into the back buffer.
    void DrawRemarkLayer(int nLayer);
    // Writes the remarks (and puts them into the container): 0 or a
    // CRemarkFile save result; a failure is shown to the reader and the
    // remarks stay marked as changed.
    int SaveRemarks();

    void FreeBackBuffer();

    ScopedModule m_public;
    CSuperDC* m_pDC = nullptr;
    CDozazBinder m_binder;
    // The open book; null while none is open.
    std::unique_ptr<CBookDocument> m_document;
    CDrawnMenu m_menu;
    CRemarkList m_remarks;
    // Where the remarks are read from and saved to.
    CRemarkFile m_file{m_remarks, m_binder};
    CBackBuffer m_back;
    CString m_strIconStrip;
    CString m_strDefaultNote;
    BOOL m_bCapture = FALSE;
    CPoint m_ptDragStart;
    CPoint m_ptLast;
    int m_nTool = 0;
    int m_nHit = 0;
    int m_nHitIndex = -1;
    BOOL m_bDragged = FALSE;
    int m_nNewKind = 0;
    int m_nPage = -10;
    BOOL m_bTipShown = FALSE;

private:
    // The outline of a remark: its line, or the frame of its rectangle.
    void ShowRemarkBand(int nIndex);
    void TrackPointer(CPoint point);
    void DragTo(CPoint point, CPoint ptScreen);
    void FinishDrag(CPoint point);
    void SetRemarkCursor(int nCursor);
    void SetStatusTip(LPCTSTR lpszText);
    void ShowContextMenu(int nIndex, CPoint point);
    BOOL Allowed(UINT nID) const;
    void ShowSaveError(const CString& strWhere);
    // Tells the reader when the remark file just read broke off (its name
    // as the reader knows it).
    void ShowCutFile(const CString& strFile);
    void ShowRemarkList(int nPage);
    BOOL EditStyle(int nIndex);

    // The outline shown while the button is down.
    CRemarkBand m_band;
    BOOL m_bButtonDown = FALSE;
    BOOL m_bOwnerSet = FALSE;
};
