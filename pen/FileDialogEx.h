// The editor's open and save dialog: the system's file dialog with a combo
// box of text encodings below it. Opening, selecting a file that fixes its
// own encoding (a byte-order mark, an XML declaration) sets and locks the
// combo.
#pragma once

#include "AfxFileDialog.h"

class CFileDialogEx : public CFileDialog
{
    DECLARE_DYNAMIC(CFileDialogEx)

public:
    CFileDialogEx(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                  DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                  CWnd* pParentWnd = nullptr);
    ~CFileDialogEx() override;

    // Nonzero for an open dialog.
    int m_bOpen;
    // In: the encoding shown first (0 system code page, 1 UTF-16, 2 UTF-8,
    // else a code page). Out, after OK: the chosen one, -1 when the combo
    // had no selection.
    int m_nEncoding;

protected:
    // The hook of the added template; the dialog's custom data is the object.
    static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnHookInit(HWND hDlg);
    void OnHookSelChange(HWND hDlg);
    void OnHookFileOk(HWND hDlg);
};
