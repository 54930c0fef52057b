// The tool's client area: the message log, and the task pages that the
// command bar opens over it.
#pragma once

#include "LogList.h"
#include "MakeBookPage.h"
#include "UnpackPage.h"

class CToolView : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    CToolView();
    ~CToolView() override;

    BOOL Create(CWnd* pParent);

    CLogList m_log;
    CImageList m_pictures;
    CMakeBookPage m_makePage;
    CUnpackPage m_unpackPage;
    ScopedModule m_public;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMakeBook();
    afx_msg void OnUnpackBook();
};
