// The unpack page: several books, each extracted into a folder of its own
// inside the destination, optionally only the main page, optionally with a
// plain-text copy of it. A modeless child of the tool view; every book
// leaves lines in the log.
#pragma once

#include "BookInfo.h"
#include "FlatButton.h"
#include "LogList.h"

class CDozazBinder;

class CUnpackPage : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CUnpackPage();

    void SetLog(CLogList* pLog) { m_pLog = pLog; }
    BOOL Open(CWnd* pParent);
    // Replaces the chosen books and shows them.
    void SetBooks(const CStringArray& books);

    CStringArray m_books;
    CString m_strBooksText;
    CString m_strDestination;
    BOOL m_bMainOnly = FALSE;
    BOOL m_bAsText = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnBrowseBooks();
    afx_msg void OnBrowseFolder();

    void UnpackBook(CDozazBinder& binder, CBookInfo& info, const CString& strBook);
    void WriteTextCopy(const CString& strFolder, const CString& strMainName);

    CLogList* m_pLog = nullptr;
    CFlatButton m_btnCancel, m_btnOK, m_btnBooks, m_btnFolder;
};
