#pragma once

#include "AfxWin.h"

// An owner-drawn push button with a rounded dark-blue outline, a vertical
// light gradient face and a coloured frame while hovered or focused.
class CFlatButton : public CButton
{
    DECLARE_MESSAGE_MAP()

public:
    CFlatButton();
    ~CFlatButton() override;

    BOOL IsHovering() const { return m_bHovering; }
    // Index of the gradient brush of face row y (client coordinates) for a
    // face of the given height.
    static int GradientIndex(int y, int nFaceHeight);
    // Colour of gradient brush i in the given state.
    static COLORREF GradientColor(int i, BOOL bHovering, BOOL bEmphasised);

protected:
    virtual void DrawFace(CDC* pDC, CRect* pRect);
    virtual void DrawFrame(CDC* pDC, CRect* pRect);

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();

    CPen m_penOutline;
    CPen m_penHoverLeft, m_penHoverRight, m_penHoverTop, m_penHoverBottom;
    CPen m_penFocusLeft, m_penFocusRight, m_penFocusTop, m_penFocusBottom;
    BOOL m_bHovering = FALSE;
    BOOL m_bTracking = FALSE;
    BOOL m_bFocused = FALSE;
    BOOL m_bEmphasised = FALSE;
};
