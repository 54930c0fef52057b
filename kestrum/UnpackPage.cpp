/*
 * Drives the unpacking of the chosen books from a modeless dialog. Browsing and SetBooks fill
 * m_books, whose text form is just for display; OK copies the controls into the members, hides the
 * page and hands the books one after another to UnpackBook with one shared binder and record. A
 * book that fails leaves its log line and the loop goes on with the next. SetLog has to come
 * before OK, since the work writes to m_pLog throughout.
 */
#include "UnpackPage.h"

#include "BookContainer.h"
#include "DozazBinder.h"
#include "FileDialogs.h"
#include "PackRules.h"
#include "Resource.h"
#include "TextCopy.h"

BEGIN_MESSAGE_MAP(CUnpackPage, CDialog)
    ON_BN_CLICKED(IDC_KESTRUM_BROWSE_BOOKS, OnBrowseBooks)
    ON_BN_CLICKED(IDC_KESTRUM_BROWSE_FOLDER, OnBrowseFolder)
END_MESSAGE_MAP()

namespace {

UINT ExtractionMessage(int nResult)
{
    switch (nResult)
    {
    case 5:
        return IDS_KESTRUM_OUTPUT_FAILED;
    case 6:
        return IDS_KESTRUM_CHECKSUM_FAILED;
    case 7:
        return IDS_KESTRUM_DECODE_FAILED;
    default:
        return IDS_KESTRUM_EXTRACT_FAILED;
    }
}

// A record's text field may fill its whole width without a terminating null, so the scan also
// stops at the given width: a name of 32 units in FileName comes back with all 32.
CString RecordText(const WCHAR* field, int units)
{
    int length = 0;
    while (length < units && field[length])
        ++length;
    return CString(field, length);
}

} // namespace

CUnpackPage::CUnpackPage() : CDialog(IDD_KESTRUM_UNPACK) {}

BOOL CUnpackPage::Open(CWnd* pParent)
{
    // Cancel and OK destroy the window but not this object, so the next call creates the window
    // again and the exchange in OnInitDialog shows the books, destination and ticks kept in the
    // members.
    if (!m_hWnd && !Create(IDD_KESTRUM_UNPACK, pParent))
        return FALSE;
    ShowWindow(SW_SHOW);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return TRUE;
}

BOOL CUnpackPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnBooks.SubclassDlgItem(IDC_KESTRUM_BROWSE_BOOKS, this);
    m_btnFolder.SubclassDlgItem(IDC_KESTRUM_BROWSE_FOLDER, this);
    m_strBooksText = BooksText(m_books);
    UpdateData(FALSE);
    CenterWindow();
    return TRUE;
}

void CUnpackPage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KESTRUM_BOOKS, m_strBooksText);
    DDX_Text(pDX, IDC_KESTRUM_DESTINATION, m_strDestination);
    int nMainOnly = m_bMainOnly, nAsText = m_bAsText;
    DDX_Check(pDX, IDC_KESTRUM_MAIN_ONLY, nMainOnly);
    DDX_Check(pDX, IDC_KESTRUM_AS_TEXT, nAsText);
    m_bMainOnly = nMainOnly == 1;
    m_bAsText = nAsText == 1;
}

void CUnpackPage::SetBooks(const CStringArray& books)
{
    // The old books are dropped before the new ones are copied, so the argument must be a
    // different array from m_books.
    m_books.RemoveAll();
    for (int i = 0; i < books.GetSize(); ++i)
        m_books.Add(books[i]);
    m_strBooksText = BooksText(m_books);
    if (m_hWnd)
        SetDlgItemText(IDC_KESTRUM_BOOKS, m_strBooksText);
}

void CUnpackPage::OnBrowseBooks()
{
    // Typed text and ticks go into the members first, because UpdateData(FALSE) below writes all
    // of them back and would otherwise undo a destination typed since the last exchange.
    UpdateData(TRUE);
    m_strBooksText.Empty();
    CStringArray chosen;
    if (ChooseOpenFiles(m_hWnd, IDS_KESTRUM_BOOK_FILTER, IDS_KESTRUM_BOOKS_TITLE, chosen))
        SetBooks(chosen);
    // After Cancel too the text shows the books still chosen.
    m_strBooksText = BooksText(m_books);
    UpdateData(FALSE);
}

void CUnpackPage::OnBrowseFolder()
{
    UpdateData(TRUE);
    if (ChooseFolder(m_hWnd, IDS_KESTRUM_FOLDER_TITLE, m_strDestination))
        UpdateData(FALSE);
}

