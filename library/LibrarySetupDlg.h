// Library settings: the library folder and the page sizes of the cover and
// details views.
#pragma once

#include "AfxWin.h"
#include "FlatButton.h"

class CLibrarySetupDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kMinCovers = 5;
    static constexpr int kMaxCovers = 120;
    static constexpr int kMinDetails = 5;
    static constexpr int kMaxDetails = 50;

    CLibrarySetupDlg(const CString& strFolder, int nCovers, int nDetails, CWnd* pParent = nullptr);

    // 0 when both page sizes lie in their ranges, else the string that says
    // which does not.
    static UINT CheckPageSizes(int nCovers, int nDetails);
    // Takes the fields; FALSE (after a message) when a value is refused.
    BOOL TakeFields();

    CString m_strFolder;
    int m_nCovers;
    int m_nDetails;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnBrowse();
    afx_msg void OnPaint();

    CFlatButton m_btnOK;
    CFlatButton m_btnCancel;
};
