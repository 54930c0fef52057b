// What the reader's and the editor's status bars share: they draw themselves
// on the bars' cream with separator lines between their boxes, in the menu
// font, and carry the page slider with its previous and next buttons at the
// right-hand end.
#pragma once

#include "AfxFrame.h"
#include "RoundButton.h"
#include "SkinSlider.h"

class CPageStatusBar : public CStatusBar
{
    DECLARE_DYNAMIC(CPageStatusBar)
    DECLARE_MESSAGE_MAP()

public:
    CPageStatusBar();
    ~CPageStatusBar() override;

    CSkinSlider& GetSlider() { return m_wndSlider; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    // The identifiers of the slider and the two buttons and the strings of
    // the buttons' tips.
    struct PageControlIds
    {
        UINT nSlider;
        UINT nPrevious;
        UINT nNext;
        UINT nTipPrevious;
        UINT nTipNext;
    };

    // One indicator pane (the status message), the menu font, the slider
    // and the buttons; FALSE when a control cannot be made.
    BOOL CreatePageControls(const PageControlIds& ids);
    // The slider's left edge for a bar of the given width.
    virtual int SliderLeft(int nWidth) const = 0;
    // A sunken line pair at x across the bar's height h.
    static void DrawSeparator(CDC& dc, int x, int h);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    static const COLORREF kBack;
    static const COLORREF kMessageText;

    CRoundButton m_btnPrevious;
    CRoundButton m_btnNext;
    CFont m_fontMenu;
    CSkinSlider m_wndSlider;
};
