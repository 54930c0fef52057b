#pragma once

#include "SliderThumb.h"

// A native slider whose logic stays the system's while its channel is drawn
// from two bitmaps (filled before the thumb, rest after it) and its thumb is
// a child window moved to where the native control keeps its own thumb. A
// tooltip shows the position.
class CSkinSlider : public CSliderCtrl
{
    DECLARE_MESSAGE_MAP()

public:
    CSkinSlider();
    ~CSkinSlider() override;

    // Makes the two channel strips and sizes the control to the filled one.
    void SetChannelBitmaps(UINT nRestId, UINT nFilledId);
    // Creates the thumb and the tooltip once; nothing for id 0.
    void SetThumbBitmap(UINT nBitmapId, UINT nFrameWidth, UINT nFrameHeight);
    void UpdateTooltipText();
    void Paint(CDC* pDC, BOOL bMoveThumb);
    // Where the thumb window belongs, in client coordinates.
    CRect GetSkinThumbRect() const;

    CSliderThumb& GetThumb() { return m_thumb; }
    CToolTipCtrl& GetToolTip() { return m_tooltip; }

    HCURSOR m_hCursor = nullptr; // shown while the mouse is over the slider
    int m_nThumbOffset = 0;      // thumb distance from the top (left when vertical)

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DeleteStrips();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    CSliderThumb m_thumb;
    CBitmapStrip* m_pFilledStrip = nullptr;
    CBitmapStrip* m_pRestStrip = nullptr;
    BOOL m_bStripsOwned = FALSE;
    CToolTipCtrl m_tooltip;
};
