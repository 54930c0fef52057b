/*
 * Runs the dialog that turns a plain text file into a marked-up book. The members stand between
 * the controls and the work: UpdateData moves the fields into them or back, and TakeChoices and
 * ApplyChoices convert them to and from the record that is saved and that the generator works
 * from. OnInitDialog brings back the last choices when auto-load is on, and OnDestroy saves them
 * however the dialog is closed. Generate reads the source, builds the book, shows the log, writes
 * the file and then copies the chosen pattern beside it.
 */
#include "NewNovelDlg.h"

#include "CategoryTable.h"
#include "FileChooser.h"
#include "FolderFor.h"
#include "NovelGenerator.h"
#include "Resource.h"
#include "Settings.h"
#include "WholeFile.h"
#include "XmlDocument.h"

#include <commdlg.h>

#include <string>

namespace {
// Sources larger than this are no novel for the wizard.
const ULONGLONG kMaxSourceBytes = 256ull << 20;

// OnInitDialog attaches m_buttons[i] to entry i with a fixed count of seven, so a change in length
// must be made there too.
const UINT kButtonIds[] = {IDCANCEL,
                           IDC_WIZARD_GENERATE,
                           IDOK,
                           IDC_WIZARD_CHOOSE_TEXT,
                           IDC_WIZARD_CHOOSE_LCOVER,
                           IDC_WIZARD_CHOOSE_COVER,
                           IDC_WIZARD_CHOOSE_BOOK};
// LowerEdits moves these fields and OnPaint frames them; a field needs to be listed only here to
// get both.
const UINT kLoweredEdits[] = {IDC_WIZARD_SOURCE, IDC_WIZARD_BOOK,  IDC_WIZARD_COVER, IDC_WIZARD_LCOVER,
                              IDC_WIZARD_LOG,    IDC_WIZARD_WIDTH, IDC_WIZARD_HEIGHT};

} // namespace

BEGIN_MESSAGE_MAP(CNewNovelDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_WIZARD_CHOOSE_TEXT, OnChooseText)
    ON_BN_CLICKED(IDC_WIZARD_CHOOSE_BOOK, OnChooseBook)
    ON_BN_CLICKED(IDC_WIZARD_CHOOSE_COVER, OnChooseCover)
    ON_BN_CLICKED(IDC_WIZARD_CHOOSE_LCOVER, OnChooseLargeCover)
    ON_BN_CLICKED(IDC_WIZARD_GENERATE, OnGenerate)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_WIZARD_CATEGORY, OnCategoryChanged)
END_MESSAGE_MAP()

CNewNovelDlg::CNewNovelDlg(CWnd* pParent)
    : CDialog(IDD_MARKUP_NEW_NOVEL, pParent), m_strProgramDir(AfxGetProgramDir()), m_pSettings(&CSettings::Program())
{
}

