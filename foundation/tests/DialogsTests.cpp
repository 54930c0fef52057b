// The value-input dialog, the code-page choice and the book-information
// dialog, run modally from the language modules beside the test program and
// closed by the test once they show.
#include "BookInfoDlg.h"
#include "DialogsTestIds.h"
#include "DozazBinder.h"
#include "Ean13.h"
#include "CodePageChoice.h"
#include "LanguageTable.h"
#include "Folders.h"
#include "ValueInputDlg.h"
#include "Resource.h"

#include <gtest/gtest.h>

#include "TestKit.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Turns wide text into plain ASCII so that a failed comparison prints readably. Each code unit
// from 0x80 up becomes '?', so two Chinese texts of equal length compare equal here; a test that
// cares about such characters has to look at the wide text itself.
std::string Narrow(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}

using testkit::OnDialog;

// The language module as the resource module while the object lives.
struct ResourceModule
{
    // The module handle is taken from the language member, so language has to stay declared before
    // module: members are initialised in the order of declaration.
    explicit ResourceModule(LPCTSTR code) : language(code), module(language.Module()) {}
    testkit::LanguageModule language;
    // Null when the language module did not load; the tests assert on it before they open a
    // dialog.
    HMODULE module;
};

// ---------------------------------------------------------------- value input

class CScriptedInput : public CValueInputDlg
{
public:
    using CValueInputDlg::CValueInputDlg;
    // Runs at the end of OnInitDialog, when the controls exist but the modal loop has not yet
    // handled any input. A script therefore posts its keys and its closing command, and the loop
    // handles them afterwards.
    std::function<void(CScriptedInput&)> script;
    CString hint;

protected:
    BOOL OnInitDialog() override
    {
        BOOL result = CValueInputDlg::OnInitDialog();
        // Copied while the control exists: after DoModal returns the window is gone and the text
        // could no longer be read.
        GetDlgItemText(IDC_PUB_INPUT_HINT, hint);
        // Tests that watch the dialog through OnDialog leave the script empty, and calling an
        // empty std::function would throw.
        if (script)
            script(*this);
        return result;
    }
};

// Posts each character to the edit control and then the command to the dialog. Messages posted to
// one thread keep their order, so the dialog handles the command after the last key has gone
// through the edit's filter.
void TypeKeys(CScriptedInput& dialog, const wchar_t* keys, UINT command = IDOK)
{
    for (; *keys; ++keys)
        dialog.GetEdit().PostMessage(WM_CHAR, *keys, 1);
    dialog.PostMessage(WM_COMMAND, command, 0);
}

// One run of the dialog: what it is opened with, what is typed, how it is closed, and then the
// result, the three output members and the string number of the hint it must show. The rows are
// filled by position, so a new field needs a value in each row.
struct TypedCase
{
    int kind;
    const wchar_t* initial;
    const wchar_t* keys;
    UINT command;
    INT_PTR result;
    const wchar_t* value;
    int number;
    double decimal;
    UINT hint;
};

// Keys that do not fit the kind are dropped: "12-" leaves 12, and the second point of "3.1.5"
// goes, leaving 3.15. Times come out in seconds, and typing "123" inserts the colon: 12:3 is 12 *
// 3600 + 3 * 60 = 43380, and 1:2:3 is 3600 + 120 + 3 = 3723. In the cancelled row the value stays
// empty although the dialog opened with "keep".
const TypedCase kTyped[] = {
    {VIK_UPPER, L"", L"abc", IDOK, IDOK, L"ABC", 0, 0, IDS_PUB_HINT_UPPER},
    {VIK_INTEGER, L"", L"12-", IDOK, IDOK, L"12", 12, 0, IDS_PUB_HINT_INTEGER},
    {VIK_DECIMAL, L"", L"3.1.5", IDOK, IDOK, L"3.15", 0, 3.15, IDS_PUB_HINT_DECIMAL},
    {VIK_TIME, L"", L"123", IDOK, IDOK, L"12:3", 12 * 3600 + 3 * 60, 0, IDS_PUB_HINT_TIME},
    {VIK_TIME, L"1:2:3", L"", IDOK, IDOK, L"1:2:3", 3723, 0, IDS_PUB_HINT_TIME},
    {VIK_TEXT, L"keep", L"", IDCANCEL, IDCANCEL, L"", 0, 0, IDS_PUB_HINT_TEXT},
};

TEST(ValueInputDialog, TypingThroughTheFilterAndResults)
{
    ResourceModule module(L"en_US");
    ASSERT_NE(module.module, nullptr);
    for (const TypedCase& row : kTyped)
    {
        SCOPED_TRACE(std::to_string(row.kind) + " " + Narrow(row.keys));
        CScriptedInput dialog(row.kind, L"", row.initial);
        dialog.script = [&row](CScriptedInput& d) {
            // The initial text is selected: end the selection first.
            d.GetEdit().SetSel(-1, -1);
            TypeKeys(d, row.keys, row.command);
        };
        EXPECT_EQ(dialog.DoModal(), row.result);
        EXPECT_EQ(Narrow(dialog.m_strValue), Narrow(row.value));
        EXPECT_EQ(dialog.m_nNumber, row.number);
        EXPECT_DOUBLE_EQ(dialog.m_dDecimal, row.decimal);
        CString hint;
        // Loaded from the same language module as the dialog, so the expected hint is not tied to
        // one wording.
        hint.LoadString(row.hint);
        EXPECT_EQ(Narrow(dialog.hint), Narrow(hint));
    }
}

