// The system's open and save dialog.
#pragma once

#include "AfxDlg.h"

#include <commdlg.h>

#include <string>

// Open or save dialog in the explorer style. The filter is written with '|'
// between its parts ("Text (*.txt)|*.txt|All (*.*)|*.*||"). A derived class
// may add a template (OFN_ENABLETEMPLATE, m_ofn.hInstance, lpTemplateName)
// and a hook procedure (OFN_ENABLEHOOK, lpfnHook, lCustData) to m_ofn before
// DoModal; they are passed on unchanged.
class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)

public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    // IDOK when a name was chosen, IDCANCEL when the dialog was cancelled or
    // could not be shown.
    INT_PTR DoModal() override;

    // The chosen path, its last part, that part without its extension, and
    // the extension without its dot.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFileExt() const;

    OPENFILENAMEW m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    std::wstring m_filter; // '|' turned into the zeros the system wants
    WCHAR m_szFileName[MAX_PATH * 4];
};
