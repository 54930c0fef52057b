#pragma once

#include "RemarkDialog.h"

// Fill, place, pen width and transparency of a rectangle or an ellipse.
class CRemarkShapeDlg : public CRemarkDialog
{
    DECLARE_MESSAGE_MAP()

public:
    explicit CRemarkShapeDlg(int nSubtype, CWnd* pParent = nullptr);
    ~CRemarkShapeDlg() override;

    int m_nSubtype;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Translucency applies to filled shapes above the text only.
    void EnableTransparency();

    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnRadio();

    CSliderCtrl m_slider;
    int m_nHollow = 0;
    int m_nBeneath = 0;
    int m_nWidth = 1;
};
