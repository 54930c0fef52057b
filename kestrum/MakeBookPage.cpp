/*
 * Drives the making of a book from a modeless dialog. The button handlers copy the controls into
 * the members, work on those, and copy them back where a path may have changed. The members and
 * the record in m_maker outlive the window, so paths and imported information are still there when
 * the page opens again. SetLog must be called before an import or a make step, as both write to
 * the log.
 */
#include "MakeBookPage.h"

#include "BookInfoDlg.h"
#include "DozazBinder.h"
#include "FileDialogs.h"
#include "PackRules.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CMakeBookPage, CDialog)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_KESTRUM_BROWSE_BOOK, OnBrowseTarget)
    ON_BN_CLICKED(IDC_KESTRUM_IMPORT, OnImport)
    ON_BN_CLICKED(IDC_KESTRUM_SHOW_INFO, OnShowInfo)
    ON_BN_CLICKED(IDC_KESTRUM_MAKE, OnMake)
END_MESSAGE_MAP()

namespace {

const COLORREF kFrameColor = RGB(160, 200, 255);
const COLORREF kDisabledColor = RGB(247, 245, 229);
} // namespace

CMakeBookPage::CMakeBookPage() : CDialog(IDD_KESTRUM_MAKE) {}

BOOL CMakeBookPage::Open(CWnd* pParent)
{
    // The handle is null before the first opening and again after DestroyWindow; a page that was
    // only hidden is shown again as it was.
    if (!m_hWnd && !Create(IDD_KESTRUM_MAKE, pParent))
        return FALSE;
    ShowWindow(SW_SHOW);
    // Position and size stay; the null window handle means the top, so the page comes in front of
    // its siblings.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return TRUE;
}

BOOL CMakeBookPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_btnMake.SubclassDlgItem(IDC_KESTRUM_MAKE, this);
    m_btnImport.SubclassDlgItem(IDC_KESTRUM_IMPORT, this);
    m_btnInfo.SubclassDlgItem(IDC_KESTRUM_SHOW_INFO, this);
    m_btnBrowse.SubclassDlgItem(IDC_KESTRUM_BROWSE_BOOK, this);
    // The radio buttons count from 0, so each new window starts with the second one checked, while
    // the two paths keep their last values.
    m_nMode = 1;
    UpdateData(FALSE);
    CenterWindow();
    return TRUE;
}

void CMakeBookPage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KESTRUM_TARGET, m_strTarget);
    DDX_Text(pDX, IDC_KESTRUM_MAIN_FILE, m_strMainFile);
    DDX_Radio(pDX, IDC_KESTRUM_MODE_OPEN, m_nMode);
}

void CMakeBookPage::OnOK()
{
    // Enter in a text box does not make the book.
}

void CMakeBookPage::OnCancel()
{
    // The base class would call EndDialog, which hides a modeless dialog but does not destroy its
    // window.
    DestroyWindow();
}

void CMakeBookPage::EndTask()
{
    DestroyWindow();
}

void CMakeBookPage::OnPaint()
{
    CPaintDC dc(this);
    CPen pen(PS_SOLID, 1, kFrameColor);
    ScopedSelect framePen(dc.m_hDC, pen.GetSafeHandle());
    for (int nId : {IDC_KESTRUM_TARGET, IDC_KESTRUM_MAIN_FILE})
    {
        CWnd* pEdit = GetDlgItem(nId);
        if (!pEdit)
            continue;
        CRect rect;
        pEdit->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // Together these two steps move the top up by 5, the bottom down by 1 and the sides out by
        // 2: an edit box at (20, 50)-(220, 64) gets the frame (18, 45)-(222, 65).
        rect.OffsetRect(0, -2);
        rect.InflateRect(2, 3);
        CBrush brush(pEdit->IsWindowEnabled() ? RGB(255, 255, 255) : kDisabledColor);
        ScopedSelect fill(dc.m_hDC, brush.GetSafeHandle());
        dc.Rectangle(&rect);
    }
    // The hollow brush draws the outline alone and leaves the area inside it as it is.
    ScopedSelect hollow(dc.m_hDC, ::GetStockObject(HOLLOW_BRUSH));
    dc.Rectangle(16, 103, 234, 170);
}

void CMakeBookPage::OnBrowseTarget()
{
    // Fetches a path typed by hand, so that the dialog starts from it.
    UpdateData(TRUE);
    if (ChooseSaveFile(m_hWnd, IDS_KESTRUM_BOOK_FILTER, L"ovk", m_strTarget))
        UpdateData(FALSE);
}

