// Composing the batch of clean-up steps: steps added, removed, given their
// parameters, loaded from and saved to batch files; OK keeps the list as
// the program's own batch.
#pragma once

#include "AfxWin.h"
#include "FlatButton.h"
#include "FlatCombo.h"

#include <string>
#include <vector>

class CMakeBatDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    explicit CMakeBatDlg(CWnd* pParent = nullptr);

    const std::vector<std::wstring>& GetSteps() const { return m_steps; }
    // The program's batch by default; tests point elsewhere.
    void SetBatchPath(const CString& strPath) { m_strBatchPath = strPath; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnLoad();
    afx_msg void OnSaveAs();
    afx_msg void OnStepChosen();
    afx_msg void OnParametersEdited();

private:
    // bOwnBatch: the program's batch, which OK writes over.
    void LoadSteps(const CString& strPath, BOOL bOwnBatch);
    // False, after a box naming the file, when it could not be written.
    BOOL SaveSteps(const CString& strPath);
    void ShowParameters();
    CFlatCombo m_comboKinds;
    CListBox m_listSteps;
    CEdit m_editParameters;
    CFlatButton m_buttons[6];
    std::vector<std::wstring> m_steps;
    CString m_strBatchPath;
    BOOL m_bShowing = FALSE; // parameters being put into the edit
};
