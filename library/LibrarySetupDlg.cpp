/*
 * Lets the user edit the library folder and the two page sizes, which travel between the controls
 * and the public members through DoDataExchange. OK closes the dialog only after TakeFields has
 * accepted both sizes; the caller then reads the members.
 */
#include "LibrarySetupDlg.h"

#include "FolderChoice.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CLibrarySetupDlg, CDialog)
    ON_BN_CLICKED(IDC_SHELF_BROWSE, OnBrowse)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLibrarySetupDlg::CLibrarySetupDlg(const CString& strFolder, int nCovers, int nDetails, CWnd* pParent)
    : CDialog(IDD_SHELF_SETUP, pParent), m_strFolder(strFolder), m_nCovers(nCovers), m_nDetails(nDetails)
{
}

UINT CLibrarySetupDlg::CheckPageSizes(int nCovers, int nDetails)
{
    if (nCovers < kMinCovers || nCovers > kMaxCovers)
        return IDS_SHELF_COVERS_RANGE;
    if (nDetails < kMinDetails || nDetails > kMaxDetails)
        return IDS_SHELF_DETAILS_RANGE;
    return 0;
}

BOOL CLibrarySetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    return TRUE;
}

void CLibrarySetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SHELF_FOLDER, m_strFolder);
    DDX_Text(pDX, IDC_SHELF_COVERS, m_nCovers);
    DDX_Text(pDX, IDC_SHELF_DETAILS, m_nDetails);
}

// The members already hold the new numbers when the range check refuses them, so a caller must go
// by the result, not by the members.
BOOL CLibrarySetupDlg::TakeFields()
{
    if (!UpdateData(TRUE))
        return FALSE;
    const UINT nProblem = CheckPageSizes(m_nCovers, m_nDetails);
    if (nProblem != 0)
    {
        CString strText;
        strText.LoadString(nProblem);
        AfxMessageBox(strText, MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CLibrarySetupDlg::OnOK()
{
    if (TakeFields())
        EndDialog(IDOK);
}

void CLibrarySetupDlg::OnBrowse()
{
    // The typed page sizes are fetched first, because UpdateData(FALSE) below rewrites all three
    // fields and would put the old numbers back.
    if (!UpdateData(TRUE))
        return;
    CString strTitle;
    strTitle.LoadString(IDS_SHELF_BROWSE_TITLE);
    if (BrowseForFolder(m_hWnd, strTitle, m_strFolder))
        UpdateData(FALSE);
}

void CLibrarySetupDlg::OnPaint()
{
    CPaintDC dc(this);
    CBrush frame(RGB(160, 200, 255));
    for (UINT nID : {IDC_SHELF_FOLDER, IDC_SHELF_COVERS, IDC_SHELF_DETAILS})
    {
        CWnd* pField = GetDlgItem(nID);
        if (!pField)
            continue;
        CRect rect;
        pField->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The box is drawn on the dialog around the field, 2 pixels wider on each side and 3
        // higher at the top.
        rect.InflateRect(2, 2);
        rect.top -= 1;
        dc.FillSolidRect(&rect, pField->IsWindowEnabled() ? RGB(255, 255, 255) : RGB(247, 245, 229));
        dc.FrameRect(&rect, &frame);
    }
}
