// The edit window base through CreateEditWnd: host commands, opening and
// saving in the encodings, backups and recovery, closing.
#include "EditHostFixture.h"

#include "Pump.h"
#include "Resource.h"

#include <algorithm>

using namespace editortest;
using testkit::ReadBytes;
using testkit::WriteBytes;

namespace {

// Takes the length because the UTF-16 samples contain zero bytes, at which a string built from the
// pointer alone would end.
std::string Bytes(const char* p, size_t n)
{
    return std::string(p, n);
}

TEST_F(EditHost, CreateEditWndGivesAnEditWindowForEachKind)
{
    for (int type : {0, 1, 2, 3})
    {
        ASSERT_NE(nullptr, Open(type)) << type;
        // The host finds its edit window by this id when it answers a Save As request.
        EXPECT_EQ(0xFFFF, m_edit->GetDlgCtrlID());
        EXPECT_TRUE(Shown(m_edit->m_hWnd));
        EXPECT_NE(nullptr, TextWnd()) << type;
        // No document is open yet. The preset 7 makes sure that the 0 was really written by the
        // window.
        EXPECT_EQ(0, IntAnswer(HC_IS_LOADED, 7));
        Close();
    }
    // The values just outside the valid kinds 0 to 3, below and above.
    for (int type : {4, -1})
        EXPECT_EQ(nullptr, Open(type)) << type;
    // A missing parent is refused like an unknown kind, with null and without a message box.
    EXPECT_EQ(nullptr, s_createEdit(nullptr, 1));
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(EditHost, AnswersTheHostsQuestionsPerKind)
{
    struct Kind
    {
        int type;
        UINT menu;
        int accelerator; // -1: left as it was
        int secondToolbar;
    };
    const Kind kinds[] = {{0, IDM_MARKUP_TEXT, -1, 0},
                          {1, IDM_MARKUP_NOVEL, IDR_MARKUP_KEYS, IDR_MARKUP_PAGE_TOOLBAR},
                          {2, IDM_MARKUP_PICTURE, IDR_MARKUP_KEYS, IDR_MARKUP_PAGE_TOOLBAR},
                          {3, IDM_MARKUP_PICTURE, IDR_MARKUP_KEYS, IDR_MARKUP_PAGE_TOOLBAR}};
    for (const Kind& kind : kinds)
    {
        ASSERT_NE(nullptr, Open(kind.type));
        HMENU menu = nullptr;
        // The menu is handed over to the caller, which is why each round destroys it.
        Command(HC_GET_MENU, reinterpret_cast<LPARAM>(&menu));
        ASSERT_NE(nullptr, menu) << kind.type;
        EXPECT_GT(GetMenuItemCount(menu), 0);
        DestroyMenu(menu);
        // The preset -1 equals the table's value for kind 0, so that row passes only if the window
        // leaves the number alone.
        EXPECT_EQ(kind.accelerator, IntAnswer(HC_GET_ACCELERATOR, -1)) << kind.type;
        // The first element goes both ways: it carries the index of the toolbar asked for and
        // comes back as its resource id, or as 0 when there is none.
        INT32 toolbar[4] = {0, 0, 0, 0};
        Command(HC_GET_TOOLBAR_INFO, reinterpret_cast<LPARAM>(toolbar));
        EXPECT_EQ(IDR_MARKUP_TOOLBAR, toolbar[0]);
        EXPECT_EQ(IDB_MARKUP_TOOLBAR, toolbar[1]);
        EXPECT_EQ(0, toolbar[2]);
        INT32 second[4] = {1, 0, 0, 0};
        Command(HC_GET_TOOLBAR_INFO, reinterpret_cast<LPARAM>(second));
        EXPECT_EQ(kind.secondToolbar, second[0]) << kind.type;
        // There is no third toolbar for any kind; the index 2 itself must be overwritten by 0.
        INT32 third[4] = {2, 5, 5, 5};
        Command(HC_GET_TOOLBAR_INFO, reinterpret_cast<LPARAM>(third));
        EXPECT_EQ(0, third[0]);
        EXPECT_EQ(1, IntAnswer(HC_HAS_ENCODINGS, 0));
        Command(HC_SET_ENCODING, 950);
        EXPECT_EQ(950, IntAnswer(HC_GET_ENCODING, 0));
        HMODULE resources = nullptr;
        Command(HC_GET_RESOURCE_MODULE, reinterpret_cast<LPARAM>(&resources));
        EXPECT_NE(nullptr, resources);
        Close();
    }
}

TEST_F(EditHost, MenuIconsAreNineteenValuesEndingInZero)
{
    ASSERT_NE(nullptr, Open(0));
    UINT16 icons[24];
    // Every slot starts with a marker value, so a write past the end of the list can be seen in
    // the five slots behind it.
    std::fill(std::begin(icons), std::end(icons), 0xABCD);
    Command(HC_GET_MENU_ICONS, reinterpret_cast<LPARAM>(icons));
    EXPECT_EQ(238, icons[0]);
    EXPECT_EQ(IDB_MARKUP_TOOLBAR, icons[3]);
    EXPECT_EQ(ID_EDIT_UNDO, icons[9]);
    // Index 18 is the nineteenth value, the zero that ends the list.
    EXPECT_EQ(0, icons[18]);
    EXPECT_EQ(0xABCD, icons[19]); // nothing past the list
}

TEST_F(EditHost, BookInfoCarriesAtMost31UnitsOfTheFileName)
{
    // 36 letters and the four characters of .txt, longer than the field: 31 units are kept and the
    // last place, index 31, holds the terminator.
    const std::wstring name = std::wstring(36, L'n') + L".txt"; // 40 characters
    WriteBytes(m_dir / name, "NOVBOOK");
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(m_dir / name));
    BookInfoRecord record;
    // Filled with a pattern, so that a field the window leaves alone still reads 0x5555 and the
    // terminator cannot be a zero that was there before.
    memset(&record, 0x55, sizeof(record));
    Command(HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(name.substr(0, 31), std::wstring(record.FileName));
    EXPECT_EQ(0, record.FileName[31]);
    EXPECT_EQ(0x5555, static_cast<UINT16>(record.BookName[0])); // nothing else touched
}

TEST_F(EditHost, BookInfoNamesTheFileOfAPathWithForwardSlashes)
{
    std::wstring path = m_dir / L"page.txt";
    WriteBytes(path, "NOVBOOK");
    // The file is opened by this form of its path; the name in the record must begin after the
    // last slash, not after a backslash that no longer occurs.
    std::replace(path.begin(), path.end(), L'\\', L'/');
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    BookInfoRecord record = {};
    Command(HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    EXPECT_STREQ(L"page.txt", record.FileName);
}

struct EncodingCase
{
    const char* what;
    std::string file;
    // The value for HC_SET_ENCODING: 1 is UTF-16, 2 is UTF-8 and the larger ones here are code
    // page numbers.
    int encoding;
    std::wstring text; // as the control shows it
    std::string saved; // the bytes HC_SAVE writes back
};

TEST_F(EditHost, OpensAndSavesInTheChosenEncoding)
{
    const std::wstring zh = L"\x4E2D\x6587";
    // Both Unicode encodings are saved with a mark even if the file had none: raw UTF-16 of 4
    // bytes comes back as 6, with FF FE in front. Code page files keep their exact bytes.
    const EncodingCase cases[] = {
        {"UTF-16 mark over 936",
         Bytes("\xFF\xFE"
               "a\0\r\0\n\0\x2D\x4E",
               10),
         936, L"a\r\n\x4E2D",
         // The mark decides the document's encoding too: saved as it came.
         Bytes("\xFF\xFE"
               "a\0\r\0\n\0\x2D\x4E",
               10)},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "b\xE4\xB8\xAD",
         2, L"b\x4E2D",
         "\xEF\xBB\xBF"
         "b\xE4\xB8\xAD"},
        {"raw UTF-16", Bytes("c\0\x2D\x4E", 4), 1, L"c\x4E2D",
         Bytes("\xFF\xFE"
               "c\0\x2D\x4E",
               6)},
        {"UTF-8 without mark", "d\xE4\xB8\xAD", 2, L"d\x4E2D",
         "\xEF\xBB\xBF"
         "d\xE4\xB8\xAD"},
        {"GBK", "e\xD6\xD0\xCE\xC4", 936, L"e" + zh, "e\xD6\xD0\xCE\xC4"},
        {"Big5", "f\xA4\xA4\xA4\xE5", 950, L"f" + zh, "f\xA4\xA4\xA4\xE5"},
    };
    ASSERT_NE(nullptr, Open(0));
    int n = 0;
    for (const EncodingCase& c : cases)
    {
        const std::wstring in = m_dir / (L"in" + std::to_wstring(n) + L".txt");
        // The number goes up only after the second name is built, so each case has an in and an
        // out file of the same number.
        const std::wstring out = m_dir / (L"out" + std::to_wstring(n++) + L".txt");
        WriteBytes(in, c.file);
        // Set again in each round, because a file with a mark changes the window's encoding to its
        // own.
        Command(HC_SET_ENCODING, c.encoding);
        ASSERT_EQ(1, OpenFile(in)) << c.what;
        EXPECT_EQ(c.text, Text()) << c.what;
        EXPECT_FALSE(Modified()) << c.what;
        EXPECT_FALSE(::SendMessageW(TextWnd(), EM_CANUNDO, 0, 0)) << c.what; // undo cannot empty the text
        // HC_SAVE answers 0 for success. Saving goes to a second path, so the check on the input
        // file shows that it was not touched.
        EXPECT_EQ(0, Command(HC_SAVE, reinterpret_cast<LPARAM>(out.c_str()))) << c.what;
        EXPECT_EQ(c.saved, ReadBytes(out)) << c.what;
        EXPECT_EQ(c.file, ReadBytes(in)) << c.what;
    }
    EXPECT_TRUE(m_boxes.Texts().empty());
    // Only the files themselves: no work file is left beside them.
    EXPECT_EQ(2u * n, FolderFiles().size());
}

TEST_F(EditHost, AnUnknownCodePageIsReportedAndWritesNothing)
{
    const std::wstring path = m_dir / L"page.txt";
    WriteBytes(path, "abc");
    ASSERT_NE(nullptr, Open(0));
    Command(HC_SET_ENCODING, 12345);
    EXPECT_EQ(0, OpenFile(path));
    ASSERT_EQ(1u, m_boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, m_boxes.Texts()[0].find(L"12345"));
    EXPECT_EQ(L"", Text());

    // The document is first loaded in an encoding that works and the unknown code page set only
    // before saving, so this part tests the save and not the opening.
    Command(HC_SET_ENCODING, 0);
    ASSERT_EQ(1, OpenFile(path));
    Type(L"changed");
    Command(HC_SET_ENCODING, 12345);
    EXPECT_NE(0, Command(HC_SAVE, reinterpret_cast<LPARAM>(path.c_str())));
    EXPECT_EQ("abc", ReadBytes(path));
    // The changes exist only in the window, so the document must still count as modified and be
    // asked about on closing.
    EXPECT_TRUE(Modified());
    EXPECT_EQ(1u, FolderFiles().size());
}

TEST_F(EditHost, ALossySaveAsksFirstAndNoKeepsTheFile)
{
    const std::wstring path = m_dir / L"page.txt";
    WriteBytes(path, "old");
    ASSERT_NE(nullptr, Open(0));
    Command(HC_SET_ENCODING, 1252);
    ASSERT_EQ(1, OpenFile(path));
    // Code page 1252 has no such character. When the user agrees to the loss it is written as a
    // question mark, which gives "x?" below.
    Type(L"x\x4E2D");
    m_boxes.SetAnswer(IDNO);
    // With 0 in place of a path the document is saved under its own path. Refusing the question
    // makes the save fail, with the file and the modified flag unchanged.
    EXPECT_NE(0, Command(HC_SAVE, 0));
    EXPECT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ("old", ReadBytes(path));
    EXPECT_TRUE(Modified());
    m_boxes.SetAnswer(IDYES);
    EXPECT_EQ(0, Command(HC_SAVE, 0));
    EXPECT_EQ("x?", ReadBytes(path));
    EXPECT_FALSE(Modified());
}

// A file whose byte-order mark fixes its encoding is written in another
// encoding only after the user agreed; a file without a mark is not asked
// about, nor a save in the file's own encoding.
TEST_F(EditHost, ASaveThatChangesAMarkedFilesEncodingAsksFirst)
{
    const std::wstring path = m_dir / L"page.txt";
    const std::string utf8 = "\xEF\xBB\xBF"
                             "a\xE4\xB8\xAD";
    WriteBytes(path, utf8);
    ASSERT_NE(nullptr, Open(0));
    Command(HC_SET_ENCODING, 0);
    ASSERT_EQ(1, OpenFile(path));
    EXPECT_EQ(2, IntAnswer(HC_GET_ENCODING, 0)); // the mark's, not the one asked for
    Type(L"b");
    // The encoding is still the mark's own UTF-8, so no question may come up.
    EXPECT_EQ(0, Command(HC_SAVE, 0));
    EXPECT_EQ(0u, m_boxes.Texts().size());
    // Found at position 0 means that the file begins with the mark; merely containing it would not
    // do.
    EXPECT_EQ(0u, ReadBytes(path).find("\xEF\xBB\xBF"));

    Command(HC_SET_ENCODING, 936);
    Type(L"c");
    m_boxes.SetAnswer(IDNO);
    EXPECT_NE(0, Command(HC_SAVE, 0));
    ASSERT_EQ(1u, m_boxes.Texts().size());
    const std::wstring question = m_boxes.Texts()[0];
    // The question has to name the file, the encoding it has and the one it would get, so that the
    // user can judge the change.
    for (const std::wstring& part : {path, std::wstring(L"UTF-8"), std::wstring(L"936")})
        EXPECT_NE(std::wstring::npos, question.find(part)) << testkit::Utf8(question);
    EXPECT_EQ(0u, ReadBytes(path).find("\xEF\xBB\xBF"));
    EXPECT_TRUE(Modified());

    m_boxes.SetAnswer(IDYES);
    EXPECT_EQ(0, Command(HC_SAVE, 0));
    // Texts collects all boxes since the start of the test: one from the refused save and one from
    // this.
    EXPECT_EQ(2u, m_boxes.Texts().size());
    EXPECT_EQ(std::string::npos, ReadBytes(path).find("\xEF\xBB\xBF"));
    EXPECT_FALSE(Modified());
    // Now without a mark: nothing to ask.
    Type(L"d");
    // The file was just rewritten in code page 936 and has no mark any more, so even a change to
    // UTF-16 is made without asking, and a new mark is written.
    Command(HC_SET_ENCODING, 1);
    EXPECT_EQ(0, Command(HC_SAVE, 0));
    EXPECT_EQ(2u, m_boxes.Texts().size());
    EXPECT_EQ(0u, ReadBytes(path).find("\xFF\xFE"));
}

TEST_F(EditHost, AFailedSaveKeepsPathFlagAndBackup)
{
    const std::wstring path = m_dir / L"page.txt";
    const std::wstring locked = m_dir / L"locked.txt";
    WriteBytes(path, "text");
    WriteBytes(locked, "locked");
    // A read-only target is a simple way to make the save fail at a path that exists.
    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    Type(L"new text");
    // The backup timer's message is sent directly, so the backup is written when the call returns
    // and the test need not wait for the interval.
    m_edit->SendMessage(WM_TIMER, 1, 0);
    const std::wstring backup = BackupOf(path);
    ASSERT_FALSE(backup.empty());

    EXPECT_NE(0, Command(HC_SAVE, reinterpret_cast<LPARAM>(locked.c_str())));
    EXPECT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ("locked", ReadBytes(locked));
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(testkit::FileExists(backup));
    BookInfoRecord record = {};
    Command(HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    // The document keeps its old name: the new path may be taken over only after a save that
    // worked.
    EXPECT_STREQ(L"page.txt", record.FileName);
    EXPECT_EQ(2u, FolderFiles().size()); // no work file left
    // Windows refuses to delete read-only files, so the attribute is taken off before the test
    // folder is removed.
    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(EditHost, SavingAnEmptyTextLeavesTheFile)
{
    const std::wstring path = m_dir / L"page.txt";
    WriteBytes(path, "keep");
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    Type(L"");
    // Answers success although nothing is written: an empty text does not replace the contents of
    // an existing file.
    EXPECT_EQ(0, Command(HC_SAVE, 0));
    EXPECT_EQ("keep", ReadBytes(path));
}

TEST_F(EditHost, ATextWithNulIsReportedAndKeepsWhatFollows)
{
    const std::wstring path = m_dir / L"page.txt";
    // The length is given as 5, counting the zero byte in the middle. It is dropped on loading,
    // and the text after it must not be lost with it.
    WriteBytes(path, Bytes("ab\0cd", 5));
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    EXPECT_EQ(L"abcd", Text());
    EXPECT_EQ(1u, m_boxes.Texts().size());
}

TEST_F(EditHost, AnUnreadableFileIsNotLoaded)
{
    ASSERT_NE(nullptr, Open(0));
    // A file without any bytes counts as not loaded, just like one that does not exist.
    WriteBytes(m_dir / L"empty.txt", "");
    for (const std::wstring& path : {m_dir / L"missing.txt", m_dir / L"empty.txt"})
    {
        EXPECT_EQ(0, OpenFile(path));
        EXPECT_EQ(L"", Text());
    }
}

TEST_F(EditHost, TheTimerWritesABackupThatIsOfferedOnReopening)
{
    const std::wstring path = m_dir / L"page.txt";
    WriteBytes(path, "saved");
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    Type(L"typed \x4E2D");
    m_edit->SendMessage(WM_TIMER, 1, 0);
    const std::wstring backup = BackupOf(path);
    ASSERT_FALSE(backup.empty());
    EXPECT_TRUE(Modified()); // the backup leaves the document modified
    // The backup is UTF-16 with a mark: 2 bytes for it and 7 characters of 2 bytes make 16. The
    // character beyond ASCII shows that nothing is lost in it.
    const std::string typed = Bytes("\xFF\xFE"
                                    "t\0y\0p\0e\0d\0 \0\x2D\x4E",
                                    16);
    EXPECT_EQ(typed, ReadBytes(backup));

    // As after a crash: the window is gone and its backup is left.
    auto crash = [&] {
        // Closing normally ends the document properly, so the backup is put back by hand only
        // afterwards. Clear then drops the question asked on closing, and the counts below start
        // at zero.
        m_boxes.SetAnswer(IDNO);
        Close();
        WriteBytes(backup, typed);
        m_boxes.Clear();
    };
    crash();
    m_boxes.SetAnswer(IDNO);
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    EXPECT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ(L"saved", Text());
    // Five characters and the mark, 12 bytes: declining the old backup must not stop new ones from
    // being written, even for an unmodified text.
    m_edit->SendMessage(WM_TIMER, 1, 0); // the next tick writes over the old backup
    EXPECT_EQ(Bytes("\xFF\xFE"
                    "s\0a\0v\0e\0d\0",
                    12),
              ReadBytes(backup));

    // The tick above replaced the backup with the text of the file, so the typed version is put
    // back before the second answer is tried.
    crash();
    m_boxes.SetAnswer(IDYES);
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    EXPECT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ(L"typed \x4E2D", Text());
    EXPECT_TRUE(Modified()); // not in the file yet: closing asks
    EXPECT_EQ("saved", ReadBytes(path));
}

TEST_F(EditHost, DocumentsOfOneNameInTwoFoldersHaveTheirOwnBackups)
{
    CreateDirectoryW((m_dir / L"a").c_str(), nullptr);
    CreateDirectoryW((m_dir / L"b").c_str(), nullptr);
    WriteBytes(m_dir / L"a\\page.txt", "first");
    WriteBytes(m_dir / L"b\\page.txt", "second");
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(m_dir / L"a\\page.txt"));
    Type(L"first typed");
    m_edit->SendMessage(WM_TIMER, 1, 0);
    ::SendMessageW(TextWnd(), EM_SETMODIFY, FALSE, 0);
    // The first window stays open so that its backup is there while the second document is opened.
    // m_edit is cleared because Open would overwrite the pointer.
    CWnd* first = m_edit;
    m_edit = nullptr;

    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(m_dir / L"b\\page.txt"));
    EXPECT_TRUE(m_boxes.Texts().empty()); // no other document's backup is offered
    EXPECT_EQ(L"second", Text());
    Close();
    // Handed back so that TearDown closes the first window as well.
    m_edit = first;
}

TEST_F(EditHost, SavingUnderANewPathMovesTheBackup)
{
    const std::wstring path = m_dir / L"old.txt";
    const std::wstring moved = m_dir / L"new.txt";
    WriteBytes(path, "text");
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    // The tick writes a backup although nothing was typed, which gives the save something to move.
    m_edit->SendMessage(WM_TIMER, 1, 0);
    const std::wstring backup = BackupOf(path);
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(0, Command(HC_SAVE, reinterpret_cast<LPARAM>(moved.c_str())));
    EXPECT_FALSE(testkit::FileExists(backup));
    EXPECT_EQ("text", ReadBytes(moved));
    // The old backup is gone; the next tick must write one under the new document name.
    m_edit->SendMessage(WM_TIMER, 1, 0);
    EXPECT_FALSE(BackupOf(moved).empty());
}

TEST_F(EditHost, SaveWithoutAPathAsksTheHostForOne)
{
    ASSERT_NE(nullptr, Open(0));
    Type(L"new");
    // The host has no path to give, as if the file dialog had been cancelled, so the save reports
    // that nothing was written.
    EXPECT_EQ(1, Command(HC_SAVE, 0));
    EXPECT_EQ(1, m_host.saveAsCount);
    m_host.saveAsPath = m_dir / L"named.txt";
    // This time the host sends an HC_SAVE with the path from within the notification, and that
    // inner call writes the file.
    Command(HC_SAVE, 0);
    EXPECT_EQ("new", ReadBytes(m_dir / L"named.txt"));
    EXPECT_FALSE(Modified());
}

TEST_F(EditHost, CanCloseAsksOnlyForAModifiedDocument)
{
    const std::wstring path = m_dir / L"page.txt";
    WriteBytes(path, "text");
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    EXPECT_EQ(1, IntAnswer(HC_CAN_CLOSE, 7));
    EXPECT_TRUE(m_boxes.Texts().empty());
    // A yes to the question also closes the document, so afterwards none is loaded.
    EXPECT_EQ(0, IntAnswer(HC_IS_LOADED, 7));

    ASSERT_EQ(1, OpenFile(path));
    Type(L"changed");
    // Cancel keeps the document open with its changes, so the window must answer 0 and still hold
    // the text.
    m_boxes.SetAnswer(IDCANCEL);
    EXPECT_EQ(0, IntAnswer(HC_CAN_CLOSE, 7));
    EXPECT_EQ(L"changed", Text());
    EXPECT_EQ(1, IntAnswer(HC_IS_LOADED, 7));

    // Yes with a save that fails keeps the document too.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    m_boxes.SetAnswer(IDYES);
    EXPECT_EQ(0, IntAnswer(HC_CAN_CLOSE, 7));
    EXPECT_EQ(L"changed", Text());
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);

    // The answer is still Yes and the file can be written again, so the same request now saves and
    // closes.
    EXPECT_EQ(1, IntAnswer(HC_CAN_CLOSE, 7));
    EXPECT_EQ("changed", ReadBytes(path));
    EXPECT_EQ(L"", Text());
}

TEST_F(EditHost, OpeningOverAKeptDocumentLeavesIt)
{
    WriteBytes(m_dir / L"a.txt", "first");
    WriteBytes(m_dir / L"b.txt", "second");
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(m_dir / L"a.txt"));
    Type(L"typed");
    m_boxes.SetAnswer(IDCANCEL);
    // The 1 only says that some document is loaded; the text and the file name below show that it
    // is still a.txt.
    EXPECT_EQ(1, OpenFile(m_dir / L"b.txt")); // still the first document
    EXPECT_EQ(L"typed", Text());
    BookInfoRecord record = {};
    Command(HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    EXPECT_STREQ(L"a.txt", record.FileName);
    // No drops the typed text and lets the new file in, and a.txt keeps its first contents.
    m_boxes.SetAnswer(IDNO);
    EXPECT_EQ(1, OpenFile(m_dir / L"b.txt"));
    EXPECT_EQ(L"second", Text());
    EXPECT_EQ("first", ReadBytes(m_dir / L"a.txt"));
}

TEST_F(EditHost, TellsTheCaretAndTheLineCount)
{
    const std::wstring path = m_dir / L"page.txt";
    WriteBytes(path, "ab\r\ncde\r\nf");
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    EXPECT_TRUE(m_talk.Contains(
        {"PN_STATUS_TEXT " + testkit::Utf8(path), "PN_COUNT_TEXT " + testkit::Utf8(Resource(IDS_MARKUP_LINE_COUNT, 3))},
        testkit::HostRecorder::Notifications));
    // Removes what was recorded while opening, so the position found below can only come from the
    // Select call.
    m_talk.Clear();
    Select(5, 5);
    EXPECT_TRUE(m_talk.Contains({"PN_PAGE_TEXT 2, 1"}, testkit::HostRecorder::Notifications));
}

TEST_F(EditHost, EditCommandsActOnlyWhileTheSourceHasTheFocus)
{
    const std::wstring path = m_dir / L"page.txt";
    WriteBytes(path, "abc");
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(path));
    // A selection is in place before the focus moves away, so the first cut has something it could
    // take and does nothing only because of the focus.
    Select(0, 1);
    ::SetFocus(m_host.m_hWnd);
    m_edit->SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
    EXPECT_EQ(L"abc", Text());
    ::SetFocus(TextWnd());
    // The same command with the focus in the source takes the selected a and leaves "bc".
    m_edit->SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
    EXPECT_EQ(L"bc", Text());
    m_edit->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(L"abc", Text());
    m_edit->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
    long start = 0, end = 0;
    Selection(start, end);
    EXPECT_EQ(0, start);
    EXPECT_GE(end, 3); // the control's closing paragraph mark may count
}

} // namespace
