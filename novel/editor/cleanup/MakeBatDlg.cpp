/*
 * Lets the user compose a batch of clean-up steps, edit their parameters and store it. m_steps and
 * the list box hold the same steps in the same order, so a list index is also an index into
 * m_steps, and adding, removing and loading must change both. ShowParameters copies the selected
 * step into the edit field and OnParametersEdited copies typing back, with m_bShowing keeping the
 * first from setting off the second. Only OK writes the program's own batch.
 */
#include "MakeBatDlg.h"

#include "BatchSteps.h"
#include "DamagedCopy.h"
#include "FileChooser.h"
#include "FolderFor.h"
#include "Resource.h"

namespace {
// One entry for each of the six m_buttons, paired by index in OnInitDialog.
const UINT kButtonIds[] = {IDC_BATCH_SAVE_AS, IDC_BATCH_LOAD, IDC_BATCH_REMOVE, IDC_BATCH_ADD, IDCANCEL, IDOK};

std::wstring Wide(const CString& strText)
{
    return std::wstring(strText.GetString(), static_cast<size_t>(strText.GetLength()));
}
} // namespace

BEGIN_MESSAGE_MAP(CMakeBatDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_BATCH_ADD, OnAdd)
    ON_BN_CLICKED(IDC_BATCH_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_BATCH_LOAD, OnLoad)
    ON_BN_CLICKED(IDC_BATCH_SAVE_AS, OnSaveAs)
    ON_LBN_SELCHANGE(IDC_BATCH_STEPS, OnStepChosen)
    ON_EN_CHANGE(IDC_BATCH_PARAMETERS, OnParametersEdited)
END_MESSAGE_MAP()

CMakeBatDlg::CMakeBatDlg(CWnd* pParent) : CDialog(IDD_MARKUP_BATCH, pParent), m_strBatchPath(CBatchSteps::DefaultPath())
{
}

BOOL CMakeBatDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_comboKinds.SubclassDlgItem(IDC_BATCH_KINDS, this);
    m_listSteps.SubclassDlgItem(IDC_BATCH_STEPS, this);
    m_editParameters.SubclassDlgItem(IDC_BATCH_PARAMETERS, this);
    for (int i = 0; i < 6; ++i)
        m_buttons[i].SubclassDlgItem(kButtonIds[i], this);
    // Added in kind order because OnAdd takes the combo's index as the kind number; a sorted combo
    // would break that.
    for (int nKind = 0; nKind < CBatchSteps::KIND_COUNT; ++nKind)
        m_comboKinds.AddString(CBatchSteps::KindName(nKind));
    m_comboKinds.SetCurSel(0);
    m_editParameters.EnableWindow(FALSE);
    LoadSteps(m_strBatchPath, TRUE);
    return TRUE;
}

void CMakeBatDlg::LoadSteps(const CString& strPath, BOOL bOwnBatch)
{
    // Load works on a copy, so m_steps changes only when the result is accepted below.
    std::vector<std::wstring> steps = m_steps;
    CString strError;
    const int nResult = CBatchSteps::Load(strPath, steps, strError);
    // A missing file is no error: the dialog just keeps the steps it has.
    if (nResult == CBatchSteps::LOAD_NO_FILE)
        return;
    if (nResult != CBatchSteps::LOAD_OK)
    {
        // OK writes the program's own batch anew: what the damaged file
        // held is kept beside it first, and the box says where.
        if (bOwnBatch)
        {
            const CString strKept = KeepDamagedCopy(strPath);
            CString strText;
            // The string resource must take two texts in this order: the error, then the path of
            // the copy, or "-" when none was made.
            strText.Format(AfxLoadText(IDS_MARKUP_BATCH_KEPT), strError.GetString(),
                           strKept.IsEmpty() ? L"-" : strKept.GetString());
            strError = strText;
        }
        AfxMessageBox(strError, MB_OK | MB_ICONEXCLAMATION);
    }
    // A damaged batch goes on from here and shows the steps read before the damage.
    if (nResult == CBatchSteps::LOAD_NOT_A_BATCH)
        return;
    m_steps = steps;
    m_listSteps.ResetContent();
    for (const std::wstring& step : m_steps)
        m_listSteps.AddString(CBatchSteps::KindName(CBatchSteps::KindOf(step)));
    // Refilling the list dropped its selection, so this empties and disables the edit field.
    ShowParameters();
}