BOOL CNewNovelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Over the middle of the editor it is run from (its owner), not at the
    // screen's corner, where it would hide the editor's menus and toolbars.
    CenterWindow();
    for (int i = 0; i < 7; ++i)
        m_buttons[i].SubclassDlgItem(kButtonIds[i], this);
    // The lists must be attached before they are filled below, since the filling goes through
    // their window handles.
    m_comboMarks.SubclassDlgItem(IDC_WIZARD_MARKS, this);
    m_comboModel.SubclassDlgItem(IDC_WIZARD_MODEL, this);
    m_comboFormat.SubclassDlgItem(IDC_WIZARD_FORMAT, this);
    m_category.SubclassDlgItem(IDC_WIZARD_CATEGORY, this);
    LowerEdits();

    m_nContents = 1;
    // The three strings must have consecutive IDs.
    for (UINT nID = IDS_WIZARD_MARKS1; nID < IDS_WIZARD_MARKS1 + 3; ++nID)
        m_comboMarks.AddString(AfxLoadText(nID));
    m_comboMarks.SetCurSel(0);
    FillCategories();
    // The same page size as in the first line of a new document.
    m_nWidth = 1020;
    m_nHeight = 596;
    m_comboFormat.AddString(AfxLoadText(IDS_WIZARD_FORMAT1));
    m_comboFormat.AddString(AfxLoadText(IDS_WIZARD_FORMAT1 + 1));
    m_comboFormat.SetCurSel(0);

    const CXmlDocument* pSetup = m_pSettings->Get();
    // Without a complete settings document the model list stays empty and nothing is restored;
    // TakeChoices then gives model 0.
    m_bSetupRead = pSetup && pSetup->IsComplete();
    if (m_bSetupRead)
    {
        CString strAutoLoad;
        if (pSetup->GetValue({L"setup", L"novel", L"AutoLoad"}, strAutoLoad) == 1)
            m_nAutoLoad = _wtoi(strAutoLoad);
        // The models must be listed before ApplyChoices selects one by its index.
        FillModels();
        // Filled from the present values first, so a field that Read does not set keeps its
        // default.
        NovelWizardChoices choices = TakeChoices();
        if (m_nAutoLoad && CNovelWizardFile::Read(ChoicesPath(), choices))
            ApplyChoices(choices);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CNewNovelDlg::LowerEdits()
{
    for (UINT nID : kLoweredEdits)
    {
        CWnd* pEdit = GetDlgItem(nID);
        if (pEdit == nullptr)
            continue;
        CRect rc;
        pEdit->GetWindowRect(&rc);
        // GetWindowRect gives screen coordinates, while MoveWindow wants a child's place in the
        // dialog's client area.
        ScreenToClient(&rc);
        // Only the place changes: a field at top 20 goes to 23 with the same height.
        pEdit->MoveWindow(rc.left, rc.top + 3, rc.Width(), rc.Height());
    }
}

void CNewNovelDlg::FillCategories()
{
    CCategoryTable table;
    table.Load();
    table.FillTree(m_category.GetTree(), FALSE);
    m_category.SelectItemByData(m_nCategoryId);
}

void CNewNovelDlg::FillModels()
{
    m_comboModel.ResetContent();
    // Entry 0 stands for no pattern, which is why Generate copies files only for an index above 0.
    m_comboModel.AddString(AfxLoadText(IDS_WIZARD_NO_MODEL));
    WIN32_FIND_DATAW found;
    const HANDLE hFind = FindFirstFileW(m_strProgramDir + L"Pattern\\*.*", &found);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            // The search also returns plain files and the entries for the folder itself and its
            // parent, none of which is a pattern.
            if (folder && wcscmp(found.cFileName, L".") != 0 && wcscmp(found.cFileName, L"..") != 0)
                m_comboModel.AddString(found.cFileName);
        } while (FindNextFileW(hFind, &found));
        FindClose(hFind);
    }
    m_comboModel.SetCurSel(0);
}

void CNewNovelDlg::ApplyChoices(const NovelWizardChoices& choices)
{
    m_strSource = choices.source.c_str();
    m_strBook = choices.book.c_str();
    m_nWidth = choices.settings.width;
    m_nHeight = choices.settings.height;
    m_nCategoryId = choices.settings.categoryId;
    m_category.SelectItemByData(m_nCategoryId);
    m_strCover = choices.settings.cover.c_str();
    m_strLargeCover = choices.settings.largeCover.c_str();
    // An index past the end of the list, as when pattern folders have been removed, clears the
    // selection, and TakeChoices turns that into 0.
    m_comboModel.SetCurSel(choices.model);
    m_comboFormat.SetCurSel(choices.settings.pageFormat);
    m_nContents = choices.settings.contents ? 1 : 0;
    // Set as text and not by index, so marks that are not in the list come back too.
    m_comboMarks.SetWindowText(choices.settings.chapterMarks.c_str());
}

NovelWizardChoices CNewNovelDlg::TakeChoices()
{
    NovelWizardChoices choices;
    choices.source = m_strSource.GetString();
    choices.book = m_strBook.GetString();
    choices.settings.cover = m_strCover.GetString();
    choices.settings.largeCover = m_strLargeCover.GetString();
    CString strMarks;
    // Without a window the marks stay empty, and format and model below become 0.
    if (m_comboMarks.GetSafeHwnd())
        m_comboMarks.GetWindowText(strMarks);
    choices.settings.chapterMarks = strMarks.GetString();
    choices.settings.width = m_nWidth;
    choices.settings.height = m_nHeight;
    choices.settings.categoryId = m_nCategoryId;
    choices.settings.contents = m_nContents != 0;
    const int nFormat = m_comboFormat.GetSafeHwnd() ? m_comboFormat.GetCurSel() : 0;
    // With nothing selected the index is -1; the record holds only real indexes, so it becomes 0.
    choices.settings.pageFormat = nFormat < 0 ? 0 : nFormat;
    const int nModel = m_comboModel.GetSafeHwnd() ? m_comboModel.GetCurSel() : 0;
    choices.model = nModel < 0 ? 0 : nModel;
    return choices;
}

void CNewNovelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WIZARD_SOURCE, m_strSource);
    DDX_Text(pDX, IDC_WIZARD_BOOK, m_strBook);
    DDX_Text(pDX, IDC_WIZARD_COVER, m_strCover);
    DDX_Text(pDX, IDC_WIZARD_LCOVER, m_strLargeCover);
    DDX_Text(pDX, IDC_WIZARD_LOG, m_strLog);
    DDX_Text(pDX, IDC_WIZARD_WIDTH, m_nWidth);
    DDX_Text(pDX, IDC_WIZARD_HEIGHT, m_nHeight);
    DDX_Check(pDX, IDC_WIZARD_AUTOLOAD, m_nAutoLoad);
    DDX_Check(pDX, IDC_WIZARD_CONTENTS, m_nContents);
}

void CNewNovelDlg::OnDestroy()
{
    // The child controls still exist during WM_DESTROY, so the fields can be read one last time;
    // TakeChoices below needs the combo boxes for the same reason.
    UpdateData(TRUE);
    // Work\ may be missing from the program folder: made for the file.
    MakeFolderFor(ChoicesPath());
    CNovelWizardFile::Write(ChoicesPath(), TakeChoices());
    CString strAutoLoad;
    strAutoLoad.Format(L"%d", m_nAutoLoad);
    // The flag goes into the settings and not into the choices file, because it decides whether
    // that file is read at all.
    m_pSettings->Change([&](CXmlDocument& doc) {
        return doc.SetValue({L"setup", L"novel", L"AutoLoad"}, strAutoLoad) != 0;
    });
    CDialog::OnDestroy();
}

void CNewNovelDlg::OnPaint()
{
    CPaintDC dc(this);
    CBrush frame(RGB(160, 200, 255));
    for (UINT nID : kLoweredEdits)
    {
        CWnd* pField = GetDlgItem(nID);
        if (pField == nullptr)
            continue;
        CRect rect;
        pField->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The frame is drawn just outside the field, where the control does not paint over it: a
        // field from 10 to 110 gets a frame from 8 to 112.
        rect.InflateRect(2, 2);
        dc.FrameRect(&rect, &frame);
    }
}

void CNewNovelDlg::OnChooseText()
{
    // Typed text is taken over first; otherwise UpdateData(FALSE) below would write the old member
    // values over the other fields.
    UpdateData(TRUE);
    CString strPath;
    if (CFileChooser::Open(m_hWnd, IDS_MARKUP_TEXT_FILTER, L"txt", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                           CFileChooser::FolderOf(m_strSource), strPath))
    {
        m_strSource = strPath;
        UpdateData(FALSE);
    }
}

void CNewNovelDlg::OnChooseBook()
{
    UpdateData(TRUE);
    CString strPath;
    if (CFileChooser::Save(m_hWnd, IDS_MARKUP_TEXT_FILTER, L"txt", OFN_OVERWRITEPROMPT,
                           CFileChooser::FolderOf(m_strBook), strPath))
    {
        m_strBook = strPath;
        UpdateData(FALSE);
    }
}

// Shared by both cover buttons: the name goes to the caller's variable, and FALSE means that the
// present cover stays.
BOOL CNewNovelDlg::ChooseCover(CString& strName)
{
    UpdateData(TRUE);
    // The search for a cover starts in the source's folder, so a source must be named first.
    if (m_strSource.IsEmpty())
        return FALSE;
    CString strPath;
    if (!CFileChooser::Open(m_hWnd, IDS_TEXT_PICTURE_FILTER, L"jpg", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                            CFileChooser::FolderOf(m_strSource), strPath))
        return FALSE;
    // Only the file name is kept: C:\\Books\\front.jpg gives front.jpg. Without a backslash
    // ReverseFind gives -1, and Mid(0) keeps the whole string.
    strName = strPath.Mid(strPath.ReverseFind(L'\\') + 1);
    UpdateData(FALSE);
    return TRUE;
}