void CUnpackPage::OnCancel()
{
    // The dialog was made with Create, so it ends by DestroyWindow; EndDialog belongs to modal
    // dialogs.
    DestroyWindow();
}

void CUnpackPage::OnOK()
{
    UpdateData(TRUE);
    if (m_strDestination.IsEmpty() || m_books.GetSize() == 0)
        return;
    CWaitCursor wait;
    ShowWindow(SW_HIDE);
    GetParent()->UpdateWindow();
    CDozazBinder binder;
    CBookInfo info;
    for (int i = 0; i < m_books.GetSize(); ++i)
    {
        m_pLog->UpdateWindow();
        UnpackBook(binder, info, m_books[i]);
    }
    DestroyWindow();
}

void CUnpackPage::UnpackBook(CDozazBinder& binder, CBookInfo& info, const CString& strBook)
{
    m_pLog->AddLine(IDS_KESTRUM_UNPACKING, strBook, LOG_NONE);
    // Each book's record starts empty: a book without FileName must not
    // take the previous book's main page. Information that cannot be parsed
    // leaves the fields read so far; the entries are taken out all the same.
    const CBookContainer::Result read = CBookContainer(binder).ReadBook(strBook, info);
    // Other results, such as information that does not parse, go on to the extraction. The test
    // stands before the folder is made, so a file that is no book leaves no empty folder behind.
    if (read == CBookContainer::BOOK_NOT_CONTAINER || read == CBookContainer::BOOK_INFO_TOO_LONG)
    {
        m_pLog->AddLine(IDS_KESTRUM_NOT_A_BOOK, L"", LOG_FAILED);
        return;
    }
    CString strFolder = UnpackFolder(m_strDestination, strBook);
    const DWORD attr = ::GetFileAttributesW(strFolder);
    // An existing folder is used as it is, whatever it holds; a plain file of that name makes
    // CreateDirectoryW fail, and the book is given up.
    if ((attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY)) &&
        !::CreateDirectoryW(strFolder, nullptr))
    {
        m_pLog->AddLine(IDS_KESTRUM_NO_FOLDER, strFolder, LOG_FAILED);
        return;
    }
    strFolder += L'\\';

    const CString strMain = RecordText(info.m_Info.FileName, 32);
    const BOOL bMainUsable = IsBareBookName(strMain);
    if (m_bMainOnly && !bMainUsable)
    {
        m_pLog->AddLine(IDS_KESTRUM_MAIN_REFUSED, L"", LOG_REFUSED);
        return;
    }
    // A null name asks for the whole book. With the main page alone wanted, strMain has passed
    // IsBareBookName above, so a stored name such as ..\page.txt does not get here.
    const int nResult = binder.Extract(strBook, strFolder, m_bMainOnly ? strMain.GetString() : nullptr);
    // The container library names an entry it refused or left out, and why.
    WCHAR szLeftOut[256] = {};
    binder.GetLastErrorMsg(szLeftOut, 255);
    if (nResult != 0)
    {
        m_pLog->AddLine(ExtractionMessage(nResult), L"", LOG_FAILED);
        if (szLeftOut[0])
            m_pLog->AddLine(szLeftOut, LOG_REFUSED);
        return;
    }
    CString strDone;
    strDone.LoadString(IDS_KESTRUM_UNPACKED);
    m_pLog->AddLine(strBook + strDone, LOG_DONE);
    if (szLeftOut[0])
        m_pLog->AddLine(szLeftOut, LOG_REFUSED);
    if (!m_bAsText)
        return;
    if (!bMainUsable)
        m_pLog->AddLine(IDS_KESTRUM_MAIN_REFUSED, L"", LOG_REFUSED);
    else
        WriteTextCopy(strFolder, strMain);
}

void CUnpackPage::WriteTextCopy(const CString& strFolder, const CString& strMainName)
{
    const CString strPage = strFolder + strMainName;
    const CString strCopy = TextCopyPath(strPage);
    switch (WritePlainTextCopy(strPage, strCopy))
    {
    case TEXT_COPY_NOT_READ:
        m_pLog->AddLine(IDS_KESTRUM_PAGE_NOT_READ, strPage, LOG_FAILED);
        break;
    case TEXT_COPY_NOT_WRITTEN:
        m_pLog->AddLine(IDS_KESTRUM_TEXT_NOT_MADE, strCopy, LOG_FAILED);
        break;
    default:
        m_pLog->AddLine(IDS_KESTRUM_TEXT_DONE, L"", LOG_DONE);
        break;
    }
}
