// The make-book page: the main page file whose folder is packed, the book
// file to write, book information imported from a page's HEAD tag or a
// BookMessage file, the mode, and the make step. A modeless child of the
// tool view; every step leaves a line in the log.
#pragma once

#include "BookMaker.h"
#include "FlatButton.h"
#include "LogList.h"

class CMakeBookPage : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CMakeBookPage();

    void SetLog(CLogList* pLog) { m_pLog = pLog; }
    // Creates the page window over the view the first time or after it ended.
    BOOL Open(CWnd* pParent);

    // The book information and the make step.
    CBookMaker m_maker;
    CString m_strTarget;
    CString m_strMainFile;
    int m_nMode = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnOK() override;

    afx_msg void OnPaint();
    afx_msg void OnBrowseTarget();
    afx_msg void OnImport();
    afx_msg void OnShowInfo();
    afx_msg void OnMake();

    void EndTask();
    void LogImport(ImportResult result, const CString& strPath);
    // What the folder holds that does not go into the book as it is.
    void LogFolder(const BookFolderReport& folder);

    CLogList* m_pLog = nullptr;
    CFlatButton m_btnCancel, m_btnMake, m_btnImport, m_btnInfo, m_btnBrowse;
};
