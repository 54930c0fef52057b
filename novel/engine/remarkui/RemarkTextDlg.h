#pragma once

#include "FlatCombo.h"
#include "RemarkDialog.h"

// Face, size and look of a text note.
class CRemarkTextDlg : public CRemarkDialog
{
    DECLARE_MESSAGE_MAP()

public:
    // An empty face stands for "Arial".
    CRemarkTextDlg(int nSubtype, const CString& strFace, CWnd* pParent = nullptr);
    ~CRemarkTextDlg() override;

    int m_nSubtype;
    CString m_strFace;

    // Whether a face the system enumerates is offered: TrueType, not a
    // symbol font, not a vertical-writing ("@") face.
    static BOOL IsOfferedFace(const LOGFONT& font, DWORD nFontType);

    CFlatCombo& GetFaceCombo() { return m_faces; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void FillFaces();

    CFlatCombo m_faces;
    int m_nSize = 8;
    int m_nFlags = 0;
};
