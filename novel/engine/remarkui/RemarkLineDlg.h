#pragma once

#include "LineCombo.h"
#include "RemarkDialog.h"

// Style, width and transparency of a line or an arrow.
class CRemarkLineDlg : public CRemarkDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kLineStyles = 7;
    static constexpr int kArrowTypes = 5;
    static constexpr int kSelectionHeight = 14;

    // bArrow: the styles offered are the arrow types.
    CRemarkLineDlg(int nSubtype, BOOL bArrow, CWnd* pParent = nullptr);
    ~CRemarkLineDlg() override;

    int m_nSubtype;
    BOOL m_bArrow;

    CLineCombo& GetStyleCombo() { return m_combo; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    CLineCombo m_combo;
    CSliderCtrl m_slider;
    int m_nWidth = 1;
};

// Shows the transparency in its text as "<string> %".
void ShowTransparency(CWnd& dialog, int nPercent);
