// The new-novel wizard run modally and driven through its controls from a
// second thread, as a user would: generating, the pattern files, the
// settings kept for next time.
#include "NewNovelDlg.h"

#include "BoxCapture.h"
#include "DialogAnswer.h"
#include "Resource.h"
#include "Settings.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The page-pattern models shipped with the program.
const wchar_t kHorizontal[] = L"\x6A2A\x6392\x9875\x7709"; // horizontal headers
const wchar_t kVertical[] = L"\x7AD6\x6392\x9875\x7709";   // vertical headers

const char kSetup[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<setup>\r\n<novel>\r\n<AutoLoad>0</AutoLoad>\r\n"
                      "</novel>\r\n</setup>\r\n";

std::wstring ControlText(HWND hDialog, int nID)
{
    wchar_t text[4096] = {};
    GetDlgItemTextW(hDialog, nID, text, 4096);
    return text;
}

void Click(HWND hDialog, int nID)
{
    SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nID)));
}

class NewNovelDlgTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_language = LoadLibraryW((testkit::BinFolder() + L"Language\\en_US\\rAdaze.dll").c_str());
        ASSERT_NE(nullptr, s_language);
        AfxSetResourceHandle(s_language);
    }
    void SetUp() override
    {
        // The program folder as shipped: its settings and page-pattern
        // models; no Work folder (the wizard makes it when it keeps its
        // settings).
        ASSERT_TRUE(testkit::WriteBytes(m_program / L"setup.xml", kSetup));
        testkit::CopyTree(testkit::BinFolder() + L"Pattern\\", m_program / L"Pattern\\");
        // A novel in UTF-8: title, author, two chapters.
        ASSERT_TRUE(testkit::WriteBytes(m_books / L"novel.txt",
                                        "\xEF\xBB\xBF" + testkit::Utf8(L" Snow \r\nAnn\r\n\x7B2C\x4E00\x7AE0\r\n"
                                                                       L"One.\r\n\x7B2C\x4E8C\x7AE0\r\nTwo.\r\n")));
        // The user's own page pattern beside the book: not to be replaced silently.
        ASSERT_TRUE(testkit::WriteBytes(m_books / L"%bp%.txt", "mine"));
    }
    // Runs the wizard; `drive` gets the dialog window on a second thread.
    INT_PTR Run(const std::function<void(HWND)>& drive)
    {
        CNewNovelDlg dlg;
        dlg.SetProgramDir(m_program.Path().c_str());
        CSettings settings((m_program / L"setup.xml").c_str());
        dlg.SetSettings(settings);
        testkit::DialogAnswer answer(drive);
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(answer.Answered());
        m_bookPath = static_cast<LPCWSTR>(dlg.GetBookPath());
        return result;
    }

    static HMODULE s_language;
    testkit::TempFolder m_program{L"wizprog"};
    testkit::TempFolder m_books{L"wizbooks"};
    std::wstring m_bookPath;
};

HMODULE NewNovelDlgTest::s_language = nullptr;

