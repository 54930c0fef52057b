// Dialogs and dialog data exchange.
#pragma once

#include "AfxWnd.h"

// A dialog from a template resource (looked up in AfxGetResourceHandle(),
// then in the module that links this copy of the library) or from a
// template in memory.
class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
    DECLARE_MESSAGE_MAP()

public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modal: runs its own message loop (PreTranslateMessage and
    // IsDialogMessage apply) until EndDialog; returns the EndDialog result,
    // or -1 when the dialog cannot be created.
    virtual INT_PTR DoModal();
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Modeless.
    using CWnd::Create;
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Keyboard navigation of the dialog; TRUE when pMsg was for it and used.
    BOOL IsDialogMessage(LPMSG lpMsg);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

protected:
    LPCTSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    int m_nModalResult = -1;

    // Finds and locks the template; the module it came from in *phInst.
    LPCDLGTEMPLATE LoadTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst) const;
    BOOL CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, HINSTANCE hInst, CWnd* pParentWnd);
    BOOL CreateFromTemplateHwnd(LPCDLGTEMPLATE lpTemplate, HINSTANCE hInst, HWND hWndParent);
    void RunModalLoop();

    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
};

// ---------------------------------------------------------------- data exchange

class CDataExchange
{
public:
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Gives the last prepared control the focus and abandons the exchange
    // (UpdateData then returns FALSE).
    [[noreturn]] void Fail();
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Index of the checked button of the group starting at nIDC, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Subclasses the control with rControl the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// On save, refuses a value outside [minVal, maxVal] with a message box.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
