#pragma once

#include "BitmapStrip.h"

// The skinned slider's thumb: a child window showing one frame of a strip of
// thumb pictures (0 normal, 1 hovered, 2 pressed) and passing mouse messages
// on to its parent when asked.
class CSliderThumb : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    CSliderThumb();
    ~CSliderThumb() override;

    using CWnd::Create;
    // Created with an empty rectangle; FALSE when the class cannot be registered.
    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT nID);
    // Makes a new strip and sizes the window to one frame at (0, 0).
    void SetBitmap(UINT nBitmapId, UINT nFrameWidth, UINT nFrameHeight);

    int GetFrame() const { return m_nFrame; }
    CBitmapStrip* GetStrip() const { return m_pStrip; }

    HCURSOR m_hCursor = nullptr;  // shown while the mouse is over the thumb
    BOOL m_bForwardMouse = FALSE; // mouse messages go on to the parent

protected:
    UINT FrameCount() const { return m_pStrip != nullptr ? m_pStrip->GetFrameCount() : 0; }
    void ForwardToParent(UINT message, UINT nFlags, CPoint point);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    int m_nFrame = 0;
    CBitmapStrip* m_pStrip = nullptr;
    BOOL m_bStripOwned = FALSE;
    BOOL m_bTracking = FALSE;
};
