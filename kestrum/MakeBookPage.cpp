#include "MakeBookPage.h"

#include "DozazBinder.h"
#include "FileDialogs.h"
#include "PackRules.h"
#include "PageMarkup.h"
#include "Resource.h"
#include "Utility.h"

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
const DWORD kMaxImportBytes = 16u << 20;

bool ReadFileBytes(LPCTSTR lpszPath, std::string& bytes)
{
    HANDLE h = ::CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    bool ok = ::GetFileSizeEx(h, &size) && size.QuadPart <= kMaxImportBytes;
    if (ok)
    {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        ok = bytes.empty() ||
             (::ReadFile(h, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
    }
    ::CloseHandle(h);
    return ok;
}

} // namespace

CMakeBookPage::CMakeBookPage() : CDialog(IDD_KESTRUM_MAKE) {}

BOOL CMakeBookPage::Open(CWnd* pParent)
{
    if (!m_hWnd && !Create(IDD_KESTRUM_MAKE, pParent))
        return FALSE;
    ShowWindow(SW_SHOW);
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
    CPen* pOldPen = dc.SelectObject(&pen);
    for (int nId : {IDC_KESTRUM_TARGET, IDC_KESTRUM_MAIN_FILE})
    {
        CWnd* pEdit = GetDlgItem(nId);
        if (!pEdit)
            continue;
        CRect rect;
        pEdit->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.OffsetRect(0, -2);
        rect.InflateRect(2, 3);
        CBrush brush(pEdit->IsWindowEnabled() ? RGB(255, 255, 255) : kDisabledColor);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        dc.Rectangle(&rect);
        dc.SelectObject(pOldBrush);
    }
    CBrush* pOldBrush = static_cast<CBrush*>(dc.SelectStockObject(HOLLOW_BRUSH));
    dc.Rectangle(16, 103, 234, 170);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

void CMakeBookPage::OnBrowseTarget()
{
    UpdateData(TRUE);
    if (ChooseSaveFile(m_hWnd, IDS_KESTRUM_BOOK_FILTER, L"ovk", m_strTarget))
        UpdateData(FALSE);
}

void CMakeBookPage::OnImport()
{
    UpdateData(TRUE);
    ChooseOpenFile(m_hWnd, IDS_KESTRUM_PAGE_FILTER, L"txt", m_strMainFile);
    // Confirmed or not, the file now named is read.
    ImportFile(m_strMainFile);
    UpdateData(FALSE);
}

void CMakeBookPage::ImportFile(LPCTSTR lpszPath)
{
    std::string bytes;
    if (!lpszPath || !*lpszPath || !ReadFileBytes(lpszPath, bytes))
        return;
    size_t nStart = 0;
    if (ClassifyImport(bytes, nStart) == IMPORT_BOOK_MESSAGE)
    {
        m_info.ReadBookMessage(bytes.data() + nStart, static_cast<int>(bytes.size() - nStart));
        return;
    }
    // A byte-order mark decides, otherwise the system code page.
    INT32 charSet = 0;
    CString strText;
    if (!DecodePageText(bytes.data(), bytes.size(), charSet, strText))
        return;
    m_info.ReadHead(strText);
    m_info.m_Info.Pass = 255;
}

void CMakeBookPage::OnShowInfo()
{
    UpdateData(TRUE);
    m_info.ShowInfoDialog(m_strMainFile, BIL_PACKING_TOOL);
}

void CMakeBookPage::PrepareRecord(const SYSTEMTIME& today, const CString& strEntryName)
{
    BookInfoRecord& r = m_info.m_Info;
    SetBookInfoText(r.FileName, 32, strEntryName, strEntryName.GetLength());
    r.Pass = static_cast<BYTE>(m_nMode);
    r.CreatDate = BookCreationDate(today);
    r.BookNumber = 0;
    if (r.Language == 0)
        r.Language = ::GetSystemDefaultLangID();
    if (r.CharSet == 0)
        r.CharSet = static_cast<INT32>(::GetACP());
    SetBookInfoText(r.BookMan, 32, L"", 0);
}

BOOL CMakeBookPage::RecordBytes(std::string& bytes) const
{
    // A work file of its own: two tools, or the tool and a reader, may make
    // books at the same time.
    CString strWork;
    CUtility().MakeTempFileName(strWork);
    if (strWork.IsEmpty())
        return FALSE;
    m_info.WriteBookMessage(strWork);
    const bool ok = ReadFileBytes(strWork, bytes) && !bytes.empty();
    ::DeleteFileW(strWork);
    return ok;
}

void CMakeBookPage::OnMake()
{
    UpdateData(TRUE);
    CWaitCursor wait;
    m_pLog->AddLine(IDS_KESTRUM_MAKING, L"", LOG_NONE);
    ShowWindow(SW_HIDE);
    GetParent()->UpdateWindow();

    CString strEntry;
    if (!MainPageEntryName(m_strMainFile, strEntry))
    {
        m_pLog->AddLine(IDS_KESTRUM_NAME_REFUSED, FileNamePart(m_strMainFile), LOG_REFUSED);
        EndTask();
        return;
    }
    SYSTEMTIME today = {};
    ::GetLocalTime(&today);
    PrepareRecord(today, strEntry);

    CDozazBinder binder;
    std::string info;
    if (!RecordBytes(info))
    {
        // The page stays hidden; the next make-book command shows it again.
        m_pLog->AddLine(IDS_KESTRUM_NO_WORK_FILE, L"", LOG_FAILED);
        return;
    }
    const int nResult =
        binder.Create(m_strTarget, MainPageFolder(m_strMainFile), info.data(), static_cast<int>(info.size()), m_nMode);
    if (nResult != 0)
    {
        CString strCode;
        strCode.Format(L" %d", nResult);
        m_pLog->AddLine(IDS_KESTRUM_MAKE_FAILED, strCode, LOG_FAILED);
    }
    else
    {
        m_pLog->AddLine(IDS_KESTRUM_MAKE_DONE, m_strTarget, LOG_DONE);
    }
    EndTask();
}