void CNewNovelDlg::OnChooseCover()
{
    CString strName;
    if (ChooseCover(strName))
    {
        m_strCover = strName;
        UpdateData(FALSE);
    }
}

void CNewNovelDlg::OnChooseLargeCover()
{
    CString strName;
    if (ChooseCover(strName))
    {
        m_strLargeCover = strName;
        UpdateData(FALSE);
    }
}

void CNewNovelDlg::OnCategoryChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The cast holds only while the category control sends a TreeComboNotify under this code, not
    // the tree view's usual record.
    m_nCategoryId = reinterpret_cast<const TreeComboNotify*>(pNMHDR)->dwData;
    *pResult = 0;
}

void CNewNovelDlg::OnGenerate()
{
    Generate();
}

BOOL CNewNovelDlg::Generate()
{
    // Fails when a size field holds no valid number; the data exchange has told the user by then.
    if (!UpdateData(TRUE))
        return FALSE;
    std::string bytes;
    // An empty path ends the test before any reading, and an empty file is reported like one that
    // cannot be read.
    if (m_strSource.IsEmpty() || !ReadWholeFile(m_strSource, kMaxSourceBytes, bytes) || bytes.empty())
    {
        CString strText;
        strText.Format(AfxLoadText(IDS_WIZARD_NO_SOURCE), m_strSource.GetString());
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const NovelWizardChoices choices = TakeChoices();
    // Filled by position, so the order must follow the members of NovelWizardTexts.
    const NovelWizardTexts texts = {
        AfxLoadText(IDS_WIZARD_NAME_LABEL).GetString(), AfxLoadText(IDS_WIZARD_AUTHOR_LABEL).GetString(),
        AfxLoadText(IDS_WIZARD_BODY_FONT).GetString(), AfxLoadText(IDS_WIZARD_TITLE_FONT).GetString(),
        AfxLoadText(IDS_WIZARD_CONTENTS).GetString()};
    std::wstring book;
    std::wstring log;
    CNovelGenerator(texts, choices.settings).Generate(CNovelGenerator::DecodeSource(bytes), book, log);
    m_strLog = log.c_str();
    if (m_nWidth == 0)
        m_nWidth = 1020;
    if (m_nHeight == 0)
        m_nHeight = 596;
    // Done before saving, so the log can be read even when the write fails.
    UpdateData(FALSE);
    if (m_strBook.IsEmpty() || !CNovelGenerator::SaveBook(m_strBook, book))
    {
        CString strText;
        strText.Format(AfxLoadText(IDS_WIZARD_WRITE_FAILED), m_strBook.GetString());
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Only after the book is written, since the pattern goes into the book's folder.
    if (choices.model > 0)
        CopyPattern();
    return TRUE;
}

// Every file of the chosen pattern goes beside the book; one that would
// replace a file already there is copied only when the user agrees.
void CNewNovelDlg::CopyPattern()
{
    CString strModel;
    // Generate comes here only with a model index above 0, so there is a selection to read.
    m_comboModel.GetLBText(m_comboModel.GetCurSel(), strModel);
    if (strModel.IsEmpty())
        return;
    const CString strFrom = m_strProgramDir + L"Pattern\\" + strModel + L"\\";
    // File names are appended to this directly, so it relies on FolderOf ending the folder with a
    // backslash.
    const CString strTo = CFileChooser::FolderOf(m_strBook);
    WIN32_FIND_DATAW found;
    const HANDLE hFind = FindFirstFileW(strFrom + L"*.*", &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        // Folders inside the pattern are left out; continue still runs the loop's condition and so
        // moves on to the next entry.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const CString strTarget = strTo + found.cFileName;
        if (GetFileAttributesW(strTarget) != INVALID_FILE_ATTRIBUTES)
        {
            CString strText;
            strText.Format(AfxLoadText(IDS_WIZARD_REPLACE_PATTERN), found.cFileName);
            if (AfxMessageBox(strText, MB_YESNO | MB_ICONQUESTION) != IDYES)
                continue;
        }
        // FALSE lets the copy replace an existing file, which the user has agreed to by now.
        CopyFileW(strFrom + found.cFileName, strTarget, FALSE);
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
}
