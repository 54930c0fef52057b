// The text clean-up commands sent to an edit window of Vudad.dll as its menu
// would: the text they leave, one undo step, the join questions.
#include "EditHostFixture.h"

#include "DialogAnswer.h"
#include "Resource.h"
#include "ScopedFileRestore.h"

using namespace editortest;
using testkit::WriteBytes;

namespace {

void Send(CWnd* pEdit, UINT nID)
{
    ::SendMessageW(pEdit->m_hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

TEST_F(EditHost, CleanUpCommandsReplaceTheTextAsOneUndoStep)
{
    struct Case
    {
        UINT command;
        const wchar_t* before;
        const wchar_t* after;
    };
    const Case cases[] = {
        {ID_TEXT_PAIR_QUOTES, L"\"a\" \"b\"",
         L"\x201C"
         L"a\x201D \x201C"
         L"b\x201D"},
        {ID_TEXT_STRIP_HTML, L"a<b>c</b>&#20013;d",
         L"ac\x4E2D"
         L"d"},
        {ID_TEXT_SWAP_QUOTES,
         L"\x300C"
         L"a\x300D",
         L"\x201C"
         L"a\x201D"},
        {ID_TEXT_TO_TRADITIONAL, L"\x6C49\x8BED", L"\x6F22\x8A9E"},
        {ID_TEXT_TO_SIMPLIFIED, L"\x6F22\x8A9E", L"\x6C49\x8BED"},
        {ID_TEXT_TIDY_CHINESE, L"\x4E00\x3002\r\nA, b", L"\x4E00\x3002\r\n    A\xFF0C b"},
    };
    ASSERT_NE(nullptr, Open(0));
    // The tests run with a Chinese system code page: the Chinese commands act.
    ASSERT_EQ(936u, GetACP());
    for (const Case& c : cases)
    {
        Type(c.before);
        ::SendMessageW(TextWnd(), EM_EMPTYUNDOBUFFER, 0, 0);
        Send(m_edit, c.command);
        EXPECT_EQ(c.after, Text()) << c.command;
        EXPECT_TRUE(Modified());
        ::SendMessageW(TextWnd(), EM_UNDO, 0, 0);
        EXPECT_EQ(c.before, Text()) << c.command;
    }
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(EditHost, JoinsNumberedFilesAndAsksBeforeASecondJoin)
{
    WriteBytes(m_dir / L"ch09.txt", "nine");
    WriteBytes(m_dir / L"ch10.txt", "ten");
    WriteBytes(m_dir / L"ch11.txt", "eleven");
    WriteBytes(m_dir / L"ch13.txt", "after the gap");
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(m_dir / L"ch09.txt"));
    Send(m_edit, ID_TEXT_JOIN_NUMBERED);
    EXPECT_EQ(L"nine\r\nten\r\neleven", Text());
    EXPECT_TRUE(m_boxes.Texts().empty());

    m_boxes.SetAnswer(IDNO);
    Send(m_edit, ID_TEXT_JOIN_FOLDER);
    EXPECT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ(L"nine\r\nten\r\neleven", Text());

    m_boxes.SetAnswer(IDYES);
    Send(m_edit, ID_TEXT_JOIN_FOLDER);
    EXPECT_EQ(L"nine\r\nten\r\neleven\r\nnine\r\nten\r\neleven\r\nafter the gap", Text());
}

TEST_F(EditHost, RealigningNeedsASelection)
{
    ASSERT_NE(nullptr, Open(0));
    Type(L"\x4E2D\x6587");
    Select(0, 0);
    // Without a selection the command is not enabled: chosen all the same
    // (a stale menu), the window refuses it before it runs.
    Send(m_edit, ID_TEXT_REALIGN_DBCS);
    EXPECT_TRUE(m_boxes.Texts().empty());
    EXPECT_EQ(L"\x4E2D\x6587", Text());
    Select(0, 1);
    Send(m_edit, ID_TEXT_REALIGN_DBCS);
    EXPECT_EQ(L" \x6587", Text());
}

} // namespace

namespace {

TEST_F(EditHost, ANewTextBookFromTheWizardOpensTheBookItGenerated)
{
    WriteBytes(m_dir / L"novel.txt", "Title\r\nAuthor\r\nbody");
    const std::wstring book = m_dir / L"book.txt";
    ASSERT_NE(nullptr, Open(1));
    NewDocument([&](HWND hWizard) {
        ::SetDlgItemTextW(hWizard, IDC_WIZARD_SOURCE, (m_dir / L"novel.txt").c_str());
        ::SetDlgItemTextW(hWizard, IDC_WIZARD_BOOK, book.c_str());
        ::SendMessageW(hWizard, WM_COMMAND, MAKEWPARAM(IDC_WIZARD_GENERATE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hWizard, IDC_WIZARD_GENERATE)));
        ::PostMessageW(hWizard, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(0u, Text().find(L"NOVBOOK<HEAD NAME=\"Title\" AUTHOR=\"Author\" SORT=\"10000\""));
    EXPECT_NE(std::wstring::npos, Text().find(L"LEFTINDENT=0>body"));
    EXPECT_TRUE(m_boxes.Texts().empty());
}

} // namespace

namespace {

TEST_F(EditHost, TheBatchRunsItsStepsThroughTheCommands)
{
    // The user's batch from an earlier session, where the program keeps it.
    CreateDirectoryW((s_program + L"Work").c_str(), nullptr);
    const testkit::ScopedFileRestore keep(s_program + L"Work\\MakeBat.xml");
    WriteBytes(keep.Path(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MAKEBOOKBAT>\r\n"
                            "<UI><ID>0</ID><TITLE>x</TITLE><PARA>^p</PARA><PARA></PARA></UI>\r\n"
                            "<UI><ID>5</ID></UI>\r\n<UI><ID>0</ID></UI>\r\n<UI><ID>99</ID></UI>\r\n"
                            "<UI><ID>2</ID></UI>\r\n</MAKEBOOKBAT>\r\n");
    ASSERT_NE(nullptr, Open(0));
    Type(L"\"\x6C49\"\r\n\"b\"");
    Send(m_edit, ID_BATCH_RUN);
    EXPECT_EQ(L"\x201C\x6F22\x201D\x201C"
              L"b\x201D",
              Text());
    EXPECT_TRUE(m_boxes.Texts().empty());
}

} // namespace

namespace {

// A long replacement shows its progress, and Cancel there leaves the text as
// it was; the batch stops at the step the user stopped.
TEST_F(EditHost, CancellingALongReplacementLeavesTheTextAndStopsTheBatch)
{
    // The user's batch from an earlier session, where the program keeps it.
    CreateDirectoryW((s_program + L"Work").c_str(), nullptr);
    const testkit::ScopedFileRestore keep(s_program + L"Work\\MakeBat.xml");
    WriteBytes(keep.Path(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MAKEBOOKBAT>\r\n"
                            "<UI><ID>0</ID><PARA>fox</PARA><PARA>cat</PARA></UI>\r\n"
                            "<UI><ID>3</ID></UI>\r\n</MAKEBOOKBAT>\r\n");
    // 4 MB of short lines: long enough a load to show its progress.
    std::string line = "<b>the quick brown fox jumps over the lazy dog</b>";
    line.resize(80, '.');
    std::string bytes;
    while (bytes.size() < (4u << 20))
        bytes += line + "\r\n";
    WriteBytes(m_dir / L"long.txt", bytes);
    ASSERT_NE(nullptr, Open(0));
    ASSERT_EQ(1, OpenFile(m_dir / L"long.txt"));
    const std::wstring before = Text();
    ASSERT_EQ(bytes.size(), before.size());

    testkit::DialogAnswer cancel([](HWND hDialog) { PostMessageW(hDialog, WM_COMMAND, IDCANCEL, 0); });
    Send(m_edit, ID_BATCH_RUN);
    EXPECT_TRUE(cancel.Answered());
    EXPECT_TRUE(Text() == before);
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(m_boxes.Texts().empty());
}

} // namespace
