// Settings of the plain-text reader: margins, steps, writing direction,
// background colour and picture with a preview. The colour and the picture
// are taken into the settings as soon as they are chosen; the numbers only
// with OK.
#pragma once

#include "AfxWin.h"
#include "ImageBuffer.h"
#include "TextSettings.h"

class CTextSetupDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CTextSetupDlg(TextReaderSettings& settings, CWnd* pParent);

    BOOL HasPreview() const { return !m_preview.IsEmpty(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg void OnBrowse();
    afx_msg void OnColor();
    afx_msg void OnPictureChanged();

    void LoadPreview();
    CRect ControlRect(UINT nID) const;

    TextReaderSettings& m_settings;
    // The numbers as the dialog edits them until OK.
    TextReaderSettings m_edited;
    CImageBuffer m_preview;
    BOOL m_bSettingPicture = FALSE;
};
