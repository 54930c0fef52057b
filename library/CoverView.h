// The bookshelf's cover view: books and categories as covers in a grid, a
// page at a time. The page is drawn once into a back buffer and painted
// from it; a selection change redraws only the covers it changed.
#pragma once

#include "AfxBackBuffer.h"
#include "CoverPicture.h"
#include "ShelfGeometry.h"
#include "ShelfPageView.h"

class CCoverView : public CShelfPageView
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr COLORREF kBackColor = RGB(214, 223, 247);
    static constexpr COLORREF kSelectColor = RGB(120, 156, 229);
    // A book without a cover picture: an empty frame, a light page inside
    // a thin line, where the cover would be.
    static constexpr COLORREF kEmptyCoverColor = RGB(247, 245, 229);
    static constexpr COLORREF kEmptyCoverLine = RGB(178, 182, 157);

    CCoverView();
    ~CCoverView() override;

    void Layout() override;
    // Draws the page into the back buffer; bChangedOnly redraws only the
    // covers whose selection changed since they were drawn.
    virtual void Render(BOOL bChangedOnly);

    // The cover of a book item at (x, y) of the back buffer.
    void DrawCover(int nItem, int x, int y, BOOL bSelected);
    // The category picture at (x, y).
    void DrawFolder(int x, int y);

    const ShelfPageLayout& GetLayout() const { return m_layout; }
    int GetScroll() const { return m_nScroll; }
    // The back buffer's device context (null without one).
    HDC GetBufferDC() const { return m_buffer.GetDC(); }
    // The item a click at a client point hits (it may not exist), or -1.
    virtual int HitItem(CPoint point) const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);

    // The anchor of Shift selections, one per view class.
    virtual int& Anchor();
    // Back buffer of the client width and nHeight; the layout's scroll bar.
    void MakeBuffer(int nHeight);
    void ReleaseBuffer();
    void ApplyScrollBar();
    void ScrollTo(int nPos);
    void DrawCoverAt(const CString& strBook, const CString& strEntry, int x, int y, BOOL bGray);
    void DrawEmptyFrame(int x, int y);
    void DrawName(const ShelfItem& item, int x, int y);

    ShelfPageLayout m_layout;
    int m_nScroll = 0;
    int m_nDragY = 0;
    CBackBuffer m_buffer;
    HGDIOBJ m_hOldFont = nullptr;
    CFont m_font;
    CCoverPicture m_covers;
    static int s_nAnchor;
};
