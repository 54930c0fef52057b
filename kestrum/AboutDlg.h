#pragma once

#include "FlatButton.h"

// The packing tool's About box.
class CAboutDlg : public CDialog
{
public:
    CAboutDlg();

protected:
    BOOL OnInitDialog() override;

    CFlatButton m_btnOK;
};
