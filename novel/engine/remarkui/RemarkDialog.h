#pragma once

#include "AfxWin.h"
#include "FlatButton.h"

#include <vector>

// What the remark dialogs share: flat OK and Cancel buttons, and white
// frames with a light-blue outline painted around some of their controls.
class CRemarkDialog : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr COLORREF kFrameOutline = RGB(160, 200, 255);
    static constexpr COLORREF kHeadingColour = RGB(120, 120, 120);

    // The rectangle painted around a control: its client rectangle in the
    // dialog, moved up by nUp, grown by nGrow and widened to the right.
    CRect FrameRect(int nID, int nUp, int nGrow, int nExtraRight = 0) const;

protected:
    CRemarkDialog(UINT nIDTemplate, CWnd* pParent);

    BOOL OnInitDialog() override;
    // Paints a frame behind the control at every paint.
    void AddFrame(int nID, int nUp, int nGrow, int nExtraRight = 0);
    // Drawn after the frames.
    virtual void PaintContents(CDC& dc);
    // A heading line: the format string filled with the name from x = 4 up
    // to nNameRight, the time from nTimeLeft, 12-pixel grey Arial.
    void PaintHeading(CDC& dc, UINT nFormatID, const CString& strName, int nTime, int y, int nNameRight,
                      int nTimeLeft) const;

    afx_msg void OnPaint();

    CFlatButton m_btnOK;
    CFlatButton m_btnCancel;

private:
    struct Frame
    {
        int nID, nUp, nGrow, nExtraRight;
    };
    std::vector<Frame> m_frames;
};