TEST(ValueInputDialog, ListKinds)
{
    ResourceModule module(L"en_US");
    ASSERT_NE(module.module, nullptr);
    {
        // The bars separate the items, so "a|b|c" gives three. Checking the first and the third
        // returns "AC", in capitals and with nothing between them.
        CScriptedInput dialog(VIK_CHOICES, L"a|b|c", L"");
        int count = 0;
        dialog.script = [&count](CScriptedInput& d) {
            count = d.GetCheckCombo().GetCount();
            d.GetCheckCombo().SetCheck(0, TRUE);
            d.GetCheckCombo().SetCheck(2, TRUE);
            d.PostMessage(WM_COMMAND, IDOK, 0);
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(count, 3);
        EXPECT_EQ(Narrow(dialog.m_strValue), "AC");
    }
    {
        // The first item is selected from the start. The number returned is the zero-based index
        // and the value is the item's text, so index 2 of "x|y|z" gives 2 and "z".
        CScriptedInput dialog(VIK_CHOICE, L"x|y|z", L"");
        dialog.script = [](CScriptedInput& d) {
            EXPECT_EQ(d.GetCombo().GetCurSel(), 0);
            d.GetCombo().SetCurSel(2);
            d.PostMessage(WM_COMMAND, IDOK, 0);
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nNumber, 2);
        EXPECT_EQ(Narrow(dialog.m_strValue), "z");
    }
    {
        // This kind brings its own three items: the text passed in has no bar and would make a
        // single item if it were used.
        CScriptedInput dialog(VIK_MARK, L"ignored", L"");
        int count = 0;
        dialog.script = [&count](CScriptedInput& d) {
            count = d.GetCombo().GetCount();
            d.GetCombo().SetCurSel(1);
            d.PostMessage(WM_COMMAND, IDOK, 0);
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(count, 3);
        EXPECT_EQ(dialog.m_nNumber, 1);
    }
}

TEST(ValueInputDialog, CodePageChoice)
{
    CLanguageTable table;
    ASSERT_GT(table.GetCount(), 0);
    {
        // The watcher has to exist before the modal call, which does not return until the dialog
        // is closed. Seen then tells how many dialogs it met.
        OnDialog cancel([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_EQ(ChooseCodePage(table, L"en_US"), 0);
        EXPECT_EQ(cancel.Seen(), 1);
    }
    {
        // Finds the entry by its text, so the order of the languages in the list does not matter.
        // The start index -1 searches the whole list; if the text is missing, CB_ERR is passed on
        // and clears the selection, and the expected 1252 does not come back.
        OnDialog choose([](HWND dialog) {
            HWND combo = GetDlgItem(dialog, IDC_PUB_INPUT_LIST);
            LRESULT index =
                SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"English"));
            SendMessageW(combo, CB_SETCURSEL, index, 0);
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(ChooseCodePage(table, L""), 1252);
        EXPECT_EQ(choose.Seen(), 1);
    }
    // A code that is a path is turned down before a dialog opens. No watcher is set here, so a
    // dialog that did open would wait with nothing to close it.
    EXPECT_EQ(ChooseCodePage(table, L"..\\x"), 0);
}

TEST(ValueInputDialog, CodePageChoiceOfAnEmptyTableOffersNothing)
{
    CLanguageTable table;
    ASSERT_GT(table.GetCount(), 0);
    // The process number keeps two test programs running at the same time out of each other's
    // folder.
    const CString code = L"empty" + CString(std::to_wstring(GetCurrentProcessId()).c_str());
    const CString folder = AfxGetProgramDir() + L"Language\\" + code + L"\\";
    // Left takes off the trailing backslash that folder carries for joining file names. The call
    // fails if the folder already exists, so the test starts with a new one.
    ASSERT_TRUE(CreateDirectoryW(folder.Left(folder.GetLength() - 1), nullptr));
    // With the real resource module in place the folder lacks nothing but languages, so a dialog
    // that does not open is due to the table and not to a missing module.
    ASSERT_TRUE(CopyFileW(AfxGetProgramDir() + L"Language\\en_US\\rPublic.dll", folder + L"rPublic.dll", FALSE));
    // The first table has no entry at all. The second has an English entry but still a Count of 0,
    // and the count decides: the entry must not be offered.
    const char* const tables[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Language>\r\n<Count>0</Count>\r\n</Language>\r\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Language>\r\n<Count>0</Count>\r\n<UI><Name>English</Name>"
        "<CharSet>1252</CharSet></UI>\r\n</Language>\r\n",
    };
    for (const char* xml : tables)
    {
        // Binary mode writes the line ends as they stand; text mode would turn each "\r\n" into
        // "\r\r\n".
        FILE* file = _wfopen(folder + L"Language.xml", L"wb");
        ASSERT_NE(nullptr, file);
        fputs(xml, file);
        fclose(file);
        // A new table each round, so that nothing read in the round before can hide what this file
        // gives.
        CLanguageTable fresh;
        // Closes a dialog that opens against expectation, so that the test fails on the Seen count
        // instead of hanging.
        OnDialog cancel([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_EQ(0, ChooseCodePage(fresh, code)) << xml;
        EXPECT_EQ(0, fresh.GetCount()) << xml;
        EXPECT_EQ(0, cancel.Seen()) << xml;
    }
    // The files go first because RemoveDirectoryW removes an empty folder only.
    DeleteFileW(folder + L"Language.xml");
    DeleteFileW(folder + L"rPublic.dll");
    RemoveDirectoryW(folder.Left(folder.GetLength() - 1));
}

// ---------------------------------------------------------------- book information

TEST(BookInfoDialog, NumbersDatesAndNames)
{
    // The barcode text is a 0, the number and the date with at least five digits each, and the
    // version plus one in two digits, held at 99: version 0 ends in 01, 98 and 500 both end in 99.
    // The number 123456 and the minus sign of -1 each make the text 14 characters long instead of
    // 13, and such a text gives no bars.
    const struct
    {
        INT32 number, date;
        UINT16 ver;
        const char* barcode;
        bool drawable;
    } kNumbers[] = {
        {12, 3786, 0, "0000120378601", true},   {99999, 99999, 98, "0999999999999", true},
        {12, 3786, 500, "0000120378699", true}, {123456, 3786, 0, "01234560378601", false},
        {-1, 3786, 0, "0-000010378601", false},
    };
    for (const auto& row : kNumbers)
    {
        BookInfoRecord record = {};
        record.BookNumber = row.number;
        record.CreatDate = row.date;
        record.Ver = row.ver;
        CString number = CBookInfoDlg::FormatBarcodeNumber(record);
        EXPECT_EQ(Narrow(number), row.barcode);
        CString modules;
        EXPECT_EQ(Ean13Modules(number, modules) != FALSE, row.drawable) << row.barcode;
    }
    BookInfoRecord record = {};
    record.BookNumber = 12;
    record.CreatDate = 3786;
    EXPECT_EQ(Narrow(CBookInfoDlg::FormatNsbn(record)), "NSBN_00012_03786_01");
    // The date is not a plain count of days: the expected values fit twelve months of 31 days
    // each, counted from 2000/1/1. 3786 is (10 * 12 + 2) * 31 + 4, which is ten years, two months
    // and four days on, 2010/3/5.
    EXPECT_EQ(Narrow(CBookInfoDlg::FormatDate(3786)), "2010/3/5");
    EXPECT_EQ(Narrow(CBookInfoDlg::FormatDate(0)), "2000/1/1");

    // The results fit twice the whole quotient of the two arguments, kept between 1 and 28. 300 /
    // 40 is 7, giving 14; 300 / 4 is 75 and is held at 28; 10 / 1000 is 0 and is raised to 1. A
    // second argument of 0 gives the upper limit instead of a division by zero.
    EXPECT_EQ(CBookInfoDlg::TitleHeight(300, 40), 14);
    EXPECT_EQ(CBookInfoDlg::TitleHeight(300, 4), 28);
    EXPECT_EQ(CBookInfoDlg::TitleHeight(300, 0), 28);
    EXPECT_EQ(CBookInfoDlg::TitleHeight(10, 1000), 1);

    // Starts with a text of its own to show that the lookup replaces it when the type is found and
    // empties it when it is not. The lower-case type finds the same name that the fixture's
    // "NOVBOOK" shows in the dialog, so case does not matter.
    CString name = L"old";
    CBookInfoDlg::GetPlugInName(L"novbook", name);
    EXPECT_EQ(Narrow(name), "Text book");
    CBookInfoDlg::GetPlugInName(L"NOSUCH", name);
    EXPECT_TRUE(name.IsEmpty());
}

// A work folder with a book: a page, the cover and the container packed from
// them by the container library.
struct BookFixture : ::testing::Test
{
    // The two folders end in a backslash, so file names are simply added. The container path stays
    // empty until Pack is called.
    CString root, source, container;
    // Each test changes this copy before it opens a dialog or calls Pack, which writes the record
    // as it stands at that moment.
    BookInfoRecord record = {};

    void SetUp() override
    {
        CString temp;
        temp = TemporaryFolder();
        // The tick count sets the folder apart from those of other runs. Format takes variable
        // arguments, hence the cast of the string to a plain pointer.
        root.Format(L"%sovkinfo%lu\\", static_cast<LPCTSTR>(temp), GetTickCount());
        source = root + L"book\\";
        // CreateDirectoryW makes the last level of a path only, so the outer folder comes first.
        ASSERT_TRUE(CreateDirectoryW(root, nullptr));
        ASSERT_TRUE(CreateDirectoryW(source, nullptr));
        // A null module means the test program itself, where the cover is embedded, and not the
        // language module that may be in use for resources. Memory got through LockResource
        // belongs to the module and is not freed.
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_TEST_COVER), RT_RCDATA);
        ASSERT_NE(found, nullptr);
        Write(source + L"cover.jpg", LockResource(LoadResource(nullptr, found)), SizeofResource(nullptr, found));
        // Twelve bytes are the text without its closing zero.
        Write(source + L"page.txt", "NOVBOOK text", 12);

        SetBookInfoText(record.BookName, 64, L"Sample book");
        SetBookInfoText(record.Author, 32, L"Ann Writer");
        SetBookInfoText(record.Type, 8, L"NOVBOOK");
        SetBookInfoText(record.Cover, 32, L"cover.jpg");
        SetBookInfoText(record.FileName, 32, L"page.txt");
        SetBookInfoText(record.Brief, 320, L"A short book.");
        // These values come back in the rows of the dialog: 12 and 3786 as NSBN_00012_03786_01 and
        // 2010/3/5, the price as 12.50, the page size as 600 * 800 and language 1033 as English.
        // Changing one means changing the expected rows too.
        record.BookNumber = 12;
        record.CreatDate = 3786;
        record.BookClass = 7;
        record.ReaderLevel = 2;
        record.BookLevel = 1;
        record.Age = 2;
        record.Price = 12.5f;
        record.Page = 3;
        record.PageSize[0] = 600;
        record.PageSize[1] = 800;
        record.Language = 1033;
    }
    // Runs even when SetUp stopped half-way or the test never packed a container. Deleting a file
    // that is not there merely fails, and the results are not looked at. The inner folder is
    // removed before the one that holds it.
    void TearDown() override
    {
        DeleteFileW(source + L"cover.jpg");
        DeleteFileW(source + L"page.txt");
        DeleteFileW(root + L"info.xml");
        DeleteFileW(container);
        RemoveDirectoryW(source);
        RemoveDirectoryW(root);
    }
    // The size is passed along because a picture holds zero bytes that would end a C string. A
    // failed ASSERT leaves this function only, not the test that called it, though the test is
    // still marked as failed.
    static void Write(const CString& path, const void* bytes, DWORD size)
    {
        ASSERT_TRUE(testkit::WriteBytes(path.GetString(), std::string(static_cast<const char*>(bytes), size)));
    }
    // The record goes out as info.xml through CBookInfo, is read back as bytes and is handed to
    // the binder together with the source folder. The file stays in the outer folder, so it is not
    // among the files to be packed.
    void Pack()
    {
        CBookInfo info;
        info.m_Info = record;
        info.WriteBookMessage(root + L"info.xml");
        CFile file;
        ASSERT_TRUE(file.Open(root + L"info.xml", CFile::modeRead));
        // One byte more than the file, left at zero, ends the text for a reader that expects a C
        // string. The sizes passed on leave it out.
        std::vector<char> bytes(static_cast<size_t>(file.GetLength()) + 1, 0);
        file.Read(bytes.data(), static_cast<UINT>(bytes.size() - 1));
        file.Close();
        container = root + L"sample.ovk";
        CDozazBinder binder;
        ASSERT_EQ(binder.Create(container, source, bytes.data(), static_cast<int>(bytes.size() - 1), 0), 0);
    }
    // Counts the entries in the temporary folder whose names begin with ovkcover. It looks at the
    // whole folder, so entries left by another run or program count as well.
    static int PrivateFolders()
    {
        CString temp;
        temp = TemporaryFolder();
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(temp + L"ovkcover*", &data);
        // No match, or no access to the folder, counts as none.
        if (find == INVALID_HANDLE_VALUE)
            return 0;
        // FindFirstFileW has already delivered the first match, so the count starts at 1.
        int count = 1;
        while (FindNextFileW(find, &data))
            ++count;
        FindClose(find);
        return count;
    }
};

// Reads the setting of the whole desktop, not of one window. It reports off if the call fails.
BOOL Smoothing()
{
    BOOL on = FALSE;
    SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &on, 0);
    return on;
}

TEST_F(BookFixture, DialogShowsTheRowsAndTheCoverOfAContainer)
{
    Pack();
    // The setting belongs to the user of the machine, so it is kept for putting back at the end of
    // the test.
    const BOOL original = Smoothing();
    // Turned off first, so that the dialog turning it on and later putting it back can both be
    // seen. The last argument 0 keeps the change out of the user's stored profile.
    SystemParametersInfoW(SPI_SETFONTSMOOTHING, FALSE, nullptr, 0);

    std::vector<std::string> rows;
    BOOL smoothingWhileOpen = FALSE;
    int coverWidth = 0, coverHeight = 0;
    OnDialog read([&](HWND dialog) {
        smoothingWhileOpen = Smoothing();
        UpdateWindow(dialog);
        // FromHandlePermanent gives the object that was created with the window, or null, never a
        // temporary wrapper, so the cast reaches the real dialog. If it fails the sizes stay 0 and
        // the check on them fails.
        if (auto* info = dynamic_cast<CBookInfoDlg*>(CWnd::FromHandlePermanent(dialog)))
        {
            coverWidth = info->GetCoverPicture().GetWidth();
            coverHeight = info->GetCoverPicture().GetHeight();
        }
        HWND list = GetDlgItem(dialog, IDC_PUB_INFO_LIST);
        const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
        {
            wchar_t text[260] = {};
            LVITEMW item = {};
            // Column 1 holds the values; the labels are in column 0.
            item.iSubItem = 1;
            item.pszText = text;
            item.cchTextMax = 260;
            SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
            std::string row;
            for (const wchar_t* p = text; *p; ++p)
                row += *p < 0x80 ? static_cast<char>(*p) : '?';
            // The Roman numeral two is a single character that would turn into '?' like any other,
            // so it gets a mark of its own.
            if (text[0] == 0x2161)
                row = "<II>";
            rows.push_back(row);
        }
        // Esc, as typed in the dialog.
        HWND focus = GetFocus();
        // The key goes to the control that has the focus, and the modal loop turns it into a
        // cancel as it would a real one. Without a focus in this thread the dialog itself receives
        // it.
        PostMessageW(focus ? focus : dialog, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    CBookInfo info;
    info.m_Info = record;
    ShowBookInfoDialog(info, container);
    EXPECT_EQ(read.Seen(), 1);

    // These checks do not end the test when they fail, so the line that puts the user's setting
    // back is still reached.
    EXPECT_TRUE(smoothingWhileOpen);
    EXPECT_FALSE(Smoothing());
    SystemParametersInfoW(SPI_SETFONTSMOOTHING, original, nullptr, 0);

    EXPECT_EQ(coverWidth, 96);
    EXPECT_EQ(coverHeight, 126);
    // The folder into which the cover was extracted must be gone once the dialog has closed.
    EXPECT_EQ(PrivateFolders(), 0);

    // Ends the test on another count, because the rows are read by index below.
    ASSERT_EQ(rows.size(), 25u);
    // Rows 4 to 8, 10 and 24 are not compared. The leading spaces of rows 18 to 21 are part of the
    // text shown.
    const struct
    {
        int row;
        std::string text;
    } kRows[] = {
        {0, "Sample book"},
        {1, "Ann Writer"},
        {2, "NSBN_00012_03786_01"},
        {3, Narrow(container)},
        {9, "Text book"},
        {11, "7"},
        {12, "2010/3/5"},
        {13, ""},
        {14, "Intermediate"},
        {15, "1"},
        {16, "<II>"},
        {17, "Young readers"},
        {18, " 12.50"},
        {19, " 0"},
        {20, " 3"},
        {21, " 600 * 800"},
        {22, "Open"},
        {23, "English"},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(rows[static_cast<size_t>(row.row)], row.text) << "row " << row.row;
}

TEST_F(BookFixture, LooseBooksTakeTheCoverFromTheirFolderByABareName)
{
    ResourceModule module(L"en_US");
    ASSERT_NE(module.module, nullptr);
    // The value of a loose page, so the cover is looked for beside page.txt and not in a
    // container.
    record.Pass = 255;
    testkit::BoxCapture boxes;
    // The second name leads to the very file the first one loads, but through a path, and must be
    // turned down. The third is a bare name without a file. Neither may bring up a message box,
    // which the check on boxes at the end covers.
    const struct
    {
        const wchar_t* cover;
        bool loaded;
    } kCovers[] = {{L"cover.jpg", true}, {L"..\\book\\cover.jpg", false}, {L"missing.jpg", false}};
    for (const auto& row : kCovers)
    {
        SetBookInfoText(record.Cover, 32, row.cover);
        int width = -1;
        OnDialog read([&width](HWND dialog) {
            if (auto* info = dynamic_cast<CBookInfoDlg*>(CWnd::FromHandlePermanent(dialog)))
                width = info->GetCoverPicture().GetWidth();
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        CBookInfoDlg dialog(source + L"page.txt", record);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(width > 0, row.loaded) << Narrow(row.cover);
    }
    EXPECT_TRUE(boxes.Texts().empty());
}

// GetWindowRect answers in screen coordinates. Mapping the two corners from the desktop to the
// dialog gives positions that can be compared with what the dialog draws.
CRect ClientRectOf(HWND dialog, int id)
{
    CRect rect;
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Every label and value of the dialog shows whole, a long path without
// scrolling, and nothing the dialog draws itself (the title, the cover in its
// frame, the summary label, the barcode) lies under a control or outside the
// dialog, in either language.
TEST_F(BookFixture, EveryLabelAndValueFitsInEitherLanguage)
{
    record.Pass = 255; // a loose page: nothing to extract
    SetBookInfoText(record.Cover, 32, L"");
    SetBookInfoText(record.BookName, 64, L"\x5510\x8BD7\x4E0E\x53E4\x6587\x9009\x8BFB");
    // Nothing creates this folder or file: the path is there to be shown, as a long value that has
    // to fit its column.
    const CString path = source + L"a folder with a rather long name\\page of the book.txt";
    for (const wchar_t* code : {L"en_US", L"zh_CN"})
    {
        SCOPED_TRACE(Narrow(code));
        ResourceModule module(code);
        ASSERT_NE(module.module, nullptr);
        CString summary;
        // The dialog paints this label itself, so there is no control to ask for its size. Its
        // text is loaded here and measured below.
        summary.LoadString(IDS_PUB_INFO_BRIEF);
        // The watcher collects its findings and goes on, so one failed run names each part that is
        // wrong. Comparing with an empty list prints them all.
        std::vector<std::string> problems;
        OnDialog check([&](HWND dialog) {
            HWND list = GetDlgItem(dialog, IDC_PUB_INFO_LIST);
            const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < 2; ++column)
                {
                    wchar_t text[300] = {};
                    LVITEMW item = {};
                    item.iSubItem = column;
                    item.pszText = text;
                    item.cchTextMax = 300;
                    SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
                    const int width =
                        static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text)));
                    // The width of the string does not include the margins of a cell, for which 10
                    // pixels are added: a text 90 pixels wide needs a column of at least 100.
                    if (width + 10 > SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0))
                        problems.push_back("cut: row " + std::to_string(row) + " column " + std::to_string(column));
                }
            // Every value shows without scrolling the labels out of view.
            RECT listClient = {};
            GetClientRect(list, &listClient);
            // The client width leaves out a vertical scroll bar, so the columns have to fit into
            // what is really visible.
            if (SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0) + SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0) >
                listClient.right)
                problems.push_back("the values run past the list's edge");
            CRect client;
            GetClientRect(dialog, &client);
            // The control frames the dialog paints around the list and the summary.
            CRect listFrame = ClientRectOf(dialog, IDC_PUB_INFO_LIST),
                  briefFrame = ClientRectOf(dialog, IDC_PUB_INFO_BRIEF);
            // The four values are left, top, right and bottom: a control from (10, 20) to (110,
            // 80) gets a frame from (8, 17) to (112, 81).
            listFrame.InflateRect(2, 3, 2, 1);
            briefFrame.InflateRect(2, 3, 2, 1);
            HDC dc = GetDC(dialog);
            // A fresh device context holds the system font, so the dialog's own is selected for
            // measuring. The old one goes back in before the context is released.
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
            SIZE extent = {};
            GetTextExtentPoint32W(dc, summary, summary.GetLength(), &extent);
            SelectObject(dc, old);
            ReleaseDC(dialog, dc);
            // The bare control without its frame, because the label is placed from the control's
            // corner: 4 pixels to the right and 18 above.
            const CRect brief = ClientRectOf(dialog, IDC_PUB_INFO_BRIEF);
            // The positions of the painted parts are written out here, not asked of the dialog, so
            // moving one in its drawing code means moving it here as well. The cover's 106 by 136
            // pixels are the picture's 96 by 126 with 5 pixels of frame on each side.
            const struct
            {
                const char* name;
                CRect rect;
            } parts[] = {
                {"title", CRect(2, 2, client.right - 2, 42)},
                {"cover and frame", CRect(25, 50, 25 + 106, 50 + 136)},
                {"summary label",
                 CRect(brief.left + 4, brief.top - 18, brief.left + 4 + extent.cx, brief.top - 18 + extent.cy)},
                {"barcode", CRect(10, client.bottom - 42, 10 + 123, client.bottom)},
                {"list", listFrame},
                {"summary", briefFrame},
                {"OK", ClientRectOf(dialog, IDOK)},
            };
            for (size_t i = 0; i < std::size(parts); ++i)
            {
                CRect inside;
                inside.IntersectRect(&parts[i].rect, &client);
                // A part that lies wholly inside is equal to its intersection with the client
                // area. Right and bottom edges do not belong to a rectangle, so the barcode may
                // end exactly at the client's bottom.
                if (inside != parts[i].rect)
                    problems.push_back(std::string(parts[i].name) + " outside the dialog");
                // Starting after i compares each pair once and no part with itself. Parts that
                // merely share an edge do not intersect.
                for (size_t j = i + 1; j < std::size(parts); ++j)
                {
                    CRect both;
                    if (both.IntersectRect(&parts[i].rect, &parts[j].rect))
                        problems.push_back(std::string(parts[i].name) + " over " + parts[j].name);
                }
            }
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        CBookInfoDlg dialog(path, record);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(check.Seen(), 1);
        EXPECT_EQ(std::vector<std::string>(), problems);
    }
}

// The dialog's title as painted, in its bold Arial.
std::vector<DWORD> ShownTitle(const BookInfoRecord& record, const CString& path)
{
    // Stays empty if no dialog showed, which the caller can tell from a painted title.
    std::vector<DWORD> pixels;
    OnDialog grab([&pixels](HWND dialog) {
        UpdateWindow(dialog);
        CRect client;
        GetClientRect(dialog, &client);
        // Two pixels are left out on each side, and the strip ends at row 38, inside the 42 rows
        // set aside for the title.
        const int width = client.Width() - 4, height = 36;
        pixels = testkit::ShownPixels(dialog, {2, 2, 2 + width, 2 + height});
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    CBookInfoDlg dialog(path, record);
    dialog.DoModal();
    return pixels;
}

// A Chinese title shows its own characters in the title's Latin face, not
// the boxes of missing glyphs: boxes would make two titles look alike.
TEST_F(BookFixture, AChineseTitleShowsItsCharacters)
{
    ResourceModule module(L"en_US");
    ASSERT_NE(module.module, nullptr);
    record.Pass = 255;
    SetBookInfoText(record.Cover, 32, L"");
    const CString path = source + L"page.txt";
    // The three titles have two characters each and all else in the record stays the same. If
    // glyphs were missing, each title would paint the same two boxes, so a difference in the
    // pixels means real characters.
    SetBookInfoText(record.BookName, 64, L"\x5510\x8BD7");
    const std::vector<DWORD> first = ShownTitle(record, path);
    SetBookInfoText(record.BookName, 64, L"\x53E4\x6587");
    const std::vector<DWORD> second = ShownTitle(record, path);
    SetBookInfoText(record.BookName, 64, L"\x0378\x0378"); // no face has these
    const std::vector<DWORD> boxes = ShownTitle(record, path);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_NE(first, boxes);
    EXPECT_NE(second, boxes);
}

TEST_F(BookFixture, NoTitleShowsNothingAndAMissingModuleIsReported)
{
    testkit::BoxCapture boxes;
    {
        OnDialog close([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
        // A record without a title: the call has to come back without a dialog and without a
        // message box.
        CBookInfo empty;
        ShowBookInfoDialog(empty, source + L"page.txt");
        testkit::Pump(60); // that no dialog shows: a fixed time in which one would
        EXPECT_EQ(close.Seen(), 0);
    }
    EXPECT_TRUE(boxes.Texts().empty());

    // A program folder whose language folder lacks rPublic.dll.
    const CString program = root + L"program\\";
    ASSERT_TRUE(CreateDirectoryW(program, nullptr));
    ASSERT_TRUE(CreateDirectoryW(program + L"Language", nullptr));
    // Read before the program folder is changed below, since the files are copied from the real
    // one.
    const CString real = AfxGetProgramDir();
    ASSERT_TRUE(CopyFileW(real + L"setup.xml", program + L"setup.xml", FALSE));
    // Both languages get their table but no module, so whichever one the settings name, the module
    // is what is missing.
    for (const wchar_t* code : {L"zh_CN", L"en_US"})
    {
        CString folder = program + L"Language\\" + code;
        ASSERT_TRUE(CreateDirectoryW(folder, nullptr));
        ASSERT_TRUE(CopyFileW(real + L"Language\\" + code + L"\\Language.xml", folder + L"\\Language.xml", FALSE));
    }
    AfxSetProgramDir(program);
    CBookInfo info;
    info.m_Info = record;
    // Pack was not called, so the container path is empty. The missing module has to be reported
    // before the book matters.
    ShowBookInfoDialog(info, container);
    // Done before the fatal check that follows, which may leave the test early and would leave
    // later tests with the temporary program folder.
    AfxSetProgramDir(L"");
    // Exactly one box, and fatal because the first text is read next.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Texts()[0].c_str()), "Language File No Found!");

    // This tree lies inside the fixture's folder, which TearDown can remove only when it is empty,
    // so it is taken down from the innermost files outwards.
    for (const wchar_t* code : {L"zh_CN", L"en_US"})
    {
        DeleteFileW(program + L"Language\\" + code + L"\\Language.xml");
        RemoveDirectoryW(program + L"Language\\" + code);
    }
    RemoveDirectoryW(program + L"Language");
    DeleteFileW(program + L"setup.xml");
    RemoveDirectoryW(program);
}

} // namespace

// The hint shows whole in either language, clear of the field and the
// buttons, above the field it asks for.
TEST(ValueInputDialog, TheHintShowsWholeAboveItsField)
{
    // Each kind with the control it shows for the answer: the edit for text, integers and times,
    // the list for choices and marks. Text appears twice, since its multi-line form has another
    // layout.
    const struct
    {
        int kind;
        BOOL multiLine;
        int field;
    } kinds[] = {
        {VIK_TEXT, FALSE, IDC_PUB_INPUT_EDIT},    {VIK_TEXT, TRUE, IDC_PUB_INPUT_EDIT},
        {VIK_INTEGER, FALSE, IDC_PUB_INPUT_EDIT}, {VIK_TIME, FALSE, IDC_PUB_INPUT_EDIT},
        {VIK_CHOICE, FALSE, IDC_PUB_INPUT_LIST},  {VIK_CHOICES, FALSE, IDC_PUB_INPUT_LIST},
        {VIK_MARK, FALSE, IDC_PUB_INPUT_LIST},
    };
    for (const wchar_t* code : {L"zh_CN", L"en_US"})
        for (const auto& k : kinds)
        {
            SCOPED_TRACE(Narrow(code) + " kind " + std::to_string(k.kind) + (k.multiLine ? " multi-line" : ""));
            ResourceModule module(code);
            ASSERT_NE(module.module, nullptr);
            std::vector<std::string> problems;
            CScriptedInput dialog(k.kind, L"Chinese|English", L"");
            // Set before DoModal, which creates the window and lays it out.
            dialog.m_bMultiLine = k.multiLine;
            OnDialog look([&](HWND hDialog) {
                CRect client;
                GetClientRect(hDialog, &client);
                const CRect hint = ClientRectOf(hDialog, IDC_PUB_INPUT_HINT);
                CRect field = ClientRectOf(hDialog, k.field);
                if (k.field == IDC_PUB_INPUT_LIST)
                {
                    // The window rectangle of a combo box can take in its drop-down list, so the
                    // height is worked out from the item area plus 3 pixels of border: an item
                    // area ending at 20 gives a closed box 23 high. GetComboBoxInfo needs cbSize
                    // filled in beforehand.
                    COMBOBOXINFO info = {};
                    info.cbSize = sizeof(info);
                    GetComboBoxInfo(GetDlgItem(hDialog, k.field), &info);
                    field.bottom = field.top + (info.rcItem.bottom + 3); // the closed box, not its list
                }
                HDC dc = GetDC(hDialog);
                HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hDialog, WM_GETFONT, 0, 0)));
                SIZE extent = {};
                GetTextExtentPoint32W(dc, dialog.hint, dialog.hint.GetLength(), &extent);
                SelectObject(dc, old);
                ReleaseDC(hDialog, dc);
                // The hint is measured as one line in the dialog's font, so it has to fit its
                // control without wrapping.
                if (extent.cx > hint.Width() || extent.cy > hint.Height())
                    problems.push_back("the hint is cut");
                CRect inside;
                inside.IntersectRect(&hint, &client);
                if (inside != hint)
                    problems.push_back("the hint is outside the dialog");
                // Above the field and its painted frame, 3 pixels above an edit.
                if (hint.bottom > field.top - (k.field == IDC_PUB_INPUT_EDIT ? 3 : 0))
                    problems.push_back("the hint is not above its field");
                for (int button : {IDOK, IDCANCEL})
                {
                    CRect both;
                    if (both.IntersectRect(&hint, ClientRectOf(hDialog, button)))
                        problems.push_back("the hint is under a button");
                    // For the list kinds just the hint is compared with the buttons; the field
                    // itself is checked for the edit.
                    if (k.field == IDC_PUB_INPUT_EDIT && both.IntersectRect(&field, ClientRectOf(hDialog, button)))
                        problems.push_back("the field is under a button");
                }
                // A picture beside the test program for a human to look at.
                UpdateWindow(hDialog);
                // Language, kind and the "-lines" ending keep the pictures of the different rounds
                // from overwriting one another.
                testkit::WritePng(testkit::BinFolder() + L"value-" + code + L"-" + std::to_wstring(k.kind) +
                                      (k.multiLine ? L"-lines" : L"") + L".png",
                                  testkit::ShownPixels(hDialog, client), client.Width(), client.Height());
                PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
            });
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
            EXPECT_EQ(1, look.Seen());
            EXPECT_EQ(std::vector<std::string>(), problems);
        }
}

// A dialog that answers WM_GETFONT with another font, as on a machine whose
// dialog font is taller.
HFONT g_dialogFont = nullptr;
// A window procedure has no room for data of the caller's own, so the font and the previous
// procedure are kept in globals. That holds one replaced dialog at a time, which is enough for
// modal dialogs run one after another.
LONG_PTR g_dialogProc = 0;
// Answers the one message and hands all others to the previous procedure. CallWindowProcW is
// needed for that, because the stored value may be a handle and not a plain function address.
LRESULT CALLBACK OtherFontProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETFONT)
        return reinterpret_cast<LRESULT>(g_dialogFont);
    return CallWindowProcW(reinterpret_cast<WNDPROC>(g_dialogProc), hWnd, message, wParam, lParam);
}

// The barcode's digits stand whole under its bars and between its guard
// bars without touching either, in either language; a picture of the
// barcode is left beside the test program.
TEST_F(BookFixture, TheBarcodeDigitsStandClearOfItsBars)
{
    record.Pass = 255;
    SetBookInfoText(record.Cover, 32, L"");
    // Together with version 87 this gives the text 0888888888888. An 8 has ink at its top, bottom
    // and both sides, so a digit that stands too close to a bar shows on whichever side it is.
    record.BookNumber = 88888;
    record.CreatDate = 88888;
    record.Ver = 87;
    // The dialog's own font, and a taller one (a larger system font): the
    // digits' row is 14 pixels only for the former.
    ScopedGdiObject<HFONT> tall(::CreateFontW(18, 6, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial"));
    for (const wchar_t* code : {L"en_US", L"zh_CN"})
        for (HFONT font : {static_cast<HFONT>(nullptr), static_cast<HFONT>(tall)})
        {
            SCOPED_TRACE(Narrow(code) + (font ? " tall font" : ""));
            ResourceModule module(code);
            ASSERT_NE(module.module, nullptr);
            std::vector<std::string> problems;
            OnDialog look([&](HWND dialog) {
                if (font)
                {
                    // The font is set before the procedure is replaced, so that the first
                    // WM_GETFONT to arrive already finds it.
                    g_dialogFont = font;
                    g_dialogProc = SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OtherFontProc));
                }
                // The dialog may have painted in its own font before the procedure was replaced,
                // so everything is erased and painted again. RDW_UPDATENOW has it finished before
                // the pixels are taken.
                RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                CRect client;
                GetClientRect(dialog, &client);
                const std::vector<DWORD> pixels = testkit::ShownPixels(dialog, client);
                const int width = client.Width(), height = client.Height();
                testkit::WritePng(testkit::BinFolder() + L"barcode-" + code + (font ? L"-tall" : L"") + L".png", pixels,
                                  width, height);
                const DWORD kBar = 0x000000, kPaper = 0xFFFFE9;
                // The pixels lie row after row, so a point is found at y * width + x. The top byte
                // is masked off because it is not part of the colour.
                auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; };
                // Whatever is neither pure bar black nor the paper's colour counts as a digit,
                // including the blended pixels at the edges of smoothed text.
                auto isInk = [&](int x, int y) { return at(x, y) != kBar && at(x, y) != kPaper; };
                // The first bar of the start guard, after nine blank modules,
                // shows where the barcode stands: the guard reaches 8 rows
                // below the other bars.
                const int left = 10, right = 10 + 113;
                // The loop runs through the whole column and keeps the lowest black row; -1 means
                // that none was found.
                int guardBottom = -1;
                for (int y = 0; y < height; ++y)
                    if (at(left + 9, y) == kBar)
                        guardBottom = y;
                if (guardBottom < 0)
                    problems.push_back("no barcode");
                // Adding 1 turns the last black row into an edge just below it, and 8 less is
                // where the ordinary bars end: a guard ending in row 180 puts that edge at 173,
                // and the scan starts 26 rows higher, at 147.
                const int barsBottom = guardBottom + 1 - 8;
                for (int y = barsBottom - 26; y < height; ++y)
                    for (int x = left; x < right; ++x)
                    {
                        if (!isInk(x, y))
                            continue;
                        // Ink in the very last row means the digit reaches the edge of the window,
                        // where its lower part would be lost.
                        if (y == height - 1)
                            problems.push_back("a digit is cut at the bottom at " + std::to_string(x));
                        // Above the edge of the bars no ink is allowed at all. Below it, a pixel
                        // may not have black to its left, to its right or straight above, which
                        // covers both the guard bars beside the digits and the bar ends over them.
                        // Rows are reported from the bottom, so row 170 of 180 reads -10.
                        if (y < barsBottom)
                            problems.push_back("a digit reaches into the bars at " + std::to_string(x) + "," +
                                               std::to_string(y - height));
                        else if (at(x - 1, y) == kBar || at(x + 1, y) == kBar || at(x, y - 1) == kBar)
                            problems.push_back("a digit touches a bar at " + std::to_string(x) + "," +
                                               std::to_string(y - height));
                    }
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            });
            CBookInfoDlg dialog(source + L"page.txt", record);
            EXPECT_EQ(dialog.DoModal(), IDOK);
            EXPECT_EQ(look.Seen(), 1);
            EXPECT_EQ(std::vector<std::string>(), problems);
        }
}
