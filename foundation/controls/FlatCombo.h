#pragma once

#include "AfxWin.h"

// A combo box drawn with a thin rounded frame and a light-blue drop button
// with a white chevron; the button lightens while the mouse is over the box.
class CFlatCombo : public CComboBox
{
    DECLARE_DYNAMIC(CFlatCombo)
    DECLARE_MESSAGE_MAP()

public:
    CFlatCombo();
    ~CFlatCombo() override;

    BOOL IsHovering() const { return m_bHovering; }

    // Drop-button fill colours.
    static constexpr COLORREF DROP_NORMAL = RGB(184, 203, 252);
    static constexpr COLORREF DROP_HOVER = RGB(204, 223, 255);

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    BOOL m_bHovering = FALSE;
};
