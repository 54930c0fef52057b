// The system's open and save dialog.
#pragma once

#include "AfxDlg.h"

#include <commdlg.h>

#include <string>
#include <vector>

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
    // could not be shown (GetError then says why).
    INT_PTR DoModal() override;
    // The system's reason (CommDlgExtendedError) when DoModal answered
    // IDCANCEL; 0 when the user cancelled.
    DWORD GetError() const { return m_nError; }

    // The title bar's text and the folder the dialog opens in; empty: the
    // system's own. Kept here, so a caller's strings need not outlive the call.
    void SetTitle(LPCTSTR lpszTitle);
    void SetInitialFolder(LPCTSTR lpszFolder);

    // The chosen path, its last part, that part without its extension, and
    // the extension without its dot.
    CString GetPathName() const;
    // Every file chosen, as full paths; with OFN_ALLOWMULTISELECT the dialog
    // answers the folder, then the names.
    std::vector<CString> GetPathNames() const;
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFileExt() const;

    OPENFILENAMEW m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strTitle;
    CString m_strInitialFolder;
    std::wstring m_filter; // '|' turned into the zeros the system wants
    // The name typed or chosen; room for many with OFN_ALLOWMULTISELECT,
    // grown while the dialog runs when the names chosen need more.
    std::vector<WCHAR> m_names;
    DWORD m_nError = 0;

private:
    // The dialog's notifications while several names may be chosen: the room
    // is sized to what is chosen, so that no name is lost for want of it.
    static UINT_PTR CALLBACK NamesHook(HWND hChild, UINT nMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK DialogProc(HWND hDialog, UINT nMsg, WPARAM wParam, LPARAM lParam);
    WNDPROC m_pfnDialogProc = nullptr;
    // Makes the room hold the folder and every name the dialog holds now;
    // TRUE when it had to grow.
    BOOL FitNames(HWND hDialog, OPENFILENAMEW* pOfn);
};