BOOL CMakeBatDlg::SaveSteps(const CString& strPath)
{
    if (CBatchSteps::Save(strPath, m_steps))
        return TRUE;
    CString strText;
    strText.Format(AfxLoadText(IDS_MARKUP_BATCH_UNWRITTEN), strPath.GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CMakeBatDlg::ShowParameters()
{
    const int nSel = m_listSteps.GetCurSel();
    const bool valid = nSel >= 0 && static_cast<size_t>(nSel) < m_steps.size();
    const int nKind = valid ? CBatchSteps::KindOf(m_steps[static_cast<size_t>(nSel)]) : -1;
    // Setting the text makes the edit control send EN_CHANGE. Without this flag, choosing a step
    // whose parameters are not shown would put "" into the field and OnParametersEdited would then
    // wipe them from the step.
    m_bShowing = TRUE;
    // Just these two kinds can be edited here. Parameters that other kinds got from a file stay in
    // m_steps and are saved with them.
    if (nKind == CBatchSteps::BATCH_REPLACE_ALL || nKind == CBatchSteps::BATCH_TO_SIMPLIFIED)
    {
        const std::wstring& step = m_steps[static_cast<size_t>(nSel)];
        const size_t feed = step.find(L'\n');
        m_editParameters.EnableWindow(TRUE);
        m_editParameters.SetWindowText(feed == std::wstring::npos ? L"" : step.substr(feed + 1).c_str());
    }
    else
    {
        m_editParameters.SetWindowText(L"");
        m_editParameters.EnableWindow(FALSE);
    }
    m_bShowing = FALSE;
}

void CMakeBatDlg::OnAdd()
{
    const int nKind = m_comboKinds.GetCurSel();
    if (nKind < 0)
        return;
    const std::wstring step = CBatchSteps::NewStep(nKind);
    // The new step goes before the selected one, or to the end when none is selected: with index 1
    // chosen, it becomes index 1 and the old one moves to 2.
    const int nSel = m_listSteps.GetCurSel();
    if (nSel < 0)
    {
        m_listSteps.AddString(CBatchSteps::KindName(nKind));
        m_steps.push_back(step);
        return;
    }
    m_listSteps.InsertString(nSel, CBatchSteps::KindName(nKind));
    if (static_cast<size_t>(nSel) < m_steps.size())
        m_steps.insert(m_steps.begin() + nSel, step);
    else
        m_steps.push_back(step);
}

void CMakeBatDlg::OnRemove()
{
    const int nSel = m_listSteps.GetCurSel();
    if (nSel < 0)
        return;
    m_listSteps.DeleteString(static_cast<UINT>(nSel));
    if (static_cast<size_t>(nSel) < m_steps.size())
        m_steps.erase(m_steps.begin() + nSel);
    // Keeps the field from showing the text of the step just removed.
    ShowParameters();
}

void CMakeBatDlg::OnLoad()
{
    CString strPath;
    if (!CFileChooser::Open(m_hWnd, IDS_MARKUP_BATCH_FILTER, L"xml", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, nullptr,
                            strPath))
        return;
    // FALSE, as OK writes to m_strBatchPath and not to the file chosen here, so no copy of a
    // damaged one is needed.
    LoadSteps(strPath, FALSE);
}

void CMakeBatDlg::OnSaveAs()
{
    CString strPath;
    if (CFileChooser::Save(m_hWnd, IDS_MARKUP_BATCH_FILTER, L"xml", OFN_OVERWRITEPROMPT | OFN_CREATEPROMPT, nullptr,
                           strPath))
        SaveSteps(strPath);
}

void CMakeBatDlg::OnStepChosen()
{
    ShowParameters();
}

void CMakeBatDlg::OnParametersEdited()
{
    const int nSel = m_listSteps.GetCurSel();
    if (m_bShowing || nSel < 0 || static_cast<size_t>(nSel) >= m_steps.size())
        return;
    CString strText;
    m_editParameters.GetWindowText(strText);
    std::wstring& step = m_steps[static_cast<size_t>(nSel)];
    // The whole step is rebuilt from its number and the field's text, so a loaded "1\r\nabc"
    // becomes "1\nabc". The number is read before the assignment replaces the text.
    step = std::to_wstring(CBatchSteps::KindOf(step)) + L"\n" + Wide(strText);
}

void CMakeBatDlg::OnOK()
{
    // The program's Work folder may be missing (a folder copied without it):
    // it is made here. When the batch still cannot be written the dialog
    // stays open, so the steps just composed are not lost.
    MakeFolderFor(m_strBatchPath);
    if (SaveSteps(m_strBatchPath))
        CDialog::OnOK();
}

BOOL CMakeBatDlg::PreTranslateMessage(MSG* pMsg)
{
    // The window test limits this to the list; in the edit field the Delete key still deletes
    // text.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && pMsg->hwnd == m_listSteps.GetSafeHwnd())
    {
        OnRemove();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMakeBatDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    // A click on the dialog's bare area clears the selection, after which OnAdd appends. Changing
    // it from code sends no LBN_SELCHANGE, so ShowParameters is called directly.
    m_listSteps.SetCurSel(-1);
    ShowParameters();
}

void CMakeBatDlg::OnPaint()
{
    CPaintDC dc(this);
    CBrush frame(RGB(160, 200, 255));
    for (CWnd* pField : {static_cast<CWnd*>(&m_listSteps), static_cast<CWnd*>(&m_editParameters)})
    {
        CRect rect;
        pField->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, but the drawing needs client ones. The frame
        // lies two pixels outside the control, where the control does not paint over it.
        ScreenToClient(&rect);
        rect.InflateRect(2, 2);
        dc.FrameRect(&rect, &frame);
    }
}
