/*
 * Runs the About dialog and subclasses its OK button.
 */
#include "AboutDlg.h"

#include "Resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_KESTRUM_ABOUT) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SubclassDlgItem(IDOK, this);
    return TRUE;
}
