/*
 * Shows one book's record in a modal dialog. ShowBookInfoDialog makes the language module current,
 * and the dialog takes its template, labels and stock pictures from there. OnInitDialog loads the
 * pictures, fills the list and then sizes it, since measuring needs the texts in place; OnPaint
 * draws the title, cover and barcode from the copied record. While open, the dialog turns on font
 * smoothing for the whole system, and its closing paths share one flag so that the old setting is
 * put back once.
 */
#include "BookInfoDlg.h"

#include <algorithm>

#include "BareName.h"
#include "CodePage.h"
#include "DozazBinder.h"
#include "Ean13.h"
#include "LanguageTable.h"
#include "FileFacts.h"
#include "Folders.h"
#include "ResourceFile.h"
#include "XmlDamageReport.h"
#include "XmlDocument.h"
#include "Resource.h"

namespace {

// Stops at the first zero or after the given number of units, so a field filled to its last
// character, without a terminator, is not read past its end.
CString FieldText(const WCHAR* field, int units)
{
    int length = 0;
    while (length < units && field[length] != 0)
        ++length;
    return CString(field, length);
}

// The length comes from sizeof, so the member named must be an array inside the record; a pointer
// would give the wrong number of units.
#define RECORD_TEXT(record, name) FieldText((record).name, static_cast<int>(sizeof((record).name) / sizeof(WCHAR)))

// Deletes a private folder and the one file extracted into it.
class CPrivateFolder
{
public:
    CPrivateFolder()
    {
        CString temp;
        temp = TemporaryFolder();
        // CreateDirectoryW fails for a name that already exists, so success means the folder is
        // new and belongs to this object. A taken name leads to the next two-digit suffix; after
        // 100 failures the path stays empty, which callers must test.
        for (int attempt = 0; attempt < 100 && m_strPath.IsEmpty(); ++attempt)
        {
            CString candidate;
            candidate.Format(L"%sovkcover%08lX%02d", static_cast<LPCTSTR>(temp), GetTickCount(), attempt);
            if (::CreateDirectoryW(candidate, nullptr))
                m_strPath = candidate + L"\\";
        }
    }
    ~CPrivateFolder()
    {
        // The file goes first because RemoveDirectoryW removes only an empty folder.
        if (!m_strFile.IsEmpty())
            ::DeleteFileW(m_strFile);
        if (!m_strPath.IsEmpty())
            ::RemoveDirectoryW(m_strPath);
    }
    const CString& Path() const { return m_strPath; }
    void SetFile(const CString& strFile) { m_strFile = strFile; }

private:
    CString m_strPath;
    CString m_strFile;
};

} // namespace

