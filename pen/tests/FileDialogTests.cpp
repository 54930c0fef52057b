// The encoding file dialog driven as a user drives it: the real system
// dialog of this process, answered from a second thread that selects files
// in its list, reads the encoding combo and presses OK.
#include "FileDialogEx.h"

#include "AfxModule.h"
#include "DialogAnswer.h"
#include "EncodingChoice.h"
#include "LanguageTable.h"
#include "Resource.h"
#include "TestKit.h"

#include <commctrl.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit;

namespace {

// Looked up afresh on each call, so no helper has to carry a combo handle from one step to the
// next.
HWND Combo(HWND hDialog)
{
    return DescendantById(hDialog, IDC_EDITOR_ENCODING);
}

// Clicks the file in the dialog's list: the list's selection moves to it,
// which the dialog reports as a selection change.
bool SelectFile(HWND hDialog, const std::wstring& name)
{
    // Returns false when the dialog has no list view or the file never turns up in it; the caller
    // decides whether that ends its steps.
    HWND hList = DescendantByClass(hDialog, L"SysListView32");
    if (!hList)
        return false;
    // The list may still be filling just after the dialog appeared.
    LRESULT nItem = -1;
    // The wait's own result is not used: nItem stays negative if the time runs out, and that is
    // what is tested below.
    testkit::WaitUntil([&] {
        LVFINDINFOW find = {};
        find.flags = LVFI_STRING;
        find.psz = name.c_str();
        // A start index of -1 searches from the first item, and LVFI_STRING alone asks for the
        // whole item text, so the name must be given with its extension as the list shows it. The
        // list can read the struct by pointer because the dialog belongs to this process.
        nItem = SendMessageW(hList, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
        return nItem >= 0;
    });
    if (nItem < 0)
        return false;
    // item.state is still zero for the first message, which with index -1 clears selection and
    // focus on all items. Only then is the wanted item set, so exactly one file ends up selected
    // whatever was selected before.
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
    return true;
}

// What the combo shows: the selected entry (-1 none) and whether it is enabled.
struct ComboState
{
    int nEntry;
    bool bEnabled;
    // Lets EXPECT_EQ compare entry and enabled state in one go; a right entry that is wrongly
    // locked still fails.
    bool operator==(const ComboState& other) const { return nEntry == other.nEntry && bEnabled == other.bEnabled; }
};

ComboState StateOf(HWND hDialog)
{
    HWND hCombo = Combo(hDialog);
    // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected.
    return {static_cast<int>(SendMessageW(hCombo, CB_GETCURSEL, 0, 0)), IsWindowEnabled(hCombo) != FALSE};
}

std::vector<std::wstring> EntriesOf(HWND hDialog)
{
    HWND hCombo = Combo(hDialog);
    std::vector<std::wstring> entries;
    const int nCount = static_cast<int>(SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i)
    {
        // CB_GETLBTEXT takes no buffer size, so an entry has to fit in 255 characters and its
        // terminator.
        wchar_t text[256] = L"";
        SendMessageW(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// Chooses an entry of the combo as a user does: the selection, then the
// notification its parent gets.
void ChooseEntry(HWND hDialog, int nEntry)
{
    HWND hCombo = Combo(hDialog);
    SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nEntry), 0);
    // CB_SETCURSEL raises no CBN_SELCHANGE by itself; without this message the dialog would not
    // learn of the choice.
    SendMessageW(GetParent(hCombo), WM_COMMAND, MAKEWPARAM(IDC_EDITOR_ENCODING, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(hCombo));
}

void PressOk(HWND hDialog, const std::wstring& name)
{
    AnswerFileDialog(hDialog, L"", name);
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ComboState. A failure then reads "{entry 1, locked}" instead of raw bytes.
void PrintTo(const ComboState& s, std::ostream* os)
{
    *os << "{entry " << s.nEntry << (s.bEnabled ? ", enabled}" : ", locked}");
}

class EncodingDialog : public ::testing::TestWithParam<const wchar_t*>
{
protected:
    void SetUp() override
    {
        // The DLL is mapped for its resources only and none of its code runs. The handle has to be
        // set before a test builds its dialog, whose texts come from it.
        m_hLanguage = LoadLibraryExW((BinFolder() + L"Language\\" + GetParam() + L"\\dUzu.dll").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, m_hLanguage);
        AfxSetResourceHandle(m_hLanguage);
        // The UTF-16 sample gives its length, 6, because its zero bytes would otherwise end the
        // string after "A". Both marks are literals of their own: written in one piece, the hex
        // escape before "A" or "abc" would take those letters as further hex digits.
        const struct
        {
            const wchar_t* name;
            std::string bytes;
        } files[] = {
            {L"utf16.txt", std::string("\xFF\xFE"
                                       "A\0B\0",
                                       6)},
            {L"utf8.txt", "\xEF\xBB\xBF"
                          "abc"},
            {L"page.xml", "<?XML version=\"1.0\" encoding=\"GB2312\"?><a/>"},
            {L"plain.txt", "hello"},
            {L"short.txt", "<?x"},
            {L"empty.txt", ""},
        };
        for (const auto& f : files)
            ASSERT_TRUE(WriteBytes(m_folder / f.name, f.bytes));
    }
    // Runs even when an assertion in SetUp failed, hence the null test. The resource handle is
    // reset first so that it never names a freed module.
    void TearDown() override
    {
        AfxSetResourceHandle(nullptr);
        if (m_hLanguage)
            FreeLibrary(m_hLanguage);
    }
    // The combo entry of a language's code page, from the table the dialog reads.
    static int EntryOfCodePage(int nCodePage)
    {
        // The position in the name list is shifted by FIRST_LANGUAGE, past the fixed entries: the
        // third name, i = 2, is entry FIRST_LANGUAGE + 2. If several names share a code page the
        // first one counts, and -1 means that none has it.
        const CLanguageTable table;
        CStringArray arrNames;
        table.GetCodePageNames(arrNames);
        for (int i = 0; i < arrNames.GetSize(); ++i)
        {
            if (table.GetCodePage(arrNames[i]) == nCodePage)
                return CEncodingChoice::FIRST_LANGUAGE + i;
        }
        return -1;
    }

    TempFolder m_folder{L"encdlg"};
    HMODULE m_hLanguage = nullptr;
};

TEST_P(EncodingDialog, OpeningSniffsEachSelectedFile)
{
    const int nBig5 = EntryOfCodePage(950);
    ASSERT_GE(nBig5, CEncodingChoice::FIRST_LANGUAGE);
    struct Step
    {
        const wchar_t* file;
        int nChoose; // an entry the user chooses before selecting the file, -1 none
        ComboState expected;
    };
    // The order matters, since each step starts from the state the last one left. Files with a
    // byte order mark or an XML declaration lock the combo; the others leave it enabled at ANSI,
    // even "<?x", which only begins like a declaration. The two steps that choose Big5 first show
    // that a new selection overrides the user's choice, for a locking file and for a plain one.
    const Step steps[] = {
        {L"utf16.txt", -1, {CEncodingChoice::ENTRY_UNICODE, false}},
        {L"plain.txt", -1, {CEncodingChoice::ENTRY_ANSI, true}},
        {L"utf8.txt", nBig5, {CEncodingChoice::ENTRY_UTF8, false}},
        {L"page.xml", -1, {CEncodingChoice::ENTRY_ANSI, false}},
        {L"short.txt", -1, {CEncodingChoice::ENTRY_ANSI, true}},
        {L"utf16.txt", -1, {CEncodingChoice::ENTRY_UNICODE, false}},
        {L"empty.txt", -1, {CEncodingChoice::ENTRY_ANSI, true}},
        {L"plain.txt", nBig5, {CEncodingChoice::ENTRY_ANSI, true}},
    };
    std::vector<ComboState> seen;
    std::vector<std::wstring> entries;
    ComboState initial = {};
    CFileDialogEx dialog(TRUE, L"*.xml", L"", OFN_HIDEREADONLY, L"All files (*.*)|*.*||");
    const std::wstring folder = m_folder.Path();
    // The dialog structure keeps only this pointer, so the folder string must outlive DoModal.
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    // Set up before DoModal, which blocks this thread until the dialog closes. The lambda only
    // records what it sees; the checks follow once the dialog is gone.
    DialogAnswer answer([&](HWND hDialog) {
        initial = StateOf(hDialog);
        entries = EntriesOf(hDialog);
        for (const Step& step : steps)
        {
            if (step.nChoose >= 0)
                ChooseEntry(hDialog, step.nChoose);
            // Stopping early leaves seen shorter than steps, which the size check below reports.
            // OK is still pressed, so DoModal returns.
            if (!SelectFile(hDialog, step.file))
                break;
            seen.push_back(StateOf(hDialog));
        }
        // The user's own choice for a file that fixes nothing goes out on OK.
        ChooseEntry(hDialog, nBig5);
        PressOk(hDialog, L"plain.txt");
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ((ComboState{CEncodingChoice::ENTRY_ANSI, true}), initial);
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ((std::vector<std::wstring>{L"ANSI", L"Unicode", L"UTF-8"}),
              std::vector<std::wstring>(entries.begin(), entries.begin() + 3));
    ASSERT_EQ(std::size(steps), seen.size()) << "a file could not be selected";
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(steps[i].expected, seen[i]) << Utf8(steps[i].file) << " (step " << i << ")";
    EXPECT_EQ(950, dialog.m_nEncoding);
    EXPECT_EQ(folder + L"plain.txt", std::wstring(dialog.GetPathName()));
}

TEST_P(EncodingDialog, SavingShowsThePresetAndNeverSniffs)
{
    const int nBig5 = EntryOfCodePage(950);
    ASSERT_GE(nBig5, CEncodingChoice::FIRST_LANGUAGE);
    ComboState before = {}, after = {};
    CFileDialogEx dialog(FALSE, L"xml", (m_folder.Path() + L"page.xml").c_str(), OFN_OVERWRITEPROMPT,
                         L"All files (*.*)|*.*||");
    // Set before DoModal, as the combo shows it from the start; OK must then turn the entry back
    // into 950.
    dialog.m_nEncoding = 950;
    DialogAnswer answer([&](HWND hDialog) {
        before = StateOf(hDialog);
        SelectFile(hDialog, L"utf16.txt");
        after = StateOf(hDialog);
        // A name not yet in the folder, so OFN_OVERWRITEPROMPT has nothing to ask.
        PressOk(hDialog, L"new.txt");
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ((ComboState{nBig5, true}), before);
    EXPECT_EQ(before, after);
    EXPECT_EQ(950, dialog.m_nEncoding);
    EXPECT_EQ(m_folder.Path() + L"new.txt", std::wstring(dialog.GetPathName()));
}

TEST_P(EncodingDialog, APresetNoLanguageCarriesSelectsNothingAndGivesMinusOne)
{
    // The test rests on 437 being absent from the table; should a language ever use it, this stops
    // with that reason.
    ASSERT_LT(EntryOfCodePage(437), 0) << "a language of the table carries 437";
    ComboState shown = {};
    CFileDialogEx dialog(FALSE, L"xml", (m_folder.Path() + L"page.xml").c_str(), OFN_OVERWRITEPROMPT,
                         L"All files (*.*)|*.*||");
    dialog.m_nEncoding = 437;
    DialogAnswer answer([&](HWND hDialog) {
        shown = StateOf(hDialog);
        PressOk(hDialog, L"other.txt");
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ((ComboState{-1, true}), shown);
    EXPECT_EQ(-1, dialog.m_nEncoding);
}

// The added row sits under the system's file-type row and its label's text
// fits its width in the language's font.
TEST_P(EncodingDialog, TheEncodingRowLinesUpAndItsLabelFits)
{
    CRect rcTypeLabel, rcTypeCombo, rcLabel, rcCombo;
    SIZE text = {};
    CFileDialogEx dialog(TRUE, L"*.xml", L"", OFN_HIDEREADONLY, L"All files (*.*)|*.*||");
    DialogAnswer answer([&](HWND hDialog) {
        HWND hLabel = DescendantById(hDialog, IDC_EDITOR_ENCODING_LABEL);
        // The dialog is centred once it has settled its size, which can come
        // between two looks: the rows are read in the dialog's own
        // coordinates, again until two reads agree.
        const auto place = [&](HWND hWnd) {
            CRect rc;
            GetWindowRect(hWnd, &rc);
            // A null source window means screen coordinates, and the count of 2 converts both
            // corners of the rectangle.
            MapWindowPoints(nullptr, hDialog, reinterpret_cast<POINT*>(&rc), 2);
            return rc;
        };
        std::vector<CRect> last;
        WaitUntil([&] {
            const std::vector<CRect> now = {place(GetDlgItem(hDialog, stc2)), place(GetDlgItem(hDialog, cmb1)),
                                            place(hLabel), place(Combo(hDialog))};
            // last starts empty, so the first look can never match and at least two reads are
            // made.
            const bool same = now == last;
            last = now;
            return same;
        });
        rcTypeLabel = last[0];
        rcTypeCombo = last[1];
        rcLabel = last[2];
        rcCombo = last[3];
        wchar_t caption[64] = L"";
        GetWindowTextW(hLabel, caption, 64);
        std::wstring shown;
        // The ampersand marks the access key and is not drawn, so "&Abc" is measured as "Abc".
        for (const wchar_t* p = caption; *p; ++p)
        {
            if (*p != L'&')
                shown += *p;
        }
        HDC hdc = GetDC(hLabel);
        // A fresh DC holds the system font; the label's own must be selected or the measured size
        // would be that of another font. The old one goes back before the DC is released.
        HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageW(hLabel, WM_GETFONT, 0, 0)));
        GetTextExtentPoint32W(hdc, shown.c_str(), static_cast<int>(shown.size()), &text);
        SelectObject(hdc, hOld);
        ReleaseDC(hLabel, hdc);
        // With an empty name the dialog is cancelled, as the IDCANCEL below expects; only the
        // layout matters here.
        AnswerFileDialog(hDialog, L"", L"");
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(rcTypeLabel.left, rcLabel.left);
    EXPECT_EQ(rcTypeCombo.left, rcCombo.left);
    EXPECT_EQ(rcTypeCombo.Width(), rcCombo.Width());
    EXPECT_GT(rcCombo.top, rcTypeCombo.bottom);
    EXPECT_LE(text.cx, rcLabel.Width());
    EXPECT_LE(text.cy, rcLabel.Height());
}

// The parameter names the language folder and also ends the test's name; googletest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Languages, EncodingDialog, ::testing::Values(L"en_US", L"zh_CN"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) { return Utf8(info.param); });

} // namespace
