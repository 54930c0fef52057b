#pragma once

#include "ImageBuffer.h"
#include "RemarkDialog.h"

// Picks one of the nine icons of the icon strip: by clicking the icon or
// its radio button.
class CRemarkIconDlg : public CRemarkDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kIcons = 9;
    static constexpr int kIconSize = 24;

    CRemarkIconDlg(int nIcon, const CString& strIconStrip, CWnd* pParent = nullptr);
    ~CRemarkIconDlg() override;

    int m_nIcon;
    CString m_strIconStrip;

    // Top-left corner of icon n in the dialog: three columns, three rows.
    static CPoint IconOrigin(int nIcon);
    // The icon whose square holds the point (edges included), else -1.
    static int IconAt(CPoint point);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void PaintContents(CDC& dc) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    CImageBuffer m_strip;
};