BEGIN_MESSAGE_MAP(CBookInfoDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBookInfoDlg::CBookInfoDlg(LPCTSTR lpszBookPath, const BookInfoRecord& record, CWnd* pParent, int nLook)
    : CDialog(IDD_PUB_BOOK_INFO, pParent), m_Info(record), m_strBookPath(lpszBookPath), m_nLook(nLook)
{
}

// A packing-tool cover 120 wide is stretched, while one 96 wide takes the blended road even if its
// height is not 126; OnPaint then resizes it.
BOOL CBookInfoDlg::StretchesCover(int nLook, int nCoverWidth)
{
    return nLook == BIL_PACKING_TOOL && nCoverWidth != 96;
}

// Covers a dialog destroyed without passing through OnOK or OnDestroy; after either of them this
// call does nothing.
CBookInfoDlg::~CBookInfoDlg()
{
    RestoreFontSmoothing();
}

// Number 123, date 8000 and Ver 0 give 0, 00123, 08000 and 01, that is 0001230800001. The
// precision pads but does not cut, so a number above 99999 makes the text longer than 13 digits
// and OnPaint writes it as plain text instead of bars.
CString CBookInfoDlg::FormatBarcodeNumber(const BookInfoRecord& record)
{
    int version = record.Ver + 1;
    if (version > 99)
        version = 99;
    CString number;
    number.Format(L"0%.5d%.5d%.2d", record.BookNumber, record.CreatDate, version);
    return number;
}

// Unlike the barcode number, the version is not held at 99 here: a Ver of 120 is written as 121.
CString CBookInfoDlg::FormatNsbn(const BookInfoRecord& record)
{
    CString text;
    text.Format(L"NSBN_%.5d_%.5d_%.2d", record.BookNumber, record.CreatDate, record.Ver + 1);
    return text;
}

// The date counts days in years of 12 months with 31 days each, 372 in all, from 2000/1/1 as 0.
// For 8000 the year is 21 + 2000, the remainder 188 gives month 6 + 1, and 8000 % 31 = 2 gives day
// 3: 2021/7/3. The day can be taken from the whole value because 372 is a multiple of 31.
CString CBookInfoDlg::FormatDate(int nCreatDate)
{
    CString text;
    text.Format(L"%d/%d/%d", nCreatDate / 372 + 2000, (nCreatDate % 372) / 31 + 1, nCreatDate % 31 + 1);
    return text;
}

// In a client area 500 wide, 40 characters get 992 / 40 = 24, while 10 characters would get 99 and
// are held at 28. A count of zero returns early, before the division.
int CBookInfoDlg::TitleHeight(int nClientWidth, int nCharacters)
{
    if (nCharacters <= 0)
        return 28;
    int height = (2 * nClientWidth - 8) / nCharacters;
    if (height > 28)
        height = 28;
    return height < 1 ? 1 : height;
}

void CBookInfoDlg::GetPlugInName(LPCTSTR lpszType, CString& strName)
{
    strName.Empty();
    CString type = lpszType;
    type.MakeUpper();
    if (type.IsEmpty())
        return;
    CString code;
    CLanguageTable table;
    table.GetLanguageCode(code);
    if (code.IsEmpty())
        return;
    CXmlDocument document;
    const bool bRead =
        document.Open(CLanguageTable::LanguageFolder(code) + L"plugins.xml") == 0 && document.Parse() == 0;
    // Called whether or not the reading succeeded, so a fault found in the file is passed on
    // before the early return.
    ReportXmlTagFault(document.GetFault());
    if (!bRead)
        return;
    CString value;
    if (document.GetValue({L"plug", static_cast<LPCTSTR>(type), L"name"}, value))
        strName = value;
}

// The outcome of loading the picture is not part of the result; OnPaint asks the picture itself
// with IsEmpty before drawing it.
BOOL CBookInfoDlg::LoadResourceImage(UINT nId, CImageBuffer& picture)
{
    CString name = L"Temp.jpg";
    if (ResourceToTempFile(nId, L"DAT", name) != 0)
        return FALSE;
    picture.Load(name);
    return ::DeleteFileW(name);
}

// Finds the picture by the record's LCover name, or by Cover when that is empty, and leaves
// m_cover untouched on each early return, so that OnPaint falls back to the no-cover picture.
void CBookInfoDlg::LoadCover()
{
    CString name = RECORD_TEXT(m_Info, LCover);
    if (name.IsEmpty())
        name = RECORD_TEXT(m_Info, Cover);
    // The name comes from the book's record and is appended to a folder below; a name with a path
    // in it could lead out of that folder, so it is refused.
    if (name.IsEmpty() || !IsBareFileName(name))
        return;
    // With a Pass of 255 the picture is looked for beside the book file and nothing is extracted.
    // If the path has no backslash, slash is -1, Left(0) is empty and the name is used relative to
    // the current folder.
    if (m_Info.Pass == 255)
    {
        const int slash = m_strBookPath.ReverseFind(L'\\');
        const CString file = m_strBookPath.Left(slash + 1) + name;
        if (FileExists(file))
            m_cover.Load(file, this);
        return;
    }
    // Declared before the binder, so it is destroyed after it: the folder and file are removed
    // once the binder is gone.
    CPrivateFolder folder;
    if (folder.Path().IsEmpty())
        return;
    CDozazBinder binder;
    if (binder.Extract(m_strBookPath, folder.Path(), name) != 0)
        return;
    const CString file = folder.Path() + name;
    // Registered before the picture is loaded, so the extracted file is deleted on leaving whether
    // or not loading works.
    folder.SetFile(file);
    if (FileExists(file))
        m_cover.Load(file, this);
}

void CBookInfoDlg::FillRows()
{
    CString value;
    // The row number serves both for inserting and for setting the value, so rows must be added in
    // rising order without gaps; a list control puts an item with too high an index at the end,
    // and the value would miss it.
    auto add = [this](int row, UINT label, const CString& text) {
        m_list.InsertItem(row, AfxLoadText(label));
        m_list.SetItemText(row, 1, text);
    };
    add(0, IDS_PUB_INFO_BOOKNAME, RECORD_TEXT(m_Info, BookName));
    add(1, IDS_PUB_INFO_AUTHOR, RECORD_TEXT(m_Info, Author));
    add(2, IDS_PUB_INFO_NSBN, FormatNsbn(m_Info));
    add(3, IDS_PUB_INFO_PATH, m_strBookPath);
    add(4, IDS_PUB_INFO_SECONDNAME, RECORD_TEXT(m_Info, SecondName));
    add(5, IDS_PUB_INFO_TRANSLATOR, RECORD_TEXT(m_Info, Translator));
    add(6, IDS_PUB_INFO_BOOKMAN, RECORD_TEXT(m_Info, BookMan));
    add(7, IDS_PUB_INFO_PRODUCER, RECORD_TEXT(m_Info, Producer));
    add(8, IDS_PUB_INFO_COUNTRY, RECORD_TEXT(m_Info, Country));
    GetPlugInName(RECORD_TEXT(m_Info, Type), value);
    add(9, IDS_PUB_INFO_TYPE, value);
    add(10, IDS_PUB_INFO_ISBN, RECORD_TEXT(m_Info, ISBN));
    value.Format(L"%d", m_Info.BookClass);
    add(11, IDS_PUB_INFO_CLASS, value);
    add(12, IDS_PUB_INFO_DATE, FormatDate(m_Info.CreatDate));
    value.Empty();
    // Zero leaves the value blank instead of showing a 0.
    if (m_Info.MPSN != 0)
        value.Format(L"%d", m_Info.MPSN);
    add(13, IDS_PUB_INFO_MPSN, value);
    add(14, IDS_PUB_INFO_READERLEVEL,
        AfxLoadText(IDS_PUB_READERLEVEL_BASE + (m_Info.ReaderLevel >= 4 ? 0 : m_Info.ReaderLevel)));
    value.Format(L"%d", m_Info.Ver + 1);
    add(15, IDS_PUB_INFO_VERSION, value);
    // Roman numerals one to four, as GB2312 texts.
    char roman[3] = {static_cast<char>(0xA2), static_cast<char>(0xF1 + (m_Info.BookLevel >= 4 ? 0 : m_Info.BookLevel)),
                     0};
    wchar_t numeral[4] = {};
    // A BookLevel of 2 gives the bytes A2 F3, the numeral three; levels from 4 up fall back to
    // numeral one. Code page 936 is named outright so that the result does not depend on the
    // system's own code page.
    CCodePage().ToWide(roman, numeral, 4, 936);
    add(16, IDS_PUB_INFO_BOOKLEVEL, numeral);
    value.Empty();
    if (m_Info.Age >= 1 && m_Info.Age <= 3)
        value = AfxLoadText(IDS_PUB_AGE_BASE + m_Info.Age);
    add(17, IDS_PUB_INFO_AGE, value);
    value.Format(L" %.2f", static_cast<double>(m_Info.Price));
    add(18, IDS_PUB_INFO_PRICE, value);
    value.Format(L" %d", m_Info.Word);
    add(19, IDS_PUB_INFO_WORDS, value);
    value.Format(L" %d", m_Info.Page);
    add(20, IDS_PUB_INFO_PAGES, value);
    value.Format(L" %d * %d", m_Info.PageSize[0], m_Info.PageSize[1]);
    add(21, IDS_PUB_INFO_PAGESIZE, value);
    value.Empty();
    // 0 and 1 pick their text by offset and 255 has a text of its own; other values leave the
    // row's value blank.
    if (m_Info.Pass <= 1)
        value = AfxLoadText(IDS_PUB_PASS_BASE + m_Info.Pass);
    else if (m_Info.Pass == 255)
        value = AfxLoadText(IDS_PUB_PASS_LOOSE);
    add(22, IDS_PUB_INFO_PASS, value);
    value.Empty();
    CLanguageTable().GetName(m_Info.Language, value);
    add(23, IDS_PUB_INFO_LANGUAGE, value);
    add(24, IDS_PUB_INFO_KEYWORD, RECORD_TEXT(m_Info, KeyWord));
}

BOOL CBookInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without a path or a title the dialog ends here, before the controls are attached and before
    // font smoothing is touched, so there is nothing to put back.
    if (m_strBookPath.IsEmpty() || m_Info.BookName[0] == 0)
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_list.SubclassDlgItem(IDC_PUB_INFO_LIST, this);
    m_btnOK.SubclassDlgItem(IDOK, this);
    const DWORD dwGrid = m_nLook == BIL_PACKING_TOOL ? 0 : LVS_EX_GRIDLINES;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | dwGrid);

    LoadCover();
    LoadResourceImage(IDR_PUB_COVER_FRAME, m_frame);
    LoadResourceImage(IDR_PUB_NO_COVER, m_noCover);

    m_strBrief = L"    " + RECORD_TEXT(m_Info, Brief);
    SetDlgItemText(IDC_PUB_INFO_BRIEF, m_strBrief);

    // Both columns must exist before FillRows, which writes the values into column 1.
    m_list.InsertColumn(0, AfxLoadText(IDS_PUB_INFO_COL_ITEM), LVCFMT_LEFT, 72);
    m_list.InsertColumn(1, AfxLoadText(IDS_PUB_INFO_COL_VALUE) + CString(L'\x3000', 8), LVCFMT_LEFT, 194);
    FillRows();
    // FitColumns measures the filled rows, and WidenToValues then compares the resulting column
    // widths with the list, so this order matters.
    FitColumns();
    WidenToValues();

    BOOL smoothing = FALSE;
    if (::SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0))
    {
        // The old setting is stored before the switch. If the query fails, the flag stays FALSE
        // and the system setting is neither changed nor restored.
        m_bSavedSmoothing = smoothing;
        m_bSmoothingChanged = TRUE;
        SetFontSmoothing(TRUE);
    }
    return TRUE;
}

