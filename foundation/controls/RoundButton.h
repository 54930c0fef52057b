#pragma once

#include "HoverButton.h"

// A CHoverButton whose hovered or pressed face is a filled rectangle with a
// thin frame, optionally with rounded corners, and no 3D border.
class CRoundButton : public CHoverButton
{
public:
    CRoundButton();

    DWORD SetRounded(BOOL bRounded, BOOL bRepaint = TRUE);
    BOOL IsRounded() const { return m_bRounded; }

protected:
    DWORD DrawBackground(CDC* pDC, CRect* pRect) override;
    DWORD DrawBorder(CDC* pDC, CRect* pRect) override;

    BOOL m_bRounded = FALSE;
};
