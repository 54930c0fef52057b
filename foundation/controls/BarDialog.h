// A strip of round picture buttons inside a host's dialog bar (the page
// views' navigation and countdown bars, the text reader's bar, the
// bookshelf's toolbar, the packing tool's command bar): made from its
// template as wide as any bar, its buttons placed and coloured alike, its
// clicks passed on to the host's bar as commands, and its rules drawn
// alike. Enter and Escape do not end it.
#pragma once

#include "AfxWin.h"
#include "RoundButton.h"

struct BarButtonPlace
{
    UINT nID;
    UINT nBitmap;
    COLORREF crKey; // the picture's transparent colour
    int x;
    int cx;
    UINT nTip; // 0: none
};

class CBarDialog : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    // Every bar is this wide, whatever the host's window.
    static constexpr int kWidth = 2000;
    static constexpr int kHeight = 34;
    // The bars' face, the rules between their groups and a find field's frame.
    static constexpr COLORREF kFace = RGB(247, 245, 229);
    static constexpr COLORREF kRule = RGB(178, 182, 157);
    static constexpr COLORREF kRuleLight = RGB(255, 255, 255);
    static constexpr COLORREF kFieldFrame = RGB(185, 205, 255);

    // Made from nTemplate as a child of the host's dialog bar, kWidth x
    // nHeight where it lies, and shown; FALSE when it cannot be made.
    BOOL CreateIn(UINT nTemplate, CWnd* pDialogBar, int nHeight = kHeight);

    // The index of nID among count places, or -1.
    static int PlaceIndex(const BarButtonPlace* pPlaces, int count, UINT nID);
    // Takes over the bar's control of the place's id as a round button with
    // the place's picture, the bars' colours, place and tool tip; returns
    // the tip.
    CString SetUpButton(CRoundButton& button, const BarButtonPlace& place);

protected:
    // Whether a command from a control of the bar goes on to the host's bar:
    // by default clicks and accelerator commands.
    virtual bool PassesOn(WPARAM wParam) const;
    // Passes the bar's commands on to the host's bar without the control's
    // handle, so the button's own click handling runs once.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

    // A one-pixel vertical rule from y0 to y1 (not included).
    static void DrawRule(CDC& dc, int x, int y0, int y1, COLORREF crColour);
    // A rule with its light line beside it, one pixel lower.
    static void DrawRulePair(CDC& dc, int x);
    // A find field's white ground and its frame.
    static void DrawFindField(CDC& dc, const CRect& rcField, const CRect& rcFrame);
};
