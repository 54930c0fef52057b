#pragma once

#include "CheckCombo.h"
#include "FlatButton.h"
#include "ValueInputFilter.h"

// Asks for one value of a kind (ValueInputKind): an edit field filtered as
// the user types, or a list of choices. Its template and texts come from the
// resource module in use.
class CValueInputDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    // lpszCharsOrList: for the edit kinds the characters that may be typed
    // (empty: any), for the list kinds the items joined by "|".
    CValueInputDlg(int nKind, LPCTSTR lpszCharsOrList, LPCTSTR lpszValue, CWnd* pParent = nullptr);
    ~CValueInputDlg() override;

    int m_nKind;
    CString m_strCharsOrList;
    CString m_strValue;    // initial text in; the result out
    int m_nNumber = 0;     // integer, list-index and time kinds
    double m_dDecimal = 0; // decimal kind
    BOOL m_bMultiLine = FALSE;
    BOOL m_bPassword = FALSE;

    CEdit& GetEdit() { return m_edit; }
    CFlatCombo& GetCombo() { return m_combo; }
    CCheckCombo& GetCheckCombo() { return m_checkCombo; }

    // Letters "A", "B", ... of the checked items, in item order.
    static CString CheckedLetters(const CCheckCombo& combo);
    static UINT HintString(int nKind);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnEditChange();

    void CreateListControl(CFlatCombo& combo, BOOL bCheck, const CRect& rect);
    void PlaceHint();

    // The hint's band from kHintTop, then the field from kFieldTop.
    static const int kHintTop = 8;
    static const int kFieldTop = 30;

    CString m_strAllowed;
    CString m_strLastAccepted;
    CString m_strHint;
    CFlatButton m_btnOK;
    CFlatButton m_btnCancel;
    CEdit m_edit;
    CFlatCombo m_combo;
    CCheckCombo m_checkCombo;
    CFont m_font;
    BOOL m_bFiltering = FALSE;
};
