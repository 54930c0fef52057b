// The reader's remarks over the pages of a book, as a layer of the page
// view rather than a window: the tools that make remarks, moving and
// resizing them with the mouse (the outline shown while dragging is
// CRemarkBand's), their commands, and asking to save them when the book
// closes. The view forwards its mouse messages and remark commands here;
// the layer reaches the page through a CRemarkSurface. Where the remark
// file lies and how it is read and saved is CRemarkFile's.
#pragma once

#include "RemarkBand.h"
#include "RemarkFile.h"
#include "RemarkList.h"
#include "RemarkSurface.h"

class CSuperDC;
class CSettings;

class CRemarkLayer
{
public:
    CRemarkLayer(CSettings& settings, CDozazBinder& binder);
    ~CRemarkLayer();
    CRemarkLayer(const CRemarkLayer&) = delete;
    CRemarkLayer& operator=(const CRemarkLayer&) = delete;

    // The page the layer reaches; the default surface does nothing.
    void SetSurface(CRemarkSurface* pSurface) { m_pSurface = pSurface ? pSurface : &m_none; }
    // Takes the strings, cursors and icon strip of the language module
    // (not owned; it outlives the layer's use of it).
    void Start(HMODULE hPublic);
    // The drawing context of the page's back buffer; null while it has none.
    void SetCanvas(CSuperDC* pDC);
    // The spread shown (-1 the cover, below that none): remarks are drawn,
    // hit and made on it.
    void SetSpread(int nSpread) { m_nPage = nSpread; }
    int GetSpread() const { return m_nPage; }

    // Reads the remarks of the open book: its remark entry inside a
    // container, else the file beside the book.
    void Open(CBookDocument& document);
    // Asks to save changed remarks; 0 when the reader cancels, or when the
    // remarks he wanted saved could not be.
    int CanClose();
    // Writes the remarks (and puts them into the container): 0 or a
    // CRemarkFile save result; a failure is shown to the reader and the
    // remarks stay marked as changed.
    int Save();
    // The store's current remark kind (1 text note ... 6 ellipse); the
    // window is told of later changes by UM_REMARK_KIND.
    int WatchKind(CWnd* pOwner);
    // One layer of the shown spread's remarks into the back buffer.
    void Draw(int nLayer);
    // The remark under a client point of the shown spread, or -1.
    int RemarkAt(CPoint point) const;

    // ---- the mouse, in client coordinates of the page
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnRButtonDown(CPoint point);

    // ---- commands
    // The remark commands of the page views' menus, in the order of their
    // icons in the engine's menu bitmap (after the two page commands).
    static const UINT kMenuCommands[9];
    // TRUE for a remark command (and it was carried out when allowed).
    BOOL OnCommand(UINT nID);
    BOOL Allowed(UINT nID) const;
    // The remark commands of a menu the page view shows itself, enabled as
    // the commands allow.
    void EnableItems(CMenu* pMenu) const;

    CRemarkList& GetRemarks() { return m_remarks; }
    const CString& GetRemarkPath() const { return m_remarks.GetFileName(); }
    const CString& GetRemarkEntry() const { return m_file.GetEntry(); }
    const CString& GetIconStripPath() const { return m_strIconStrip; }
    int GetTool() const { return m_nTool; }
    BOOL IsCapturing() const { return m_bCapture; }

private:
    // The outline of a remark: its line, or the frame of its rectangle.
    void ShowRemarkBand(int nIndex);
    void TrackPointer(CPoint point);
    void DragTo(CPoint point, CPoint ptScreen);
    void FinishDrag(CPoint point);
    void SetRemarkCursor(int nCursor);
    CString PublicString(UINT nID) const;
    void ShowSaveError(const CString& strWhere);
    // Tells the reader when the remark file just read broke off (its name
    // as the reader knows it).
    void ShowCutFile(const CString& strFile);
    void ChooseTool(UINT nID);
    void ShowRemarkList(int nPage);
    void DeleteSelection();
    void EditStyle();
    void EditNote();
    void EditColour();
    void Reply();

    CRemarkSurface m_none;
    CRemarkSurface* m_pSurface = &m_none;
    HMODULE m_hPublic = nullptr;
    CSuperDC* m_pDC = nullptr;
    CRemarkList m_remarks;
    // Where the remarks are read from and saved to.
    CRemarkFile m_file;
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
    // The outline shown while the button is down.
    CRemarkBand m_band;
    BOOL m_bButtonDown = FALSE;
    BOOL m_bOwnerSet = FALSE;
};