TEST_F(NewNovelDlgTest, GeneratesTheBookCopiesThePatternAndKeepsTheSettings)
{
    ASSERT_FALSE(testkit::FileExists(m_program / L"Work"));
    testkit::BoxCapture boxes(IDNO);
    std::wstring log;
    LRESULT modelIndex = 0;
    const INT_PTR result = Run([&](HWND hDialog) {
        EXPECT_EQ(L"1020", ControlText(hDialog, IDC_WIZARD_WIDTH));
        EXPECT_EQ(L"596", ControlText(hDialog, IDC_WIZARD_HEIGHT));
        // No model, then the shipped ones.
        EXPECT_EQ(3, SendDlgItemMessageW(hDialog, IDC_WIZARD_MODEL, CB_GETCOUNT, 0, 0));
        for (const wchar_t* model : {kHorizontal, kVertical})
            EXPECT_LT(0, SendDlgItemMessageW(hDialog, IDC_WIZARD_MODEL, CB_FINDSTRINGEXACT, 0,
                                             reinterpret_cast<LPARAM>(model)))
                << testkit::Utf8(model);
        SetDlgItemTextW(hDialog, IDC_WIZARD_SOURCE, (m_books / L"novel.txt").c_str());
        SetDlgItemTextW(hDialog, IDC_WIZARD_BOOK, (m_books / L"snow.txt").c_str());
        SetDlgItemTextW(hDialog, IDC_WIZARD_COVER, L"snow.jpg");
        SetDlgItemTextW(hDialog, IDC_WIZARD_MARKS, L"\x7B2C");
        modelIndex = SendDlgItemMessageW(hDialog, IDC_WIZARD_MODEL, CB_FINDSTRINGEXACT, 0,
                                         reinterpret_cast<LPARAM>(kHorizontal));
        SendDlgItemMessageW(hDialog, IDC_WIZARD_MODEL, CB_SETCURSEL, static_cast<WPARAM>(modelIndex), 0);
        CheckDlgButton(hDialog, IDC_WIZARD_AUTOLOAD, BST_CHECKED);
        Click(hDialog, IDC_WIZARD_GENERATE);
        log = ControlText(hDialog, IDC_WIZARD_LOG);
        Click(hDialog, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(m_books / L"snow.txt", m_bookPath);

    const std::string bytes = testkit::ReadBytes(m_books / L"snow.txt");
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    const std::wstring book(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    EXPECT_EQ(0u, book.find(L"NOVBOOK<HEAD NAME=\"Snow\" AUTHOR=\"Ann\" SORT=\"10000\" COVER=\"snow.jpg\" WIDTH=1020"));
    EXPECT_NE(std::wstring::npos, book.find(L"<HOTKEY LENGTH=7 EVENT=\"LABE:\\\\01\">\x7B2C\x4E8C\x7AE0\r\n"));
    EXPECT_EQ(L"Title:  Snow \r\nAuthor: Ann\r\n0: \x7B2C\x4E00\x7AE0\r\n1: \x7B2C\x4E8C\x7AE0\r\n", log);

    // The model's files are beside the book; the user's own one was kept
    // when the question was answered No.
    const std::wstring model = m_program / (std::wstring(L"Pattern\\") + kHorizontal + L"\\");
    const std::string after = testkit::ReadBytes(model + L"%ap%.txt");
    EXPECT_NE(std::string::npos, after.find("RPAGE")) << "the model numbers the pages";
    EXPECT_EQ(after, testkit::ReadBytes(m_books / L"%ap%.txt"));
    EXPECT_EQ("mine", testkit::ReadBytes(m_books / L"%bp%.txt"));
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(L"%bp%.txt"));

    // Closing kept the settings; the next run starts from them.
    EXPECT_NE(std::string::npos, testkit::ReadBytes(m_program / L"setup.xml").find("<AutoLoad>1</AutoLoad>"));
    const std::string kept = testkit::ReadBytes(m_program / L"Work\\NewNover.xml");
    EXPECT_NE(std::string::npos, kept.find("<MODEL>" + std::to_string(modelIndex) + "</MODEL>"));
    EXPECT_NE(std::string::npos, kept.find("<COVER>snow.jpg</COVER>"));
    Run([&](HWND hDialog) {
        EXPECT_EQ(m_books / L"novel.txt", ControlText(hDialog, IDC_WIZARD_SOURCE));
        EXPECT_EQ(L"snow.jpg", ControlText(hDialog, IDC_WIZARD_COVER));
        EXPECT_EQ(modelIndex, SendDlgItemMessageW(hDialog, IDC_WIZARD_MODEL, CB_GETCURSEL, 0, 0));
        Click(hDialog, IDCANCEL);
    });
}

TEST_F(NewNovelDlgTest, AnUnreadableSourceOrBookFileIsReportedAndWritesNothing)
{
    testkit::BoxCapture boxes(IDOK);
    Run([&](HWND hDialog) {
        SetDlgItemTextW(hDialog, IDC_WIZARD_SOURCE, (m_books / L"missing.txt").c_str());
        SetDlgItemTextW(hDialog, IDC_WIZARD_BOOK, (m_books / L"out.txt").c_str());
        Click(hDialog, IDC_WIZARD_GENERATE);
        SetDlgItemTextW(hDialog, IDC_WIZARD_SOURCE, (m_books / L"novel.txt").c_str());
        SetDlgItemTextW(hDialog, IDC_WIZARD_BOOK, (m_books / L"no such folder\\out.txt").c_str());
        Click(hDialog, IDC_WIZARD_GENERATE);
        Click(hDialog, IDCANCEL);
    });
    ASSERT_EQ(2u, boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(L"missing.txt"));
    EXPECT_NE(std::wstring::npos, boxes.Texts()[1].find(L"no such folder"));
    EXPECT_FALSE(testkit::FileExists(m_books / L"out.txt"));
    // Nothing but the two files of the fixture is in the folder.
    WIN32_FIND_DATAW found;
    HANDLE hFind = FindFirstFileW((m_books / L"*.*").c_str(), &found);
    int files = 0;
    do
        files += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
    while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    EXPECT_EQ(2, files);
}

} // namespace
