// The new-novel wizard: a plain text novel, a category, covers and a page
// pattern become a new text-book page file.
#pragma once

#include "AfxWin.h"
#include "FlatButton.h"
#include "FlatCombo.h"
#include "NovelWizardFile.h"
#include "TreeComboBox.h"

class CSettings;

class CNewNovelDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    explicit CNewNovelDlg(CWnd* pParent = nullptr);

    // The page file the wizard wrote or was pointed at (opened after OK).
    const CString& GetBookPath() const { return m_strBook; }
    // Where Work\NewNover.xml and Pattern\ are (the program folder).
    void SetProgramDir(const CString& strDir) { m_strProgramDir = strDir; }
    // The settings read and written (AutoLoad); the program's unless set.
    void SetSettings(CSettings& settings) { m_pSettings = &settings; }
    // Generates the book from the dialog's fields; false when nothing was written.
    BOOL Generate();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnChooseText();
    afx_msg void OnChooseBook();
    afx_msg void OnChooseCover();
    afx_msg void OnChooseLargeCover();
    afx_msg void OnGenerate();
    afx_msg void OnCategoryChanged(NMHDR* pNMHDR, LRESULT* pResult);

private:
    void LowerEdits();
    void FillCategories();
    void FillModels();
    void ApplyChoices(const NovelWizardChoices& choices);
    NovelWizardChoices TakeChoices();
    BOOL ChooseCover(CString& strName);
    void CopyPattern();
    CString ChoicesPath() const { return m_strProgramDir + L"Work\\NewNover.xml"; }

    CFlatButton m_buttons[7];
    CFlatCombo m_comboMarks;
    CFlatCombo m_comboModel;
    CFlatCombo m_comboFormat;
    CTreeComboBox m_category;
    CString m_strCover;
    CString m_strLog;
    CString m_strSource;
    CString m_strBook;
    CString m_strLargeCover;
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_nAutoLoad = 0;
    int m_nContents = 1;
    unsigned m_nCategoryId = 10000;
    CString m_strProgramDir;
    BOOL m_bSetupRead = FALSE;
    CSettings* m_pSettings;
};
