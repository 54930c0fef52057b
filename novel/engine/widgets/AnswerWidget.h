// The line-linking answer widget of a test paper, and the base of the icon
// dragging ones: a child window of the test-paper view that draws its
// answer over a copy of the page behind it and tells the view the whole
// answer after every mouse action.
#pragma once

#include "AfxBackBuffer.h"
#include "AfxWin.h"

#include <string>

#include "LinkAnswer.h"

// To the parent: wParam the widget's text "name,units" (the widget's own,
// valid during the call), lParam 0.
#define UM_WIDGET_VALUE 0x784

const COLORREF kDefaultLinkColour = RGB(40, 40, 80);

class CAnswerWidget : public CWnd
{
public:
    CAnswerWidget();
    ~CAnswerWidget() override;

    // Draws the widget's state into its buffer; painting copies the buffer.
    virtual void Render();

    // A window of its own class: no class cursor (the widget sets its own)
    // and no double clicks (a quick second press starts a drag).
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Where the background comes from: the view's back buffer, with the
    // widget at the offset in it.
    void SetPage(HDC hPageDC, POINT ptOffset);
    void SetName(const std::wstring& name) { m_name = name; }
    void SetFrames(int nFrames) { m_nFrames = nFrames; }
    void SetColour(COLORREF crColour) { m_crColour = crColour; }
    BOOL SetCounts(int nLeft, int nRight) { return m_answer.SetCounts(nLeft, nRight); }
    virtual void SetItems(const RECT* pRects) { m_answer.SetItems(pRects); }
    void SetLinks(LPCWSTR lpszText) { m_answer.SetLinks(lpszText); }

    const CLinkAnswer& Answer() const { return m_answer; }
    // The buffer's context; null when it could not be made.
    HDC BufferDC() const { return m_buffer.GetDC(); }

protected:
    explicit CAnswerWidget(AnswerKind kind);

    enum DragMode
    {
        DRAG_NONE,
        DRAG_FROM_LEFT,  // a left item or a target
        DRAG_FROM_RIGHT, // a right item or an icon home
    };

    // The mouse, told by the window's handlers.
    virtual void OnPress(CPoint point);
    virtual void OnDrag(CPoint point);
    virtual void OnHover(CPoint point);
    virtual void OnRelease(CPoint point);

    void RenderBackground();
    void StartDrag(int nItem, CPoint point);
    // Ends the drag: mode none, capture released; the item pressed.
    int EndDrag();
    // Draws the buffer anew, shows it and tells the parent the answer.
    void Show();
    void SendValue();
    static HCURSOR ModuleCursor(UINT nID);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CLinkAnswer m_answer;
    HDC m_hPageDC = nullptr;
    POINT m_ptOffset = {0, 0};
    std::wstring m_name;
    int m_nFrames = 1;
    COLORREF m_crColour = kDefaultLinkColour;
    int m_nDragMode = DRAG_NONE;
    int m_nPressed = -1;
    CPoint m_ptPress;
    CPoint m_ptCurrent;

private:
    void MakeBuffer();
    void FreeBuffer();
    void DrawRubberLine(CPoint ptTo);

    CBackBuffer m_buffer;
    std::wstring m_value; // the text last sent
};