void CMakeBookPage::OnImport()
{
    UpdateData(TRUE);
    CString strChosen = m_strMainFile;
    ChooseOpenFile(m_hWnd, IDS_KESTRUM_PAGE_FILTER, L"txt", strChosen);
    // Confirmed or not, the file now named is read. A BookMessage document
    // only describes the book: the main page stays the one named before, or
    // the book made next would open on the document.
    ImportKind kind = IMPORT_PAGE;
    LogImport(m_maker.Import(strChosen, &kind), strChosen);
    // The kind is still IMPORT_PAGE when Import stopped before classifying, so a file that could
    // not be read also becomes the main page.
    if (kind == IMPORT_PAGE)
        m_strMainFile = strChosen;
    UpdateData(FALSE);
}

void CMakeBookPage::LogImport(ImportResult result, const CString& strPath)
{
    // IMPORT_NO_FILE leaves no line. That is also the report's initial value, so a make step that
    // imported nothing logs nothing here.
    if (result == IMPORT_DONE)
        m_pLog->AddLine(IDS_KESTRUM_IMPORTED, strPath, LOG_DONE);
    else if (result == IMPORT_UNREADABLE)
        m_pLog->AddLine(IDS_KESTRUM_IMPORT_FAILED, strPath, LOG_FAILED);
}

void CMakeBookPage::LogFolder(const BookFolderReport& folder)
{
    for (const CString& strFolder : folder.folders)
        m_pLog->AddLine(IDS_KESTRUM_FOLDER_LEFT_OUT, strFolder + L"\\", LOG_REFUSED);
    for (const auto& cut : folder.cut)
        m_pLog->AddLine(IDS_KESTRUM_NAME_CUT, cut.first + L" \x2192 " + cut.second, LOG_NONE);
    for (const std::vector<CString>& group : folder.shared)
    {
        // One line for each group, its file names joined by commas.
        CString strFiles;
        for (const CString& strFile : group)
        {
            if (!strFiles.IsEmpty())
                strFiles += L", ";
            strFiles += strFile;
        }
        m_pLog->AddLine(IDS_KESTRUM_NAMES_SHARED, strFiles, LOG_REFUSED);
    }
}

void CMakeBookPage::OnShowInfo()
{
    UpdateData(TRUE);
    ShowBookInfoDialog(m_maker.m_info, m_strMainFile, BIL_PACKING_TOOL);
}

void CMakeBookPage::OnMake()
{
    UpdateData(TRUE);
    CWaitCursor wait;
    m_pLog->AddLine(IDS_KESTRUM_MAKING, L"", LOG_NONE);
    // Make runs on this thread and no paint message is handled until it returns, so the page is
    // hidden and the parent repainted first.
    ShowWindow(SW_HIDE);
    GetParent()->UpdateWindow();

    SYSTEMTIME today = {};
    ::GetLocalTime(&today);
    CDozazBinder binder;
    BookMakeReport report;
    const int nResult = m_maker.Make(binder, m_strTarget, m_strMainFile, m_nMode, today, report);
    // A folder of thousands of files leaves as many lines, shown at once.
    CLogBatch batch(*m_pLog);
    LogImport(report.autoImport, m_strMainFile);
    // A name or type refused earlier leaves the folder uninspected.
    if (report.bInspected)
        LogFolder(report.folder);
    switch (nResult)
    {
    case BOOK_NAME_REFUSED:
        m_pLog->AddLine(IDS_KESTRUM_NAME_REFUSED, FileNamePart(m_strMainFile), LOG_REFUSED);
        break;
    case BOOK_NO_TYPE:
        m_pLog->AddLine(IDS_KESTRUM_NO_TYPE, m_strMainFile, LOG_REFUSED);
        break;
    case BOOK_NAMES_SHARED:
        // Each group has its line already.
        break;
    case BOOK_NO_WORK_FILE:
        // The page stays hidden; the next make-book command shows it again.
        m_pLog->AddLine(IDS_KESTRUM_NO_WORK_FILE, L"", LOG_FAILED);
        // Skips EndTask, so the window keeps its fields. The batch still closes, through its
        // destructor.
        return;
    case BOOK_MADE:
        m_pLog->AddLine(IDS_KESTRUM_MAKE_DONE, m_strTarget, LOG_DONE);
        break;
    default:
    {
        // The tail is the code, the words for it, and the file or folder concerned: result 11
        // gives " 11", the unreadable-file text and the main page's folder.
        CString strCode, strWords;
        strCode.Format(L" %d", nResult);
        strWords.LoadString(CreateFailureText(nResult));
        strWords += CreateFailureSubject(nResult, m_strTarget, m_strMainFile);
        m_pLog->AddLine(IDS_KESTRUM_MAKE_FAILED, strCode + strWords, LOG_FAILED);
        break;
    }
    }
    // Refused, failed and finished books alike close the page, except for the return above.
    EndTask();
}
