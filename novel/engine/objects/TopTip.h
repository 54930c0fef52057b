// The page view's tooltip: a small topmost pop-up with the tip of a hot
// area next to the mouse. While shown it holds the mouse capture and hides at
// the next move, click, key or loss of the capture, handing the input on to
// the window under the cursor so the page behaves as if it were not there.
#pragma once

#include "AfxWin.h"

class XTopTip : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    XTopTip();

    virtual BOOL Create(CWnd* pOwner);
    // rcArea and point in the owner's client coordinates; a null font is the
    // default one. The text breaks into lines at each backslash-r-backslash-n
    // as written in page markup.
    void Show(const RECT& rcArea, LPCTSTR lpszText, POINT point, const LOGFONTW* pFont = nullptr);
    // Also called by the view on a key down: the tip gets no keys under a host.
    void Hide();
    BOOL IsShown() const { return m_bShown; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    // Posts a mouse message (point in the tip's client coordinates) to the
    // window under it, as its client or non-client form.
    void Forward(UINT message, WPARAM wParam, POINT point);

private:
    CWnd* m_pOwner = nullptr;
    BOOL m_bShown = FALSE;
    LOGFONTW m_defaultFont;
};
