// The kind windows through CreateEditWnd: first lines of new documents, the
// colouring pane of picture books and test papers, the NOVBOOK preview.
#include "EditHostFixture.h"

#include "Pump.h"
#include "Resource.h"

using namespace editortest;
using testkit::ReadBytes;
using testkit::WriteBytes;

namespace {

// Opens the edit window as each kind of document and checks what the kind adds: a first line, tag
// rewriting and colouring, tag help and a preview. Types 1, 2 and 3 go with texts starting
// NOVBOOK, PICBOOK and TESTPAP, while type 0 starts empty. A test opens a window, loads a file or
// starts a new document, sends commands, and reads back the text, the files and the messages the
// host recorded. ID_VIEW_PREVIEW toggles between source and preview, so a second send returns to
// the source, with caret and modified flag expected to survive.
struct FirstLineCase
{
    int type;
    const char* line;
};

TEST_F(EditHost, NewDocumentsStartWithTheirKindsFirstLine)
{
    const FirstLineCase cases[] = {
        {1, "NOVBOOK<HEAD NAME=\"no name\" WIDTH=1020 HEIGHT=596>"},
        {2, "PICBOOK<HEAD NAME=\"no name\" WIDTH=1020 HEIGHT=596>"},
        {3, "TESTPAP<HEAD NAME=\"no name\" WIDTH=1020 HEIGHT=596>"},
    };
    for (const FirstLineCase& c : cases)
    {
        ASSERT_NE(nullptr, Open(c.type));
        // Chosen before the document is made; it is what puts the bytes EF BB BF at the front of
        // the file saved below.
        Command(HC_SET_ENCODING, 2);
        NewDocument();
        EXPECT_EQ(testkit::Wide(c.line), Text()) << c.type;
        EXPECT_EQ(TextWnd(), GetFocus()) << c.type;
        EXPECT_EQ(0, IntAnswer(HC_IS_LOADED, 7));
        // The first line put in by the window does not count as an edit.
        EXPECT_FALSE(Modified());
        // No path: saving asks the host, and no backup is written (the work
        // folder may hold the text-book wizard's settings, no backup).
        EXPECT_EQ(1, Command(HC_SAVE, 0));
        // The timer message is sent by hand, so the test need not wait for the interval to pass.
        m_edit->SendMessage(WM_TIMER, 1, 0);
        WIN32_FIND_DATAW found;
        const HANDLE hBackup = FindFirstFileW((s_program + L"work\\~$*").c_str(), &found);
        EXPECT_EQ(INVALID_HANDLE_VALUE, hBackup) << c.type;
        if (hBackup != INVALID_HANDLE_VALUE)
            FindClose(hBackup);
        const std::wstring path = m_dir / L"new.txt";
        // With a path the same command answers 0 and writes the file; with none it answered 1
        // above.
        EXPECT_EQ(0, Command(HC_SAVE, reinterpret_cast<LPARAM>(path.c_str())));
        EXPECT_EQ(std::string("\xEF\xBB\xBF") + c.line, ReadBytes(path)) << c.type;
        Close();
    }
    ASSERT_NE(nullptr, Open(0));
    NewDocument();
    EXPECT_EQ(L"", Text());
}

TEST_F(EditHost, PictureBookSourceIsColouredAndKeepsItsFont)
{
    ASSERT_NE(nullptr, Open(2));
    const std::wstring path = m_dir / L"pic.txt";
    WriteBytes(path, "PICBOOK<head name=x>\r\n<f s=1>text");
    ASSERT_EQ(1, OpenFile(path));
    // Loading rewrites known tags: "head" becomes HEAD and the short "f" becomes FONT, while
    // attributes keep their case.
    EXPECT_EQ(L"PICBOOK<HEAD name=x>\r\n<FONT s=1>text", Text());
    CHARFORMAT2W before = {};
    // The control tells the structure's version by cbSize, so it must be set before the message is
    // sent.
    before.cbSize = sizeof(before);
    // "PICBOOK<H" takes 0 to 8, so this selects the "E" of HEAD.
    Select(9, 10);
    ::SendMessageW(TextWnd(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&before));
    EXPECT_EQ(RGB(200, 120, 200), before.crTextColor); // the name of a known tag
    Command(HC_FONT_CHANGED, 0);
    CHARFORMAT2W after = {};
    after.cbSize = sizeof(after);
    ::SendMessageW(TextWnd(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&after));
    // The format after the font command is compared with the one read before it, so no particular
    // font or size is assumed.
    EXPECT_EQ(before.crTextColor, after.crTextColor);
    EXPECT_STREQ(before.szFaceName, after.szFaceName);
    EXPECT_EQ(before.yHeight, after.yHeight);
}

TEST_F(EditHost, TheTagUnderTheCaretShowsItsHelp)
{
    ASSERT_NE(nullptr, Open(1));
    const std::wstring path = m_dir / L"page.txt";
    WriteBytes(path, "<BACKGROUND COLOR=\"1,2,3\">");
    ASSERT_EQ(1, OpenFile(path));
    m_talk.Clear();
    Select(6, 6); // after "<BACKG"
    const std::vector<std::string> lines = m_talk.Lines(testkit::HostRecorder::Notifications);
    // Must stop the test here: with fewer lines, size() - 3 would wrap round to a huge index.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("PN_PAGE_TEXT 6, 0", lines[lines.size() - 3]);
    // The status is emptied first and the help sent after it, so the order of these last lines
    // matters.
    EXPECT_EQ("PN_STATUS_TEXT", lines[lines.size() - 2]);
    // A find result of 0 means the line begins with this text; the help that follows is left open.
    EXPECT_EQ(0u, lines.back().find("PN_STATUS_TEXT BACKGROUND"));
    m_talk.Clear();
    // The opening quote is at 18 and the value starts at 19, so 21 lies between the first comma
    // and the 2.
    Select(21, 21); // inside the quoted value
    EXPECT_EQ("PN_STATUS_TEXT", m_talk.Lines(testkit::HostRecorder::Notifications).back());
}

// A NOVBOOK page of several pages.
std::string LongNovel()
{
    std::string text = "NOVBOOK<HEAD NAME=\"Preview\" WIDTH=600 HEIGHT=400>\r\n";
    for (int i = 0; i < 120; ++i)
        text += "Line " + std::to_string(i) + " of the preview text, long enough to wrap now and then.\r\n";
    return text;
}

TEST_F(EditHost, ThePreviewShowsTheCaretsPageAndGoesBackToTheSource)
{
    ASSERT_NE(nullptr, Open(1));
    const std::wstring path = m_dir / L"novel.txt";
    WriteBytes(path, LongNovel());
    ASSERT_EQ(1, OpenFile(path));
    // The preview exists as a hidden child from the start; toggling shows and hides it rather than
    // creating it.
    HWND preview = ::GetDlgItem(m_edit->m_hWnd, 0xFFFF);
    ASSERT_NE(nullptr, preview);
    EXPECT_FALSE(Shown(preview));
    // Start of the third line: two line breaks before it, each CR LF in the file.
    const long third = static_cast<long>(::SendMessageW(TextWnd(), EM_LINEINDEX, 2, 0));
    Select(third, third);
    // Modified: the flag must survive the toggle.
    ::SendMessageW(TextWnd(), EM_SETMODIFY, TRUE, 0);
    m_talk.Clear();

    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
    EXPECT_TRUE(Shown(preview));
    EXPECT_FALSE(Shown(TextWnd()));
    EXPECT_TRUE(Modified());
    // The control counts a break as one character, the file as two. The first line has 49
    // characters and the next 61, so the third starts at 112 in an unwrapped control and at 114 in
    // the file.
    EXPECT_TRUE(m_talk.Contains({"HC_OPEN", "HC_GO_TO_TEXT_POS " + std::to_string(third + 2), "HC_GET_BOOKINFO"},
                                testkit::HostRecorder::Commands));
    const std::vector<std::string> notes = m_talk.Lines(testkit::HostRecorder::Notifications);
    BookInfoRecord record = {};
    ::SendMessageW(preview, UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    // Page numbers depend on how the text is laid out, so the notifications are checked against
    // the view's own answer and not a fixed number.
    EXPECT_GT(record.Page, 1);
    EXPECT_TRUE(m_talk.Contains({"PN_PAGE_CHANGED " + std::to_string(record.Page),
                                 "PN_COUNT_TEXT " + testkit::Utf8(Resource(IDS_MARKUP_PAGE_COUNT, record.Page))},
                                testkit::HostRecorder::Notifications));
    // The copy beside the document is gone again.
    EXPECT_EQ(1u, FolderFiles().size());

    m_talk.Clear();
    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
    EXPECT_FALSE(Shown(preview));
    EXPECT_TRUE(Shown(TextWnd()));
    EXPECT_TRUE(m_talk.Contains({"HC_CAN_CLOSE", "PN_PAGE_CHANGED -1"}));
    long start = 0, end = 0;
    Selection(start, end);
    // Back in the source the caret is at the control's position again, without the 2 added for the
    // file.
    EXPECT_EQ(third, start);
    EXPECT_TRUE(Modified());

    // Toggled on again, the preview reads the text as it is now.
    Select(0, -1);
    ::SendMessageW(TextWnd(), EM_REPLACESEL, TRUE,
                   reinterpret_cast<LPARAM>(L"NOVBOOK<HEAD NAME=\"Short\" WIDTH=600 HEIGHT=400>\r\nOne line."));
    Select(0, 0);
    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
    ::SendMessageW(preview, UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    // The file on disk still names the book "Preview", so this name can only come from the unsaved
    // text in the control.
    EXPECT_STREQ(L"Short", record.BookName);
    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
}

TEST_F(EditHost, APictureBookAndATestPaperPreviewTheirPages)
{
    std::string book = "PICBOOK<HEAD NAME=\"Pictures\" WIDTH=600 HEIGHT=400>\r\n";
    for (int i = 0; i < 4; ++i)
        book += "Page " + std::to_string(i) + "\r\n<ENDPAGE>\r\n";
    const std::wstring path = m_dir / L"pic.txt";
    WriteBytes(path, book);
    ASSERT_NE(nullptr, Open(2));
    ASSERT_EQ(1, OpenFile(path));
    HWND preview = ::GetDlgItem(m_edit->m_hWnd, 0xFFFF);
    ASSERT_NE(nullptr, preview);
    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
    EXPECT_TRUE(Shown(preview));
    BookInfoRecord record = {};
    ::SendMessageW(preview, UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    EXPECT_STREQ(L"Pictures", record.BookName);
    // Four pages are each closed by a tag; the test leaves open whether the empty rest after the
    // last tag counts as another.
    EXPECT_GE(record.Page, 4);
    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
    EXPECT_TRUE(Shown(TextWnd()));
    Close();

    // A test paper is previewed by the test-paper view: its pages, and its
    // answer fields drawn.
    const std::wstring paperPath = m_dir / L"paper.txt";
    WriteBytes(paperPath, "TESTPAP<HEAD NAME=\"Paper\" WIDTH=600 HEIGHT=400>\r\n<VAR ID=Q1 ML=6>\r\n<ENDPAGE>two");
    ASSERT_NE(nullptr, Open(3));
    ASSERT_EQ(1, OpenFile(paperPath));
    // The handle from before belonged to the window just closed, so it is fetched again from the
    // new one.
    preview = ::GetDlgItem(m_edit->m_hWnd, 0xFFFF);
    ASSERT_NE(nullptr, preview);
    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
    EXPECT_TRUE(Shown(preview));
    // Cleared so that nothing left from the picture book can pass for the paper's answer.
    record = {};
    ::SendMessageW(preview, UM_HOST_COMMAND, HC_GET_BOOKINFO, reinterpret_cast<LPARAM>(&record));
    EXPECT_STREQ(L"Paper", record.BookName);
    // Exactly seven characters are taken, so the check does not rely on a closing null in Type.
    EXPECT_EQ(std::wstring(L"TESTPAP"), std::wstring(record.Type, 7));
    EXPECT_EQ(2, record.Page);
    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
    EXPECT_TRUE(Shown(TextWnd()));
}

TEST_F(EditHost, ThePreviewOfADocumentWithoutAPathAsksForOne)
{
    ASSERT_NE(nullptr, Open(1));
    NewDocument();
    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
    // No saveAsPath is set here, unlike in the next test, so the host is asked once and the toggle
    // stops with the source still showing.
    EXPECT_EQ(1, m_host.saveAsCount);
    EXPECT_FALSE(Shown(::GetDlgItem(m_edit->m_hWnd, 0xFFFF)));
    EXPECT_TRUE(Shown(TextWnd()));
}

// A document without a file, written in, is saved on its way into the
// preview; once saved nothing of it is unsaved, so closing it asks for no
// other save.
TEST_F(EditHost, ADocumentSavedForThePreviewIsNotLeftModified)
{
    const struct
    {
        int type;
        const wchar_t* typed;
    } cases[] = {
        {1, L"NOVBOOK<HEAD NAME=\"Typed\" WIDTH=600 HEIGHT=400>\r\nPage one"},
        {2, L"PICBOOK<HEAD NAME=\"Typed\" WIDTH=600 HEIGHT=400>\r\nPage one"},
        {3, L"TESTPAP<HEAD NAME=\"Typed\" WIDTH=600 HEIGHT=400>\r\nPage one"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        ASSERT_NE(nullptr, Open(c.type));
        NewDocument();
        Type(c.typed);
        // Without a modified document to begin with, the unmodified checks after the preview would
        // prove nothing.
        ASSERT_TRUE(Modified());
        // A name for each kind, so the file check below cannot be met by a file from an earlier
        // round.
        const std::wstring path = m_dir / (L"new" + std::to_wstring(c.type) + L".htm");
        m_host.saveAsPath = path;
        m_boxes.Clear();
        HWND preview = ::GetDlgItem(m_edit->m_hWnd, 0xFFFF);

        m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
        EXPECT_TRUE(Shown(preview));
        EXPECT_TRUE(testkit::FileExists(path));
        EXPECT_FALSE(Modified());
        m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
        EXPECT_TRUE(Shown(TextWnd()));
        EXPECT_FALSE(Modified());
        // Closing is allowed with no question: the answer is 1 and no box came up.
        EXPECT_EQ(1, IntAnswer(HC_CAN_CLOSE, 0));
        EXPECT_TRUE(m_boxes.Texts().empty());
        Close();
    }
}

TEST_F(EditHost, APickedPositionGoesIntoTheHiddenSource)
{
    ASSERT_NE(nullptr, Open(1));
    const std::wstring path = m_dir / L"novel.txt";
    WriteBytes(path, LongNovel());
    ASSERT_EQ(1, OpenFile(path));
    Select(5, 5);
    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
    HWND preview = ::GetDlgItem(m_edit->m_hWnd, 0xFFFF);
    ::SendMessageW(m_edit->m_hWnd, UM_PLUGIN_NOTIFY, PN_INSERT_TEXT, reinterpret_cast<LPARAM>(L"<POSITION X=1 Y=2>"));
    EXPECT_TRUE(Shown(preview));
    // Five characters before the caret, 18 inserted and the "OK" that followed make 25; the text
    // goes in at the source's caret though that window is hidden.
    EXPECT_EQ(L"NOVBO<POSITION X=1 Y=2>OK", Text().substr(0, 25));
    m_edit->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW, 0);
}

} // namespace