// The widths above are the least: a column grows to its longest text (labels
// of some languages, a book's path), the values' column at least to the
// list's edge.
void CBookInfoDlg::FitColumns()
{
    const int nMargin = 14;
    int nWidths[2] = {m_list.GetColumnWidth(0), m_list.GetColumnWidth(1)};
    for (int nRow = 0; nRow < m_list.GetItemCount(); ++nRow)
        for (int nColumn = 0; nColumn < 2; ++nColumn)
        {
            const CString strText = m_list.GetItemText(nRow, nColumn);
            const int nText = static_cast<int>(
                m_list.SendMessage(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(strText.GetString())));
            // LVM_GETSTRINGWIDTH measures the text alone; the margin makes room for the cell's
            // padding, without which the list would cut the text short with dots.
            nWidths[nColumn] = std::max(nWidths[nColumn], nText + nMargin);
        }
    CRect rcList;
    m_list.GetClientRect(&rcList);
    // The second column takes at least what the first leaves over: with a client width of 300 and
    // labels of 100 it gets 200 or more.
    nWidths[1] = std::max(nWidths[1], rcList.Width() - nWidths[0]);
    m_list.SetColumnWidth(0, nWidths[0]);
    m_list.SetColumnWidth(1, nWidths[1]);
}

// A value wider than the list (a long path) widens the list and the dialog,
// as far as the screen's work area allows, so that it shows whole without
// scrolling the labels out of view.
void CBookInfoDlg::WidenToValues()
{
    CRect rcClient;
    m_list.GetClientRect(&rcClient);
    const int nNeed = m_list.GetColumnWidth(0) + m_list.GetColumnWidth(1) - rcClient.Width();
    if (nNeed <= 0)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const int nRoom = monitor.rcWork.right - monitor.rcWork.left - rcWindow.Width();
    // If the columns need 120 more pixels but the work area leaves 80, the dialog grows by 80 and
    // the rest is reached by scrolling.
    const int nGrow = std::min(nNeed, nRoom);
    if (nGrow <= 0)
        return;
    CRect rc;
    m_list.GetWindowRect(&rc);
    m_list.SetWindowPos(nullptr, 0, 0, rc.Width() + nGrow, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* pOK = GetDlgItem(IDOK))
    {
        pOK->GetWindowRect(&rc);
        // A child window is placed in its parent's client coordinates, while GetWindowRect gives
        // screen ones. The button moves by the same amount as the list grows, which keeps its
        // distance from the right edge.
        ScreenToClient(&rc);
        pOK->SetWindowPos(nullptr, rc.left + nGrow, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(nullptr, 0, 0, rcWindow.Width() + nGrow, rcWindow.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The growth went to the right alone, as the position was held, so the dialog is centred
    // again.
    CenterWindow();
    FitColumns();
}

// Switches the system setting and tells every top-level window without
// waiting on any of them: a hung window elsewhere must not stall the dialog.
void CBookInfoDlg::SetFontSmoothing(BOOL on)
{
    ::SystemParametersInfoW(SPI_SETFONTSMOOTHING, on, nullptr, 0);
    ::SendNotifyMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETFONTSMOOTHING, 0);
}

// OnOK, OnDestroy and the destructor all come here; the first call clears the flag before it
// restores, and later ones return at once.
void CBookInfoDlg::RestoreFontSmoothing()
{
    if (!m_bSmoothingChanged)
        return;
    m_bSmoothingChanged = FALSE;
    SetFontSmoothing(m_bSavedSmoothing);
}

void CBookInfoDlg::OnOK()
{
    RestoreFontSmoothing();
    CDialog::OnOK();
}

void CBookInfoDlg::OnDestroy()
{
    RestoreFontSmoothing();
    CDialog::OnDestroy();
}

void CBookInfoDlg::OnPaint()
{
    CPaintDC dc(this);
    if (m_Info.BookName[0] == 0)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    dc.FillSolidRect(&client, RGB(255, 255, 233));

    CRect briefRect;
    {
        // The pens are declared before the selections that use them, so they are destroyed after
        // being deselected; GDI does not delete a pen still selected into a context.
        CPen linePen(PS_SOLID, 1, RGB(178, 182, 157));
        CPen whitePen(PS_SOLID, 1, RGB(255, 255, 255));
        CPen framePen(PS_SOLID, 1, RGB(160, 200, 255));
        // The second pass draws the same two lines in white one pixel lower, which gives them an
        // engraved look.
        for (int shift = 0; shift < 2; ++shift)
        {
            ScopedSelect pen(dc.m_hDC, (shift == 0 ? linePen : whitePen).m_hObject);
            dc.MoveTo(8, 40 + shift);
            dc.LineTo(width - 13, 40 + shift);
            dc.MoveTo(150, height - 44 + shift);
            dc.LineTo(width - 13, height - 44 + shift);
        }

        ScopedSelect pen(dc.m_hDC, framePen.m_hObject);
        // Rectangle fills its inside with the current brush; the hollow one leaves just the
        // outline.
        ScopedSelect brush(dc.m_hDC, ::GetStockObject(HOLLOW_BRUSH));
        for (int id : {IDC_PUB_INFO_LIST, IDC_PUB_INFO_BRIEF})
        {
            CWnd* control = GetDlgItem(id);
            if (control == nullptr)
                continue;
            CRect rect;
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // Taken before the rectangle is shifted and enlarged, since the caption is placed from
            // the control's own corner.
            if (id == IDC_PUB_INFO_BRIEF)
                briefRect = rect;
            rect.OffsetRect(0, -1);
            rect.InflateRect(2, 2);
            dc.Rectangle(&rect);
        }
    }

    // The title font is selected last: it must outlive the selection, which
    // puts the context's own font back even when the dialog has none.
    CFont titleFont;
    CFont* dialogFont = GetFont();
    ScopedSelect font(dc.m_hDC, dialogFont != nullptr ? dialogFont->m_hObject : ::GetCurrentObject(dc.m_hDC, OBJ_FONT));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(briefRect.left + 4, briefRect.top - 18, AfxLoadText(IDS_PUB_INFO_BRIEF));

    if (!m_frame.IsEmpty())
        m_frame.Draw(dc.m_hDC, 25, 50);
    if (!m_cover.IsEmpty() && StretchesCover(m_nLook, m_cover.GetWidth()))
    {
        m_cover.Draw(dc.m_hDC, 25, 50, 96, 126);
    }
    else if (!m_cover.IsEmpty())
    {
        // The resized picture stays in m_cover, so a later paint finds 96 x 126 and skips this
        // step.
        if (m_cover.GetWidth() != 96 || m_cover.GetHeight() != 126)
            m_cover.Resize(96, 126);
        m_cover.DrawBlend(dc.m_hDC, 25, 50, 55, 41, 56);
    }
    else if (!m_noCover.IsEmpty())
    {
        m_noCover.DrawBlend(dc.m_hDC, 25, 50, 55, 41, 56);
    }

    // The digits have 14 pixels under the bars; a taller dialog font (the
    // Chinese one) lifts the whole barcode so that they show whole.
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc.m_hDC, &metrics);
    // Measured while the dialog's font is still selected, because the digits are drawn with it. A
    // text height of 18 lifts the barcode by 4 pixels; 14 or less leaves it at the bottom edge.
    const int bottom = height - std::max(0, static_cast<int>(metrics.tmHeight) - 14);
    const CString number = FormatBarcodeNumber(m_Info);
    dc.SetTextColor(RGB(160, 160, 255));
    // Data bars end at bottom - 14, where the digits begin, and guard bars reach 8 rows further.
    // The 9 quiet modules put the start guard at x 19, the left half at 22 and the right half at
    // 69, which is why the digit groups start at 23 and 69 and the first digit stands in the quiet
    // zone.
    if (DrawEan13(dc.m_hDC, 10, bottom - 40, 1, 26, 8, number))
    {
        dc.TextOut(11, bottom - 14, number.Left(1));
        dc.TextOut(23, bottom - 14, number.Mid(1, 6));
        dc.TextOut(69, bottom - 14, number.Mid(7, 6));
        // The bars are drawn once more over the digits, so that a digit touching a guard bar does
        // not discolour it.
        DrawEan13(dc.m_hDC, 10, bottom - 40, 1, 26, 8, number);
    }
    else
    {
        dc.TextOut(10, bottom - 30, number);
    }

    const CString title = RECORD_TEXT(m_Info, BookName);
    // A negative height asks for the character height without internal leading, which is the
    // measure TitleHeight works out. The length is not zero, as an empty title has returned at the
    // top.
    titleFont.CreateFont(-TitleHeight(width, title.GetLength()), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_SWISS, L"Arial");
    dc.SelectObject(&titleFont);
    dc.SetTextColor(RGB(180, 80, 80));
    CRect titleRect(2, 2, width - 2, 38);
    dc.DrawText(title, &titleRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The locals are destroyed in reverse order: the dialog first, then the resource handle setting,
// and the module last, so the library outlives the dialog that draws on it.
void ShowBookInfoDialog(const CBookInfo& book, LPCTSTR lpszBookPath, int nLook)
{
    if (book.m_Info.BookName[0] == 0)
        return;
    const ScopedModule module(CLanguageTable::LoadModule(L"rPublic.dll"));
    if (module.Get() == nullptr)
    {
        AfxMessageBox(L"Language File No Found!", MB_OK);
        return;
    }
    ScopedResourceHandle resources(module);
    CBookInfoDlg dialog(lpszBookPath, book.m_Info, nullptr, nLook);
    dialog.DoModal();
}
